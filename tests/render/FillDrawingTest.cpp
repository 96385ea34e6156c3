/*
 * Checks how TFillData fills polygons, poly-polygons and regions on canvases. The cases are
 * gradients at several angles on screen and printer canvases, row-by-row strip output, scale
 * canvases, a clip already in place, solid, empty and bitmap fills, holes, shaded faces, and a PDF
 * page rendered back with pdftoppm. Most tests draw into a 100 × 100 white image through Paint and
 * probe single pixels. The turned square puts probes inside its bounding box but outside the
 * shape, so a fill that ignored the outline would show. The scanline switch is static state, so
 * the test that sets it turns it back off.
 */
#include "render/TFillData.h"

#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TRegionScaleCanvas.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// A square of half-size 30 about (50, 50), turned by 30 degrees: its corners stick out of the
// axis-parallel box of the inner probes, so clipping to the shape shows.
std::array<QPoint, 5> TurnedSquare() {
    std::array<QPoint, 5> p;
    const double a = 30 * M_PI / 180;
    const QPointF corner[4] = {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}};
    for (int i = 0; i < 4; ++i) {
        const QPointF c = corner[i];
        // Turns each corner by a about (50, 50). For example, (-30, -30) becomes 50 − 25.98 + 15 =
        // 39.02 and 50 − 15 − 25.98 = 9.02, rounded to (39, 9).
        p[size_t(i)] = QPoint(int(std::lround(50 + c.x() * std::cos(a) - c.y() * std::sin(a))),
                              int(std::lround(50 + c.x() * std::sin(a) + c.y() * std::cos(a))));
    }
    // Repeats the first corner to close the outline; callers pass 4 as the count, so only the four
    // corners form the polygon.
    p[4] = p[0];
    return p;
}

TFillData Linear(float angle) {
    TFillData f;
    f.SetKind(TFillData::KindGradient);
    f.SetWinkel(angle);
    return f;
}

// Grey level 0–255, so probes compare brightness without regard to colour.
int Level(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y));
}

// Draws on a 100 × 100 white picture through a canvas of the given kind.
QImage Paint(const std::function<void(TCanvas&)>& draw, bool printer = false) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TDeviceCaps caps;
    caps.Printer = printer;
    {
        // The canvas lives only inside this block, so it is gone before the image is returned.
        TPainterCanvas canvas(&image, caps);
        draw(canvas);
    }
    return image;
}

// Probes that a linear gradient at `angle` fills the turned square: the corners of the picture
// stay white, and the level rises along the angle's direction inside.
void ExpectGradientInSquare(const QImage& image, float angle, const char* where) {
    SCOPED_TRACE(where);
    SCOPED_TRACE(angle);
    // Relative to the centre, (22, 22) is (-28, -28). Turned back by 30 degrees that is about
    // (-38, -10), beyond the half-size 30. So the point lies outside the square, though inside its
    // 9–91 bounding box.
    for (QPoint outside : {QPoint(2, 2), QPoint(96, 2), QPoint(2, 96), QPoint(96, 96), QPoint(22, 22)})
        EXPECT_EQ(image.pixel(outside), kWhite) << outside.x() << ',' << outside.y();
    const double a = angle * M_PI / 180;
    // Probes at distance t along the angle's direction through the centre. 25 is under the
    // square's half-size 30, so all three probes lie inside for every angle.
    const auto at = [&](double t) {
        return Level(image, int(std::lround(50 + t * std::cos(a))), int(std::lround(50 + t * std::sin(a))));
    };
    EXPECT_LT(at(-25), 60);
    EXPECT_LT(at(-25), at(0));
    EXPECT_LT(at(0), at(25));
    EXPECT_GT(at(25), 195);
}

} // namespace

TEST(FillDrawing, GradientFillsATurnedPolygonAtItsAngle) {
    const auto square = TurnedSquare();
    for (float angle : {0.f, 45.f, 90.f}) {
        const TFillData fill = Linear(angle);
        // The same fill must give the same pattern on a screen canvas and a printer canvas.
        const QImage screen = Paint([&](TCanvas& c) { fill.FillPolygon(c, square.data(), 4); });
        ExpectGradientInSquare(screen, angle, "screen");
        const QImage printer = Paint([&](TCanvas& c) { fill.FillPolygon(c, square.data(), 4); }, true);
        ExpectGradientInSquare(printer, angle, "printer");
    }
}

TEST(FillDrawing, RowByRowOutputMatchesTheShape) {
    const auto square = TurnedSquare();
    const TFillData fill = Linear(90);
    // The switch is static and affects every later fill. It is reset before the expectations run,
    // so a failing check cannot leave it on for other tests.
    TFillData::SetUseBMPScanlines(true);
    const QImage strips = Paint([&](TCanvas& c) { fill.FillPolygon(c, square.data(), 4); }, true);
    const QImage screen = Paint([&](TCanvas& c) { fill.FillPolygon(c, square.data(), 4); }); // not affected
    TFillData::SetUseBMPScanlines(false);
    ExpectGradientInSquare(strips, 90, "strips");
    ExpectGradientInSquare(screen, 90, "screen");
}

TEST(FillDrawing, ScaleCanvasesAndAnExistingClip) {
    const auto square = TurnedSquare();
    const TFillData fill = Linear(0);

    // A bitmap-backed scale canvas, filled directly through its Canvas().
    TBmpScaleCanvas bmp(100, 100);
    fill.FillPolygon(*bmp.Canvas(), square.data(), 4);
    ExpectGradientInSquare(bmp.Bitmap(), 0, "bitmap canvas");

    // A clip already on the canvas limits the fill, and stays as it was afterwards.
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TDeviceCaps caps;
        caps.Printer = true;
        TPainterCanvas canvas(&image, caps);
        TRegionScaleCanvas printer(&canvas);
        const TRegion left = TRegion::Rect(0, 0, 50, 100);
        // The clip is selected on the underlying canvas, while the fill goes through the region
        // scale canvas that wraps it.
        canvas.SelectClipRegion(&left);
        fill.FillPolygon(*printer.Canvas(), square.data(), 4);
        TRegion after;
        ASSERT_TRUE(canvas.GetClipRegion(after));
        // The fill must leave the caller's clip in place, not its own shape and not no clip at
        // all.
        EXPECT_EQ(after.BoundingBox(), TRect(0, 0, 50, 100));
    }
    // Linear(0) is dark at the left, so (30, 50) in the kept half is dark. (70, 50) lies inside
    // the square but right of the clip, so it stays white.
    EXPECT_LT(Level(image, 30, 50), 128);
    EXPECT_EQ(image.pixel(70, 50), kWhite);
}

TEST(FillDrawing, SolidEmptyAndBitmapFills) {
    const auto square = TurnedSquare();
    TFillData solid;
    solid.SetKind(TFillData::KindSolid);
    solid.SetColor(0x0000FF); // red
    TPen penAfter;
    const QImage red = Paint([&](TCanvas& c) {
        TPen pen;
        pen.Width = 5;
        c.SetPen(pen);
        solid.FillPolygon(c, square.data(), 4);
        // The pen is read after the fill; the expectations below require the caller's 5-wide solid
        // pen to be in place again.
        penAfter = c.Pen();
    });
    EXPECT_EQ(red.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(red.pixel(2, 2), kWhite);
    EXPECT_EQ(penAfter.Style, TPenStyle::Solid);
    EXPECT_EQ(penAfter.Width, 5);

    // No fill and a bitmap fill leave the picture alone (bitmap fills are kept, not painted).
    TFillData none;
    TFillData bitmap;
    bitmap.SetKind(TFillData::KindBitmap);
    bitmap.SetBitmapBytes("BM");
    for (const TFillData* f : {&none, &bitmap}) {
        const QImage image = Paint([&](TCanvas& c) {
            f->FillPolygon(c, square.data(), 4);
            f->FillRegion(c, TRegion::Rect(0, 0, 100, 100));
        });
        EXPECT_EQ(image.pixel(50, 50), kWhite);
    }
}

TEST(FillDrawing, RegionsAndPolyPolygonsKeepTheirHoles) {
    // A ring: two nested squares with alternate filling.
    const QPoint points[10] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10},
                               {30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}};
    // Each square has five points because it repeats its first point. With alternate filling, the
    // inner square becomes a hole.
    const int counts[2] = {5, 5};
    for (uint8_t kind : {TFillData::KindSolid, TFillData::KindGradient}) {
        TFillData fill = Linear(0);
        fill.SetKind(kind);
        // The solid fill is black. The gradient at angle 0 runs across the 10–90 box from its dark
        // start, so x = 15 is dark in both cases.
        fill.SetColor(0);
        const QImage ring =
            Paint([&](TCanvas& c) { fill.FillPolyPolygon(c, points, counts, 2, TRect(10, 10, 90, 90)); });
        EXPECT_EQ(ring.pixel(50, 50), kWhite) << int(kind);
        EXPECT_LT(Level(ring, 15, 50), 40) << int(kind);
        EXPECT_EQ(ring.pixel(5, 50), kWhite) << int(kind);
        // With zero polygons and an empty box, nothing may be drawn.
        const QImage nothing = Paint([&](TCanvas& c) { fill.FillPolyPolygon(c, points, counts, 0, TRect()); });
        EXPECT_EQ(nothing.pixel(15, 50), kWhite);

        const QImage ellipse = Paint([&](TCanvas& c) { fill.FillRegion(c, TRegion::Ellipse(10, 10, 90, 90)); });
        // (14, 14) is about 50.9 from the centre, beyond the ellipse's radius of 40.
        EXPECT_EQ(ellipse.pixel(14, 14), kWhite) << int(kind); // inside the box, outside the ellipse
        EXPECT_LT(Level(ellipse, 15, 50), 40) << int(kind);
    }
}

TEST(FillDrawing, ShadedFacesAreDarkerVersionsOfTheFill) {
    const auto square = TurnedSquare();
    TFillData fill;
    // The lambda holds fill by reference, so the kind and colour set between calls change what is
    // shaded.
    const auto shade = [&](bool light) {
        return Paint([&](TCanvas& c) {
                   if (light)
                       fill.ShadePolygonLight(c, square.data(), 4);
                   else
                       fill.ShadePolygon(c, square.data(), 4);
               })
            .pixel(50, 50);
    };
    EXPECT_EQ(shade(false), qRgb(192, 192, 192)); // no fill: silver
    fill.SetKind(TFillData::KindSolid);
    fill.SetColor(0x0000FF);
    EXPECT_EQ(shade(false), qRgb(107, 46, 46)); // hue kept, saturation 0.4, lightness 0.3
    EXPECT_EQ(shade(true), qRgb(153, 51, 51));  // saturation 0.5, lightness 0.4
    fill.SetKind(TFillData::KindGradient);      // the first stop, black: grey Round(76.5) = 76
    EXPECT_EQ(shade(false), qRgb(76, 76, 76));
    fill.SetKind(TFillData::KindBitmap);
    EXPECT_EQ(shade(false), qRgb(128, 128, 128));
}

TEST(FillDrawing, GradientInAPdfPage) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath(QStringLiteral("fill.pdf"));
    {
        QPdfWriter pdf(pdfPath);
        // 254 dpi is 10 dots per millimetre, so the 10 mm page spans 100 dots: the same grid the
        // turned square's coordinates assume.
        pdf.setResolution(254); // 10 units per millimetre
        pdf.setPageSize(QPageSize(QSizeF(10, 10), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        TDeviceCaps caps;
        caps.DpiX = caps.DpiY = 254;
        caps.Printer = true;
        TPainterCanvas canvas(&pdf, caps);
        const auto square = TurnedSquare();
        Linear(45).FillPolygon(canvas, square.data(), 4);
    }
    const QString pngBase = dir.filePath(QStringLiteral("page"));
    // Rendering at the same resolution gives about one pixel per unit, and -singlefile writes
    // pngBase plus ".png" with no page-number suffix.
    ASSERT_EQ(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                           QStringLiteral("-singlefile"), pdfPath, pngBase}),
              0);
    const QImage page(pngBase + QStringLiteral(".png"));
    ASSERT_GE(page.width(), 99); // the rasteriser rounds the page size down
    ASSERT_GE(page.height(), 99);
    // Converted so that pixel() returns opaque 32-bit values that compare directly with kWhite.
    ExpectGradientInSquare(page.convertToFormat(QImage::Format_RGB32), 45, "pdf");
}
