/*
 * Implements a rectangle figure turned about its centre, built on the line figure. The four box
 * corners are rotated in millimetres and converted to device units, and that one result drives
 * bounds, painting, outlines and the paint and invalidation rectangles. A rectangle tracker is
 * created with callbacks that feed the dragged geometry back through SetGeometry and then push the
 * figure's stored values back into the tracker. The rectangle-level fields (fill and four margins)
 * follow the base and line fields in file records and undo blocks. TRechteckRecord reads either
 * the marked current layout or an older colour-and-flag layout.
 */
#include "figures/TRechteck.h"

#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "figures/TRectTracker.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

// Writes the marker first so that Read can tell this layout from older records, which begin with a
// fill colour. The margins follow in array order: left, top, right, bottom.
void TRechteckRecord::Write(TValueStream& stream) const {
    stream.WriteLongint(kLayoutMarker);
    Fill.SaveToStream(stream);
    for (double margin : Margins)
        stream.WriteDouble(margin);
}

void TRechteckRecord::Read(TValueStream& stream) {
    // The first long has to be read before the layout is known, because an old record starts with
    // its colour where a current one has the marker.
    const int32_t marker = stream.ReadLongint();
    OldLayout = marker != kLayoutMarker;
    if (OldLayout) {
        // Older records: a fill colour and a "no fill" flag, no margins.
        const int32_t noFill = stream.ReadInteger();
        Fill = TFillData();
        // In the old layout the long read as the marker is the fill colour itself.
        Fill.SetColor(uint32_t(marker));
        // A flag of 1 means no fill, and any other value gives a solid fill in that colour.
        Fill.SetKind(noFill == 1 ? TFillData::KindNone : TFillData::KindSolid);
        // Old records carry no margins, so each margin gets the default of 1.0.
        Margins = {1.0, 1.0, 1.0, 1.0};
        return;
    }
    Fill.LoadFromStream(stream);
    for (double& margin : Margins)
        margin = stream.ReadDouble();
}

TRechteck::TRechteck(TFigureHost* owner) : TLinie(owner) {
    kind_ = kKind;
}

// Each corner is turned about (cx, cy) in millimetres and then scaled to device units, while the
// extremes are tracked. For example, cx=10, cy=10, w=4, h=2 gives unturned corners (8,9), (12,9),
// (12,11) and (8,11) before scaling.
void TRechteck::TurnedCorners(double cx, double cy, double w, double h, double angle, const TCustomScaler& scaler,
                              QPoint points[5], TRect& bounds) {
    TTransform turn;
    turn.Rotate(angle);
    turn.SetCenter(cx, cy);
    const double l = cx - w / 2, t = cy - h / 2, r = cx + w / 2, b = cy + h / 2;
    const QPointF corners[4] = {turn.Transform(l, t), turn.Transform(r, t), turn.Transform(r, b), turn.Transform(l, b)};
    // The extremes start at the int limits so that the first corner always replaces them.
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (int i = 0; i < 4; ++i) {
        points[i] = QPoint(scaler.XToDev(corners[i].x()), scaler.YToDev(corners[i].y()));
        left = std::min(left, points[i].x());
        top = std::min(top, points[i].y());
        right = std::max(right, points[i].x());
        bottom = std::max(bottom, points[i].y());
    }
    // The fifth point repeats the first, so a five-point Polyline closes the outline.
    points[4] = points[0];
    // Right and bottom are one beyond the largest coordinate, so corners that all fall on one
    // pixel still give a 1×1 box.
    bounds = {left, top, right + 1, bottom + 1};
}

void TRechteck::GetCorners(const TCustomScaler& scaler, QPoint points[5], TRect& bounds) const {
    TurnedCorners(CenterX(), CenterY(), Width(), Height(), Angle(), scaler, points, bounds);
}

void TRechteck::GeometryChanged() {
    UpdateTransform();
}

void TRechteck::SetAngle(double a) {
    // Gradients turn with the figure.
    const double old = Angle();
    TFigure::SetAngle(a);
    fill_.SetWinkel(float(fill_.Winkel() + (Angle() - old)));
}

void TRechteck::SetFromDeviceRect(int x1, int y1, int x2, int y2) {
    TFigure::SetFromDeviceRect(x1, y1, x2, y2);
}

TRect TRechteck::GetBoundsOn(TScaleCanvas& canvas) const {
    QPoint points[5];
    TRect bounds;
    GetCorners(canvas, points, bounds);
    return bounds;
}

TRect TRechteck::GetPaintRect() const {
    // Returns an empty rectangle when there is no owner or view.
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return TRect();
    const TRect r = GetBoundsOn(*view);
    // The turned bounds grow by the device pen width, at least 1 unit, so the stroke is covered.
    const int grow = std::max(1, DevicePenWidth(*view, pen_.Width));
    return {r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow};
}

void TRechteck::Invalidate() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return;
    const TRect r = GetBoundsOn(*view);
    // Invalidates a wider area than GetPaintRect does: 15 device units plus the pen width on every
    // side.
    const int grow = 15 + DevicePenWidth(*view, pen_.Width);
    Owner()->InvalidateDeviceRect({r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow});
}

void TRechteck::DrawShape(TScaleCanvas& canvas, int minPenWidth) const {
    QPoint points[5];
    TRect bounds;
    GetCorners(canvas, points, bounds);
    // Only the four distinct corners are filled. The outline then uses all five points so that it
    // closes.
    fill_.FillPolygon(*canvas.Canvas(), points, 4);
    ApplyPen(canvas, minPenWidth);
    canvas.Canvas()->Polyline(points, 5);
    // Puts the pen width back after the outline, so later drawing is not affected by minPenWidth.
    ResetPenWidth(canvas);
}

void TRechteck::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    // Skips all drawing when there is no view or when the turned bounds miss the owner's repaint
    // rectangle.
    if (!view || !GetBoundsOn(*view).Intersects(Owner()->RepaintRect())) return;
    TLinie::Draw();
}

void TRechteck::DrawOutline(TScaleCanvas& canvas) {
    QPoint points[5];
    TRect bounds;
    GetCorners(canvas, points, bounds);
    canvas.Canvas()->Polyline(points, 5);
}

bool TRechteck::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    const QPoint centre = view->PointToDev(CenterX(), CenterY());
    // The point is turned back by -Angle about the device centre, so the test can run against the
    // unturned box edges.
    const QPoint p = RotatePoint(point.x(), point.y(), centre.x(), centre.y(), -Angle());
    const int left = view->XToDev(GetLeft()) - 1, top = view->YToDev(GetTop()) - 1;
    const int right = view->XToDev(GetRight()), bottom = view->YToDev(GetBottom());
    const bool inside = p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    // The interior counts only for filled figures. An unfilled box is hit only near its edges.
    if (inside && fill_.FillKind() != TFillData::KindNone) return true;
    // For example, a 20-unit device pen gives a tolerance of 10, and a 4-unit pen gives the
    // minimum of 5.
    const double tolerance = std::max(DevicePenWidth(*view, pen_.Width) / 2.0, 5.0);
    const QPointF corners[5] = {{double(left), double(top)},
                                {double(right), double(top)},
                                {double(right), double(bottom)},
                                {double(left), double(bottom)},
                                {double(left), double(top)}};
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(p, corners[i], corners[i + 1]) <= tolerance) return true;
    return false;
}

void TRechteck::SetGeometry(const TPositionValues& geometry) {
    SetCenterX(geometry.CenterX);
    SetCenterY(geometry.CenterY);
    SetWidth(geometry.Width);
    SetHeight(geometry.Height);
    SetAngle(geometry.Angle);
    // When TrackStartPaintRect is not empty it is invalidated as well, so that area is redrawn
    // along with the new position.
    if (Owner() && !TrackStartPaintRect().IsEmpty()) Owner()->InvalidateDeviceRect(TrackStartPaintRect());
    // The transform is refreshed once, after all five setters have run.
    GeometryChanged();
    Repaint();
}

void TRechteck::TrackPreview(TScaleCanvas&, const TPositionValues&, bool& handled) {
    // Reporting handled = false makes the tracker draw its plain box outline.
    handled = false;
}

namespace {

// Each field pairs the tracked float value with the figure's current double through
// TCustomTracker::Precise.
TPositionValues PositionOf(const TTrackRect& g, const TFigure& f) {
    return {TCustomTracker::Precise(g.CenterX, f.CenterX()), TCustomTracker::Precise(g.CenterY, f.CenterY()),
            TCustomTracker::Precise(g.Width, f.Width()), TCustomTracker::Precise(g.Height, f.Height()),
            TCustomTracker::Precise(g.Angle, f.Angle())};
}

} // namespace

int TRechteck::TrackerHandleFlags() const {
    return TRectTracker::FlagsAll;
}

// The callbacks capture this, so they are valid only while the figure exists.
std::unique_ptr<TFigureTracker> TRechteck::CreateTracker() {
    auto tracker = std::make_unique<TRectTracker>(Owner());
    tracker->SetHandleFlags(TrackerHandleFlags());
    tracker->OnBeginTrack = [this](TCustomTracker&) { BeginTrack(); };
    tracker->OnEndTrack = [this](TCustomTracker&) { EndTrack(); };
    tracker->OnCancelTrack = [this](TCustomTracker&) { CancelTrack(); };
    tracker->OnTracked = [this](TRectTracker&, const TTrackRect& g) {
        // After the figure takes the geometry, UpdateTracker pushes the figure's own values back,
        // so the handles follow what the figure actually stored.
        SetGeometry(PositionOf(g, *this));
        UpdateTracker();
    };
    tracker->OnDrawRubber = [this](TRectTracker&, TScaleCanvas& canvas, const TTrackRect& g, bool& handled) {
        TrackPreview(canvas, PositionOf(g, *this), handled);
    };
    return tracker;
}

void TRechteck::UpdateTracker() {
    // Does nothing when there is no tracker or when it is not a rectangle tracker.
    auto* tracker = dynamic_cast<TRectTracker*>(Tracker());
    if (!tracker) return;
    tracker->SetHandleFlags(TrackerHandleFlags());
    using T = TCustomTracker;
    tracker->SetGeometry(
        {T::Single(CenterX()), T::Single(CenterY()), T::Single(Width()), T::Single(Height()), T::Single(Angle())});
}

void TRechteck::WriteRectFields(TFigureStream& stream) const {
    // Goes through TRechteckRecord so that the rectangle layout is kept in one place for writing
    // and reading.
    TRechteckRecord record;
    record.Fill = fill_;
    record.Margins = margins_;
    record.Write(stream);
}

void TRechteck::ReadRectFields(TFigureStream& stream) {
    TRechteckRecord record;
    // An old-layout record yields margins of 1.0 and a fill built from its colour and flag.
    record.Read(stream);
    fill_ = record.Fill;
    margins_ = record.Margins;
}

void TRechteck::WriteFields(TFigureStream& stream) const {
    // The order (base, line, rectangle) must match ReadFields.
    TFigure::WriteFields(stream);
    WriteLineFields(stream);
    WriteRectFields(stream);
}

void TRechteck::ReadFields(TFigureStream& stream) {
    TFigure::ReadFields(stream);
    ReadLineFields(stream);
    ReadRectFields(stream);
}

bool TRechteck::SetFillColor(uint32_t color) {
    // Repaints before and after the change, so both the old and the new look are redrawn. Both 1
    // and 0xFFFFFFFF select no fill, and any other value becomes a solid colour.
    Repaint();
    if (color == 1 || color == uint32_t(-1)) {
        fill_.SetKind(TFillData::KindNone);
    } else {
        fill_.SetKind(TFillData::KindSolid);
        fill_.SetColor(color);
    }
    Repaint();
    return true;
}

bool TRechteck::SetFillStyle(uint8_t style) {
    Repaint();
    // Style 1 means no fill, and any other style gives a solid fill. The stored colour is left
    // unchanged.
    fill_.SetKind(style == 1 ? TFillData::KindNone : TFillData::KindSolid);
    Repaint();
    return true;
}

bool TRechteck::SetFill(const TFillData& fill) {
    Repaint();
    fill_ = fill;
    Repaint();
    return true;
}

std::unique_ptr<TFigure> TRechteck::Clone() const {
    auto clone = std::make_unique<TRechteck>(Owner());
    // The clone gets the same owner and copies its state through Assign.
    clone->Assign(*this);
    return clone;
}

void TRechteck::Assign(const TFigure& source) {
    TLinie::Assign(source);
    // The fill and margins are copied only when the source is a rectangle or a class derived from
    // it. Other sources contribute only the line-level state.
    if (const auto* rect = dynamic_cast<const TRechteck*>(&source)) {
        fill_ = rect->fill_;
        margins_ = rect->margins_;
    }
}

void TRechteck::SaveState(TQDUndoStream& stream) const {
    TLinie::SaveState(stream);
    TValueStream block;
    // The fill goes in as one byte block, which LoadState reads whole into its own stream before
    // it reads the margins. The two orders must mirror each other.
    fill_.SaveToStream(block);
    stream.WriteBytes(block.Data());
    for (double margin : margins_)
        stream.WriteDouble(margin);
}

void TRechteck::LoadState(TQDUndoStream& stream) {
    TLinie::LoadState(stream);
    TValueStream block(stream.ReadBytes());
    fill_.LoadFromStream(block);
    for (double& margin : margins_)
        margin = stream.ReadDouble();
}

void TRechteck::DescribeFields(QJsonObject& o) const {
    TLinie::DescribeFields(o);
    static const char* const kKinds[] = {"none", "solid", "gradient", "bitmap"};
    // Fill kinds above 3 are reported as "bitmap", which keeps the table index in range.
    o[QStringLiteral("Fill")] = QString::fromLatin1(kKinds[std::min<int>(fill_.FillKind(), 3)]);
    // Widened to qint64 so that colours above INT32_MAX stay positive in the JSON.
    o[QStringLiteral("FillColor")] = qint64(fill_.Color());
    o[QStringLiteral("RandLinks")] = margins_[0];
    o[QStringLiteral("RandOben")] = margins_[1];
    o[QStringLiteral("RandRechts")] = margins_[2];
    o[QStringLiteral("RandUnten")] = margins_[3];
}
