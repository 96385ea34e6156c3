#include "shapes/TFloatKontur.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

double SegmentDistance(QPointF a, QPointF b, QPointF p) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, d) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF e = a + d * t - p;
    return std::hypot(e.x(), e.y());
}

double PolylineDistance(const std::vector<QPointF>& line, QPointF p) {
    double best = std::hypot(line[0].x() - p.x(), line[0].y() - p.y());
    for (size_t i = 1; i < line.size(); ++i)
        best = std::min(best, SegmentDistance(line[i - 1], line[i], p));
    return best;
}

// An independent evaluation of a Bézier curve (de Casteljau).
QPointF DeCasteljau(std::vector<QPointF> p, double t) {
    for (size_t n = p.size(); n > 1; --n)
        for (size_t i = 0; i + 1 < n; ++i)
            p[i] = p[i] * (1 - t) + p[i + 1] * t;
    return p[0];
}

// Largest distance from the true curve (densely sampled) to the flattened outline.
double MaxDeviation(const std::vector<QPointF>& line, const std::function<QPointF(double)>& curve) {
    double worst = 0;
    for (int i = 0; i <= 2000; ++i)
        worst = std::max(worst, PolylineDistance(line, curve(i / 2000.0)));
    return worst;
}

} // namespace

TEST(TFloatKontur, QuarterEllipseStaysWithinTheFlatness) {
    // Centre (0, 0), radii 100 and 50: from the right end to the bottom end.
    TFloatKontur k(0, 0, 200, 100);
    k.MoveTo(100, 0);
    k.CurveTo({100, 50}, {0, 50});
    const auto& pts = k.Points();
    ASSERT_GT(pts.size(), 4u);
    EXPECT_LT(pts.size(), 100u);
    EXPECT_EQ(pts.front(), QPointF(100, 0));
    EXPECT_EQ(pts.back(), QPointF(0, 50));

    // Every appended point lies on the true quarter ellipse (up to the tiny error of the cubic
    // arc approximation, below 0.03 units at this size) ...
    for (const QPointF& p : pts) {
        double nearest = 1e9;
        for (int i = 0; i <= 20000; ++i) {
            const double a = i / 20000.0 * std::numbers::pi / 2;
            nearest = std::min(nearest, std::hypot(100 * std::cos(a) - p.x(), 50 * std::sin(a) - p.y()));
        }
        EXPECT_LE(nearest, 0.7);
    }
    // ... and the outline never strays further than the flatness from the curve.
    const std::vector<QPointF> controls = {{100, 0}, {100, 50 * 0.552284}, {100 * 0.552284, 50}, {0, 50}};
    EXPECT_LE(MaxDeviation(pts, [&](double t) { return DeCasteljau(controls, t); }), 0.7 + 1e-9);
}

TEST(TFloatKontur, BezierCurvesOfAnyDegreeAreFollowed) {
    const std::vector<std::vector<QPointF>> curves = {
        {{0, 0}, {50, 100}, {100, 0}},                                     // quadratic
        {{0, 0}, {0, 100}, {100, -100}, {100, 0}},                         // S-shaped cubic, middle on the chord
        {{0, 0}, {30, 200}, {60, -200}, {90, 200}, {120, -200}, {150, 0}}, // degree 5
        {{0, 0},      {10, 300},  {20, -300},  {30, 300},  {40, -300},  {50, 300},  {60, -300},  {70, 300},
         {80, -300},  {90, 300},  {100, -300}, {110, 300}, {120, -300}, {130, 300}, {140, -300}, {150, 300},
         {160, -300}, {170, 300}, {180, -300}, {190, 300}, {200, 0}}, // degree 20: binomials up to 184756
    };
    for (const auto& controls : curves) {
        SCOPED_TRACE(controls.size() - 1);
        TFloatKontur k;
        k.AddBezier(controls);
        ASSERT_GE(k.Count(), 2);
        EXPECT_EQ(k.Points().front(), controls.front());
        EXPECT_NEAR(k.Points().back().x(), controls.back().x(), 1e-9);
        EXPECT_NEAR(k.Points().back().y(), controls.back().y(), 1e-9);
        EXPECT_LE(MaxDeviation(k.Points(), [&](double t) { return DeCasteljau(controls, t); }), 0.7 + 1e-6);
    }
}

TEST(TFloatKontur, CurvesContinueFromTheLastPoint) {
    TFloatKontur k;
    k.MoveTo(0, 0);
    k.CubicTo({10, 0}, {20, 0}, {30, 0}); // straight: one step
    EXPECT_EQ(k.Points(), (std::vector<QPointF>{{0, 0}, {30, 0}}));
    // A Bézier that starts elsewhere joins with a straight piece to its start.
    const QPointF controls[] = {{30, 10}, {40, 10}};
    k.AddBezier(controls);
    EXPECT_EQ(k.Points(), (std::vector<QPointF>{{0, 0}, {30, 0}, {30, 10}, {40, 10}}));
}

TEST(TFloatKontur, RecursionDepthIsBounded) {
    // A curve that never looks flat: the splitting stops at depth 16 (at most 2^17 pieces).
    TFloatKontur wild;
    wild.AddCurve([](double t) { return QPointF(t * 1000, 1000 * std::sin(t * 1e7)); }, 0, 1);
    EXPECT_GT(wild.Count(), 1 << 10);
    EXPECT_LE(wild.Count(), (1 << 17) + 1);

    // Degenerate curves end at once.
    TFloatKontur point;
    const QPointF same[] = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    point.AddBezier(same);
    EXPECT_LE(point.Count(), 2);

    TFloatKontur broken;
    broken.AddCurve([](double) { return QPointF(std::nan(""), 0); }, 0, 1);
    EXPECT_LE(broken.Count(), 2);
}

TEST(TFloatKontur, PolarMirrorAndRotation) {
    TFloatKontur k(50, 40, 100, 40);
    k.AddPolar(90, 0.5); // straight down: half the height
    k.AddPolar(0, 0.25);
    EXPECT_NEAR(k.Points()[0].x(), 50, 1e-9);
    EXPECT_NEAR(k.Points()[0].y(), 60, 1e-9);
    EXPECT_NEAR(k.Points()[1].x(), 75, 1e-9);
    EXPECT_EQ(k.MirrorX({60, 45}), QPointF(40, 45));
    EXPECT_EQ(k.MirrorXY({60, 45}), QPointF(40, 35));

    // Positive angles turn clockwise on the page (y grows downward).
    TFloatKontur r(10, 10, 0, 0);
    r.MoveTo(20, 10);
    r.LineTo(10.5, 11.5); // rounding: halves to even
    EXPECT_EQ(r.ToPoints(0), (std::vector<QPoint>{{20, 10}, {10, 12}}));
    EXPECT_EQ(r.ToPoints(90)[0], QPoint(10, 20));
    EXPECT_EQ(r.ToPoints(-90)[0], QPoint(10, 0));
}

TEST(TFloatKontur, ToPointsNeedsAnArrayOfTheRightSize) {
    TFloatKontur k;
    k.MoveTo(1, 1);
    k.LineTo(2, 2);
    std::vector<QPoint> tooShort(1), tooLong(3), exact(2);
    for (auto* out : {&tooShort, &tooLong}) {
        try {
            k.ToPoints(*out, 0);
            ADD_FAILURE() << "no error for " << out->size() << " points";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Punktarray ist nicht richtig dimensioniert"));
        }
    }
    k.ToPoints(exact, 0);
    EXPECT_EQ(exact[1], QPoint(2, 2));
    k.Clear();
    EXPECT_EQ(k.Count(), 0);
}
