/*
 * Draws, hit-tests, stores and edits a straight line figure held as two diagonal corners of its
 * box, with falling_ choosing which pair. StartPoint and EndPoint come from the box and falling_,
 * and transform_ (the rotation by Angle about the centre) maps them to the drawn segment.
 * GeometryChanged folds a non-zero angle into new end points through SetEndPoints, which sets the
 * angle to 0 and rebuilds the box. Reading a record or undo state sets reading_, so this fold runs
 * once, after the line fields are known. The tracker from CreateTracker edits the two ends and
 * writes them back through SetEndPoints.
 */
#include "figures/TLinie.h"

#include "figures/TFigureStream.h"
#include "figures/TLineTracker.h"
#include "figures/TQDUndoStream.h"
#include "platform/ColorRef.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TScaleCanvas.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

// The order is Falling, width, style, colour, and Read takes them in the same order.
void TLinieRecord::Write(TValueStream& stream) const {
    stream.WriteBoolean(Falling);
    stream.WriteDouble(Pen.Width);
    stream.WriteInteger(Pen.Style);
    // The colour goes out as the signed bit pattern and Read casts it back, so a value such as
    // 0x00FF0000 comes back unchanged.
    stream.WriteLongint(int32_t(Pen.Color));
}

void TLinieRecord::Read(TValueStream& stream) {
    Falling = stream.ReadBoolean();
    const double width = stream.ReadDouble();
    // A width that is not a number would make every device conversion undefined.
    Pen.Width = std::isfinite(width) ? width : 0;
    Pen.Style = stream.ReadInteger();
    Pen.Color = uint32_t(stream.ReadLongint());
}

TLinie::TLinie(TFigureHost* owner) : TFigure(owner) {
    kind_ = kKind;
}

QPointF TLinie::StartPoint() const {
    // For a box with left 10, top 5, right 30 and bottom 20 that is not falling, the start is
    // (30,5) and the end is (10,20).
    return falling_ ? QPointF(GetLeft(), GetTop()) : QPointF(GetRight(), GetTop());
}

QPointF TLinie::EndPoint() const {
    return falling_ ? QPointF(GetRight(), GetBottom()) : QPointF(GetLeft(), GetBottom());
}

int TLinie::DevicePenWidth(const TScaleCanvas& canvas, double widthMM) {
    // A negative device length is clamped to 0.
    return std::max(0, canvas.LenToDev(widthMM));
}

void TLinePen::Apply(TScaleCanvas& canvas, int minPenWidth) const {
    TPen pen = canvas.Pen();
    // The larger of the scaled width and minPenWidth, so a pen that scales below minPenWidth is
    // still drawn at that width.
    pen.Width = std::max(TLinie::DevicePenWidth(canvas, Width), minPenWidth);
    pen.Style = PenStyleFromCode(Style);
    pen.Color = ColorFromRef(Color);
    canvas.SetPen(pen);
}

void TLinie::ApplyPen(TScaleCanvas& canvas, int minPenWidth) const {
    pen_.Apply(canvas, minPenWidth);
}

void TLinie::ResetPenWidth(TScaleCanvas& canvas) {
    TPen pen = canvas.Pen();
    pen.Width = 1;
    canvas.SetPen(pen);
}

void TLinie::DrawRubberBand(TScaleCanvas& view, const std::function<void()>& draw) {
    TCustomTracker::DrawInverted(view, QColor(0, 0, 255), draw);
}

std::unique_ptr<TFigureTracker> TLinie::CreateTracker() {
    auto tracker = std::make_unique<TLineTracker>(Owner());
    // These callbacks capture this, so the tracker must not be used once the figure is gone.
    tracker->OnBeginTrack = [this](TCustomTracker&) { BeginTrack(); };
    tracker->OnEndTrack = [this](TCustomTracker&) { EndTrack(); };
    tracker->OnCancelTrack = [this](TCustomTracker&) { CancelTrack(); };
    tracker->OnTracked = [this](TLineTracker&, const TTrackLine& ends) {
        // Invalidates the area the line covered when the drag began, because the line's new paint
        // rect may not cover it.
        if (Owner() && !TrackStartPaintRect().IsEmpty()) Owner()->InvalidateDeviceRect(TrackStartPaintRect());
        const QPointF a = StartPoint(), b = EndPoint();
        SetEndPoints({TCustomTracker::Precise(ends.X1, a.x()), TCustomTracker::Precise(ends.Y1, a.y())},
                     {TCustomTracker::Precise(ends.X2, b.x()), TCustomTracker::Precise(ends.Y2, b.y())});
        Repaint();
        // Feeds the resulting ends back to the tracker, so its handles follow the line as it now
        // stands.
        UpdateTracker();
    };
    return tracker;
}

void TLinie::UpdateTracker() {
    auto* tracker = dynamic_cast<TLineTracker*>(Tracker());
    if (!tracker) return;
    const QPointF a = StartPoint(), b = EndPoint();
    using T = TCustomTracker;
    // The tracker works in floats; Single narrows each millimetre value.
    tracker->SetGeometry({T::Single(a.x()), T::Single(a.y()), T::Single(b.x()), T::Single(b.y())});
}

void TLinie::SetEndPoints(QPointF a, QPointF b) {
    // The points are taken as already turned, so the angle goes to 0 and the box is rebuilt
    // upright around them.
    SetAngle(0);
    // Falling when both coordinates grow in the same direction: (10,5) to (30,20) gives true, and
    // (30,5) to (10,20) gives false.
    falling_ = (a.x() > b.x()) == (a.y() > b.y());
    SetCenterX((a.x() + b.x()) / 2);
    SetCenterY((a.y() + b.y()) / 2);
    // For (10,5) and (30,20): centre (20,12.5), width 20, height 15.
    SetWidth(std::abs(a.x() - b.x()));
    SetHeight(std::abs(a.y() - b.y()));
}

void TLinie::UpdateTransform() {
    transform_.Reset();
    transform_.Rotate(Angle());
    transform_.SetCenter(CenterX(), CenterY());
}

void TLinie::GeometryChanged() {
    // While a record is read, the fold waits; ReadFields and LoadState call this again once the
    // line fields are in.
    if (reading_) return;
    UpdateTransform();
    // An upright line only needs the refreshed transform.
    if (Angle() == 0) return;
    // Turning a line turns its end points; the box stays upright.
    const QPointF a = transform_.Transform(StartPoint().x(), StartPoint().y());
    const QPointF b = transform_.Transform(EndPoint().x(), EndPoint().y());
    SetEndPoints(a, b);
}

void TLinie::SetFromDeviceRect(int x1, int y1, int x2, int y2) {
    // In device units, a drag that goes right and down, or left and up, gives a falling line;
    // falling_ is set before the base class places the box.
    falling_ = (x2 < x1) == (y2 < y1);
    TFigure::SetFromDeviceRect(x1, y1, x2, y2);
}

TRect TLinie::GetBoundsOn(TScaleCanvas& canvas) const {
    TRect r = canvas.RectToDev(GetLeft(), GetTop(), GetRight(), GetBottom());
    // A horizontal or vertical line has zero width or height; moving the exclusive edge out by one
    // keeps the rect non-empty for intersection and invalidation.
    if (Width() == 0) r.Right += 1;
    if (Height() == 0) r.Bottom += 1;
    return r;
}

TRect TLinie::GetPaintRect() const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return TRect();
    const TRect r = GetBoundsOn(*view);
    // Grows by the device pen width plus one on each side, so a thick pen's spread beyond the box
    // is included; a 3-unit pen grows the rect by 4.
    const int grow = DevicePenWidth(*view, pen_.Width) + 1;
    return {r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow};
}

void TLinie::Invalidate() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return;
    const TRect r = GetBoundsOn(*view);
    // Unlike GetPaintRect, this counts at least 1 unit of pen, so a zero-width pen still grows the
    // rect by 2.
    const int grow = std::max(DevicePenWidth(*view, pen_.Width), 1) + 1;
    Owner()->InvalidateDeviceRect({r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow});
}

void TLinie::DrawShape(TScaleCanvas& canvas, int minPenWidth) const {
    ApplyPen(canvas, minPenWidth);
    StrokeSegment(canvas);
    ResetPenWidth(canvas);
}

void TLinie::Draw() {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return;
    SelectViewClip();
    DrawShape(*view, 0);
}

void TLinie::DrawToExport(TScaleCanvas& canvas) {
    // Lines that lie entirely outside the canvas are skipped.
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    DrawShape(canvas, 0);
}

void TLinie::Print(TRegionScaleCanvas& canvas, IFigureDesign*) {
    if (!MayPrint(canvas)) return;
    DrawShape(canvas, 0);
}

void TLinie::PaintClipped(TScaleCanvas& canvas) {
    if (!GetBoundsOn(canvas).Intersects(canvas.BoundsRect())) return;
    SelectAreaClip(canvas);
    // A minimum pen width of 1 here, so a pen that scales to 0 still draws.
    DrawShape(canvas, 1);
}

void TLinie::StrokeSegment(TScaleCanvas& canvas) const {
    const QPointF a = transform_.Transform(StartPoint().x(), StartPoint().y());
    const QPointF b = transform_.Transform(EndPoint().x(), EndPoint().y());
    canvas.Line(a.x(), a.y(), b.x(), b.y());
}

void TLinie::DrawOutline(TScaleCanvas& canvas) {
    StrokeSegment(canvas);
}

bool TLinie::HitTest(const QPoint& point) const {
    TScaleCanvas* view = Owner() ? Owner()->ViewCanvas() : nullptr;
    if (!view) return false;
    const QPointF a = transform_.Transform(StartPoint().x(), StartPoint().y());
    const QPointF b = transform_.Transform(EndPoint().x(), EndPoint().y());
    // Half the device pen width, but at least 5 units: a 20-unit pen gives 10, and a 4-unit pen
    // gives 5.
    const double tolerance = std::max(DevicePenWidth(*view, pen_.Width) / 2.0, 5.0);
    // The distance is measured in device units, from the ends as turned by transform_ and mapped
    // onto the view.
    return DistanceToSegment(point, view->PointToDev(a.x(), a.y()), view->PointToDev(b.x(), b.y())) <= tolerance;
}

void TLinie::WriteLineFields(TFigureStream& stream) const {
    TLinieRecord{falling_, pen_}.Write(stream);
}

void TLinie::ReadLineFields(TFigureStream& stream) {
    TLinieRecord record;
    record.Read(stream);
    falling_ = record.Falling;
    pen_ = record.Pen;
}

void TLinie::WriteFields(TFigureStream& stream) const {
    TFigure::WriteFields(stream);
    WriteLineFields(stream);
}

void TLinie::ReadFields(TFigureStream& stream) {
    // A stored angle is turned into the end points only once the line's own fields are known.
    reading_ = true;
    // If the stream throws, reading_ is cleared before the rethrow so that later geometry changes
    // are not held back; the fold is then skipped.
    try {
        TFigure::ReadFields(stream);
        ReadLineFields(stream);
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
    // Runs with both the angle and falling_ known, turning a stored angle into end points.
    GeometryChanged();
}

bool TLinie::SetLineColor(uint32_t color) {
    // Repainting before and after the change refreshes both the old and the new pen's area, since
    // the width changes the paint rect.
    Repaint();
    // Colours 1 and all-ones turn the pen off rather than setting a colour; the stored colour is
    // then left as it was.
    if (color == 1 || color == uint32_t(-1)) {
        pen_.Style = TLinePen::StyleNone;
    } else {
        pen_.Style = TLinePen::StyleSolid;
        pen_.Color = color;
    }
    Repaint();
    return true;
}

bool TLinie::SetLineWidth(float width) {
    Repaint();
    // A nonzero width also makes the pen solid, so a dashed pen becomes solid; a zero width turns
    // the pen off.
    if (width != 0) {
        pen_.Style = TLinePen::StyleSolid;
        pen_.Width = width;
    } else {
        pen_.Width = 0;
        pen_.Style = TLinePen::StyleNone;
    }
    Repaint();
    return true;
}

bool TLinie::SetLineStyle(uint8_t style) {
    Repaint();
    // The code is stored unchecked; TLinePen::Apply maps it to a pen style when drawing.
    pen_.Style = style;
    Repaint();
    return true;
}

std::unique_ptr<TFigure> TLinie::Clone() const {
    auto clone = std::make_unique<TLinie>(Owner());
    clone->Assign(*this);
    return clone;
}

void TLinie::Assign(const TFigure& source) {
    // The line fields first: the geometry setters turn the line by its falling direction.
    if (const auto* line = dynamic_cast<const TLinie*>(&source)) {
        falling_ = line->falling_;
        pen_ = line->pen_;
    }
    TFigure::Assign(source);
}

void TLinie::SaveState(TQDUndoStream& stream) const {
    TFigure::SaveState(stream);
    // The undo layout differs from the record: falling_ is a byte and the colour an Integer;
    // LoadState reads them back in this order.
    stream.WriteByte(falling_ ? 1 : 0);
    stream.WriteDouble(pen_.Width);
    stream.WriteInteger(pen_.Style);
    stream.WriteInteger(int32_t(pen_.Color));
}

void TLinie::LoadState(TQDUndoStream& stream) {
    reading_ = true;
    try {
        TFigure::LoadState(stream);
        falling_ = stream.ReadByte() != 0;
        pen_.Width = stream.ReadDouble();
        pen_.Style = stream.ReadInteger();
        pen_.Color = uint32_t(stream.ReadInteger());
    } catch (...) {
        reading_ = false;
        throw;
    }
    reading_ = false;
    // As in ReadFields, the stored angle is folded into end points only once every field has been
    // restored.
    GeometryChanged();
}

void TLinie::DescribeFields(QJsonObject& o) const {
    o[QStringLiteral("Falling")] = falling_;
    o[QStringLiteral("PenWidth")] = pen_.Width;
    o[QStringLiteral("PenStyle")] = pen_.Style;
    // Sent as qint64, so colours above 0x7FFFFFFF stay positive in the JSON.
    o[QStringLiteral("PenColor")] = qint64(pen_.Color);
}
