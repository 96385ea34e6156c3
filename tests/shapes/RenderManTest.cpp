/*
 * Tests the renderer that turns contour lists in unit coordinates into integer polygons. It checks
 * curve flattening against the exact curve, placement by centre, size and angle, and the points
 * passed to an optional point effect. It also checks that damaged numbers keep the output bounded.
 * DistanceToCurve measures a rendered point against 20001 samples of a parametric curve. ScaleBy
 * builds the uniform matrix for RenderWithMatrix, and RecordingEffect logs each point the renderer
 * asks it to map.
 */
#include "shapes/TKonturList.h"
#include "shapes/TPolyPolygonData.h"
#include "shapes/TRenderMan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {
// The least distance from p to the curve, sampled densely.
double DistanceToCurve(QPointF p, const std::function<QPointF(double)>& curve) {
    // Starts far above any real distance, so the first sample replaces it.
    double best = 1e300;
    for (int i = 0; i <= 20000; ++i) {
        const QPointF q = curve(i / 20000.0) - p;
        best = std::min(best, std::hypot(q.x(), q.y()));
    }
    return best;
}

TMatrix ScaleBy(float f) {
    TMatrix m;
    m.Scale(f, f);
    return m;
}

// Notes every point it is asked to map and leaves it as it is.
struct RecordingEffect : IPointEffect {
    // Mutable so that the const MapPoint can still record each call.
    mutable std::vector<QPointF> asked;
    QPointF MapPoint(double x, double y) const override {
        asked.emplace_back(x, y);
        return QPointF(x, y);
    }
};
} // namespace

TEST(RenderMan, CurvesFlattenWithinTheToleranceOfTheTrueCurve) {
    // From (0, 0), the quadratic with control (0.5, 1) and end (1, 0) is x = t, y = 2t(1 - t). The
    // cubic with controls (0, 1), (1, 1) and end (1, 0) is x = 3t² - 2t³, y = 3t(1 - t). Both are
    // scaled by 1000.
    struct Case {
        const char* what;
        std::function<void(TKontur&)> build;
        std::function<QPointF(double)> curve; // device units
    } cases[] = {
        {"quadratic", [](TKontur& k) { k.QuadTo(0.5f, 1, 1, 0); },
         [](double t) { return QPointF(1000 * t, 1000 * 2 * t * (1 - t)); }},
        {"cubic", [](TKontur& k) { k.CubicTo(0, 1, 1, 1, 1, 0); },
         [](double t) { return QPointF(1000 * (3 * t * t - 2 * t * t * t), 1000 * 3 * t * (1 - t)); }},
    };
    for (const Case& c : cases) {
        TKonturList list;
        TKontur& k = list.Add();
        k.MoveTo(0, 0);
        c.build(k);
        TPolyPolygonData polygons;
        TRenderMan().RenderWithMatrix(list, polygons, ScaleBy(1000));
        ASSERT_EQ(polygons.PolygonCount(), 1) << c.what;
        const int n = polygons.Counts()[0];
        ASSERT_GT(n, 10) << c.what;
        // More than 10 and fewer than 200 points show that the curve was split, but not without
        // limit.
        EXPECT_LT(n, 200) << c.what;
        const QPoint* p = polygons.Points();
        EXPECT_EQ(p[0], QPoint(0, 0)) << c.what;
        EXPECT_EQ(p[n - 1], QPoint(1000, 0)) << c.what;
        for (int i = 0; i < n; ++i) {
            // Rounding to whole units moves a point by up to about 0.71, which the 0.75 allows
            // for.
            EXPECT_LE(DistanceToCurve(p[i], c.curve), 0.75) << c.what << " point " << i;
            // The chords stay close to the curve, give or take the rounding to whole units.
            if (i > 0) {
                EXPECT_LE(DistanceToCurve((QPointF(p[i - 1]) + QPointF(p[i])) / 2, c.curve), 0.7 + 1.5)
                    << c.what << " chord " << i;
            }
        }
    }
}

TEST(RenderMan, FirstSplitIsAtFourTenthsAndLinesSplitOnlyUnderAnEffect) {
    TKonturList list;
    TKontur& k = list.Add();
    k.MoveTo(0, 0);
    k.LineTo(1, 0);
    TRenderMan r;
    r.CenterX = 50, r.CenterY = 50, r.Width = 100, r.Height = 100;
    TPolyPolygonData polygons;
    RecordingEffect effect;
    r.Render(list, polygons, &effect);
    // The move; then the line's start, end and first middle.
    ASSERT_GE(effect.asked.size(), 4u);
    // The fourth point asked for is the line at t = 0.4, which shows the first split point. The
    // result still has two points because a straight line is already flat.
    EXPECT_EQ(effect.asked[3], QPointF(0.4, 0));
    EXPECT_EQ(polygons.Counts()[0], 2); // a straight line is flat at once

    // Without an effect, the box centred at (50, 50) with size 100 puts unit x = 1 at 50 + 100 / 2
    // = 100.
    r.Render(list, polygons);
    ASSERT_EQ(polygons.PolygonCount(), 1);
    EXPECT_EQ(polygons.Counts()[0], 2);
    EXPECT_EQ(polygons.Points()[1], QPoint(100, 0));
}

TEST(RenderMan, PlacementScalesTurnsAndCentres) {
    TKonturList list;
    TKontur& k = list.Add();
    k.MoveTo(0, 0);
    k.LineTo(1, 0);
    k.LineTo(1, 1);
    list.Add().MoveTo(0.5f, 0.5f);
    TRenderMan r;
    // Unit (0, 0) lies (-20, -10) from the centre, and a quarter turn clockwise maps (x, y) to
    // (-y, x), giving (10, -20) and so (110, 30). Likewise (1, 0) goes to (110, 70), (1, 1) to
    // (90, 70) and (0.5, 0.5) to the centre (100, 50).
    r.CenterX = 100, r.CenterY = 50, r.Width = 40, r.Height = 20, r.Angle = 90;
    TPolyPolygonData polygons;
    r.Render(list, polygons);
    ASSERT_EQ(polygons.PolygonCount(), 2);
    EXPECT_EQ(polygons.Points()[0], QPoint(110, 30)); // (-20, -10) turned a quarter clockwise
    EXPECT_EQ(polygons.Points()[1], QPoint(110, 70));
    EXPECT_EQ(polygons.Points()[2], QPoint(90, 70));
    EXPECT_EQ(polygons.Points()[3], QPoint(100, 50));
}

TEST(RenderMan, DamagedNumbersStayBoundedAndEmptyListsGiveNothing) {
    TKonturList list;
    TKontur& k = list.Add();
    k.MoveTo(0, 0);
    k.QuadTo(std::nanf(""), 1, 1, 0);
    k.CubicTo(1e30f, -1e30f, std::numeric_limits<float>::infinity(), 0, 0, 0);
    TPolyPolygonData polygons;
    TRenderMan().RenderWithMatrix(list, polygons, ScaleBy(1000));
    // NaN, huge and infinite coordinates must not make subdivision run without limit. The test
    // requires at most 3 + 2^17 points.
    EXPECT_LE(polygons.PointCount(), 3 + (1 << 17));

    // The same polygons object still holds the earlier output, so an empty list must clear it to
    // no polygons and empty bounds.
    TRenderMan().RenderWithMatrix(TKonturList(), polygons, ScaleBy(10));
    EXPECT_EQ(polygons.PolygonCount(), 0);
    EXPECT_EQ(polygons.Bounds(), TRect());
}
