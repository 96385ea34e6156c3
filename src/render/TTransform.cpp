/*
 * Rotates points about a centre for figures and hit tests. TTransform collects rotations into a 3
 * x 3 matrix and maps points relative to cx_, cy_, adding the translation column as an extra
 * offset, while the free functions turn single points. InverseTransform rebuilds the adjugate on
 * each call and applies it the same way as the forward map.
 */
#include "render/TTransform.h"
#include "platform/Angles.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Millimetre point rotation has always used this shortened constant; positions depend on it.
constexpr double kDegToRadShort = 0.017453292;
} // namespace

void TTransform::Reset() {
    const double id[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Both matrices start as identity, so Transform and InverseTransform return points unchanged
    // until Rotate is called.
    std::memcpy(m_, id, sizeof m_);
    std::memcpy(adj_, id, sizeof adj_);
    cx_ = cy_ = 0;
}

void TTransform::Rotate(double angle) {
    // The new rotation multiplies from the left, so it acts after those already held; two calls of
    // 45 equal one of 90.
    const double a = angle * kDegToRad, c = std::cos(a), s = std::sin(a);
    const double r[3][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
    double out[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = r[i][0] * m_[0][j] + r[i][1] * m_[1][j] + r[i][2] * m_[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m_[i][j] = out[i][j];
}

void TTransform::Transform(double x, double y, double& outX, double& outY) const {
    const double dx = x - cx_, dy = y - cy_;
    outX = cx_ + dx * m_[0][0] + dy * m_[0][1] + m_[0][2];
    outY = cy_ + dx * m_[1][0] + dy * m_[1][1] + m_[1][2];
}

QPointF TTransform::Transform(double x, double y) const {
    double ox, oy;
    Transform(x, y, ox, oy);
    return QPointF(ox, oy);
}

QPoint TTransform::InverseTransform(int px, int py) {
    // The adjugate is the inverse here: the matrix only ever holds rotations (determinant 1).
    const auto& m = m_;
    adj_[0][0] = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    adj_[0][1] = m[0][2] * m[2][1] - m[0][1] * m[2][2];
    adj_[0][2] = m[0][1] * m[1][2] - m[0][2] * m[1][1];
    adj_[1][0] = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    adj_[1][1] = m[0][0] * m[2][2] - m[0][2] * m[2][0];
    adj_[1][2] = m[0][2] * m[1][0] - m[0][0] * m[1][2];
    adj_[2][0] = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    adj_[2][1] = m[0][1] * m[2][0] - m[0][0] * m[2][1];
    adj_[2][2] = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // For a rotation the adjugate is the transpose. Example with 90 degrees about (0, 0):
    // Transform sends (1, 0) to (0, 1), and device point (0, 1) maps back to (1, 0).
    const double dx = px - cx_, dy = py - cy_;
    return QPoint(RoundHalfEven(cx_ + dx * adj_[0][0] + dy * adj_[0][1] + adj_[0][2]),
                  RoundHalfEven(cy_ + dx * adj_[1][0] + dy * adj_[1][1] + adj_[1][2]));
}

QPointF RotatePointMM(double x, double y, double cx, double cy, double angle) {
    if (!std::isfinite(angle)) angle = 0;
    angle = std::fmod(angle, 360.0); // stays within [-360, 360]
    // Example: 450 becomes 90 and -450 becomes -90, since fmod keeps the sign of the angle.
    const double a = angle * kDegToRadShort, c = std::cos(a), s = std::sin(a);
    const double dx = x - cx, dy = y - cy;
    return QPointF(cx + dx * c - dy * s, cy + dx * s + dy * c);
}

QPoint RotatePoint(int x, int y, int cx, int cy, double angle) {
    // Unlike RotatePointMM, the angle is neither checked nor reduced, and both coordinates are
    // rounded halves to even.
    const double a = angle * kDegToRad, c = std::cos(a), s = std::sin(a);
    const double dx = x - cx, dy = y - cy;
    return QPoint(RoundHalfEven(cx + dx * c - dy * s), RoundHalfEven(cy + dx * s + dy * c));
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    // A zero-length segment is measured to a. Otherwise t is the projection of p onto the line,
    // clamped so the nearest point stays between a and b. Example: p (3, 4) with a = b = (0, 0)
    // gives 5.
    double t = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}
