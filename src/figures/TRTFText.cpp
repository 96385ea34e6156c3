/*
 * Implements a rich-text box figure: the text is kept as an RTF string and parsed into two
 * drawers, one for display and one that receives data-merge field values, then drawn inside the
 * rectangle less its margins over a frame whose outline FrameOutline builds. Every path that
 * changes rtf_ (SetRTF, reading, undo, Assign) ends in LoadDrawers. Font, style, colour and
 * alignment commands act on the whole text and refresh charProperty_, the first character's
 * attributes, which also seed text entered later. The file record packs the frame settings in
 * front of the RTF in one string through TRTFTextRecord.
 */
#include "figures/TRTFText.h"

#include "base/TMyMemIniFile.h"
#include "figures/FigureDialogs.h"
#include "figures/IFigureDesign.h"
#include "figures/TDataRecordSource.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "platform/ColorRef.h"
#include "platform/Rounding.h"
#include "platform/Win1252.h"
#include "render/TGradientpalette.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"
#include "render/TTransform.h"
#include "richtext/RTFDocument.h"
#include "richtext/RTFParseException.h"
#include "richtext/TRTFDrawer.h"

#include <QColor>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// The usual factor for a cubic Bézier close to a quarter circle: each control point lies this
// fraction of the way from an arc end towards the corner.
constexpr double kBezierKappa = 0.552284;
// Points per flattened quarter arc of a rounded corner, its start excluded.
constexpr int kArcSteps = 8;

// Loads a drawer; malformed RTF leaves it with what was read before the fault.
void LoadInto(TRTFDrawer& drawer, const QString& rtf) {
    // A parse error is swallowed here, so callers such as file reading and undo go on with their
    // later steps.
    try {
        drawer.LoadRTF(rtf);
    } catch (const RTFParseException&) {
    }
}

// Other toolbar bits are dropped, e.g. bold and italic map to the RTF bold and italic bits, and
// zero to zero.
int ToolbarStyleToRTF(uint8_t style) {
    int bits = 0;
    if (style & TFigure::StyleBold) bits |= TRTFProperty::Bold;
    if (style & TFigure::StyleItalic) bits |= TRTFProperty::Italic;
    if (style & TFigure::StyleUnderline) bits |= TRTFProperty::Underline;
    return bits;
}

} // namespace

// --- record

QString TRTFTextRecord::FrameAndRTF() const {
    // Twelve bytes: the mark, one corner style byte and the radius as a little-endian float,
    // turned into characters through FromWin1252 so they travel in the same string as the RTF.
    QByteArray block(kFrameMark, kFrameMarkSize);
    block.append(char(CornerStyle));
    char radius[4];
    qToLittleEndian(CornerRadius, radius);
    block.append(radius, 4);
    return FromWin1252(block) + RTF;
}

void TRTFTextRecord::SetFrameAndRTF(const QString& text) {
    const QByteArray head = ToWin1252(text.left(kFrameBlockSize));
    // Text without the mark is taken as RTF alone, and the corner fields keep whatever the caller
    // set before.
    if (!head.startsWith(QByteArrayView(kFrameMark, kFrameMarkSize))) {
        RTF = text;
        return;
    }
    if (head.size() < kFrameBlockSize) {
        // A frame block cut short holds neither usable frame values nor RTF.
        RTF.clear();
        return;
    }
    // The style byte follows the mark and the radius fills the last four bytes; a radius read as
    // NaN, infinite or negative leaves the earlier value, e.g. -1.0 keeps a preset 2.0.
    CornerStyle = uint8_t(head[kFrameMarkSize]);
    const float radius = qFromLittleEndian<float>(head.constData() + kFrameMarkSize + 1);
    if (std::isfinite(radius) && radius >= 0) CornerRadius = radius;
    RTF = text.mid(kFrameBlockSize);
}

// Read takes the fields back in this order: horizontal, vertical, then the string.
void TRTFTextRecord::Write(TValueStream& stream) const {
    stream.WriteInteger(HAlign);
    stream.WriteInteger(VAlign);
    stream.WriteString(FrameAndRTF());
}

void TRTFTextRecord::Read(TValueStream& stream) {
    HAlign = stream.ReadInteger();
    VAlign = stream.ReadInteger();
    SetFrameAndRTF(stream.ReadString());
}

// --- figure

TRTFText::TRTFText(TFigureHost* owner)
    : TRechteck(owner), display_(std::make_unique<TRTFDrawer>()), data_(std::make_unique<TRTFDrawer>()) {
    // A new box starts with no pen and no fill, so only its text shows until a frame is chosen.
    kind_ = kKind;
    pen_.Style = TLinePen::StyleNone;
    pen_.Width = 0.1;
    pen_.Color = 0;
    fill_.SetKind(TFillData::KindNone);
}

TRTFText::~TRTFText() = default;

void TRTFText::SetRTF(const QString& rtf) {
    // The early return keeps equal text from reparsing both drawers and repainting.
    if (rtf == rtf_) return;
    rtf_ = rtf;
    // The first character's attributes follow the text; without text they stay what new text gets.
    if (!rtf_.isEmpty()) charProperty_ = FirstCharProperty(rtf_);
    LoadDrawers();
    Repaint();
}

void TRTFText::LoadDrawers() {
    LoadInto(*display_, rtf_);
    LoadInto(*data_, rtf_);
}

void TRTFText::SetPlainText(const QString& text) {
    SetRTF(PlainTextToRTF(text, charProperty_));
}

void TRTFText::SetCornerStyle(uint8_t style) {
    cornerStyle_ = style;
    Repaint();
}

void TRTFText::SetCornerRadius(float radius) {
    // A NaN, infinite or negative radius becomes 0, at which chamfered and rounded corners
    // collapse onto the square corner points.
    cornerRadius_ = std::isfinite(radius) && radius >= 0 ? radius : 0.0f;
    Repaint();
}

bool TRTFText::EditText() {
    return RunFigureDialog(*this);
}

bool TRTFText::PenClear() const {
    return pen_.Style == TLinePen::StyleNone;
}

std::vector<QPoint> TRTFText::FrameOutline(const TCustomScaler& scaler, double cx, double cy, double w, double h,
                                           double angle, uint8_t cornerStyle, double radius) {
    // The box is built in unrotated device coordinates; rotation is applied to the finished points
    // around the device centre.
    const double l = scaler.XToDev(cx - w / 2), t = scaler.YToDev(cy - h / 2);
    const double r = scaler.XToDev(cx + w / 2), b = scaler.YToDev(cy + h / 2);
    // A radius beyond the box changes nothing; keep it finite before converting.
    if (!std::isfinite(radius) || radius < 0) radius = 0;
    // Example: a 40 × 20 mm box with radius 50 keeps 40 here, and u below ends at half the device
    // height, the equivalent of 10 mm, so each short side becomes two quarter arcs meeting in the
    // middle.
    radius = std::min(radius, std::max(w, h));
    const double u = std::max(0.0, std::min({double(scaler.LenToDev(radius)), (r - l) / 2, (b - t) / 2}));

    std::vector<QPointF> points;
    const QPointF corners[4] = {{r, t}, {r, b}, {l, b}, {l, t}};
    // The edge into each corner and out of it, clockwise from the top-left.
    const QPointF before[4] = {{r - u, t}, {r, b - u}, {l + u, b}, {l, t + u}};
    const QPointF after[4] = {{r, t + u}, {r - u, b}, {l, b - u}, {l + u, t}};
    // Any style byte other than chamfered or rounded, unknown values included, gives square
    // corners.
    if (cornerStyle != TRTFText::CornerChamfered && cornerStyle != TRTFText::CornerRounded) {
        points = {{l, t}, {r, t}, {r, b}, {l, b}};
    } else {
        // Starting just after the top-left corner lets the loop walk corners 0 to 3 and the
        // closing point finish the last cut; chamfered gives 8 points and rounded 36 (one start,
        // four times a before point plus seven arc points, three afters), each plus the closing
        // copy.
        points.push_back(after[3]);
        for (int i = 0; i < 4; ++i) {
            points.push_back(before[i]);
            if (cornerStyle == TRTFText::CornerRounded) {
                const QPointF p0 = before[i], p3 = after[i], c = corners[i];
                // k runs 1 to 7 only, so the arc's ends come from before and after and are not
                // pushed twice.
                const QPointF p1 = p0 + kBezierKappa * (c - p0), p2 = p3 + kBezierKappa * (c - p3);
                for (int k = 1; k < kArcSteps; ++k) {
                    const double s = double(k) / kArcSteps, m = 1 - s;
                    points.push_back(m * m * m * p0 + 3 * m * m * s * p1 + 3 * m * s * s * p2 + s * s * s * p3);
                }
            }
            if (i < 3) points.push_back(after[i]);
        }
    }
    const double dcx = scaler.XToDev(cx), dcy = scaler.YToDev(cy);
    // Angle is in degrees; each point is turned about the device centre and rounded to the nearest
    // integer with lrint.
    const double a = angle * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
    std::vector<QPoint> out;
    out.reserve(points.size() + 1);
    for (const QPointF& p : points) {
        const double dx = p.x() - dcx, dy = p.y() - dcy;
        out.emplace_back(int(std::lrint(dcx + dx * cs - dy * sn)), int(std::lrint(dcy + dx * sn + dy * cs)));
    }
    // The closing copy lets Polyline draw the last edge; DrawShape hands FillPolygon the points
    // without it.
    out.push_back(out.front());
    return out;
}

void TRTFText::DrawShape(TScaleCanvas& canvas, int minPenWidth) const {
    // With neither fill nor pen there is nothing to draw, and the outline is not built.
    if (fill_.FillKind() == TFillData::KindNone && PenClear()) return;
    const std::vector<QPoint> outline =
        FrameOutline(canvas, CenterX(), CenterY(), Width(), Height(), Angle(), cornerStyle_, cornerRadius_);
    fill_.FillPolygon(*canvas.Canvas(), outline.data(), int(outline.size()) - 1);
    ApplyPen(canvas, minPenWidth);
    canvas.Canvas()->Polyline(outline.data(), int(outline.size()));
    ResetPenWidth(canvas);
}

// Does nothing without a design; otherwise each word of the drawer passes through the design's
// variable expansion.
void TRTFText::ExpandLabelVariables(TRTFBasicDrawer& drawer) const {
    // Plain texts of older files arrive as rich texts: their placeholders keep working here.
    if (const IFigureDesign* design = Design())
        drawer.ExpandVariables([design](const QString& word) { return design->ExpandVariables(word); });
}

void TRTFText::DrawContent(TScaleCanvas& canvas, bool editor, int minPenWidth) {
    // pen_ is swapped for a light grey dotted pen for this call only and restored afterwards,
    // since DrawShape reads the member; printing and export pass editor false and draw no frame
    // for such a box.
    if (editor && fill_.FillKind() == TFillData::KindNone && PenClear()) {
        // The frame of an invisible box stays visible while designing.
        const TLinePen own = pen_;
        pen_.Style = TLinePen::StyleDot;
        pen_.Width = 0;
        pen_.Color = 0xD0D0D0;
        DrawShape(canvas, minPenWidth);
        pen_ = own;
    } else {
        DrawShape(canvas, minPenWidth);
    }

    // margins_ are used as left, top, right, bottom. Example: a 50 mm wide box with left margin 3
    // and right margin 1 gives a text box 46 wide whose centre sits 1 mm right of the figure's
    // centre.
    const double boxWidth = std::max(0.0, Width() - margins_[0] - margins_[2]);
    const double boxHeight = std::max(0.0, Height() - margins_[1] - margins_[3]);
    const double boxX = CenterX() + (margins_[0] - margins_[2]) / 2;
    const double boxY = CenterY() + (margins_[1] - margins_[3]) / 2;
    const bool merging = Design() && Design()->DataMergeMode();
    // In data merge mode the drawer holding field values from ApplyDataRecord is drawn, otherwise
    // the one with the text as typed.
    TRTFDrawer& drawer = merging ? *data_ : *display_;
    ExpandLabelVariables(drawer);
    TRect out;
    drawer.DrawInRect(canvas, hAlign_, out, vAlign_, Angle(), boxHeight, boxWidth, boxY, boxX);
    // The device rectangle the drawer reports is kept in millimetres, for HitTest.
    textBounds_ = QRectF(QPointF(canvas.DevToX(out.Left), canvas.DevToY(out.Top)),
                         QPointF(canvas.DevToX(out.Right), canvas.DevToY(out.Bottom)));
    // Lines are laid out for the box now; text cut off at its bottom or right is marked while
    // designing, never on paper.
    constexpr double kSlack = 0.01;
    // The 0.01 mm slack stops rounding from flagging a text that fits exactly; one line wider than
    // the box is enough to flag it.
    overflowed_ = drawer.TotalHeight() > boxHeight + kSlack ||
                  std::any_of(drawer.Lines().begin(), drawer.Lines().end(),
                              [&](const TRTFLine& line) { return line.Width > boxWidth + kSlack; });
    if (editor && overflowed_) DrawOverflowMark(canvas);
}

// A small red box with a plus inside the box's bottom right corner, as layout programs mark text
// that does not fit.
void TRTFText::DrawOverflowMark(TScaleCanvas& canvas) const {
    // The corner and a point 1 mm inward on both axes are turned with the figure, so comparing
    // them in device units tells which way lies inside.
    const QPointF corner = RotatePointMM(GetRight(), GetBottom(), CenterX(), CenterY(), Angle());
    const QPointF inward = RotatePointMM(GetRight() - 1, GetBottom() - 1, CenterX(), CenterY(), Angle());
    const QPoint tip = canvas.PointToDev(corner.x(), corner.y());
    const QPoint in = canvas.PointToDev(inward.x(), inward.y());
    // Nine pixels, drawn towards the inside of the box whichever way it is turned.
    constexpr int kSide = 9;
    // Example: with the inward point left of and above the tip, the square spans tip.x − 9 to
    // tip.x and tip.y − 9 to tip.y.
    const int x = in.x() < tip.x() ? tip.x() - kSide : tip.x();
    const int y = in.y() < tip.y() ? tip.y() - kSide : tip.y();
    TCanvas& c = *canvas.Canvas();
    c.SetPen(TPen{QColor(210, 0, 0)});
    c.SetBrush(TBrush{Qt::white});
    c.Rectangle(x, y, x + kSide, y + kSide);
    // The plus: a horizontal then a vertical stroke through the middle, 2 pixels in from each
    // side.
    c.MoveTo(x + 2, y + kSide / 2);
    c.LineTo(x + kSide - 2, y + kSide / 2);
    c.MoveTo(x + kSide / 2, y + 2);
    c.LineTo(x + kSide / 2, y + kSide - 2);
}

QSizeF TRTFText::ContentSize() const {
    // Measures with the display drawer, so merged field values do not change the size; its layout
    // is replaced by the wide one below.
    TRTFDrawer& drawer = *display_;
    ExpandLabelVariables(drawer);
    // Laid out for a box wider than any label, every paragraph keeps to one line.
    drawer.Layout(1e5);
    double width = 0;
    for (const TRTFLine& line : drawer.Lines())
        width = std::max(width, double(line.Width));
    // A little room, so that the widths of the characters summed on another canvas still fit.
    constexpr double kRoom = 0.2;
    return QSizeF(width + kRoom + margins_[0] + margins_[2], drawer.TotalHeight() + kRoom + margins_[1] + margins_[3]);
}

void TRTFText::FitToContent() {
    const QSizeF size = ContentSize();
    // Zero or NaN sizes leave the box unchanged; the negated test rejects NaN as well.
    if (!(size.width() > 0 && size.height() > 0)) return;
    // Repainting before and after the resize refreshes both the old and the new area.
    Repaint();
    // The top-left is read before the size changes and the centre placed from it, e.g. left 10 and
    // width 30 give centre X 25.
    const double left = GetLeft(), top = GetTop();
    SetWidth(size.width());
    SetHeight(size.height());
    SetCenterX(left + size.width() / 2);
    SetCenterY(top + size.height() / 2);
    Repaint();
}

void TRTFText::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    // Skipped without a view or when the figure lies outside the area being repainted; this is the
    // editor path, with the dotted frame and overflow mark.
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    SelectViewClip();
    DrawContent(*view, true, 0);
}

void TRTFText::DrawToExport(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    DrawContent(canvas, false, 0);
}

void TRTFText::Print(TRegionScaleCanvas& canvas, IFigureDesign*) {
    if (!MayPrint(canvas)) return;
    DrawContent(canvas, false, 0);
}

void TRTFText::PaintClipped(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    SelectAreaClip(canvas);
    // Clipped painting passes a minimum pen width of 1, where the other draw paths pass 0.
    DrawContent(canvas, false, 1);
}

bool TRTFText::HitsFrameEdge(const TScaleCanvas& view, const QPoint& point, QPoint& unturned) const {
    const QPoint centre = view.PointToDev(CenterX(), CenterY());
    TTransform turn;
    turn.Rotate(Angle());
    turn.SetCenter(centre.x(), centre.y());
    // The point is turned back about the box centre, so the edges can be tested against the
    // unturned rectangle.
    unturned = turn.InverseTransform(point.x(), point.y());
    const double left = view.XToDev(GetLeft()) - 1, top = view.YToDev(GetTop()) - 1;
    const double right = view.XToDev(GetRight()), bottom = view.YToDev(GetBottom());
    const QPointF corners[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(unturned, corners[i], corners[i + 1]) <= 5) return true;
    return false;
}

bool TRTFText::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    QPoint p;
    if (HitsFrameEdge(*view, point, p)) return true;
    // For a box without fill, a point on the text as last drawn counts as a hit, and with no pen
    // either a miss there is final; the text rectangle is unrotated and is compared with the
    // turned-back point.
    if (!rtf_.isEmpty() && fill_.FillKind() == TFillData::KindNone && !textBounds_.isNull()) {
        const TRect text =
            view->RectToDev(textBounds_.left(), textBounds_.top(), textBounds_.right(), textBounds_.bottom());
        if (p.x() >= text.Left && p.x() <= text.Right && p.y() >= text.Top && p.y() <= text.Bottom) return true;
        if (PenClear()) return false;
    }
    return TRechteck::HitTest(point);
}

// --- record and state

void TRTFText::WriteRTFFields(TFigureStream& stream) const {
    TRTFTextRecord record;
    record.HAlign = hAlign_;
    record.VAlign = vAlign_;
    record.CornerStyle = cornerStyle_;
    record.CornerRadius = cornerRadius_;
    record.RTF = rtf_;
    record.Write(stream);
}

void TRTFText::ReadRTFFields(TFigureStream& stream) {
    TRTFTextRecord record;
    // Preset with the current corner values so that a string without the frame block leaves them
    // unchanged.
    record.CornerStyle = cornerStyle_;
    record.CornerRadius = cornerRadius_;
    record.Read(stream);
    // Out-of-range alignments are clamped, e.g. 5 becomes 3 and -1 becomes 0.
    hAlign_ = uint8_t(std::clamp(record.HAlign, 0, 3));
    vAlign_ = uint8_t(std::clamp(record.VAlign, 0, 2));
    cornerStyle_ = record.CornerStyle;
    cornerRadius_ = record.CornerRadius;
    rtf_ = record.RTF;
    LoadDrawers();
    // Unlike SetRTF, this runs for empty text too.
    charProperty_ = FirstCharProperty(rtf_);
}

void TRTFText::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    WriteRTFFields(stream);
}

void TRTFText::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    ReadRTFFields(stream);
}

void TRTFText::SaveState(TQDUndoStream& stream) const {
    TRechteck::SaveState(stream);
    TRTFTextRecord record;
    record.CornerStyle = cornerStyle_;
    record.CornerRadius = cornerRadius_;
    record.RTF = rtf_;
    // Same layout as the record: two integers, then the string, which here always carries the
    // frame block.
    stream.WriteInteger(hAlign_);
    stream.WriteInteger(vAlign_);
    stream.WriteString(record.FrameAndRTF());
}

void TRTFText::LoadState(TQDUndoStream& stream) {
    TRechteck::LoadState(stream);
    hAlign_ = uint8_t(std::clamp(stream.ReadInteger(), 0, 3));
    vAlign_ = uint8_t(std::clamp(stream.ReadInteger(), 0, 2));
    TRTFTextRecord record;
    // The record is not preset here, so a string without a frame block gives corner style 0 and
    // radius 2.0 from the record's defaults.
    record.SetFrameAndRTF(stream.ReadString());
    cornerStyle_ = record.CornerStyle;
    cornerRadius_ = record.CornerRadius;
    rtf_ = record.RTF;
    LoadDrawers();
    charProperty_ = FirstCharProperty(rtf_);
}

std::unique_ptr<TFigure> TRTFText::Clone() const {
    // The clone gets its own drawers, rebuilt from the copied text by Assign.
    auto clone = std::make_unique<TRTFText>(Owner());
    clone->Assign(*this);
    return clone;
}

void TRTFText::Assign(const TFigure& source) {
    TRechteck::Assign(source);
    // Only another rich-text figure passes its text fields; any other source copies the rectangle
    // part alone.
    if (const auto* text = dynamic_cast<const TRTFText*>(&source)) {
        cornerStyle_ = text->cornerStyle_;
        cornerRadius_ = text->cornerRadius_;
        hAlign_ = text->hAlign_;
        vAlign_ = text->vAlign_;
        charProperty_ = text->charProperty_;
        textBounds_ = text->textBounds_;
        rtf_ = text->rtf_;
        LoadDrawers();
    }
}

// --- data merge

void TRTFText::ApplyDataRecord(const TDataRecordSource& source) {
    // Reloading from rtf_ first drops the values of the previous record, so each record resolves
    // from the text as typed.
    LoadInto(*data_, rtf_);
    data_->ResolveFields(
        [&source](const QString& name, QString& value) { return source.FormattedFieldValue(name, value); });
}

// --- whole-text attributes

void TRTFText::ChangeWholeText(const TRTFAttributeChange& change) {
    // The stored attributes change first so that an empty box still hands them to text typed
    // later; with text they are read back from the changed text instead.
    if (change.Name) charProperty_.Name = *change.Name;
    if (change.Size) charProperty_.Size = *change.Size;
    if (change.Color) charProperty_.Color = *change.Color;
    // Set bits are added before clear bits are removed, so a bit named in both ends up cleared.
    charProperty_.Style = (charProperty_.Style | change.SetStyle) & ~change.ClearStyle;
    if (rtf_.isEmpty()) return;
    const QString changed = ApplyToWholeText(rtf_, change);
    charProperty_ = FirstCharProperty(changed);
    // SetRTF does nothing when the change leaves the text as it was.
    SetRTF(changed);
}

bool TRTFText::SetFontName(const QString& name) {
    TRTFAttributeChange change;
    change.Name = name;
    ChangeWholeText(change);
    return true;
}

bool TRTFText::SetFontSize(int size) {
    TRTFAttributeChange change;
    change.Size = size;
    ChangeWholeText(change);
    return true;
}

bool TRTFText::TextFont(QString& name, int& size, uint8_t& style) const {
    name = charProperty_.Name;
    size = charProperty_.Size;
    // Only bold, italic and underline map back to toolbar bits.
    style = uint8_t((charProperty_.Style & TRTFProperty::Bold ? StyleBold : 0) |
                    (charProperty_.Style & TRTFProperty::Italic ? StyleItalic : 0) |
                    (charProperty_.Style & TRTFProperty::Underline ? StyleUnderline : 0));
    return true;
}

bool TRTFText::SetFontStyleBit(uint8_t bit, bool on) {
    TRTFAttributeChange change;
    (on ? change.SetStyle : change.ClearStyle) = ToolbarStyleToRTF(bit);
    ChangeWholeText(change);
    return true;
}

bool TRTFText::SetFontStyle(uint8_t style, int) {
    TRTFAttributeChange change;
    const int all = TRTFProperty::Bold | TRTFProperty::Italic | TRTFProperty::Underline;
    change.SetStyle = ToolbarStyleToRTF(style);
    // The styles not given are cleared, e.g. bold alone clears italic and underline.
    change.ClearStyle = all & ~change.SetStyle;
    ChangeWholeText(change);
    return true;
}

bool TRTFText::SetFontColor(uint32_t color) {
    // The all-ones value leaves the colour unchanged yet still reports success.
    if (color == uint32_t(-1)) return true;
    TRTFAttributeChange change;
    change.Color = ColorFromRef(color);
    ChangeWholeText(change);
    return true;
}

bool TRTFText::SetTextAlign(int horizontal, int vertical) {
    // An out-of-range value, e.g. -1, leaves that alignment as it is, so one axis can be set
    // alone.
    if (horizontal >= 0 && horizontal <= 3) hAlign_ = uint8_t(horizontal);
    if (vertical >= 0 && vertical <= 2) vAlign_ = uint8_t(vertical);
    Repaint();
    return true;
}

// --- export

void TRTFText::ExportGeometry(TMyMemIniFile& ini, const QString& section) const {
    TRechteck::ExportGeometry(ini, section);
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));
    // The RTF is written line by line as Text0, Text1 and so on; splitting an empty string yields
    // one empty line, cleared so TextCount is 0.
    QStringList lines = rtf_.split(kLineBreak);
    if (rtf_.isEmpty()) lines.clear();
    ini.WriteInteger(section, QStringLiteral("TextCount"), int(lines.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        ini.WriteString(section, QStringLiteral("Text") + QString::number(i), lines[i]);
    ini.WriteString(section, QStringLiteral("Fontname"), charProperty_.Name);
    ini.WriteInteger(section, QStringLiteral("Fontsize"), charProperty_.Size);
    if (charProperty_.Style & TRTFProperty::Bold) ini.WriteBool(section, QStringLiteral("FontBold"), true);
    if (charProperty_.Style & TRTFProperty::Italic) ini.WriteBool(section, QStringLiteral("FontItalic"), true);
    ini.WriteInteger(section, QStringLiteral("HAlign"), hAlign_);
    ini.WriteInteger(section, QStringLiteral("VAlign"), vAlign_);
    ini.WriteBool(section, QStringLiteral("IsRTF"), true);
}

void TRTFText::DescribeFields(QJsonObject& o) const {
    TRechteck::DescribeFields(o);
    o[QStringLiteral("RTF")] = rtf_;
    o[QStringLiteral("HAlign")] = hAlign_;
    o[QStringLiteral("VAlign")] = vAlign_;
    o[QStringLiteral("CornerStyle")] = cornerStyle_;
    o[QStringLiteral("CornerRadius")] = double(cornerRadius_);
    o[QStringLiteral("Fontname")] = charProperty_.Name;
    o[QStringLiteral("Fontsize")] = charProperty_.Size;
    o[QStringLiteral("FontStyle")] = charProperty_.Style;
    o[QStringLiteral("FontColor")] = charProperty_.Color.name();
}
