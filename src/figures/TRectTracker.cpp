/*
 * Tracks the handles of a box given by centre, size and angle. Place computes each handle's device
 * position from geometry_: four corners 7 units outside the box, edge midpoints between them, a
 * rotation handle beyond the right edge, and adjustment handles from relative or polar values, all
 * turned about the device centre. Store caches these positions for hit testing, cursor choice and
 * handle bounds. A drag runs in order: MouseDown snapshots start_, track_ and startAdjust_;
 * MouseMove dispatches to Resize, Rotate or MoveAdjustHandle; MouseUp or MouseCancel ends it. Box
 * drags change only track_ until release hands it to OnTracked, whereas adjustment handles change
 * adjust_ at once and report through OnHandleMove.
 */
#include "figures/TRectTracker.h"

#include "figures/SnapService.h"
#include "figures/TFigure.h"
#include "figures/TRechteck.h"
#include "figures/TrackerCursors.h"
#include "render/TScaleCanvas.h"
#include "render/TTransform.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Multiply radians by this to get degrees, and divide degrees by it to get radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

// The way each size handle changes width and height with the mouse (in the box's own axes); the
// point kept in place is the opposite one.
struct SizeDirection {
    int x, y;
};
// Entries follow the handle indices: four corners, then the top, right, bottom and left edges. An
// edge handle has 0 on the axis it leaves unchanged.
constexpr SizeDirection kSizeDirections[8] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// Added to the direction of the rotation handle to get each size handle's direction.
constexpr double kCursorOffsets[8] = {-135, -45, 45, 135, -90, 0, 90, 180};

// A vector turned by angle degrees, clockwise on the page.
QPointF Turn(QPointF v, double angle) {
    // For example, Turn((1, 0), 90) gives (cos 90, sin 90) = (0, 1).
    const double a = angle / kDegrees, c = std::cos(a), s = std::sin(a);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

// Tolerates a range given the wrong way round (a damaged shape record): the lower bound wins.
double Clamp(double v, double low, double high) {
    // For example, Clamp(5, 3, 1) gives max(3, min(5, 1)) = 3.
    return std::max(low, std::min(v, high));
}

bool SameBox(const TTrackRect& a, const TTrackRect& b) {
    // Compares the floats exactly and ignores Handle, unlike operator==.
    return a.CenterX == b.CenterX && a.CenterY == b.CenterY && a.Width == b.Width && a.Height == b.Height &&
           a.Angle == b.Angle;
}

} // namespace

TRectTracker::TRectTracker(TFigureHost* host) : TCustomTracker(host) {}

int TRectTracker::ScreenWidth() const {
    // An explicit width wins. Otherwise the primary screen is asked only in a GUI application, and
    // 1024 is the fallback.
    if (screenWidth_ > 0) return screenWidth_;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->geometry().width();
    return 1024;
}

void TRectTracker::SetGeometry(const TTrackRect& geometry) {
    const bool changed = !SameBox(geometry, geometry_);
    // Invalidates before and after storing, so both the old and the new handle areas are redrawn.
    // Unchanged geometry still recomputes the handles but invalidates nothing.
    if (changed && Visible()) InvalidateHandles();
    geometry_ = geometry;
    CalcHandles();
    if (changed && Visible()) InvalidateHandles();
}

void TRectTracker::SetHandleFlags(int flags) {
    if (flags == handleFlags_) return;
    // Bits outside FlagsAll are dropped.
    handleFlags_ = flags & FlagsAll;
    if (Visible()) InvalidateHandles();
}

void TRectTracker::SetAdjustHandles(const THandleBlock& handles) {
    if (Visible()) InvalidateHandles();
    adjust_ = handles;
    CalcHandles();
    if (Visible()) InvalidateHandles();
}

TRectTracker::Placement TRectTracker::Place(const TCustomScaler& scaler) const {
    const TTrackRect& g = geometry_;
    const double cxMM = g.CenterX, cyMM = g.CenterY, w = g.Width, h = g.Height;
    Placement p;
    p.center = QPoint(scaler.XToDev(cxMM), scaler.YToDev(cyMM));
    const int left = scaler.XToDev(cxMM - w / 2), right = scaler.XToDev(cxMM + w / 2);
    const int top = scaler.YToDev(cyMM - h / 2), bottom = scaler.YToDev(cyMM + h / 2);
    auto& q = p.points;
    q[HandleTopLeft] = {left - 7, top - 7};
    q[HandleTopRight] = {right + 7, top - 7};
    q[HandleBottomRight] = {right + 7, bottom + 7};
    q[HandleBottomLeft] = {left - 7, bottom + 7};
    // With i going 0..3, the pairs TL–TR, TR–BR, BR–BL and BL–TL give the top, right, bottom and
    // left midpoints, which matches indices 4..7.
    for (int i = 0; i < 4; ++i) {
        const QPoint a = q[size_t(i)], b = q[size_t((i + 1) % 4)];
        q[size_t(HandleTop + i)] = {(a.x() + b.x()) / 2, (a.y() + b.y()) / 2};
    }
    // The rotation handle sits 18 units right of the right midpoint, which is 25 units outside the
    // box before turning.
    q[HandleRotation] = q[HandleRight] + QPoint(18, 0);
    for (int k = 0; k < adjust_.Count(); ++k) {
        const TAdjustHandle& a = adjust_.At(k);
        QPointF mm;
        // Polar handles hold an angle in degrees (yValue) and a radius in fractions of the
        // half-axes scaled by w and h. For example, xValue 0.5 with yValue 0 lands on the right
        // edge midpoint. Other handles are offsets from the centre in fractions of w and h.
        if (a.kind == THandleRecord::Polar) {
            const double angle = a.yValue / kDegrees;
            mm = {cxMM + w * std::cos(angle) * a.xValue, cyMM + h * std::sin(angle) * a.xValue};
        } else {
            mm = {cxMM + w * a.xValue, cyMM + h * a.yValue};
        }
        p.adjust[size_t(k)] = QPoint(scaler.XToDev(mm.x()), scaler.YToDev(mm.y()));
    }
    // Every point is placed unturned and then turned about the device centre by the box angle.
    const auto turn = [&](QPoint& point) {
        point = RotatePoint(point.x(), point.y(), p.center.x(), p.center.y(), g.Angle);
    };
    for (QPoint& point : q)
        turn(point);
    for (int k = 0; k < adjust_.Count(); ++k)
        turn(p.adjust[size_t(k)]);
    // The bounds are taken over the corners, the top midpoint and the rotation handle only.
    // Adjustment handles are not included.
    int l = q[0].x(), t = q[0].y(), r = l, b = t;
    for (int i : {0, 1, 2, 3, int(HandleTop), int(HandleRotation)}) {
        l = std::min(l, q[size_t(i)].x());
        t = std::min(t, q[size_t(i)].y());
        r = std::max(r, q[size_t(i)].x());
        b = std::max(b, q[size_t(i)].y());
    }
    p.bounds = {l, t, r + 1, b + 1};
    return p;
}

void TRectTracker::Store(const Placement& placement) {
    center_ = placement.center;
    points_ = placement.points;
    adjustPoints_ = placement.adjust;
    bounds_ = placement.bounds;
}

void TRectTracker::CalcHandles() {
    // Without a view nothing is recomputed, and the cached points stay as they were.
    if (const TScaleCanvas* view = View()) Store(Place(*view));
}

QPoint TRectTracker::HandlePoint(int index) const {
    // Indices 0..8 are box handles and HandleAdjust + k is an adjustment handle. Any other index
    // gives (0, 0).
    if (index >= 0 && index <= HandleRotation) return points_[size_t(index)];
    const int k = index - HandleAdjust;
    if (k >= 0 && k < adjust_.Count()) return adjustPoints_[size_t(k)];
    return {};
}

std::vector<QPoint> TRectTracker::HandlePoints() const {
    std::vector<QPoint> all(points_.begin(), points_.end());
    // Copies only the adjustment slots that are in use.
    all.insert(all.end(), adjustPoints_.begin(), adjustPoints_.begin() + adjust_.Count());
    return all;
}

int TRectTracker::HandleAt(const QPoint& point) const {
    // Corners are checked before edges, then the rotation handle, then adjustment handles, so the
    // first match wins where handles overlap on small boxes. Disabled groups are never hit, but
    // adjustment handles have no flag and are always hit.
    if (handleFlags_ & FlagCorners)
        for (int i = HandleTopLeft; i <= HandleBottomLeft; ++i)
            if (IsNearHandle(point, points_[size_t(i)])) return i;
    if (handleFlags_ & FlagEdges)
        for (int i = HandleTop; i <= HandleLeft; ++i)
            if (IsNearHandle(point, points_[size_t(i)])) return i;
    if ((handleFlags_ & FlagRotation) && IsNearHandle(point, points_[HandleRotation])) return HandleRotation;
    for (int k = 0; k < adjust_.Count(); ++k)
        if (IsNearHandle(point, adjustPoints_[size_t(k)])) return HandleAdjust + k;
    return -1;
}

int TRectTracker::CursorNumberAt(const QPoint& point) const {
    const int index = HandleAt(point);
    if (index < 0) return TrackerCursors::None;
    if (index >= HandleAdjust) return TrackerCursors::Point;
    if (index == HandleRotation) return TrackerCursors::Rotate;
    // The handle's direction from the centre, as a line: 0 to 180 degrees.
    const QPoint r = points_[HandleRotation] - center_;
    // The direction is folded into 0..180 because a resize cursor points both ways. For example,
    // at a 30-degree turn the top-right handle gives 30 − 45 = −15, then 345, then 165, which
    // selects SizeHorizontal.
    double h = std::atan2(double(r.y()), double(r.x())) * kDegrees + kCursorOffsets[index];
    while (h < 0)
        h += 360;
    while (h > 180)
        h -= 180;
    if (h < 22.5) return TrackerCursors::SizeHorizontal;
    if (h < 67.5) return TrackerCursors::SizeFalling;
    if (h < 112.5) return TrackerCursors::SizeVertical;
    if (h < 157.5) return TrackerCursors::SizeRising;
    return TrackerCursors::SizeHorizontal;
}

void TRectTracker::PaintHandles(TScaleCanvas& canvas) {
    // Places the handles for the given canvas, so other canvases get their own positions. The
    // result is cached only when the canvas is the owner's view.
    const Placement p = Place(canvas);
    if (&canvas == View()) Store(p);
    TCanvas& c = *canvas.Canvas();
    const QColor silver(0xC0, 0xC0, 0xC0);
    // Each square spans −3..+4, which is 7 units. Disabled groups are drawn in silver and white
    // instead of being hidden.
    const auto square = [&](const QPoint& at, bool active) {
        c.SetPen({active ? QColor(Qt::black) : silver, 1, TPenStyle::Solid});
        c.SetBrush({active ? QColor(0, 255, 0) : QColor(Qt::white), TBrushStyle::Solid});
        c.Rectangle(at.x() - 3, at.y() - 3, at.x() + 4, at.y() + 4);
    };
    for (int i = HandleTopLeft; i <= HandleBottomLeft; ++i)
        square(p.points[size_t(i)], handleFlags_ & FlagCorners);
    for (int i = HandleTop; i <= HandleLeft; ++i)
        square(p.points[size_t(i)], handleFlags_ & FlagEdges);
    const bool rotation = handleFlags_ & FlagRotation;
    const QPoint r = p.points[HandleRotation];
    c.SetPen({rotation ? QColor(Qt::black) : silver, 1, TPenStyle::Solid});
    c.SetBrush({rotation ? QColor(255, 0, 0) : QColor(Qt::white), TBrushStyle::Solid});
    c.Ellipse(r.x() - 3, r.y() - 3, r.x() + 4, r.y() + 4);
    c.SetPen({Qt::black, 1, TPenStyle::Solid});
    c.SetBrush({QColor(255, 255, 0), TBrushStyle::Solid});
    // Adjustment handles are always drawn as yellow diamonds reaching 4 units from the point.
    for (int k = 0; k < adjust_.Count(); ++k) {
        const QPoint a = p.adjust[size_t(k)];
        const QPoint diamond[4] = {{a.x(), a.y() - 4}, {a.x() + 4, a.y()}, {a.x(), a.y() + 4}, {a.x() - 4, a.y()}};
        c.Polygon(diamond, 4);
    }
}

double TRectTracker::RotationStep(double distance) const {
    // For example, a 1920-wide screen gives s = 120: distances below 140 step by 15 degrees, below
    // 260 by 10, below 380 by 5, below 500 by 1, and beyond that by 0.1.
    const int s = ScreenWidth() / 16;
    if (distance < s + 20) return 15;
    if (distance < 2 * s + 20) return 10;
    if (distance < 3 * s + 20) return 5;
    if (distance < 4 * s + 20) return 1;
    return 0.1;
}

void TRectTracker::MouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    // View() must be set during a drag, because it is dereferenced without a check.
    const TScaleCanvas& view = *View();
    start_ = geometry_;
    track_ = geometry_;
    startAdjust_ = adjust_;
    current_ = point;
    const int index = HandleIndex();
    // Only rotation and adjustment handles keep a grab offset, so the handle does not jump to the
    // mouse. Resizing measures from the press point itself.
    grabOffset_ = index == HandleRotation || index >= HandleAdjust ? point - HandlePoint(index) : QPoint();
    const QPointF mm(view.DevToX(point.x()), view.DevToY(point.y()));
    const QPointF centre(start_.CenterX, start_.CenterY);
    // The press point is turned back by -Angle about the centre into the box's own axes, so Resize
    // can read its movement along the width and height.
    startTurned_ = centre + Turn(mm - centre, -start_.Angle);
    const QPoint q = point - grabOffset_ - center_;
    // The press distance from the device centre is kept so that Shift-scaling in Rotate can
    // compare against it.
    startDistance_ = std::hypot(double(q.x()), double(q.y()));
    if (index == HandleRotation)
        SetDragCursor(
            TrackerCursors::RotationCursor(modifiers & Qt::ControlModifier ? 0.1 : RotationStep(startDistance_)));
    else if (index >= HandleAdjust)
        SetDragCursor(TrackerCursors::Point);
}

void TRectTracker::MouseMove(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    current_ = point;
    const int index = HandleIndex();
    if (index >= HandleAdjust)
        MoveAdjustHandle(point);
    else if (index == HandleRotation)
        Rotate(point, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier);
    else
        Resize(point, modifiers & Qt::ShiftModifier);
}

void TRectTracker::Resize(const QPoint& point, bool shift) {
    const TScaleCanvas& view = *View();
    const QPointF centre(start_.CenterX, start_.CenterY);
    const QPointF mm(view.DevToX(point.x()), view.DevToY(point.y()));
    // The current point is turned back the same way as the press point. For example, dragging the
    // top-left handle 2 mm left in box axes gives dx = −2 and, with d.x = −1, w = w0 + 2.
    const QPointF turned = centre + Turn(mm - centre, -start_.Angle);
    const double dx = turned.x() - startTurned_.x(), dy = turned.y() - startTurned_.y();
    const SizeDirection d = kSizeDirections[HandleIndex()];
    const double w0 = start_.Width, h0 = start_.Height;
    // With Shift both sides move, so the size changes twice as much about the same centre.
    const double f = shift ? 2 : 1;
    double w = d.x ? SnapToStep(w0 + f * d.x * dx) : w0;
    double h = d.y ? SnapToStep(h0 + f * d.y * dy) : h0;
    // Corners keep the proportions, and the smaller relative change wins. For example, w0=10,
    // h0=5, w=14, h=6: 1.2 is not greater than 1.4, so w = 6·10/5 = 12. Zero start sizes skip this
    // step.
    if (HandleIndex() <= HandleBottomLeft && w0 != 0 && h0 != 0) {
        if (h / h0 > w / w0)
            h = w * h0 / w0;
        else
            w = h * w0 / h0;
    }
    QPointF c = centre;
    if (!shift) {
        // The opposite corner or edge midpoint stays where it was; signed sizes let the box fold
        // over it when the handle is dragged across.
        const QPointF fixedBefore(-d.x * w0 / 2, -d.y * h0 / 2), fixedAfter(-d.x * w / 2, -d.y * h / 2);
        // The centre moves by the fixed point's shift, turned back onto the page. For example, at
        // angle 0 a right-edge drag from w0=10 to w=14 gives (−5,0) − (−7,0) = (2,0), so the left
        // edge stays at the old centre − 5.
        c = centre + Turn(fixedBefore - fixedAfter, start_.Angle);
    }
    track_ = start_;
    track_.CenterX = float(c.x());
    track_.CenterY = float(c.y());
    // Sizes are stored as absolute values, so a fold gives positive sizes with the centre moved
    // past the fixed point.
    track_.Width = float(std::abs(w));
    track_.Height = float(std::abs(h));
}

void TRectTracker::Rotate(const QPoint& point, bool shift, bool ctrl) {
    const TScaleCanvas& view = *View();
    const QPoint q = point - grabOffset_ - center_;
    const double distance = std::hypot(double(q.x()), double(q.y()));
    const double step = ctrl ? 0.1 : RotationStep(distance);
    SetDragCursor(TrackerCursors::RotationCursor(step));
    double angle = std::atan2(double(q.y() + 1), double(q.x() + 1)) * kDegrees;
    // Rounds to the nearest multiple of the step. For example, step 15 with a raw angle of 37
    // gives nearbyint(2.47)·15 = 30.
    angle = std::nearbyint(angle / step) * step;
    track_ = start_;
    track_.Angle = float(NormalizeAngle(angle));
    // Shift scales the width by twice the change in distance from the centre, converted to
    // millimetres, and keeps the aspect ratio. The width never goes below 0, and boxes narrower
    // than 0.05 are not scaled.
    if (shift && start_.Width >= 0.05) {
        const double w = std::max(0.0, start_.Width + 2.0 * view.DevToLen(distance - startDistance_));
        track_.Width = float(w);
        track_.Height = float(start_.Height * w / std::max<double>(start_.Width, 0.05));
    }
}

void TRectTracker::MoveAdjustHandle(const QPoint& point) {
    const TScaleCanvas& view = *View();
    const int k = HandleIndex() - HandleAdjust;
    TAdjustHandle a = adjust_.At(k);
    const QPoint q = point - grabOffset_;
    // Uses geometry_ because the box itself does not move while an adjustment handle is dragged.
    const QPointF centre(geometry_.CenterX, geometry_.CenterY);
    const QPointF d = Turn(QPointF(view.DevToX(q.x()), view.DevToY(q.y())) - centre, -geometry_.Angle);
    // Zero sizes are replaced by 1 so that the divisions below stay finite.
    const double w = geometry_.Width != 0 ? geometry_.Width : 1;
    const double h = geometry_.Height != 0 ? geometry_.Height : 1;
    if (a.kind == THandleRecord::Polar) {
        // Scaling x by h/w turns the ellipse into a circle of radius h, so the radius becomes a
        // fraction of h.
        const double x = d.x() * h / w;
        double angle = std::atan2(d.y(), x) * kDegrees;
        // Into the handle's range of angles where the turn allows; counted, not looped, since the
        // range comes from a file.
        if (angle < a.yMin) angle += 360 * std::ceil((a.yMin - angle) / 360);
        // For example, with the range −90..90 an angle of −170 becomes 190, which is more than 180
        // past the middle 0, so it becomes −170 again and is then clamped to −90.
        if (angle - (double(a.yMin) + a.yMax) / 2 > 180) angle -= 360;
        a.yValue = float(Clamp(angle, a.yMin, a.yMax));
        a.xValue = float(Clamp(std::hypot(x, d.y()) / h, a.xMin, a.xMax));
    } else {
        a.xValue = float(Clamp(d.x() / w, a.xMin, a.xMax));
        a.yValue = float(Clamp(d.y() / h, a.yMin, a.yMax));
    }
    adjust_.Set(k, a);
    // The handle positions are refreshed at once so the diamond follows the mouse, and the figure
    // hears of every move.
    Store(Place(view));
    if (OnHandleMove) OnHandleMove(*this, k, a);
}

bool TRectTracker::MouseUp() {
    const int index = HandleIndex();
    if (index >= HandleAdjust) {
        // Returns false when nothing changed. For adjustment handles this compares the whole block
        // with the one at the press.
        if (adjust_ == startAdjust_) return false;
        if (OnHandleUp) OnHandleUp(*this, index - HandleAdjust, adjust_.At(index - HandleAdjust));
        return true;
    }
    if (SameBox(track_, start_)) return false;
    track_.Handle = index;
    // geometry_ takes the result before OnTracked runs, and the handler may replace it through
    // SetGeometry.
    geometry_ = track_;
    if (OnTracked) OnTracked(*this, track_);
    return true;
}

void TRectTracker::MouseCancel() {
    const int index = HandleIndex();
    track_ = start_;
    // Box drags touch only track_, so resetting it is enough. Adjustment moves were already
    // reported, so the start block is restored and reported through both callbacks.
    if (index < HandleAdjust || adjust_ == startAdjust_) return;
    // The figure follows every move of an adjustment handle: it is given the handle back.
    const int k = index - HandleAdjust;
    adjust_ = startAdjust_;
    CalcHandles();
    if (OnHandleMove) OnHandleMove(*this, k, adjust_.At(k));
    if (OnHandleUp) OnHandleUp(*this, k, adjust_.At(k));
}

void TRectTracker::DrawRubber(TScaleCanvas& canvas) {
    const int index = HandleIndex();
    // An adjustment handle changes the figure itself, which shows it.
    if (index < 0 || index >= HandleAdjust) return;
    bool handled = false;
    // OnDrawRubber gets the first chance to draw. The inverted plain box is drawn only when the
    // handler leaves handled false.
    if (OnDrawRubber) OnDrawRubber(*this, canvas, track_, handled);
    if (!handled) {
        QPoint corners[5];
        TRect bounds;
        TRechteck::TurnedCorners(track_.CenterX, track_.CenterY, track_.Width, track_.Height, track_.Angle, canvas,
                                 corners, bounds);
        DrawInverted(canvas, QColor(0, 0, 255), [&] { canvas.Canvas()->Polyline(corners, 5); });
    }
    // A rotation drag also draws a line from the centre to the grabbed point.
    if (index == HandleRotation) {
        const QPoint to = current_ - grabOffset_;
        DrawInverted(canvas, QColor(255, 0xC0, 0xC0), [&] {
            canvas.Canvas()->MoveTo(center_.x(), center_.y());
            canvas.Canvas()->LineTo(to.x(), to.y());
        });
    }
}

TRect TRectTracker::RubberBounds() const {
    const TScaleCanvas* view = View();
    const int index = HandleIndex();
    if (!view || index < 0) return {};
    // An adjustment handle needs only a 10-unit square around it.
    if (index >= HandleAdjust) {
        const QPoint a = HandlePoint(index);
        return {a.x() - 5, a.y() - 5, a.x() + 5, a.y() + 5};
    }
    QPoint corners[5];
    TRect r;
    TRechteck::TurnedCorners(track_.CenterX, track_.CenterY, track_.Width, track_.Height, track_.Angle, *view, corners,
                             r);
    if (index == HandleRotation) {
        // A figure may draw itself at another angle than proposed (a group that turns by quarters):
        // every angle of the box is covered.
        const double diagonal =
            std::hypot(double(view->LenToDevX(track_.Width)), double(view->LenToDevY(track_.Height)));
        // The circle of half the device diagonal, plus 1, around the centre covers the box at any
        // angle.
        const int reach = int(std::ceil(diagonal / 2)) + 1;
        const QPoint c(view->XToDev(track_.CenterX), view->YToDev(track_.CenterY));
        const QPoint to = current_ - grabOffset_;
        r = r.United({c.x() - reach, c.y() - reach, c.x() + reach + 1, c.y() + reach + 1});
        r = r.United(TRect(std::min(center_.x(), to.x()), std::min(center_.y(), to.y()),
                           std::max(center_.x(), to.x()) + 1, std::max(center_.y(), to.y()) + 1));
    }
    // A figure-shaped outline stays inside the box; the margin covers its one-unit pen.
    return {r.Left - 3, r.Top - 3, r.Right + 3, r.Bottom + 3};
}
