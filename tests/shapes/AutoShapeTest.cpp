#include "shapes/TDefaultShape.h"
#include "shapes/TEllipseShape.h"
#include "shapes/TRechteckShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

template <class Shape> void Place(Shape& shape, int cx, int cy, int w, int h, double angle = 0) {
    shape.SetGeometry(cx, cy, w, h, angle);
}

// A rectangle with one Cartesian handle (the block arrow's) and one polar handle.
class HandleShape : public TDefaultShape {
public:
    HandleShape() {
        AddHandle(0.25, -0.5, 0.45, -0.25, -0.5, -0.05);
        AddPolarHandle(0.3, 0.0, 0.45, 60, 0, 360);
    }
};

} // namespace

TEST(TAbstractAutoShape, SettersMarkTheOutlineOnlyOnAChange) {
    TDefaultShape shape;
    Place(shape, 50, 40, 20, 10, 30);
    shape.Outline();
    ASSERT_FALSE(shape.IsDirty());

    shape.SetGeometry(50, 40, 20, 10, 30);
    EXPECT_FALSE(shape.IsDirty());

    const std::function<void(TDefaultShape&)> changes[] = {
        [](TDefaultShape& s) { s.SetCenterX(51); }, [](TDefaultShape& s) { s.SetCenterY(41); },
        [](TDefaultShape& s) { s.SetWidth(21); },   [](TDefaultShape& s) { s.SetHeight(11); },
        [](TDefaultShape& s) { s.SetAngle(31); },
    };
    for (const auto& change : changes) {
        change(shape);
        EXPECT_TRUE(shape.IsDirty());
        shape.Outline();
        EXPECT_FALSE(shape.IsDirty());
    }
}

TEST(TAbstractAutoShape, RectangleOutlineBoundsAndRotation) {
    TRechteckShape shape;
    Place(shape, 50, 40, 20, 10);
    EXPECT_EQ(shape.Outline(), (std::vector<QPoint>{{40, 35}, {60, 35}, {60, 45}, {40, 45}, {40, 35}}));
    EXPECT_EQ(shape.GetBounds(), TRect(40, 35, 61, 46)); // right and bottom just outside
    EXPECT_EQ(shape.GetInvalidRect(), shape.GetBounds());

    shape.SetAngle(90); // a quarter turn clockwise about the centre
    EXPECT_EQ(shape.Outline(), (std::vector<QPoint>{{55, 30}, {55, 50}, {45, 50}, {45, 30}, {55, 30}}));
    EXPECT_EQ(shape.GetBounds(), TRect(45, 30, 56, 51));
}

TEST(TAbstractAutoShape, PolygonHitTest) {
    TDefaultShape shape;
    Place(shape, 50, 50, 40, 20);
    EXPECT_TRUE(shape.HitTest(50, 50, 5, false)); // inside
    EXPECT_FALSE(shape.HitTest(50, 50, 5, true)); // the middle is no outline
    EXPECT_TRUE(shape.HitTest(33, 50, 5, true));  // 3 units off the left edge
    EXPECT_FALSE(shape.HitTest(20, 50, 5, false));
    EXPECT_FALSE(shape.HitTest(50, 66, 5, true));

    TDefaultShape flat; // no area: nothing inside, the line itself still hits
    Place(flat, 50, 50, 40, 0);
    EXPECT_FALSE(flat.HitTest(50, 50, 5, false));
    EXPECT_TRUE(flat.HitTest(50, 52, 5, true));
}

TEST(TAbstractAutoShape, NearPolyline) {
    const std::vector<QPoint> single = {{10, 10}};
    const std::vector<QPoint> line = {{0, 0}, {100, 0}, {100, 100}};
    const std::vector<QPoint> zero = {{5, 5}, {5, 5}};
    struct Case {
        const std::vector<QPoint>* points;
        QPoint p;
        bool near;
    } cases[] = {
        {&single, {13, 7}, true},   // inside the square of half-size 3
        {&single, {14, 10}, false}, // outside it
        {&line, {50, 2}, true},     // above the first segment
        {&line, {50, 3}, false},    // at the tolerance: not below it
        {&line, {50, -2}, true},    // either side
        {&line, {98, 50}, true},    // beside the second segment
        {&line, {-4, 0}, false},    // on the segment's line but past its end by more than the tolerance
        {&line, {-2, 0}, true},     // within the enlarged box of the end
        {&line, {110, 110}, false}, {&zero, {7, 7}, true}, {&zero, {9, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x() << "," << c.p.y());
        EXPECT_EQ(TAbstractAutoShape::NearPolyline(*c.points, 3, c.p), c.near);
    }
    EXPECT_FALSE(TAbstractAutoShape::NearPolyline({}, 3, {0, 0}));
}

TEST(TAbstractAutoShape, GeometryHelpers) {
    TDefaultShape shape;
    Place(shape, 100, 50, 40, 20);
    // The cached sine and cosine follow the angle asked for.
    EXPECT_EQ(shape.RotatePoint({110, 50}, {100, 50}, 90), QPoint(100, 60));
    EXPECT_EQ(shape.RotatePoint({110, 50}, {100, 50}, 180), QPoint(90, 50));
    EXPECT_EQ(shape.RotatePoint({110, 50}, {100, 50}, 90), QPoint(100, 60));
    EXPECT_EQ(shape.RotatePoint({110, 50}, {100, 50}, 0), QPoint(110, 50));

    EXPECT_EQ(shape.EllipsePoint(0, 0.5), QPoint(120, 50));
    EXPECT_EQ(shape.EllipsePoint(90, 0.5), QPoint(100, 60));
    EXPECT_EQ(shape.EllipsePoint(180, 0.25), QPoint(90, 50));
    EXPECT_DOUBLE_EQ(shape.LeftF(), 80);
    EXPECT_DOUBLE_EQ(shape.BottomF(), 60);

    EXPECT_EQ(TAbstractAutoShape::Clamp(0.5, -0.5, 0.45), 0.45);
    EXPECT_EQ(TAbstractAutoShape::Clamp(-1, -0.5, 0.45), -0.5);
    EXPECT_EQ(TAbstractAutoShape::PointsBounds(std::vector<QPoint>{{3, 9}, {-2, 4}}), TRect(-2, 4, 4, 10));
    EXPECT_TRUE(TAbstractAutoShape::PointsBounds({}).IsEmpty());
}

TEST(TAbstractAutoShape, HandlesAreSetAndDraggedWithinTheirRanges) {
    HandleShape shape;
    Place(shape, 100, 100, 200, 100);
    ASSERT_EQ(shape.Handles().Count(), 2);
    int changes = 0;
    shape.OnChange = [&changes] { ++changes; };

    EXPECT_EQ(shape.HandlePoint(0), QPoint(150, 75));
    EXPECT_EQ(shape.HandlePoint(1), QPoint(130, 126)); // 60 degrees, 0.3 of the size

    shape.Outline();
    // Dragging the arrow handle far to the right stops at 0.45, and y at its range's end.
    EXPECT_TRUE(shape.DragHandle(0, {400, 200}));
    EXPECT_FLOAT_EQ(shape.Handles().At(0).xValue, 0.45f);
    EXPECT_FLOAT_EQ(shape.Handles().At(0).yValue, -0.05f);
    EXPECT_TRUE(shape.IsDirty());
    EXPECT_EQ(changes, 1);

    // On a turned shape the point is turned back first: a quarter turn clockwise makes straight
    // down on the screen the shape's +x.
    shape.SetAngle(90);
    EXPECT_TRUE(shape.DragHandle(0, {100, 140}));
    EXPECT_FLOAT_EQ(shape.Handles().At(0).xValue, 0.2f);
    EXPECT_EQ(shape.HandlePoint(0), QPoint(100 + 5, 100 + 40)); // y -0.05 · 100 turns into screen +x

    // Polar: the angle follows the point, the radius stays in its range.
    shape.SetAngle(0);
    EXPECT_TRUE(shape.DragHandle(1, {100, 0}));
    EXPECT_FLOAT_EQ(shape.Handles().At(1).Angle(), 270.0f);
    EXPECT_FLOAT_EQ(shape.Handles().At(1).Radius(), 0.45f);

    EXPECT_FALSE(shape.DragHandle(2, {0, 0}));
    shape.SetHandle(5, THandleRecord{}); // no such handle: ignored
    EXPECT_EQ(changes, 3);
}

TEST(TEllipseShape, WholeEllipseUnlessTheAnglesDiffer) {
    TEllipseShape shape;
    Place(shape, 100, 100, 200, 100);
    ASSERT_EQ(shape.Handles().Count(), 2);
    EXPECT_EQ(shape.Handles().At(0).kind, THandleRecord::Polar);
    EXPECT_FALSE(shape.IsPie());

    const auto& whole = shape.Outline();
    ASSERT_GT(whole.size(), 8u);
    EXPECT_EQ(whole.front(), QPoint(200, 100));
    EXPECT_EQ(whole.back(), whole.front());
    for (const QPoint& p : whole) {
        const double r = std::hypot((p.x() - 100) / 100.0, (p.y() - 100) / 50.0);
        EXPECT_NEAR(r, 1.0, 0.02) << p.x() << "," << p.y();
    }
    EXPECT_EQ(shape.GetBounds(), TRect(0, 50, 201, 151));
    EXPECT_TRUE(shape.HitTest(100, 100, 5, false));
    EXPECT_FALSE(shape.HitTest(5, 55, 1, false)); // the box's corner is outside the ellipse

    // Less than a degree apart: still the whole ellipse.
    THandleRecord h = shape.Handles().At(1);
    h.yValue = 0.9f;
    shape.SetHandle(1, h);
    EXPECT_FALSE(shape.IsPie());
    EXPECT_EQ(shape.Outline().size(), whole.size());
}

TEST(TEllipseShape, PieBetweenTheTwoAngles) {
    struct Case {
        float start, end;
        int quadrantSignY; // where the arc's points lie relative to the centre
    } cases[] = {
        {0, 90, +1},  // clockwise on the page: through the lower right
        {270, 0, -1}, // the end is raised to 360: through the upper right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        TEllipseShape shape;
        Place(shape, 100, 100, 200, 100);
        THandleRecord a = shape.Handles().At(0), b = shape.Handles().At(1);
        a.yValue = c.start;
        b.yValue = c.end;
        shape.SetHandle(0, a);
        shape.SetHandle(1, b);
        ASSERT_TRUE(shape.IsPie());
        const auto& pie = shape.Outline();
        ASSERT_GT(pie.size(), 5u);
        EXPECT_EQ(pie.front(), QPoint(100, 100));
        EXPECT_EQ(pie.back(), QPoint(100, 100));
        EXPECT_EQ(pie[1], shape.EllipsePoint(c.start, 0.5));
        EXPECT_EQ(pie[pie.size() - 2], shape.EllipsePoint(c.end, 0.5));
        for (size_t i = 1; i + 1 < pie.size(); ++i) {
            EXPECT_GE(pie[i].x(), 100);
            EXPECT_GE((pie[i].y() - 100) * c.quadrantSignY, 0);
        }
        EXPECT_TRUE(shape.HitTest(130, 100 + 10 * c.quadrantSignY, 1, false));
        EXPECT_FALSE(shape.HitTest(70, 100 - 10 * c.quadrantSignY, 1, false));
    }
}

TEST(TEllipseShape, AnglesFromADamagedFileStayBounded) {
    TEllipseShape shape;
    Place(shape, 100, 100, 200, 100);
    THandleRecord a = shape.Handles().At(0);
    a.yValue = 1e30f;
    shape.SetHandle(0, a);
    ASSERT_TRUE(shape.IsPie());
    EXPECT_LE(shape.Outline().size(), 200000u);
    EXPECT_GE(shape.Outline().size(), 3u);
}
