#include "richtext/TRTFEllipseDrawer.h"

#include "DrawingSurface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

QString Rtf(int points, const char* text) {
    return QStringLiteral(
               "{\\rtf1{\\fonttbl{\\f0 Liberation Sans;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1\\fs%1 %2}")
        .arg(points * 2)
        .arg(QString::fromLatin1(text));
}

bool Red(QRgb p) {
    return qRed(p) > 150 && qGreen(p) < 150 && qBlue(p) < 150;
}

// Every test leaves the process-wide method as it found it.
class RTFEllipseDrawer : public ::testing::Test {
protected:
    void TearDown() override {
        TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Automatic);
        TRTFEllipseDrawer::ResetTiming();
    }
};

// Text on a circle of radius 30 mm about (50, 50) mm on a 96 dpi bitmap, or of radius 20 mm about
// (25, 25) mm on a 600 dpi printer page.
struct ArcDrawing {
    DrawingSurface surface;
    TRTFEllipseDrawer drawer;
    TRTFArc arc;
    const double centre;
    explicit ArcDrawing(const QString& rtf, double zoom = 1, bool printer = false)
        : surface(printer ? 1200 : 400, printer ? 1200 : 400, printer), centre(printer ? 25 : 50) {
        surface.scale->SetZoom(float(zoom));
        drawer.LoadRTF(rtf);
    }
    const QImage& Draw(bool inner, int align = 1, double spacing = 1, double angle = 0, double radius = -1) {
        if (radius == -1) radius = centre == 50 ? 30 : 20;
        drawer.DrawOnArc(*surface.scale, inner, arc, align, spacing, angle, radius, centre, centre);
        return surface.Image();
    }
};

} // namespace

TEST_F(RTFEllipseDrawer, NothingIsDrawnWithoutRadiusOrText) {
    for (const double radius : {0.0, -5.0}) {
        ArcDrawing d(Rtf(12, "Round"));
        d.arc.Extent = 1;
        EXPECT_TRUE(InkBox(d.Draw(false, 1, 1, 0, radius)).isEmpty());
        EXPECT_EQ(d.surface.canvas->texts, 0);
        EXPECT_EQ(d.arc.Extent, 0);
    }
    ArcDrawing empty(Rtf(12, ""));
    EXPECT_TRUE(InkBox(empty.Draw(false)).isEmpty());
    // Characters taller than the circle leave no room for a baseline inside it.
    ArcDrawing tiny(Rtf(72, "Big"));
    EXPECT_TRUE(InkBox(tiny.Draw(false, 1, 1, 0, 5)).isEmpty());
}

TEST_F(RTFEllipseDrawer, TheArcSpansTheSpacedAdvanceOverTheBaselineRadius) {
    struct Case {
        bool inner;
        int align;
        double angle;
        double start; // radians, before the extent is taken off or added
        double startSign;
    };
    const Case cases[] = {
        {false, 1, 0, -M_PI / 2, -0.5}, {false, 0, 0, -M_PI, 0}, {false, 2, 90, M_PI / 2, -1},
        {true, 1, 0, M_PI / 2, 0.5},    {true, 0, 0, M_PI, 0},   {true, 3, 0, M_PI / 2, 0.5},
    };
    for (const Case& c : cases) {
        ArcDrawing d(Rtf(12, "Round text"));
        d.Draw(c.inner, c.align, 1.5, c.angle);
        const double q = c.inner ? 30.0 : 30.0 - d.drawer.MaxTop();
        const double e = 1.5 * d.drawer.TotalWidth() / q;
        double start = c.start + c.startSign * e;
        if (start < 0) start += 2 * M_PI;
        EXPECT_NEAR(d.arc.Extent, e, 1e-9);
        EXPECT_NEAR(d.arc.StartAngle, start, 1e-9) << c.inner << c.align;
        EXPECT_NEAR(d.arc.EndAngle, c.inner ? start - e : start + e, 1e-9);
        EXPECT_EQ(d.arc.BaselineRadius, d.surface.scale->LenToDev(q));
        EXPECT_EQ(d.arc.OuterRadius, d.surface.scale->LenToDev(30));
    }
}

TEST_F(RTFEllipseDrawer, OuterTextReadsAlongTheTopAndInnerTextAlongTheBottom) {
    ArcDrawing outer(Rtf(14, "Round text"));
    const QRect top = InkBox(outer.Draw(false), QRect(), Red);
    const QPoint centre = outer.surface.scale->PointToDev(50, 50);
    const int radius = outer.surface.scale->LenToDev(30);
    ASSERT_FALSE(top.isEmpty());
    EXPECT_LE(top.top(), centre.y() - radius + 2); // characters reach the circle
    EXPECT_GE(top.top(), centre.y() - radius - 2);
    EXPECT_LT(top.bottom(), centre.y() - radius / 2); // and stay near its top
    EXPECT_NEAR(top.center().x(), centre.x(), 4);
    EXPECT_GT(top.width(), top.height());

    ArcDrawing inner(Rtf(14, "Round text"));
    const QRect bottom = InkBox(inner.Draw(true), QRect(), Red);
    ASSERT_FALSE(bottom.isEmpty());
    EXPECT_GT(bottom.top(), centre.y() + radius / 2);
    EXPECT_LE(bottom.bottom(), centre.y() + radius + 1);
    EXPECT_NEAR(bottom.center().x(), centre.x(), 4);
}

TEST_F(RTFEllipseDrawer, SmallCharactersBecomePlaceholdersOnTheScreenOnly) {
    struct Case {
        int points;
        double zoom;
        bool printer;
        bool characters;
    };
    const Case cases[] = {
        {3, 0.5, false, false}, // 2 device units
        {4, 1, false, false},   // 5
        {5, 1, false, true},    // 7
        {3, 1, true, true},     // 25 on a 600 dpi printer
    };
    for (const Case& c : cases) {
        ArcDrawing d(Rtf(c.points, "ab cd"), c.zoom, c.printer);
        const QImage& image = d.Draw(false);
        EXPECT_EQ(d.surface.canvas->texts, c.characters ? 4 : 0) << c.points << " " << c.zoom;
        EXPECT_GT(CountPixels(image, Red), 0) << c.points << " " << c.zoom;
    }
}

TEST_F(RTFEllipseDrawer, CharactersOutsideTheVisibleAreaAreSkipped) {
    ArcDrawing all(Rtf(14, "abcd"));
    all.Draw(false);
    EXPECT_EQ(all.surface.canvas->texts, 4);

    ArcDrawing corner(Rtf(14, "abcd"));
    corner.surface.scale->SetBoundsRect(TRect(0, 0, 20, 20));
    corner.Draw(true); // along the bottom, far from the corner
    EXPECT_EQ(corner.surface.canvas->texts, 0);
}

TEST_F(RTFEllipseDrawer, GlyphOutlinesStandInForFontsAfterASlowDrawing) {
    ArcDrawing fonts(Rtf(20, "Round"));
    const QRect byFont = InkBox(fonts.Draw(false), QRect(), Red);
    EXPECT_EQ(fonts.surface.canvas->texts, 5);

    TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Outline);
    ArcDrawing outlines(Rtf(20, "Round"));
    const QRect byOutline = InkBox(outlines.Draw(false), QRect(), Red);
    EXPECT_EQ(outlines.surface.canvas->texts, 0);
    ASSERT_FALSE(byOutline.isEmpty());
    // The same characters in the same places.
    EXPECT_NEAR(byOutline.left(), byFont.left(), 3);
    EXPECT_NEAR(byOutline.right(), byFont.right(), 3);
    EXPECT_NEAR(byOutline.top(), byFont.top(), 3);
    EXPECT_NEAR(byOutline.bottom(), byFont.bottom(), 3);

    // Left to itself, a drawing of 100 ms keeps the fonts; a slower one switches to outlines on the
    // screen, never on the printer.
    TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Automatic);
    TRTFEllipseDrawer::NoteFontDrawing(100);
    EXPECT_FALSE(TRTFEllipseDrawer::UsesOutlines());
    TRTFEllipseDrawer::NoteFontDrawing(101);
    EXPECT_TRUE(TRTFEllipseDrawer::UsesOutlines());
    ArcDrawing screen(Rtf(20, "Round"));
    screen.Draw(false);
    EXPECT_EQ(screen.surface.canvas->texts, 0);
    EXPECT_GT(CountPixels(screen.surface.Image(), Red), 0);
    ArcDrawing printer(Rtf(20, "Round"), 1, true);
    printer.Draw(false);
    EXPECT_EQ(printer.surface.canvas->texts, 5);
    // A forced method wins over the timing.
    TRTFEllipseDrawer::SetMethod(TRTFEllipseDrawer::Method::Font);
    EXPECT_FALSE(TRTFEllipseDrawer::UsesOutlines());
}

// A picture rendered at a higher resolution carries it in the zoom, as the screen does: its
// surface's own resolution must not scale the characters a second time.
TEST_F(RTFEllipseDrawer, APictureAtThreeTimesTheResolutionShowsTheSameTextThreeTimesAsLarge) {
    ArcDrawing screen(Rtf(14, "Round text"));
    const QRect small = InkBox(screen.Draw(false), QRect(), Red);

    QImage image(1200, 1200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    TDeviceCaps caps;
    caps.DpiX = caps.DpiY = 288;
    caps.Size = image.size();
    TPainterCanvas surface(&image, caps);
    TScaleCanvas scale(&surface);
    scale.Init(TScaler::InitScreen);
    scale.SetZoom(3);
    scale.SetBoundsRect(TRect(0, 0, 1200, 1200));
    TRTFEllipseDrawer drawer;
    drawer.LoadRTF(Rtf(14, "Round text"));
    TRTFArc arc;
    drawer.DrawOnArc(scale, false, arc, 1, 1, 0, 30, 50, 50);
    surface.End();
    const QRect large = InkBox(image, QRect(), Red);
    ASSERT_FALSE(small.isEmpty());
    EXPECT_NEAR(large.width(), 3 * small.width(), 9);
    EXPECT_NEAR(large.height(), 3 * small.height(), 9);
}
