#include "shapes/TFloatKontur.h"
#include "platform/Angles.h"

#include "platform/AppError.h"
#include "platform/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTinyChord = 0.0001;

// True when p lies within the flatness of the chord a–b. The distance is taken to the chord as a
// segment, so that a curve running on past an end of its chord is split as well.
bool NearChord(QPointF a, QPointF b, QPointF p) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if (std::abs(dx) < kTinyChord && std::abs(dy) < kTinyChord)
        return std::abs(p.x() - a.x()) <= TFloatKontur::kFlatness && std::abs(p.y() - a.y()) <= TFloatKontur::kFlatness;
    const double len2 = dx * dx + dy * dy;
    double t = ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x();
    const double ey = a.y() + t * dy - p.y();
    return ex * ex + ey * ey <= TFloatKontur::kFlatness * TFloatKontur::kFlatness;
}

bool IsFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

TFloatKontur::TFloatKontur() {
    points_.reserve(100);
}

TFloatKontur::TFloatKontur(double centerX, double centerY, double width, double height) : TFloatKontur() {
    SetFrame(centerX, centerY, width, height);
}

void TFloatKontur::SetFrame(double centerX, double centerY, double width, double height) {
    cx_ = centerX;
    cy_ = centerY;
    width_ = width;
    height_ = height;
}

void TFloatKontur::MoveTo(double x, double y) {
    points_.emplace_back(x, y);
}

void TFloatKontur::LineTo(double x, double y) {
    points_.emplace_back(x, y);
}

void TFloatKontur::AddPolar(double angle, double radius) {
    const double a = Radians(angle);
    points_.emplace_back(cx_ + std::cos(a) * radius * width_, cy_ + std::sin(a) * radius * height_);
}

void TFloatKontur::CurveTo(QPointF corner, QPointF end) {
    // Without a current point there is nothing to bend from: the curve is just its end.
    if (points_.empty()) return MoveTo(end);
    const QPointF start = points_.back();
    const QPointF c1 = start + (corner - start) * kArcFactor;
    const QPointF c2 = end + (corner - end) * kArcFactor;
    CubicTo(c1, c2, end);
}

void TFloatKontur::CubicTo(QPointF c1, QPointF c2, QPointF end) {
    if (points_.empty()) return MoveTo(end);
    const QPointF controls[] = {points_.back(), c1, c2, end};
    AddBezier(controls);
}

void TFloatKontur::AddBezier(std::span<const QPointF> controls) {
    if (controls.empty()) return;
    const size_t n = controls.size() - 1;
    // Binomial coefficients of the degree, built row-wise and rounded so they stay whole numbers.
    std::vector<double> binomial(n + 1, 1.0);
    for (size_t k = 1; k <= n; ++k)
        binomial[k] = std::round(binomial[k - 1] * static_cast<double>(n - k + 1) / static_cast<double>(k));
    const auto bezier = [&controls, &binomial, n](double t) {
        double x = 0, y = 0;
        const double s = 1.0 - t;
        for (size_t k = 0; k <= n; ++k) {
            const double b =
                binomial[k] * std::pow(t, static_cast<double>(k)) * std::pow(s, static_cast<double>(n - k));
            x += b * controls[k].x();
            y += b * controls[k].y();
        }
        return QPointF(x, y);
    };
    StartAt(controls.front());
    if (n == 0) return;
    Flatten(bezier, 0.0, controls.front(), 1.0, controls.back(), 0);
}

void TFloatKontur::AddCurve(const std::function<QPointF(double)>& curve, double t0, double t1) {
    const QPointF p0 = curve(t0);
    StartAt(p0);
    Flatten(curve, t0, p0, t1, curve(t1), 0);
}

void TFloatKontur::StartAt(QPointF p) {
    if (points_.empty() || points_.back() != p) points_.push_back(p);
}

void TFloatKontur::Flatten(const std::function<QPointF(double)>& curve, double t0, QPointF p0, double t1, QPointF p1,
                           int depth) {
    const double tm = (t0 + t1) / 2;
    const QPointF pm = curve(tm);
    // Besides the middle, the quarter points are probed too: an S-shaped piece can have its
    // middle on the chord while both halves bulge away from it.
    const bool flat =
        depth > kMaxDepth || !IsFinite(pm) || !IsFinite(p0) || !IsFinite(p1) ||
        (NearChord(p0, p1, pm) && NearChord(p0, p1, curve((t0 + tm) / 2)) && NearChord(p0, p1, curve((tm + t1) / 2)));
    if (flat) {
        points_.push_back(p1);
        return;
    }
    Flatten(curve, t0, p0, tm, pm, depth + 1);
    Flatten(curve, tm, pm, t1, p1, depth + 1);
}

void TFloatKontur::ToPoints(std::span<QPoint> out, double angle) const {
    if (out.size() != points_.size()) throw AppError(QStringLiteral("Punktarray ist nicht richtig dimensioniert"));
    const double a = Radians(angle);
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (size_t i = 0; i < points_.size(); ++i) {
        const double dx = points_[i].x() - cx_;
        const double dy = points_[i].y() - cy_;
        out[i] = QPoint(RoundHalfEven(cx_ + dx * c - dy * s), RoundHalfEven(cy_ + dx * s + dy * c));
    }
}

std::vector<QPoint> TFloatKontur::ToPoints(double angle) const {
    std::vector<QPoint> out(points_.size());
    ToPoints(out, angle);
    return out;
}
