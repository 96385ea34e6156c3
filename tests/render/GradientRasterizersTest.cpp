#include "render/GradientRasterizers.h"
#include "render/TFillData.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

namespace {

// The default palette runs from black to white, so a pixel's grey level tells its band.
int GreyAt(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y));
}

TFillData Gradient(TGradienttyp type, float angle = 0, float x = 0, float y = 0) {
    TFillData f;
    f.SetKind(TFillData::KindGradient);
    f.SetGradientType(type);
    f.SetWinkel(angle);
    f.SetAbstandX(x);
    f.SetAbstandY(y);
    return f;
}

// Counts the distinct colours along a row.
int ColoursInRow(const QImage& image, int y) {
    QList<QRgb> seen;
    for (int x = 0; x < image.width(); ++x)
        if (!seen.contains(image.pixel(x, y))) seen.append(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

TEST(GradientRasterizers, LinearRunsAlongItsAngleClockwise) {
    const QImage a0 = Gradient(gtLinear, 0).RenderGradient(QSize(64, 32), 1);
    EXPECT_LT(GreyAt(a0, 2, 16), 20);
    EXPECT_GT(GreyAt(a0, 61, 16), 235);
    EXPECT_LT(GreyAt(a0, 20, 16), GreyAt(a0, 40, 16));
    EXPECT_EQ(a0.pixel(20, 0), a0.pixel(20, 31)); // bands are upright

    const QImage a90 = Gradient(gtLinear, 90).RenderGradient(QSize(32, 64), 1);
    EXPECT_LT(GreyAt(a90, 16, 2), 20); // clockwise: from the top down
    EXPECT_GT(GreyAt(a90, 16, 61), 235);
    EXPECT_EQ(a90.pixel(0, 40), a90.pixel(31, 40));

    const QImage a45 = Gradient(gtLinear, 45).RenderGradient(QSize(64, 64), 1);
    EXPECT_LT(GreyAt(a45, 8, 8), GreyAt(a45, 32, 32));
    EXPECT_LT(GreyAt(a45, 32, 32), GreyAt(a45, 56, 56));
    EXPECT_LE(std::abs(GreyAt(a45, 44, 16) - GreyAt(a45, 16, 44)), 4); // bands cross the diagonal

    const QImage a180 = Gradient(gtLinear, 180).RenderGradient(QSize(64, 32), 1);
    EXPECT_GT(GreyAt(a180, 2, 16), 235);
    EXPECT_LT(GreyAt(a180, 61, 16), 20);
}

TEST(GradientRasterizers, MinimumBandWidthCapsTheBands) {
    const QImage fine = Gradient(gtLinear).RenderGradient(QSize(100, 4), 1);
    const QImage coarse = Gradient(gtLinear).RenderGradient(QSize(100, 4), 10);
    EXPECT_GT(ColoursInRow(fine, 2), 50);
    EXPECT_LE(ColoursInRow(coarse, 2), 11);
    EXPECT_GE(ColoursInRow(coarse, 2), 9);
}

TEST(GradientRasterizers, RadialCirclesFromOutsideIn) {
    const QImage centred = Gradient(gtRadial).RenderGradient(QSize(64, 64), 1);
    EXPECT_GT(GreyAt(centred, 32, 32), 235);
    EXPECT_LT(GreyAt(centred, 0, 0), 20);
    EXPECT_LE(std::abs(GreyAt(centred, 32, 10) - GreyAt(centred, 10, 32)), 13); // circles, within two bands
    EXPECT_LT(GreyAt(centred, 32, 10), GreyAt(centred, 32, 20));

    // The centre moves by fractions of the width; beyond half the width it stays at the edge.
    const QImage right = Gradient(gtRadial, 0, 0.5f).RenderGradient(QSize(64, 64), 1);
    EXPECT_GT(GreyAt(right, 63, 32), GreyAt(right, 0, 32));
    EXPECT_EQ(Gradient(gtRadial, 0, 0.7f).RenderGradient(QSize(64, 64), 1), right);
}

TEST(GradientRasterizers, ConicalStartsAlongTheAngleSymmetrically) {
    const QImage a0 = Gradient(gtKegel, 0).RenderGradient(QSize(64, 64), 1);
    EXPECT_LT(GreyAt(a0, 60, 32), 20);                              // colour 0 along the angle's direction
    EXPECT_GT(GreyAt(a0, 4, 32), 235);                              // the last colour opposite
    EXPECT_LE(std::abs(GreyAt(a0, 50, 20) - GreyAt(a0, 50, 43)), 4); // mirrored about the direction
    EXPECT_LT(GreyAt(a0, 50, 20), GreyAt(a0, 14, 20));

    const QImage a90 = Gradient(gtKegel, 90).RenderGradient(QSize(64, 64), 1);
    EXPECT_LT(GreyAt(a90, 32, 60), 20); // clockwise: 90 degrees points down
    EXPECT_GT(GreyAt(a90, 32, 4), 235);
}

TEST(GradientRasterizers, RectangularRingsTurnWithTheAngle) {
    const QImage a0 = Gradient(gtRect, 0).RenderGradient(QSize(64, 64), 1);
    EXPECT_GT(GreyAt(a0, 32, 32), 235);
    EXPECT_LT(GreyAt(a0, 1, 1), 20);
    EXPECT_LE(std::abs(GreyAt(a0, 52, 32) - GreyAt(a0, 52, 45)), 4); // square rings
    EXPECT_LT(GreyAt(a0, 52, 32), GreyAt(a0, 42, 32));
    EXPECT_GT(GreyAt(a0, 46, 46) - GreyAt(a0, 52, 32), 20); // nearer the centre in the square's measure

    const QImage a45 = Gradient(gtRect, 45).RenderGradient(QSize(64, 64), 1);
    EXPECT_LE(std::abs(GreyAt(a45, 52, 32) - GreyAt(a45, 42, 42)), 6); // diamond rings
    EXPECT_GT(GreyAt(a45, 52, 32) - GreyAt(a45, 46, 46), 20);
}

TEST(GradientRasterizers, DegenerateTargetsDrawNothing) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TPainterGradientTarget target(painter);
        TGradientpalette palette;
        // Targets narrower than the minimum band width: 0 bands.
        DrawLinearGradient(target, QRect(5, 5, 0, 10), palette, 3, 0, 0); // its frame is 2 wide
        DrawRadialGradient(target, QRect(5, 5, 1, 1), palette, 4, 0, 0, 0);
        DrawRectGradient(target, QRect(5, 5, 10, 10), palette, 1000, 0, 30, 0, 0);
        palette.SetSteps(0);
        DrawConicalGradient(target, QRect(0, 0, 20, 20), palette, 0, 0, 0);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(qGray(image.pixel(x, y)), 255) << x << ' ' << y;

    // Values a file may hold that mean nothing are drawn as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Gradient(gtRect, 0, nan, nan).RenderGradient(QSize(30, 20), 1),
              Gradient(gtRect).RenderGradient(QSize(30, 20), 1));
}
