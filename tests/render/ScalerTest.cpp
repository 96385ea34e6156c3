/*
 * Exercises TScaler's mapping from logical coordinates to integer device units: half-to-even
 * rounding, clamping of extreme inputs and zooms, the offsets and per-axis scales, the inverse
 * mapping, grid snapping, and what Init resets.
 */
#include "render/TScaler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Rounding goes half to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Lengths round the
// same way.
TEST(ScalerTest, DeviceCoordinatesRoundHalvesToEven) {
    TScaler s;
    EXPECT_EQ(s.XToDev(2.5), 2);
    EXPECT_EQ(s.XToDev(3.5), 4);
    EXPECT_EQ(s.YToDev(-2.5), -2);
    EXPECT_EQ(s.LenToDev(0.5), 0);
    EXPECT_EQ(s.LenToDev(1.5), 2);
}

// Sizes from damaged files must give coordinates that bounds arithmetic can add without overflow.
TEST(ScalerTest, DeviceCoordinatesStayFarInsideTheIntegerRange) {
    TScaler s;
    s.SetZoom(8);
    for (double v : {1e300, -1e300, 3e8, std::numeric_limits<double>::infinity()}) {
        // The bound of 2^28 leaves room to add several such values within a 32-bit int. Widening
        // to int64_t before abs keeps abs itself from overflowing.
        EXPECT_LE(std::abs(int64_t(s.XToDev(v))), int64_t(1) << 28) << v;
        EXPECT_LE(std::abs(int64_t(s.YToDev(v))), int64_t(1) << 28) << v;
        EXPECT_LE(std::abs(int64_t(s.LenToDev(v))), int64_t(1) << 28) << v;
        EXPECT_LE(std::abs(int64_t(s.LenToDevX(v))), int64_t(1) << 28) << v;
    }
    // NaN maps to 0 instead of going through an undefined integer conversion.
    EXPECT_EQ(s.XToDev(std::nan("")), 0);
    // Zooms a damaged file could ask for are kept to what any target can use.
    s.SetZoom(1e30f);
    EXPECT_EQ(s.Zoom(), TScaler::kMaxZoom);
    s.SetZoom(0);
    EXPECT_EQ(s.Zoom(), TScaler::kMinZoom);
    // A NaN zoom falls back to 1, whereas too large and zero zooms are held at kMaxZoom and
    // kMinZoom.
    s.SetZoom(std::nanf(""));
    EXPECT_EQ(s.Zoom(), 1);
}

TEST(ScalerTest, OffsetsZoomAndInverse) {
    TScaler s;
    s.SetPixelsPerMMX(4);
    s.SetPixelsPerMMY(2);
    s.SetZoom(1.5f);
    s.SetOriginX(10);
    s.SetOriginY(-3);
    s.SetScrollX(7);
    s.SetPageOffsetX(5);
    s.SetScrollY(-2);
    // From these expectations, XToDev computes (x + OriginX) * ScaleX - DevOffsetX, where
    // DevOffsetX is scroll plus page offset: 7 + 5 = 12. So x = 1 gives 11 * 6 - 12 = 54, and on
    // y, (5 - 3) * 3 + 2 = 8.
    EXPECT_EQ(s.DevOffsetX(), 12);
    EXPECT_EQ(s.DevOffsetY(), -2);
    EXPECT_FLOAT_EQ(s.ScaleX(), 6);
    EXPECT_FLOAT_EQ(s.ScaleY(), 3);
    EXPECT_EQ(s.XToDev(-10), -12); // XToDev(-OriginX) = -DevOffsetX
    EXPECT_EQ(s.XToDev(1), 66 - 12);
    EXPECT_EQ(s.YToDev(5), 6 + 2);
    // LenToDev uses the vertical scale, LenToDevX the horizontal one.
    EXPECT_EQ(s.LenToDev(2), 6);
    EXPECT_EQ(s.LenToDevX(2), 12);
    for (double x : {-7.3, 0.0, 4.25, 123.4})
        EXPECT_NEAR(s.DevToX(s.XToDev(x)), x, 1.0 / 6);
    EXPECT_NEAR(s.DevToY(s.YToDev(9.9)), 9.9, 1.0 / 3);
    // DevToLen uses the vertical scale: 9 / 3 = 3.
    EXPECT_FLOAT_EQ(s.DevToLen(9), 3);
    const TRect r = s.RectToDev(0, 0, 1, 1);
    EXPECT_EQ(r, TRect(s.XToDev(0), s.YToDev(0), s.XToDev(1), s.YToDev(1)));

    TScaler copy;
    // Assign copies the settings the mapping uses, so both scalers give the same device
    // coordinates.
    copy.Assign(s);
    EXPECT_EQ(copy.XToDev(3.3), s.XToDev(3.3));
    EXPECT_EQ(copy.YToDev(3.3), s.YToDev(3.3));
}

TEST(ScalerTest, SnapToGrid) {
    // Grid 0 rounds to whole units. Grid 10 rounds to tenths, with halves going to even.
    EXPECT_FLOAT_EQ(TScaler::SnapToGrid(1.26, 0), 1.0f);
    EXPECT_FLOAT_EQ(TScaler::SnapToGrid(1.26, 10), 1.3f);
    EXPECT_FLOAT_EQ(TScaler::SnapToGrid(1.25, 10), 1.2f); // 12.5 goes to the even 12
}

TEST(ScalerTest, InitResetsAndSetsResolution) {
    TScaler s;
    s.SetZoom(3);
    s.SetOriginX(5);
    s.SetScrollY(9);
    // Init clears zoom, origin and scroll. With InitCalculation one unit maps to one device unit,
    // so 5 stays 5 on both axes.
    s.Init(TScaler::InitCalculation);
    EXPECT_FLOAT_EQ(s.Zoom(), 1);
    EXPECT_EQ(s.XToDev(5), 5);
    EXPECT_EQ(s.YToDev(5), 5);
    // InitScreen sets pixels per mm to the screen dpi / 25.4, so 25.4 mm maps to exactly one inch
    // of pixels.
    s.Init(TScaler::InitScreen);
    EXPECT_FLOAT_EQ(s.PixelsPerMMX(), float(TScaler::ScreenDpiX() / 25.4));
    EXPECT_FLOAT_EQ(s.PixelsPerMMY(), float(TScaler::ScreenDpiY() / 25.4));
    EXPECT_EQ(s.XToDev(25.4), TScaler::ScreenDpiX());
}
