// The unit-width rule, layout (bounds and outline) and what a drawn EAN-13 looks like in pixels.
#include "barcode/EanUpc.h"
#include "barcode/TQDBarcode.h"
#include "render/TBmpScaleCanvas.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double kMM = 600 / 25.4; // the bitmap's pixels per millimetre (600 dpi)

// A white bitmap of 60 x 60 mm at 600 dpi: a screen canvas zoomed, as pictures of labels are made,
// so text has its size in millimetres too.
struct Canvas600 {
    TBmpScaleCanvas bmp{int(60 * kMM), int(60 * kMM)};
    Canvas600() {
        bmp.Init(TScaler::InitScreen);
        bmp.SetZoom(float(kMM / bmp.PixelsPerMMX()));
    }
    bool Dark(double xmm, double ymm) {
        const QImage& img = bmp.Bitmap();
        const QRgb p = img.pixel(int(std::floor(xmm * kMM)), int(std::floor(ymm * kMM)));
        return qRed(p) < 128 && qGreen(p) < 128;
    }
    bool Red(double xmm, double ymm) {
        const QRgb p = bmp.Bitmap().pixel(int(std::floor(xmm * kMM)), int(std::floor(ymm * kMM)));
        return qRed(p) > 200 && qGreen(p) < 100;
    }
};

// An EAN-13 engine centred at (30, 30) mm on 600 dpi.
void SetUp13(TQDBarcode& b, float width, float height, bool showText) {
    b.SetPrinterDpi(600);
    b.SetBarcodeType(1);
    b.SetCenterX(30);
    b.SetCenterY(30);
    b.SetWidth(width);
    b.SetHeight(height);
    b.SetShowText(showText);
    b.SetText(QStringLiteral("400638133393"));
}

QString Modules(const QString& pattern) {
    QString out;
    bool bar = true;
    for (QChar c : pattern) {
        out += QString(c.unicode() - u'0', bar ? u'1' : u'0');
        bar = !bar;
    }
    return out;
}

} // namespace

TEST(BarcodeUnit, WholeDotsWithinTheModuleLimits) {
    struct Case {
        int dpi;
        float width; // figure width in mm
        int dots;
    };
    // EAN-13: 95 modules plus two quiet zones of 10 = 115 modules; 0.27..0.66 mm per module.
    const Case cases[] = {
        {600, 10, 7},   // too narrow: the minimum (0.27 mm is 6.4 dots, so 7)
        {600, 100, 15}, // too wide: the maximum (0.66 mm is 15.6 dots, so 15)
        {600, 50, 10},  // 50 mm / (115 x 25.4 / 600) = 10.27
        {600, 43, 8},   // 8.83
        {300, 10, 4},   {300, 100, 7}, {300, 30, 4}, {300, 50, 5}, // 5.13
        {0, 100, 15}, // no printer: taken as 600 dpi, never a division by zero
        {-5, 10, 7},
    };
    for (const Case& c : cases) {
        TQDBarcodeImplCodeEAN13 impl;
        impl.SetWidth(c.width);
        const auto u = impl.ComputeUnit(115, TEanUpcImpl::kMinModule, TEanUpcImpl::kMaxModule, c.dpi);
        const int p = c.dpi < 1 ? 600 : c.dpi;
        EXPECT_EQ(u.Dots, c.dots) << c.dpi << " dpi, " << c.width << " mm";
        EXPECT_DOUBLE_EQ(u.Unit, c.dots * 25.4 / p);
        EXPECT_DOUBLE_EQ(u.SymbolWidth, c.dots * 115 * 25.4 / p);
    }
}

TEST(BarcodeUnit, MaximumWinsWhenTheLimitsCross) {
    TCustomQDBarcodeImpl impl;
    impl.SetWidth(50);
    // 0.5 mm is 1.97 dots (minimum 2), 0.6 mm is 2.36 dots (maximum 2): fine; 0.55..0.56 crosses.
    EXPECT_EQ(impl.ComputeUnit(100, 0.55, 0.56, 100).Dots, 2);
    EXPECT_EQ(impl.ComputeUnit(100, 0.5, 0.6, 100).Dots, 2);
}

TEST(BarcodeLayout, SymbolBoundsFollowTheUnitAndHeightRule) {
    Canvas600 c;
    TQDBarcode b;
    SetUp13(b, 10, 10, false);
    const TRect r = b.GetBounds(c.bmp);
    // 115 modules of 7 dots; height max(30 modules + 2 mm, Height) = 8.89 + 2 mm.
    EXPECT_NEAR(r.Width(), 115 * 7, 1);
    EXPECT_NEAR(r.Height(), (30 * 7 / 600.0 * 25.4 + 2) * kMM, 1);
    EXPECT_NEAR((r.Left + r.Right) / 2.0, 30 * kMM, 1);
    EXPECT_NEAR((r.Top + r.Bottom) / 2.0, 30 * kMM, 1);
    b.SetHeight(20);
    EXPECT_NEAR(b.GetBounds(c.bmp).Height(), 20 * kMM, 1);
    // AECOC fixes the height whatever the figure's.
    b.SetAECOC(true);
    EXPECT_NEAR(b.GetBounds(c.bmp).Height(), (79.58 * 7 / 600.0 * 25.4 + 2) * kMM, 1);
    // Turned by 90 degrees the bounds turn with it.
    b.SetAECOC(false);
    b.SetAngle(90);
    const TRect turned = b.GetBounds(c.bmp);
    EXPECT_NEAR(turned.Height(), 115 * 7, 1);
    EXPECT_NEAR(turned.Width(), 20 * kMM, 1);
}

TEST(BarcodeLayout, InvalidOrEmptyCodeHasTheFigureRectangleAsOutline) {
    Canvas600 c;
    const TRect figure = c.bmp.RectToDev(25, 25, 35, 35);
    for (const char* text : {"", "4006381333930", "12ab"}) {
        TQDBarcode b;
        SetUp13(b, 10, 10, true);
        b.SetText(QString::fromLatin1(text));
        EXPECT_EQ(b.GetBounds(c.bmp), figure) << text;
        const TRegion region = b.GetRegion(c.bmp);
        EXPECT_TRUE(region.Contains(figure.Left + 2, figure.Top + 2)) << text;
        EXPECT_FALSE(region.Contains(figure.Left - 5, figure.Top + 5)) << text;
    }
    // A valid code reaches beyond the 10 mm figure on both sides.
    TQDBarcode valid;
    SetUp13(valid, 10, 10, true);
    EXPECT_TRUE(valid.GetRegion(c.bmp).Contains(figure.Left - 50, int(30 * kMM)));
}

TEST(BarcodeDrawing, Ean13BarsAreBlackAndQuietZonesWhiteAtAnyAngle) {
    for (float angle : {0.0f, 90.0f}) {
        Canvas600 c;
        TQDBarcode b;
        SetUp13(b, 10, 20, true);
        b.SetAngle(angle);
        b.Draw(c.bmp);
        const QString modules = QString(10, u'0') + Modules(b.Pattern()) + QString(10, u'0');
        ASSERT_EQ(modules.size(), 115);
        const double u = 7 * 25.4 / 600, left = 30 - 115 * u / 2;
        TMatrix m;
        m.RotateAt(30, 30, angle);
        int mismatches = 0;
        for (int i = 0; i < modules.size(); ++i) {
            // Along a line across the bars, 3 mm above the centre (the text is below the bars).
            const QPointF p = m.Map(left + (i + 0.5) * u, 27);
            if (c.Dark(p.x(), p.y()) != (modules.at(i) == u'1')) ++mismatches;
        }
        EXPECT_EQ(mismatches, 0) << "angle " << angle;
        // The background around the bars is white, outside the symbol nothing is drawn.
        const QPointF above = m.Map(30, 30 - 9.5);
        EXPECT_FALSE(c.Dark(above.x(), above.y()));
        const QPointF beside = m.Map(left - 1, 27);
        EXPECT_FALSE(c.Dark(beside.x(), beside.y()));
    }
}

TEST(BarcodeDrawing, GuardBarsReachIntoTheTextOnlyWithText) {
    for (bool showText : {true, false}) {
        Canvas600 c;
        TQDBarcode b;
        SetUp13(b, 10, 20, showText);
        b.Draw(c.bmp);
        const double u = 7 * 25.4 / 600, left = 30 - 115 * u / 2;
        // Find the lower end of the first start-guard bar (module 10) and of the first data bar
        // in the right half (module 10 + 50 + 0: digit 8 starts with a bar in set C).
        auto bottom = [&](int module) {
            const double x = left + (module + 0.5) * u;
            double y = 27;
            while (y < 40 && c.Dark(x, y))
                y += 1 / kMM;
            return y;
        };
        const double guard = bottom(10), data = bottom(10 + 50);
        if (showText)
            EXPECT_GT(guard - data, 0.5);
        else
            EXPECT_NEAR(guard, data, 2 / kMM);
    }
}

TEST(BarcodeDrawing, UnknownTypeDrawsTheRedCrossedPlaceholder) {
    Canvas600 c;
    TQDBarcode b;
    b.SetBarcodeType(12);
    b.SetCenterX(30);
    b.SetCenterY(30);
    b.SetWidth(40);
    b.SetHeight(20);
    b.SetText(QStringLiteral("1"));
    b.Draw(c.bmp);
    EXPECT_TRUE(c.Red(30 - 20 + 0.02, 30));                          // the left edge of the figure
    EXPECT_TRUE(c.Red(30 - 10, 30 - 5));                             // on the diagonal from top left
    EXPECT_FALSE(c.Dark(30 - 15, 30 + 5) || c.Red(30 - 15, 30 + 5)); // inside, off lines and text
    EXPECT_EQ(b.GetBounds(c.bmp), TRect());
    EXPECT_EQ(TQDBarcode::TypeListText(12), QString());
}

TEST(BarcodeDrawing, InvalidCodeDrawsThePlaceholderNotBars) {
    Canvas600 c;
    TQDBarcode b;
    SetUp13(b, 40, 20, true);
    b.SetText(QStringLiteral("4006381333930"));
    b.Draw(c.bmp);
    EXPECT_TRUE(c.Red(30 - 20 + 0.02, 30));
    EXPECT_TRUE(c.Red(30 - 10, 30 - 5));
}

TEST(BarcodeLayout, TextFitFollowsTheCanvasItIsLaidOutOn) {
    // The same engine on a coarse canvas first, then on the 600-dpi one, must give what a fresh
    // engine gives there: the fit of the first canvas is not carried over.
    TBmpScaleCanvas coarse{50, 50};
    coarse.Init(TScaler::InitScreen);
    coarse.SetZoom(0.3f);
    Canvas600 c;
    TQDBarcode used, fresh;
    SetUp13(used, 10, 10, true);
    SetUp13(fresh, 10, 10, true);
    used.GetBounds(coarse);
    EXPECT_EQ(used.GetBounds(c.bmp), fresh.GetBounds(c.bmp));
    // The text height counts in the symbol height: with text the symbol is taller.
    TQDBarcode noText;
    SetUp13(noText, 10, 10, false);
    EXPECT_GT(fresh.GetBounds(c.bmp).Height(), noText.GetBounds(c.bmp).Height() + 1 * kMM);
}
