/*
 * Tests a store of integer polygons that collects points one at a time, with EndPolygon closing
 * each polygon and recording its point count. The tests cover rounding and bounds, hit testing
 * against the outline and the filled area, and building regions in alternate and union fill. They
 * also draw the polygons onto an image through a painter canvas. Square adds the four corners of
 * an axis-aligned rectangle as one polygon and ends it.
 */
#include "platform/TPainterCanvas.h"
#include "shapes/TPolyPolygonData.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {
void Square(TPolyPolygonData& p, int left, int top, int right, int bottom) {
    p.AddPoint(left, top);
    p.AddPoint(right, top);
    p.AddPoint(right, bottom);
    p.AddPoint(left, bottom);
    p.EndPolygon();
}
} // namespace

TEST(PolyPolygonData, PointsRoundHalvesToEvenAndCountsPerPolygon) {
    TPolyPolygonData p;
    EXPECT_EQ(p.Bounds(), TRect());
    // Halves round to even: 0.5 becomes 0, 1.5 becomes 2, 2.5 becomes 2 and -0.5 becomes 0. Later,
    // -3.5 becomes -4 and 7.49 becomes 7.
    p.AddPoint(0.5, 1.5);
    p.AddPoint(2.5, -0.5);
    p.EndPolygon();
    p.AddPoint(-3.5, 7.49);
    p.EndPolygon();
    ASSERT_EQ(p.PolygonCount(), 2);
    EXPECT_EQ(p.Points()[0], QPoint(0, 2));
    EXPECT_EQ(p.Points()[1], QPoint(2, 0));
    EXPECT_EQ(p.Points()[2], QPoint(-4, 7));
    EXPECT_EQ(p.Counts()[0], 2);
    EXPECT_EQ(p.Counts()[1], 1);
    // These are the extremes of the three rounded points: x from -4 to 2 and y from 0 to 7.
    EXPECT_EQ(p.Bounds(), TRect(-4, 0, 2, 7));
    p.Clear();
    EXPECT_EQ(p.PolygonCount(), 0);
    EXPECT_EQ(p.PointCount(), 0);
}

TEST(PolyPolygonData, OutlineHitTestSkipsTheClosingSegment) {
    TPolyPolygonData p;
    p.AddPoint(0, 0);
    p.AddPoint(100, 0);
    p.AddPoint(100, 100);
    p.EndPolygon();
    // The triangle has no segment from (100, 100) back to (0, 0). (48, 50) lies about 1.4 units
    // from that diagonal, inside the tolerance of 3, yet neither test counts it. (52, 50) hits
    // only as filled area.
    struct Case {
        int x, y;
        bool outline, filled;
    } cases[] = {
        {50, 2, true, true},      // near the first edge
        {50, -2, true, true},     // outside, but within the tolerance
        {50, -3, false, false},   // at the tolerance
        {100, 50, true, true},    // on the second edge
        {48, 50, false, false},   // just outside, by the closing diagonal only
        {52, 50, false, true},    // just inside, by the closing diagonal only
        {-50, -50, false, false}, // far away
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.HitTest(c.x, c.y, 3, true), c.outline) << c.x << "," << c.y;
        EXPECT_EQ(p.HitTest(c.x, c.y, 3, false), c.filled) << c.x << "," << c.y;
    }
    // With no points, nothing is inside and no edge is near.
    EXPECT_FALSE(TPolyPolygonData().HitTest(0, 0, 5, false));
}

TEST(PolyPolygonData, RegionsFillAlternateOrAsAUnion) {
    TPolyPolygonData p;
    Square(p, 0, 0, 20, 20);
    Square(p, 10, 10, 30, 30);
    // In alternate fill, the overlap from 10 to 20 is covered twice and stays out of the region,
    // while the union covers it.
    EXPECT_TRUE(p.CreateRegion().Contains(5, 5));
    EXPECT_FALSE(p.CreateRegion().Contains(15, 15)); // covered twice
    EXPECT_TRUE(p.CreateUnionRegion().Contains(15, 15));
    EXPECT_TRUE(p.CreateUnionRegion().Contains(25, 25));
    EXPECT_TRUE(TPolyPolygonData().CreateRegion().IsEmpty());
}

TEST(PolyPolygonData, DrawsOnePolygonOrSeveralWithTheirHoles) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        TPainterCanvas dc(&image);
        // The clear pen draws no edges, so only the brush colours pixels. (11, 11) lies in the
        // inner square of the ring and stays white as a hole. (22, 22) lies between the two
        // drawings.
        dc.SetPen(TPen{Qt::black, 1, TPenStyle::Clear});
        dc.SetBrush(TBrush{Qt::black});
        TPolyPolygonData ring;
        Square(ring, 2, 2, 20, 20);
        Square(ring, 8, 8, 14, 14);
        ring.DrawPolygons(dc);
        TPolyPolygonData one;
        Square(one, 25, 25, 35, 35);
        one.DrawPolygons(dc);
    }
    EXPECT_EQ(image.pixelColor(4, 4), Qt::black);
    EXPECT_EQ(image.pixelColor(11, 11), Qt::white); // the hole
    EXPECT_EQ(image.pixelColor(30, 30), Qt::black);
    EXPECT_EQ(image.pixelColor(22, 22), Qt::white);
}
