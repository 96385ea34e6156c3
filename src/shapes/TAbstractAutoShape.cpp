/*
 * Holds an auto shape's centre, width, height and turning angle, plus its adjustment handles, and
 * converts between handle values and device points. The geometry setters mark the shape dirty only
 * when a value changes, and SetHandle also fires OnChange. Handle values are fractions of width
 * and height: Cartesian handles keep x and y fractions, while polar handles keep a radius fraction
 * in xValue and an angle in degrees in yValue. HandlePoint maps them out through the turn, and
 * DragHandle maps a point back and clamps it to the handle's limits. Static helpers bound point
 * lists and test closeness to a polyline.
 */
#include "shapes/TAbstractAutoShape.h"
#include "platform/Angles.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

} // namespace

void TAbstractAutoShape::SetHandle(int index, const THandleRecord& record) {
    // When handles_.Set returns false, nothing is marked and OnChange is not fired.
    if (!handles_.Set(index, record)) return;
    dirty_ = true;
    if (OnChange) OnChange();
}

void TAbstractAutoShape::SetWidth(int width) {
    if (width_ == width) return;
    width_ = width;
    dirty_ = true;
}

void TAbstractAutoShape::SetHeight(int height) {
    if (height_ == height) return;
    height_ = height;
    dirty_ = true;
}

void TAbstractAutoShape::SetCenterX(int x) {
    if (cx_ == x) return;
    cx_ = x;
    dirty_ = true;
}

void TAbstractAutoShape::SetCenterY(int y) {
    if (cy_ == y) return;
    cy_ = y;
    dirty_ = true;
}

void TAbstractAutoShape::SetAngle(double angle) {
    if (angle_ == angle) return;
    angle_ = angle;
    dirty_ = true;
}

void TAbstractAutoShape::SetGeometry(int centerX, int centerY, int width, int height, double angle) {
    // Each setter compares on its own, so dirty_ is set only when at least one value differs.
    SetCenterX(centerX);
    SetCenterY(centerY);
    SetWidth(width);
    SetHeight(height);
    SetAngle(angle);
}

void TAbstractAutoShape::SetHandles(const THandleBlock& block) {
    // Marks dirty unconditionally and fires no OnChange.
    handles_ = block;
    dirty_ = true;
}

QPoint TAbstractAutoShape::HandlePoint(int index) const {
    const THandleRecord& h = handles_.At(index);
    QPointF p;
    if (h.kind == THandleRecord::Polar) {
        const double a = Radians(h.Angle());
        // The radius fraction scales by width on x and by height on y, so polar handles follow an
        // ellipse rather than a circle.
        p = QPointF(cx_ + std::cos(a) * h.Radius() * width_, cy_ + std::sin(a) * h.Radius() * height_);
    } else {
        p = QPointF(cx_ + h.xValue * static_cast<double>(width_), cy_ + h.yValue * static_cast<double>(height_));
    }
    return RotatePoint(p, QPointF(cx_, cy_), angle_);
}

bool TAbstractAutoShape::DragHandle(int index, QPoint devicePoint) {
    if (index < 0 || index >= handles_.Count()) return false;
    THandleRecord h = handles_.At(index);
    // Back into the shape's unturned frame.
    const double a = Radians(-angle_);
    const double dx = devicePoint.x() - cx_;
    const double dy = devicePoint.y() - cy_;
    const double ux = dx * std::cos(a) - dy * std::sin(a);
    const double uy = dx * std::sin(a) + dy * std::cos(a);
    // A flat shape has no room to move a handle along its zero extent.
    const double fx = width_ != 0 ? ux / width_ : 0.0;
    const double fy = height_ != 0 ? uy / height_ : 0.0;
    if (h.kind == THandleRecord::Polar) {
        // The angle in [0, 360) is taken in the normalised frame, so it matches the angle
        // HandlePoint uses on a wide or tall shape.
        double angle = std::atan2(fy, fx) * 180.0 / std::numbers::pi;
        if (angle < 0) angle += 360.0;
        h.xValue = static_cast<float>(Clamp(std::hypot(fx, fy), h.xMin, h.xMax));
        h.yValue = static_cast<float>(Clamp(angle, h.yMin, h.yMax));
    } else {
        h.xValue = static_cast<float>(Clamp(fx, h.xMin, h.xMax));
        h.yValue = static_cast<float>(Clamp(fy, h.yMin, h.yMax));
    }
    // Goes through SetHandle, so the shape is marked dirty and OnChange fires.
    SetHandle(index, h);
    return true;
}

QPoint TAbstractAutoShape::RotatePoint(QPointF p, QPointF centre, double angle) const {
    // Sine and cosine are cached for the last angle, so repeated calls for one angle skip the
    // trigonometry.
    if (angle != cachedAngle_) {
        cachedAngle_ = angle;
        cachedSin_ = std::sin(Radians(angle));
        cachedCos_ = std::cos(Radians(angle));
    }
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    return QPoint(RoundHalfEven(centre.x() + dx * cachedCos_ - dy * cachedSin_),
                  RoundHalfEven(centre.y() + dx * cachedSin_ + dy * cachedCos_));
}

double TAbstractAutoShape::Clamp(double value, double low, double high) {
    // Not std::clamp: limits read from a file may come in the wrong order.
    if (value > high) value = high;
    // With reversed limits the low one wins. For example, Clamp(5, 10, 0) first gives 0 and then
    // 10.
    if (value < low) value = low;
    return value;
}

TRect TAbstractAutoShape::PointsBounds(std::span<const QPoint> points) {
    // An empty list gives a default rectangle.
    if (points.empty()) return {};
    int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPoint& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // Saturated coordinates from extreme geometry must not overflow.
    const auto beyond = [](int v) { return v == std::numeric_limits<int>::max() ? v : v + 1; };
    return TRect(left, top, beyond(right), beyond(bottom));
}

bool TAbstractAutoShape::NearPolyline(std::span<const QPoint> points, int tolerance, QPoint p) {
    if (points.empty()) return false;
    const double tol = tolerance;
    // A single point is matched within a square of the tolerance.
    if (points.size() == 1) return std::abs(p.x() - points[0].x()) <= tol && std::abs(p.y() - points[0].y()) <= tol;
    for (size_t i = 1; i < points.size(); ++i) {
        const QPoint a = points[i - 1];
        const QPoint b = points[i];
        // Segments whose box, grown by the tolerance, misses the point are skipped before any
        // division.
        if (p.x() < std::min(a.x(), b.x()) - tol || p.x() > std::max(a.x(), b.x()) + tol ||
            p.y() < std::min(a.y(), b.y()) - tol || p.y() > std::max(a.y(), b.y()) + tol)
            continue;
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double len = std::hypot(dx, dy);
        if (len == 0) return true; // a zero segment: its box enlarged by the tolerance is all there is
        // Perpendicular distance to the segment's line, from the cross product over the length.
        // For example, segment (0,0)–(10,0) and point (5,3) give 3, which fails a tolerance of 3
        // because the test is strict.
        const double distance = std::abs(dx * (p.y() - a.y()) - dy * (p.x() - a.x())) / len;
        if (distance < tol) return true;
    }
    return false;
}

QPoint TAbstractAutoShape::EllipsePoint(double angle, double factor) const {
    const double a = Radians(angle);
    // Unlike HandlePoint, no turn is applied, and only the offsets are rounded before the centre
    // is added.
    return QPoint(cx_ + RoundHalfEven(std::cos(a) * factor * width_),
                  cy_ + RoundHalfEven(std::sin(a) * factor * height_));
}

// Adds a Cartesian handle and returns the index handles_.Add gives.
int TAbstractAutoShape::AddHandle(double xValue, double xMin, double xMax, double yValue, double yMin, double yMax) {
    THandleRecord r;
    r.kind = THandleRecord::Cartesian;
    r.xValue = static_cast<float>(xValue);
    r.xMin = static_cast<float>(xMin);
    r.xMax = static_cast<float>(xMax);
    r.yValue = static_cast<float>(yValue);
    r.yMin = static_cast<float>(yMin);
    r.yMax = static_cast<float>(yMax);
    dirty_ = true;
    return handles_.Add(r);
}

int TAbstractAutoShape::AddPolarHandle(double radius, double radiusMin, double radiusMax, double angle, double angleMin,
                                       double angleMax) {
    // Created Cartesian and then switched to polar; a negative index leaves the switch out.
    const int index = AddHandle(radius, radiusMin, radiusMax, angle, angleMin, angleMax);
    if (index >= 0) {
        THandleRecord r = handles_.At(index);
        r.kind = THandleRecord::Polar;
        handles_.Set(index, r);
    }
    return index;
}
