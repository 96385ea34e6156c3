#include "render/Matrix.h"
#include "render/TTransform.h"
#include "render/TTransformation.h"

#include <gtest/gtest.h>

TEST(TransformTest, RotatesClockwiseAboutCentreAndBack) {
    TTransform t;
    t.Rotate(90);
    t.SetCenter(10, 10);
    const QPointF p = t.Transform(20, 10); // right of the centre goes below it
    EXPECT_NEAR(p.x(), 10, 1e-9);
    EXPECT_NEAR(p.y(), 20, 1e-9);
    t.Rotate(-30); // pre-multiplied: now 60 degrees in all
    const QPointF q = t.Transform(20, 10);
    EXPECT_NEAR(q.x(), 15, 1e-9);
    EXPECT_NEAR(q.y(), 10 + 10 * std::sqrt(3.0) / 2, 1e-9);
    const QPoint back = t.InverseTransform(int(std::lround(q.x())), int(std::lround(q.y())));
    EXPECT_EQ(back, QPoint(20, 10));
}

TEST(TransformTest, PointRotationRules) {
    // Millimetre points use the shortened constant: the angle is brought into [-360, 360] first.
    const QPointF a = RotatePointMM(10, 0, 0, 0, 720 + 90);
    EXPECT_NEAR(a.x(), 0, 1e-6);
    EXPECT_NEAR(a.y(), 10, 1e-9);
    const double shortRad = 1000.0 * 0.017453292;
    const QPointF b = RotatePointMM(1, 0, 0, 0, 1000);
    EXPECT_DOUBLE_EQ(b.x(), std::cos(std::fmod(1000.0, 360.0) * 0.017453292));
    EXPECT_NE(b.x(), std::cos(shortRad)); // not rotated by the unreduced angle
    EXPECT_EQ(RotatePoint(20, 10, 10, 10, 90), QPoint(10, 20));
    EXPECT_EQ(RotatePoint(20, 10, 10, 10, 45), QPoint(17, 17));
}

TEST(TransformTest, PixelMappingFixedPoint) {
    TTransformation t;
    EXPECT_EQ(t.MapPixel(5, -7), QPoint(5, -7));
    t.Scale(2, 0.5f);
    t.Translate(3, 4);
    EXPECT_FALSE(t.Prepared());
    // Row vectors: (x*2 + 3, y*0.5 + 4); the +2047 and the arithmetic shift round -0.5 down.
    EXPECT_EQ(t.MapPixel(5, 10), QPoint(13, 9));
    EXPECT_EQ(t.MapPixel(0, -17), QPoint(3, -5)); // -8.5 + 4 = -4.5 -> floor((-4.5*4096+2047)/4096) = -5
    EXPECT_TRUE(t.Prepared());
    EXPECT_EQ(t.Fixed(0, 0), 8192);
    EXPECT_EQ(t.Fixed(2, 1), 4 * 4096);
    EXPECT_EQ(t.FixedInv(0, 0), 2048);
    EXPECT_EQ(t.MapPixelInverse(13, 9), QPoint(5, 10));

    TTransformation r;
    r.Rotate(90, 10, 10); // about (10, 10)
    const QPoint p = r.MapPixel(20, 10);
    const QPoint back = r.MapPixelInverse(p.x(), p.y());
    EXPECT_EQ(back, QPoint(20, 10));

    TTransformation singular;
    singular.Scale(0, 0);
    singular.Prepare();
    EXPECT_EQ(singular.FixedInv(0, 0), 4096);
    EXPECT_EQ(singular.FixedInv(1, 1), 4096);
}

TEST(TransformTest, MatrixStepsActInOrder) {
    TMatrix m;
    m.Translate(10, 0);
    m.Scale(2, 3); // acts after the translation
    EXPECT_EQ(m.MapRounded(1, 1), QPoint(22, 3));
    TMatrix r;
    r.RotateAt(5, 5, 90);
    const QPointF p = r.Map(10, 5);
    EXPECT_NEAR(p.x(), 5, 1e-5);
    EXPECT_NEAR(p.y(), 10, 1e-5);
    TMatrix a, b;
    a.Scale(2, 2);
    b.Translate(1, 1);
    EXPECT_EQ(TMatrix::Multiply(a, b).MapRounded(0, 0), QPoint(2, 2)); // B first, then A
}
