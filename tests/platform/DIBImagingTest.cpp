#include "ImagingFixtures.h"

#include "platform/DIBImaging.h"

#include <gtest/gtest.h>

namespace {

const QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 255, 0), Blue = qRgb(0, 0, 255), Yellow = qRgb(255, 255, 0),
           Cyan = qRgb(0, 255, 255), Magenta = qRgb(255, 0, 255);

// The picture's pixels row by row from the top.
std::vector<std::vector<QRgb>> Pixels(const TPackedDIB& dib) {
    std::vector<std::vector<QRgb>> rows(dib.Height());
    for (int y = 0; y < dib.Height(); ++y)
        for (int x = 0; x < dib.Width(); ++x)
            rows[y].push_back(dib.Pixel(x, y));
    return rows;
}

} // namespace

TEST(DIBImaging, RightAngleTurnsMoveEveryPixel) {
    const TPackedDIB dib = Asymmetric3x2();
    using Rows = std::vector<std::vector<QRgb>>;
    // Positive is counter-clockwise as the picture is seen: the top-right pixel becomes top-left.
    EXPECT_EQ(Pixels(RotateDIB(dib, 900, 0)), (Rows{{Blue, Magenta}, {Green, Cyan}, {Red, Yellow}}));
    EXPECT_EQ(Pixels(RotateDIB(dib, 1800, 0)), (Rows{{Magenta, Cyan, Yellow}, {Blue, Green, Red}}));
    EXPECT_EQ(Pixels(RotateDIB(dib, 2700, 0)), (Rows{{Yellow, Red}, {Cyan, Green}, {Magenta, Blue}}));
    // The renderer turns a figure at 90 degrees with -900: clockwise on the page.
    EXPECT_EQ(RotateDIB(dib, -900, 0), RotateDIB(dib, 2700, 0));
    EXPECT_EQ(RotateDIB(dib, 3600, 0), dib);

    // 32 bits keep their fourth byte; palette pictures turn as 24 bits.
    TPackedDIB withAlpha = Asymmetric3x2(32);
    PutPixel(withAlpha, 2, 0, qRgba(0, 0, 255, 7));
    const TPackedDIB turned = RotateDIB(withAlpha, 900, 0);
    EXPECT_EQ(turned.BitCount(), 32);
    EXPECT_EQ(turned.Pixel(0, 0), qRgba(0, 0, 255, 7));
    TPackedDIB palette = CreateDIB(2, 1, 1);
    palette.MemoryRow(0)[0] = 0x40; // black, white
    EXPECT_EQ(Pixels(RotateDIB(palette, 900, 0)), (Rows{{qRgb(255, 255, 255)}, {qRgb(0, 0, 0)}}));
}

TEST(DIBImaging, FreeAnglesFillTheCornersOfTheBoundingBox) {
    TPackedDIB square = CreateDIB(10, 10, 24);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            PutPixel(square, x, y, x < 5 ? Red : Blue);
    const TPackedDIB turned = RotateDIB(square, 450, Green);
    EXPECT_EQ(turned.Width(), 15);
    EXPECT_EQ(turned.Height(), 15);
    EXPECT_EQ(turned.Pixel(0, 0), Green);
    EXPECT_EQ(turned.Pixel(14, 14), Green);
    // Counter-clockwise by 45: the red left half now lies below the diagonal from top-left to
    // bottom-right, the blue right half above it.
    EXPECT_EQ(turned.Pixel(4, 9), Red);
    EXPECT_EQ(turned.Pixel(9, 4), Blue);

    const TPackedDIB turned32 = RotateDIB(ConvertDIB(square, 32), 300, qRgba(1, 2, 3, 0));
    EXPECT_EQ(turned32.Pixel(0, 0), qRgba(1, 2, 3, 0));
}

TEST(DIBImaging, StretchAndScaleAverageTheCoveredArea) {
    // 2 x 2 quadrants grow into 2 x 2 blocks.
    TPackedDIB quad = CreateDIB(2, 2, 24);
    PutPixel(quad, 0, 0, Red);
    PutPixel(quad, 1, 0, Green);
    PutPixel(quad, 0, 1, Blue);
    PutPixel(quad, 1, 1, Yellow);
    const TPackedDIB big = StretchDIB(quad, 4, 4);
    EXPECT_EQ(big.Pixel(1, 1), Red);
    EXPECT_EQ(big.Pixel(2, 1), Green);
    EXPECT_EQ(big.Pixel(1, 2), Blue);
    EXPECT_EQ(big.Pixel(3, 3), Yellow);

    // A black and white checkerboard reduced by two is mid grey; 2 x 1 keeps the halves apart.
    TPackedDIB checker = CreateDIB(4, 2, 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            PutPixel(checker, x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const TPackedDIB grey = StretchDIB(checker, 2, 1);
    EXPECT_EQ(grey.Pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(grey.Pixel(1, 0), qRgb(128, 128, 128));

    TPackedDIB halves = CreateDIB(4, 2, 8);
    halves.ScanLine(0)[2] = halves.ScanLine(0)[3] = halves.ScanLine(1)[2] = halves.ScanLine(1)[3] = 255;
    const TPackedDIB scaled = ScaleToGray(halves, 2, 1);
    EXPECT_EQ(scaled.BitCount(), 24);
    EXPECT_EQ(scaled.Pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(scaled.Pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(ScaleToGray(halves, 1, 1).Pixel(0, 0), qRgb(128, 128, 128));

    // Palette pictures keep depth and palette when stretched.
    const TPackedDIB wide = StretchDIB(halves, 8, 1);
    EXPECT_EQ(wide.BitCount(), 8);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(wide.ScanLine(0)), 8),
              QByteArray("\0\0\0\0\xFF\xFF\xFF\xFF", 8));

    EXPECT_EQ(ImagingErrorOf([&] { StretchDIB(quad, 0, 3); }), ImagingErrorCode::InvalidArgument);
}

TEST(DIBImaging, GreyAndDepthConversions) {
    const TPackedDIB grey = GrayDIB(Asymmetric3x2());
    EXPECT_EQ(grey.Pixel(0, 0), qRgb(77, 77, 77));    // 0.3 * 255
    EXPECT_EQ(grey.Pixel(1, 0), qRgb(150, 150, 150)); // 0.59 * 255
    EXPECT_EQ(grey.Pixel(2, 0), qRgb(28, 28, 28));    // 0.11 * 255

    TPackedDIB palette = CreateDIB(2, 1, 1);
    palette.SetPaletteColor(1, Red);
    palette.MemoryRow(0)[0] = 0x40;
    const TPackedDIB greyPalette = GrayDIB(palette);
    EXPECT_EQ(greyPalette.BitCount(), 1);
    EXPECT_EQ(greyPalette.Pixel(1, 0), qRgb(77, 77, 77));

    const TPackedDIB as24 = ConvertDIB(palette, 24);
    EXPECT_EQ(as24.BitCount(), 24);
    EXPECT_EQ(Pixels(as24), (std::vector<std::vector<QRgb>>{{qRgb(0, 0, 0), Red}}));
    const TPackedDIB as32 = ConvertDIB(as24, 32);
    EXPECT_EQ(as32.Pixel(1, 0), Red); // fourth byte 255
    EXPECT_FALSE(DIBHasAlpha(as32));
    EXPECT_EQ(ConvertDIB(as32, 24), as24);
    EXPECT_EQ(ImagingErrorOf([&] { ConvertDIB(as24, 8); }), ImagingErrorCode::InvalidArgument);

    const BitmapInfoHeader info = DIBInfo(as32);
    EXPECT_EQ(info.biWidth, 2);
    EXPECT_EQ(info.biBitCount, 32);
    TPackedDIB freed = as32;
    DIBFree(freed);
    EXPECT_TRUE(freed.IsEmpty());
    EXPECT_EQ(DIBInfo(freed).biWidth, 0);
    EXPECT_FALSE(as32.IsEmpty());
}

TEST(DIBImaging, ImagesConvertBothWaysAndAlphaOnlyCountsWhenItVaries) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    image.setPixel(2, 1, qRgba(200, 100, 50, 0));
    image.setDotsPerMeterX(11811);
    const TPackedDIB dib = DIBFromBitmap(image, 32);
    EXPECT_EQ(dib.Pixel(2, 1), qRgba(200, 100, 50, 0));
    EXPECT_EQ(dib.Header().biXPelsPerMeter, 11811);
    EXPECT_TRUE(DIBHasAlpha(dib));
    const QImage back = BitmapFromDIB(dib);
    EXPECT_EQ(back.format(), QImage::Format_ARGB32);
    EXPECT_EQ(back.pixel(2, 1), qRgba(200, 100, 50, 0));
    EXPECT_EQ(back.dotsPerMeterX(), 11811);

    // Only 24 bits unless asked: the alpha is dropped.
    EXPECT_EQ(DIBFromBitmap(image).Pixel(2, 1), qRgb(200, 100, 50));

    // A 32-bit picture whose fourth bytes are all 0 carries no transparency: it shows opaque.
    const TPackedDIB zeroAlpha = CreateDIB(2, 2, 32);
    const QImage opaque = BitmapFromDIB(zeroAlpha);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB32);
    EXPECT_EQ(opaque.pixel(1, 1), qRgb(0, 0, 0));

    EXPECT_EQ(BitmapFromDIB(Asymmetric3x2()).pixel(2, 1), Magenta);
}

TEST(DIBImaging, StretchDIBBltCopiesIntoTheTargetWithTheNearestPixel) {
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    const TPackedDIB dib = Asymmetric3x2();
    // The whole picture onto 6 x 4 at (1, 1): each source pixel becomes a 2 x 2 block.
    StretchDIBBlt(target, QRect(1, 1, 6, 4), dib, QRect(0, 0, 3, 2));
    EXPECT_EQ(target.pixel(1, 1), Red);
    EXPECT_EQ(target.pixel(4, 2), Green);
    EXPECT_EQ(target.pixel(6, 4), Magenta);
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(7, 5), qRgb(255, 255, 255));

    // A part of the picture, clipped at the target's edge.
    StretchDIBBlt(target, QRect(8, 8, 4, 4), dib, QRect(1, 0, 2, 2));
    EXPECT_EQ(target.pixel(8, 8), Green);
    EXPECT_EQ(target.pixel(9, 9), Green);

    const QImage image = StretchDIBImage(dib, QRect(0, 1, 3, 1), QSize(6, 3));
    EXPECT_EQ(image.size(), QSize(6, 3));
    EXPECT_EQ(image.pixel(0, 2), Yellow);
    EXPECT_EQ(image.pixel(5, 0), Magenta);
    // Source beyond the picture is transparent in the image.
    const QImage beyond = StretchDIBImage(dib, QRect(2, 0, 2, 1), QSize(2, 1));
    EXPECT_EQ(beyond.pixel(0, 0), Blue);
    EXPECT_EQ(qAlpha(beyond.pixel(1, 0)), 0);
    EXPECT_TRUE(StretchDIBImage(dib, QRect(0, 0, 3, 2), QSize(0, 5)).isNull());
}
