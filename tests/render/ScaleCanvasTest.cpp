/*
 * Checks the scaling canvases by reading back pixels from real images. Most tests use a bitmap
 * canvas set up so that logical millimetres and device units match one for one. Others wrap a
 * painter canvas over a QImage to test screen and anisotropic printer setups. The tests pin where
 * edges land, how font heights convert between logical and device units, how area regions map
 * through the device mapping, how clip regions behave, how the bitmap resizes, and how the
 * single-slot pen, brush and font saver works.
 */
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TMMRgnList.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TSaveCanvas.h"
#include "render/TScaleCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// A pixel counts as drawn when its grey value is below the midpoint 128, so anti-aliased edge
// pixels count only when they are mostly dark.
bool Dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 128;
}

// Scans every pixel row by row. Tests compare the total with exact areas, for example 100 for a 10
// x 10 clip.
int DarkCount(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Dark(img, x, y);
    return n;
}

// A bitmap at one device unit per millimetre, black one-unit pen, no brush.
struct PixelCanvas {
    // Device pixels 0..39 in each direction, so shapes in the tests have room for a margin on
    // every side.
    TBmpScaleCanvas bmp{40, 40};
    PixelCanvas() {
        // InitCalculation maps one logical unit to one device unit (ScalerTest checks that
        // XToDev(5) is 5 after it), which is what lets the pixel positions below be read straight
        // from the logical coordinates.
        bmp.Init(TScaler::InitCalculation);
        TPen pen;
        pen.Color = Qt::black;
        pen.Width = 1;
        bmp.SetPen(pen);
        TBrush brush;
        // A clear brush leaves shape interiors untouched, so interior pixels stay light and
        // outlines can be tested on their own.
        brush.Style = TBrushStyle::Clear;
        bmp.SetBrush(brush);
    }
    const QImage& Image() { return bmp.Bitmap(); }
};

// Pins the face so pixel results don't depend on the system default font. The tests pass negative
// heights, which the canvas scales by the target resolution over PixelsPerInch.
TFont PinnedFont(int height, int ppi) {
    TFont f;
    f.Name = QStringLiteral("DejaVu Sans");
    f.Height = height;
    f.PixelsPerInch = ppi;
    return f;
}

} // namespace

// Ellipse treats its logical right and bottom as inclusive. The box 2..12 becomes a device box
// ending at 13 (exclusive), so the outline reaches column and row 12 but not 13, and the clear
// brush keeps the centre (7, 7) light.
TEST(ScaleCanvasTest, EllipseIncludesItsRightAndBottomEdge) {
    PixelCanvas c;
    c.bmp.Ellipse(2, 2, 12, 12); // the device ellipse (2, 2, 13, 13)
    const QImage& img = c.Image();
    EXPECT_TRUE(Dark(img, 2, 7));
    EXPECT_TRUE(Dark(img, 12, 7));
    EXPECT_TRUE(Dark(img, 7, 2));
    EXPECT_TRUE(Dark(img, 7, 12));
    EXPECT_FALSE(Dark(img, 1, 7));
    EXPECT_FALSE(Dark(img, 13, 7));
    EXPECT_FALSE(Dark(img, 7, 13));
    EXPECT_FALSE(Dark(img, 7, 7));
}

// Calls the underlying device canvas directly, bypassing the scaler, so Rectangle uses an
// exclusive right and bottom: 2..10 inks columns 2 through 9.
TEST(ScaleCanvasTest, RectanglesFollowDeviceContextEdges) {
    PixelCanvas c;
    TCanvas* dc = c.bmp.Canvas();
    dc->Rectangle(2, 2, 10, 10); // outline on 2..9
    const QImage& img = c.Image();
    EXPECT_TRUE(Dark(img, 2, 5));
    EXPECT_TRUE(Dark(img, 9, 5));
    EXPECT_FALSE(Dark(img, 10, 5));
    EXPECT_FALSE(Dark(img, 5, 5));

    // Without a pen the fill stops one unit short; FillRect fills exactly its box.
    TPen none;
    none.Style = TPenStyle::Clear;
    dc->SetPen(none);
    TBrush black;
    black.Color = Qt::black;
    dc->SetBrush(black);
    dc->Rectangle(20, 20, 30, 30);
    dc->FillRect(TRect(20, 32, 30, 36));
    const QImage& img2 = c.Image();
    // Pixel (28, 28) lies inside the pen-less fill, while (29, 25) and (25, 29) sit in the unit it
    // drops. Column 29 is inside the FillRect box; column 30 and row 36 are outside it.
    EXPECT_TRUE(Dark(img2, 28, 28));
    EXPECT_FALSE(Dark(img2, 29, 25));
    EXPECT_FALSE(Dark(img2, 25, 29));
    EXPECT_TRUE(Dark(img2, 29, 35));
    EXPECT_FALSE(Dark(img2, 30, 35));
    EXPECT_FALSE(Dark(img2, 25, 36));
}

TEST(ScaleCanvasTest, RectPolygonAndRotatedRect) {
    PixelCanvas c;
    TBrush black;
    black.Color = Qt::black;
    c.bmp.SetBrush(black);
    c.bmp.RectPolygon(5, 5, 15, 10);
    const QImage& img = c.Image();
    EXPECT_TRUE(Dark(img, 10, 7));
    EXPECT_TRUE(Dark(img, 15, 10)); // the pen runs through the corner points
    // Column 16 lies just past the right corner, so it shows the outline ends at x = 15 and
    // doesn't spill one unit further.
    EXPECT_FALSE(Dark(img, 16, 7));

    PixelCanvas r;
    r.bmp.SetBrush(black);
    r.bmp.RotatedRect(10, 18, 30, 22, 90); // 20 x 4 turned upright about (20, 20)
    const QImage& img2 = r.Image();
    // After the turn the bar runs along y at x = 20, so (20, 11) and (20, 29) are inked. Columns
    // 12 and 28, which lay inside the unturned bar, are now empty.
    EXPECT_TRUE(Dark(img2, 20, 11));
    EXPECT_TRUE(Dark(img2, 20, 29));
    EXPECT_FALSE(Dark(img2, 12, 20));
    EXPECT_FALSE(Dark(img2, 28, 20));
}

// The numbers put the centre at (50, 40) with a 20 x 10 box, giving extremes x 40..59 and y
// 35..44. Points p[3], p[6] and p[9] are the top, right and bottom points between control pairs,
// and p[12] repeats p[0] to close the chain.
TEST(ScaleCanvasTest, BezierEllipsePoints) {
    QPoint p[13];
    TScaleCanvas::BezierEllipsePoints(50, 40, 20, 10, p);
    const int kx = 6, ky = 3; // Round(20 * 0.27614) = 6, Round(10 * 0.27614) = 3
    EXPECT_EQ(p[0], QPoint(40, 40));
    EXPECT_EQ(p[1], QPoint(40, 40 - ky));
    EXPECT_EQ(p[2], QPoint(50 - kx, 35));
    EXPECT_EQ(p[3], QPoint(50, 35));
    EXPECT_EQ(p[6], QPoint(59, 40)); // right and bottom extremes lie one unit inside
    EXPECT_EQ(p[9], QPoint(50, 44));
    EXPECT_EQ(p[12], p[0]);
}

// With height -1 at zoom 0.5 the scaled font falls below a usable size. The device font height
// drops to 0 and TextOut inks nothing, while Line still inks more than 10 units. Going back to
// zoom 1 lifts the font above the threshold again.
TEST(ScaleCanvasTest, TinyFontSuppressesTextButNotLines) {
    PixelCanvas c;
    c.bmp.SetFont(PinnedFont(-1, 96));
    c.bmp.SetZoom(0.5f);
    EXPECT_TRUE(c.bmp.FontTooSmall());
    EXPECT_EQ(c.bmp.Canvas()->Font().Height, 0);
    c.bmp.TextOut(2, 2, QStringLiteral("MMMM"));
    EXPECT_EQ(DarkCount(c.Image()), 0);
    c.bmp.Line(10, 10, 30, 10);
    EXPECT_GT(DarkCount(c.Image()), 10);

    c.bmp.SetZoom(1);
    EXPECT_FALSE(c.bmp.FontTooSmall());
}

// InitScreen uses the screen resolution, so a font of -20 at 72 per inch becomes -20 * dpi / 72
// device pixels, truncated by int(). Zoom 2 doubles the value before truncation.
TEST(ScaleCanvasTest, DeviceFontKeepsPhysicalSize) {
    QImage img(10, 10, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas dc(&img);
    TScaleCanvas sc(&dc);
    sc.Init(TScaler::InitScreen);
    sc.SetFont(PinnedFont(-20, 72)); // 20 points
    const int screen = TScaler::ScreenDpiY();
    EXPECT_EQ(dc.Font().Height, int(-20.0 * screen / 72));
    EXPECT_EQ(dc.Font().PixelsPerInch, screen);
    sc.SetZoom(2);
    EXPECT_EQ(dc.Font().Height, int(-40.0 * screen / 72));
    EXPECT_EQ(dc.Font().Name, QStringLiteral("DejaVu Sans"));

    // Direct changes of the surface font come back into the logical font.
    TFont direct = dc.Font();
    direct.Name = QStringLiteral("Liberation Sans");
    direct.Bold = true;
    direct.Height = -2 * screen; // 144 points at zoom 2 -> 72 points logical
    dc.SetFont(direct);
    // SyncFont reads the device font back, divides its height by the zoom and expresses it at the
    // logical font's 72 per inch. The device font itself stays as set.
    const TFont& logical = sc.SyncFont();
    EXPECT_EQ(logical.Name, QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(logical.Bold);
    EXPECT_EQ(logical.Height, -72);
    EXPECT_EQ(dc.Font().Height, -2 * screen);

    // The escapement is stored in tenths of a degree with the sign flipped, so 90 becomes -900 on
    // both the logical and the device font.
    sc.SetEscapement(90);
    EXPECT_EQ(sc.Font().Escapement, -900);
    EXPECT_EQ(dc.Font().Escapement, -900);
}

// The printer reports 600 x 300 dpi. The scaler uses the larger value for both axes and lets the
// device mapping halve y, so logical (600, 600) lands at device (600, 300). The physical offsets
// 12 and 7 become the page offsets.
TEST(ScaleCanvasTest, AnisotropicPrinter) {
    QImage page(600, 300, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    TDeviceCaps caps;
    caps.DpiX = 600;
    caps.DpiY = 300;
    caps.Printer = true;
    caps.PhysicalOffsetX = 12;
    caps.PhysicalOffsetY = 7;
    TPainterCanvas dc(&page, caps);
    TRegionScaleCanvas sc(&dc);
    sc.SetFont(PinnedFont(-12, 96));
    sc.Init(TScaler::InitPrinter);
    EXPECT_FLOAT_EQ(sc.PixelsPerMMX(), float(600 / 25.4));
    EXPECT_FLOAT_EQ(sc.PixelsPerMMY(), float(600 / 25.4));
    EXPECT_EQ(sc.AspectDPI(), 600);
    EXPECT_EQ(sc.PageOffsetX(), 12);
    EXPECT_EQ(sc.PageOffsetY(), 7);
    EXPECT_TRUE(dc.HasMapping());
    EXPECT_EQ(dc.LogicalToDevice(QPoint(600, 600)), QPoint(600, 300));
    // trunc(-12 * 300 / 96) = -37, doubled for the compressed axis.
    EXPECT_EQ(dc.Font().Height, -74);
    EXPECT_FALSE(sc.IsScreen());

    // A filled square in the logical grid lands compressed vertically on the device.
    TBrush black;
    black.Color = Qt::black;
    sc.SetBrush(black);
    // Page offsets are cleared so the square starts at the device origin. 10 mm at 600 dpi is 236
    // logical units, which the mapping halves to about 118 device rows: row 110 is dark, row 125
    // is light, and column 245 lies past 236.
    sc.SetPageOffsetX(0);
    sc.SetPageOffsetY(0);
    sc.FillRect(0, 0, 10, 10); // 236 x 236 logical units
    EXPECT_TRUE(Dark(page, 230, 110));
    EXPECT_FALSE(Dark(page, 230, 125));
    EXPECT_FALSE(Dark(page, 245, 50));

    // Special areas become device regions through the mapping.
    TMMRgnList areas;
    areas.AddRect(QStringLiteral("A"), TMMRgn::FlagClip, 20, 10, 10, 20, 0);
    // CreateRegion maps through the canvas, so the region picks up the printer mapping. The last
    // argument grows the region outward, as AreaRegionsOnScreen shows for the screen case.
    const TRegion r = areas.Items(0).CreateRegion(sc, 1.0);
    // XToDev(9) = 213, XToDev(21) = 496; y halves: 213 -> 106 (even), 496 -> 248.
    EXPECT_EQ(r.BoundingBox(), TRect(213, 106, 497, 249));
    EXPECT_TRUE(sc.PtInRegion(r, 300, 300)); // logical (300, 300) is device (300, 150)
    // Logical y 100 is device y 50, which is above the region's top edge at 106.
    EXPECT_FALSE(sc.PtInRegion(r, 300, 100));
}

// A bare TScaler maps one unit to one device unit, so this ellipse's bounds are 15..25 with an
// exclusive end at 26. The corner (15, 15) lies outside the round shape, and a growth of 2 widens
// every side by two.
TEST(ScaleCanvasTest, AreaRegionsOnScreen) {
    TScaler s;
    TMMRgnList areas;
    areas.AddEllipseAt(QStringLiteral("Hole"), 0, 20, 20, 10, 10, 0);
    const TRegion hole = areas.Items(0).CreateRegion(s, 0);
    EXPECT_EQ(hole.BoundingBox(), TRect(15, 15, 26, 26));
    EXPECT_TRUE(hole.Contains(20, 20));
    EXPECT_FALSE(hole.Contains(15, 15));
    const TRegion grown = areas.Items(0).CreateRegion(s, 2);
    EXPECT_EQ(grown.BoundingBox(), TRect(13, 13, 28, 28));
}

// The clip is selected on the device canvas, yet ClipRect on the scale canvas reports it. Filling
// all 40 x 40 inks only the 100 units inside the clip. After the clip is cleared, a 2 x 2 fill
// adds 4 more.
TEST(ScaleCanvasTest, ClipRegionConfinesDrawing) {
    PixelCanvas c;
    TCanvas* dc = c.bmp.Canvas();
    TBrush black;
    black.Color = Qt::black;
    dc->SetBrush(black);
    const TRegion clip = TRegion::Rect(10, 10, 20, 20);
    dc->SelectClipRegion(&clip);
    EXPECT_EQ(c.bmp.ClipRect(), TRect(10, 10, 20, 20));
    c.bmp.FillRect(0, 0, 40, 40);
    EXPECT_EQ(DarkCount(c.Image()), 100);
    TRegion got;
    // GetClipRegion reports true while a clip is selected and false once it is cleared.
    EXPECT_TRUE(dc->GetClipRegion(got));
    dc->SelectClipRegion(nullptr);
    EXPECT_FALSE(dc->GetClipRegion(got));
    c.bmp.FillRect(30, 30, 32, 32);
    EXPECT_EQ(DarkCount(c.Image()), 104);
}

// Resizing leaves the bitmap filled with opaque white (0xFFFFFFFF). ScanLine returns null for a
// row outside the height, here row 6 of a height of 6.
TEST(ScaleCanvasTest, BitmapCanvasResizesWhite) {
    TBmpScaleCanvas bmp(4, 3);
    EXPECT_EQ(bmp.BoundsRect(), TRect(0, 0, 4, 3));
    bmp.SetSize(8, 6);
    EXPECT_EQ(bmp.Width(), 8);
    EXPECT_EQ(bmp.BoundsRect(), TRect(0, 0, 8, 6));
    EXPECT_EQ(bmp.ScanLine(5)[7], 0xFFFFFFFFu);
    EXPECT_EQ(bmp.ScanLine(6), nullptr);
    TBrush red;
    red.Color = Qt::red;
    bmp.SetBrush(red);
    // Init comes after SetBrush here, and the fill below still comes out red, so Init leaves the
    // brush in place.
    bmp.Init(TScaler::InitCalculation);
    bmp.FillRect(0, 0, 2, 2);
    EXPECT_EQ(bmp.ScanLine(1)[1], 0xFFFF0000u);
    const QImage copy = bmp.Bitmap();
    bmp.FillRect(0, 0, 8, 6);
    EXPECT_EQ(copy.pixel(5, 5), 0xFFFFFFFFu); // a copy does not see later drawing
}

// TSaveCanvas is one shared instance holding a single saved state. A second Save while a state is
// held is ignored, Restore brings back the pen and font from the first Save and empties the slot,
// and a further Restore changes nothing.
TEST(SaveCanvasTest, RestoresPenBrushFontOnce) {
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas dc(&img);
    TSaveCanvas& saver = TSaveCanvas::Instance();
    TPen pen;
    pen.Width = 3;
    dc.SetPen(pen);
    saver.Save(&dc);
    TPen other;
    other.Width = 9;
    dc.SetPen(other);
    saver.Save(&dc); // ignored: the first state stays
    TFont f = dc.Font();
    f.Bold = true;
    dc.SetFont(f);
    saver.Restore(&dc);
    EXPECT_EQ(dc.Pen().Width, 3);
    EXPECT_FALSE(dc.Font().Bold);
    dc.SetPen(other);
    saver.Restore(&dc); // nothing left
    EXPECT_EQ(dc.Pen().Width, 9);
}
