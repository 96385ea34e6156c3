/*
 * Keeps a line's two end points in millimetres, shows them as device handles on the owner's view,
 * and turns a drag of either handle into a new pair of ends. MouseDown copies the geometry into
 * start_ and track_. Each MouseMove rebuilds track_ from start_ plus the mouse offset in
 * millimetres, snapped to the grid step. MouseUp commits track_ to geometry_ and reports it
 * through OnTracked only when an end moved; MouseCancel puts track_ back to start_. DrawRubber and
 * RubberBounds draw and bound the dragged segment while Dragging().
 */
#include "figures/TLineTracker.h"

#include "figures/SnapService.h"
#include "figures/TrackerCursors.h"
#include "render/TScaleCanvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

QPoint ToDevice(const TCustomScaler& scaler, float x, float y) {
    return {scaler.XToDev(x), scaler.YToDev(y)};
}

} // namespace

TLineTracker::TLineTracker(TFigureHost* host) : TCustomTracker(host) {}

void TLineTracker::SetGeometry(const TTrackLine& geometry) {
    // Only the four coordinates count, so a call that differs only in Handle invalidates nothing.
    const bool changed = geometry.X1 != geometry_.X1 || geometry.Y1 != geometry_.Y1 || geometry.X2 != geometry_.X2 ||
                         geometry.Y2 != geometry_.Y2;
    // Invalidating before and after the assignment repaints both the old and the new handle
    // positions, so the old diamonds do not stay on screen.
    if (changed && Visible()) InvalidateHandles();
    geometry_ = geometry;
    CalcHandles();
    if (changed && Visible()) InvalidateHandles();
}

void TLineTracker::CalcHandles() {
    // With no view, first_ and second_ keep their last values.
    if (const TScaleCanvas* view = View()) {
        first_ = ToDevice(*view, geometry_.X1, geometry_.Y1);
        second_ = ToDevice(*view, geometry_.X2, geometry_.Y2);
    }
}

TRect TLineTracker::HandlesBounds() const {
    // Right and bottom are exclusive, hence the +1; ends at (10,20) and (30,5) give {10,5,31,21}.
    return {std::min(first_.x(), second_.x()), std::min(first_.y(), second_.y()), std::max(first_.x(), second_.x()) + 1,
            std::max(first_.y(), second_.y()) + 1};
}

int TLineTracker::HandleAt(const QPoint& point) const {
    // The first end is tested first, so on a very short line where both ends are near the point,
    // the first handle wins.
    if (IsNearHandle(point, first_)) return HandleFirst;
    if (IsNearHandle(point, second_)) return HandleSecond;
    return -1;
}

int TLineTracker::CursorNumberAt(const QPoint& point) const {
    return HandleAt(point) >= 0 ? TrackerCursors::Point : TrackerCursors::None;
}

void TLineTracker::PaintHandles(TScaleCanvas& canvas) {
    // Only the view refreshes first_ and second_; on any other canvas the diamonds are placed from
    // the geometry on that canvas, and the stored view positions stay as they were.
    if (&canvas == View()) CalcHandles();
    TCanvas& c = *canvas.Canvas();
    c.SetPen({Qt::black, 1, TPenStyle::Solid});
    c.SetBrush({QColor(0, 255, 0), TBrushStyle::Solid});
    for (const QPoint& a :
         {ToDevice(canvas, geometry_.X1, geometry_.Y1), ToDevice(canvas, geometry_.X2, geometry_.Y2)}) {
        // A diamond with its corners 4 device units from the end point, 9 units across.
        const QPoint diamond[4] = {{a.x(), a.y() - 4}, {a.x() + 4, a.y()}, {a.x(), a.y() + 4}, {a.x() - 4, a.y()}};
        c.Polygon(diamond, 4);
    }
}

void TLineTracker::MouseDown(const QPoint& point, Qt::KeyboardModifiers) {
    start_ = geometry_;
    track_ = geometry_;
    mouseStart_ = point;
    SetDragCursor(TrackerCursors::Point);
}

void TLineTracker::MouseMove(const QPoint& point, Qt::KeyboardModifiers) {
    const TScaleCanvas& view = *View();
    // The distance in millimetres along each axis, so that unequal resolutions move it right.
    const double dx = double(view.DevToX(point.x())) - view.DevToX(mouseStart_.x());
    const double dy = double(view.DevToY(point.y())) - view.DevToY(mouseStart_.y());
    // Rebuilding from start_ on every move keeps the offset measured from the press, so snapping
    // never adds up across moves, and the other end keeps its starting value.
    track_ = start_;
    // Any handle index other than HandleSecond moves the first end.
    if (HandleIndex() == HandleSecond) {
        track_.X2 = float(SnapToStep(start_.X2 + dx));
        track_.Y2 = float(SnapToStep(start_.Y2 + dy));
    } else {
        track_.X1 = float(SnapToStep(start_.X1 + dx));
        track_.Y1 = float(SnapToStep(start_.Y1 + dy));
    }
}

bool TLineTracker::MouseUp() {
    // An exact float comparison after snapping: a release that leaves both ends where they were
    // commits nothing and returns false.
    if (track_.X1 == start_.X1 && track_.Y1 == start_.Y1 && track_.X2 == start_.X2 && track_.Y2 == start_.Y2)
        return false;
    // Handle is set only on the committed copy, so OnTracked learns which end was dragged.
    track_.Handle = HandleIndex();
    geometry_ = track_;
    // geometry_ already holds the new ends when the callback runs.
    if (OnTracked) OnTracked(*this, track_);
    return true;
}

void TLineTracker::DrawRubber(TScaleCanvas& canvas) {
    if (!Dragging()) return;
    bool handled = false;
    // A handler that sets handled replaces the plain segment completely.
    if (OnDrawRubber) OnDrawRubber(*this, canvas, track_, handled);
    if (handled) return;
    const QPoint a = ToDevice(canvas, track_.X1, track_.Y1), b = ToDevice(canvas, track_.X2, track_.Y2);
    // Light blue: the colour reference FF8080.
    DrawInverted(canvas, QColor(0x80, 0x80, 0xFF), [&] {
        canvas.Canvas()->MoveTo(a.x(), a.y());
        canvas.Canvas()->LineTo(b.x(), b.y());
    });
}

TRect TLineTracker::RubberBounds() const {
    const TScaleCanvas* view = View();
    if (!view || !Dragging()) return {};
    const QPoint a = ToDevice(*view, track_.X1, track_.Y1), b = ToDevice(*view, track_.X2, track_.Y2);
    // For ends at (10,20) and (30,5), this gives {5,0,36,26}: 5 units of margin before each end
    // and 6 after, because the far edge is exclusive.
    return {std::min(a.x(), b.x()) - 5, std::min(a.y(), b.y()) - 5, std::max(a.x(), b.x()) + 6,
            std::max(a.y(), b.y()) + 6};
}
