/*
 * Draws a block of text in one font inside the figure's turned rectangle. TTextRecord is the
 * stored form of the font, alignment and text. Record and TakeRecord convert between it and the
 * live fields, and in doing so clamp the alignments and the font size. The view's Draw keeps the
 * drawn lines' box and a fitted flag, which HitTest uses. Printing and export go through the
 * virtual DrawTextOn, which the circle text overrides. Undo state wraps the record in a separate
 * byte block.
 */
#include "figures/TText.h"

#include "figures/FigureDialogs.h"
#include "figures/IFigureDesign.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "platform/ColorRef.h"
#include "platform/Win1252.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"
#include "render/TTransform.h"
#include "render/TextBoxes.h"

#include <QJsonObject>
#include <algorithm>

void TTextRecord::Write(TValueStream& stream) const {
    stream.WriteString(FontName);
    stream.WriteInteger(FontSize);
    // The colour is stored as a signed Longint; Read casts it back to unsigned.
    stream.WriteLongint(int32_t(FontColor));
    stream.WriteBoolean(Bold);
    stream.WriteBoolean(Italic);
    stream.WriteBoolean(Underline);
    stream.WriteBoolean(StrikeOut);
    stream.WriteInteger(HAlign);
    stream.WriteInteger(VAlign);
    stream.WriteString(Text);
}

void TTextRecord::Read(TValueStream& stream) {
    FontName = stream.ReadString();
    FontSize = stream.ReadInteger();
    FontColor = uint32_t(stream.ReadLongint());
    Bold = stream.ReadBoolean();
    Italic = stream.ReadBoolean();
    Underline = stream.ReadBoolean();
    StrikeOut = stream.ReadBoolean();
    HAlign = stream.ReadInteger();
    VAlign = stream.ReadInteger();
    if (!stream.OldFormat()) {
        Text = stream.ReadString();
        return;
    }
    // Old files: a byte count and that many bytes holding a zero-terminated text.
    const int32_t count = stream.ReadLongint();
    // A negative count or one past the end of the stream throws an error instead of reading.
    if (count < 0 || count > stream.BytesLeft()) throw EStreamError(QStringLiteral("Invalid text length"));
    QByteArray bytes = stream.ReadStream(count);
    const qsizetype end = bytes.indexOf('\0');
    // Everything from the first zero byte on is dropped: six bytes "Hi" followed by four zeros
    // give "Hi".
    if (end >= 0) bytes.truncate(end);
    Text = FromWin1252(bytes);
}

TFont TTextRecord::MakeFont() const {
    TFont font;
    font.Name = FontName;
    font.PixelsPerInch = 72;
    // A negative height means a character height in points at 72 pixels per inch. The size is
    // clamped first, so 5000 gives -2000 and -3 gives 0.
    font.Height = -std::clamp(FontSize, 0, TText::kMaxFontSize);
    font.Color = ColorFromRef(FontColor);
    font.Bold = Bold;
    font.Italic = Italic;
    font.Underline = Underline;
    font.StrikeOut = StrikeOut;
    return font;
}

void TTextRecord::TakeFont(const TFont& font) {
    FontName = font.Name;
    FontSize = font.Size();
    FontColor = ColorRefOf(font.Color);
    Bold = font.Bold;
    Italic = font.Italic;
    Underline = font.Underline;
    StrikeOut = font.StrikeOut;
}

unsigned TextBoxFlags(int hAlign, int vAlign) {
    static const unsigned kHorizontal[] = {RTB_LEFT, RTB_CENTER, RTB_RIGHT, RTB_JUSTIFY};
    static const unsigned kVertical[] = {RTB_TOP, RTB_VCENTER, RTB_BOTTOM};
    // Out-of-range alignments are clamped to the nearest entry: hAlign 7 gives RTB_JUSTIFY and
    // vAlign -1 gives RTB_TOP.
    return kHorizontal[std::clamp(hAlign, 0, 3)] | kVertical[std::clamp(vAlign, 0, 2)];
}

TText::TText(TFigureHost* owner) : TRechteck(owner) {
    kind_ = kKind;
    // The record's defaults set up the font, alignment and text.
    TakeRecord(TTextRecord());
}

TTextRecord TText::Record() const {
    TTextRecord record;
    record.TakeFont(font_);
    record.HAlign = hAlign_;
    record.VAlign = vAlign_;
    record.Text = text_;
    return record;
}

void TText::TakeRecord(const TTextRecord& record) {
    font_ = record.MakeFont();
    hAlign_ = uint8_t(std::clamp(record.HAlign, 0, 3));
    vAlign_ = uint8_t(std::clamp(record.VAlign, 0, 2));
    text_ = record.Text;
}

void TText::SetFont(const TFont& font) {
    Repaint();
    TTextRecord record = Record();
    // The font goes through the record, so a font set here is clamped and converted the same way
    // as one loaded from a file.
    record.TakeFont(font);
    font_ = record.MakeFont();
    Repaint();
}

void TText::SetText(const QString& text) {
    Repaint();
    text_ = text;
    Repaint();
}

bool TText::EditText() {
    return RunFigureDialog(*this);
}

QString TText::ShownTextFor(IFigureDesign* design) const {
    return design ? design->ExpandVariables(text_) : text_;
}

bool TText::DrawTextBox(TScaleCanvas& canvas, const QString& text, TRect& bounds) const {
    // The box is in unrotated device units; RotatedTextBox turns it by Angle.
    TRect box = canvas.RectToDev(GetLeft(), GetTop(), GetRight(), GetBottom());
    TCanvas& c = *canvas.Canvas();
    const TBkMode mode = c.BkMode();
    // A transparent background keeps the text from painting over the figures below it; the
    // caller's mode is restored afterwards.
    c.SetBkMode(TBkMode::Transparent);
    bool fitted = true;
    RotatedTextBox(c, text, box, bounds, TextBoxFlags(hAlign_, vAlign_), Angle(), &fitted);
    c.SetBkMode(mode);
    return fitted;
}

void TText::DrawDottedFrame(TScaleCanvas& view, const QColor& color) const {
    QPoint points[5];
    TRect bounds;
    GetCorners(view, points, bounds);
    const TPen pen = view.Pen();
    const TBrush brush = view.Brush();
    view.SetPen({color, 1, TPenStyle::Dot});
    view.SetBrush({Qt::white, TBrushStyle::Clear});
    view.Canvas()->Polyline(points, 5);
    view.SetPen(pen);
    view.SetBrush(brush);
}

void TText::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    view->Canvas()->SelectClipRegion(nullptr);
    DrawDottedFrame(*view, QColor(0xC0, 0xC0, 0xC0));
    SelectViewClip();
    view->SetFont(font_);
    // textBounds_ and allFitted_ are updated only by this view drawing.
    allFitted_ = DrawTextBox(*view, ShownText(), textBounds_);
}

void TText::DrawTextOn(TScaleCanvas& canvas, const QString& text) {
    canvas.SetFont(font_);
    TRect bounds;
    // The bounds are thrown away, so printing and export leave the view's textBounds_ as they
    // were.
    DrawTextBox(canvas, text, bounds);
}

void TText::Print(TRegionScaleCanvas& canvas, IFigureDesign* design) {
    if (!MayPrint(canvas)) return;
    // A design passed in takes precedence over the figure's own.
    DrawTextOn(canvas, ShownTextFor(design ? design : Design()));
}

void TText::DrawToExport(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    const TBrush brush = canvas.Brush();
    canvas.SetBrush({Qt::white, TBrushStyle::Clear});
    DrawTextOn(canvas, ExportText());
    canvas.SetBrush(brush);
}

void TText::PaintClipped(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    SelectAreaClip(canvas);
    DrawToExport(canvas);
}

bool TText::HitTest(const QPoint& point) const {
    // An empty text falls back to the rectangle's hit test.
    if (ShownText().isEmpty()) return TRechteck::HitTest(point);
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    const QPoint centre = view->PointToDev(CenterX(), CenterY());
    // The point is turned back by the figure's angle about the centre, so it can be compared with
    // the unrotated box of the last view Draw; the edges count as inside.
    const QPoint p = RotatePoint(point.x(), point.y(), centre.x(), centre.y(), -Angle());
    return p.x() >= textBounds_.Left && p.x() <= textBounds_.Right && p.y() >= textBounds_.Top &&
           p.y() <= textBounds_.Bottom;
}

void TText::WriteFields(TFigureStream& stream) const {
    TRechteck::WriteFields(stream);
    Record().Write(stream);
}

void TText::ReadFields(TFigureStream& stream) {
    TRechteck::ReadFields(stream);
    TTextRecord record;
    record.Read(stream);
    TakeRecord(record);
}

bool TText::SetFontName(const QString& name) {
    TFont font = font_;
    font.Name = name;
    SetFont(font);
    return true;
}

bool TText::SetFontSize(int size) {
    TFont font = font_;
    // The lower bound here is 1 point, whereas reading a record allows 0.
    font.Height = -std::clamp(size, 1, kMaxFontSize);
    SetFont(font);
    return true;
}

bool TText::TextFont(QString& name, int& size, uint8_t& style) const {
    name = font_.Name;
    size = font_.Size();
    style = uint8_t((font_.Bold ? StyleBold : 0) | (font_.Italic ? StyleItalic : 0) |
                    (font_.Underline ? StyleUnderline : 0));
    return true;
}

bool TText::SetFontStyleBit(uint8_t bit, bool on) {
    TFont font = font_;
    (bit == StyleBold ? font.Bold : bit == StyleItalic ? font.Italic : font.Underline) = on;
    SetFont(font);
    return true;
}

bool TText::SetFontStyle(uint8_t style, int) {
    TFont font = font_;
    font.Bold = style & StyleBold;
    font.Italic = style & StyleItalic;
    font.Underline = style & StyleUnderline;
    font.StrikeOut = style & StyleStrikeOut;
    SetFont(font);
    return true;
}

bool TText::SetFontColor(uint32_t color) {
    // The all-ones value leaves the colour as it is and still reports success.
    if (color == uint32_t(-1)) return true;
    TFont font = font_;
    font.Color = ColorFromRef(color);
    SetFont(font);
    return true;
}

bool TText::SetTextAlign(int horizontal, int vertical) {
    Repaint();
    hAlign_ = uint8_t(std::clamp(horizontal, 0, 3));
    vAlign_ = uint8_t(std::clamp(vertical, 0, 2));
    Repaint();
    return true;
}

std::unique_ptr<TFigure> TText::Clone() const {
    auto clone = std::make_unique<TText>(Owner());
    clone->Assign(*this);
    return clone;
}

void TText::Assign(const TFigure& source) {
    TRechteck::Assign(source);
    // Text fields come only from another TText; textBounds_ and allFitted_ are not copied.
    if (const auto* text = dynamic_cast<const TText*>(&source)) {
        font_ = text->font_;
        hAlign_ = text->hAlign_;
        vAlign_ = text->vAlign_;
        text_ = text->text_;
    }
}

void TText::SaveState(TQDUndoStream& stream) const {
    TRechteck::SaveState(stream);
    TValueStream block;
    // The record is written to its own stream and stored as one byte block, which LoadState reads
    // back whole.
    Record().Write(block);
    stream.WriteBytes(block.Data());
}

void TText::LoadState(TQDUndoStream& stream) {
    TRechteck::LoadState(stream);
    TValueStream block(stream.ReadBytes());
    TTextRecord record;
    record.Read(block);
    TakeRecord(record);
}

void TText::DescribeFields(QJsonObject& o) const {
    TRechteck::DescribeFields(o);
    const TTextRecord r = Record();
    o[QStringLiteral("FontName")] = r.FontName;
    o[QStringLiteral("FontSize")] = r.FontSize;
    // Widened to qint64 so that colours above the int32 range stay positive in JSON.
    o[QStringLiteral("FontColor")] = qint64(r.FontColor);
    o[QStringLiteral("Bold")] = r.Bold;
    o[QStringLiteral("Italic")] = r.Italic;
    o[QStringLiteral("Underline")] = r.Underline;
    o[QStringLiteral("StrikeOut")] = r.StrikeOut;
    o[QStringLiteral("HAlign")] = hAlign_;
    o[QStringLiteral("VAlign")] = vAlign_;
    o[QStringLiteral("Text")] = text_;
}
