#include "barcode/TQDBarcode.h"
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"

#include <QImage>

#include <gtest/gtest.h>
#include <limits>

TEST(TQDBarcode, StartsAsInterleavedTwoOfFiveWithCheckDigitAndTextOn) {
    TQDBarcode b;
    EXPECT_EQ(b.BarcodeType(), 4);
    EXPECT_TRUE(b.CalcCheckDigit());
    EXPECT_TRUE(b.ShowText());
    EXPECT_FLOAT_EQ(b.Width, 10);
    EXPECT_FLOAT_EQ(b.Height, 10);
    EXPECT_EQ(TQDBarcode::TypeListText(0), QStringLiteral("EAN 8"));
    EXPECT_EQ(TQDBarcode::TypeListText(11), QStringLiteral("UPC-E"));
}

TEST(TQDBarcode, TypeChangeReplaysEverySettingIntoTheNewSymbology) {
    TQDBarcode b;
    b.SetBarcodeType(12); // no symbology: nothing is valid
    b.SetCenterX(12);
    b.SetCenterY(34);
    b.SetWidth(56);
    b.SetHeight(7);
    b.SetAngle(30);
    b.SetText(QStringLiteral("400638133393"));
    b.SetAddOn(QStringLiteral("12"));
    b.SetShowText(false);
    b.SetAECOC(true);
    b.SetFieldName(QStringLiteral("EAN"));
    b.SetPrinterDpi(300);
    EXPECT_FALSE(b.IsValid());
    b.SetBarcodeType(0x81); // the low seven bits pick EAN-13, the byte is kept
    EXPECT_EQ(b.BarcodeType(), 0x81);
    const TCustomQDBarcodeImpl& impl = b.Impl();
    EXPECT_TRUE(b.IsValid());
    EXPECT_EQ(b.HumanText(), QStringLiteral("4006381333931"));
    EXPECT_FLOAT_EQ(impl.CenterX, 12);
    EXPECT_FLOAT_EQ(impl.CenterY, 34);
    EXPECT_FLOAT_EQ(impl.Width, 56);
    EXPECT_FLOAT_EQ(impl.Height, 7);
    EXPECT_FLOAT_EQ(impl.Angle(), 30);
    EXPECT_EQ(impl.AddOn(), QStringLiteral("12"));
    EXPECT_FALSE(impl.ShowText());
    EXPECT_TRUE(impl.AECOC);
    EXPECT_EQ(impl.FieldName, QStringLiteral("EAN"));
    EXPECT_EQ(b.PrinterDpi(), 300);
    // The same text is not a valid EAN-8.
    b.SetBarcodeType(0);
    EXPECT_FALSE(b.IsValid());
    b.SetPrinterDpi(0);
    EXPECT_EQ(b.PrinterDpi(), 600);
}

TEST(TQDBarcode, GeometrySettersMarkChangesOnlyForNewValues) {
    TMMPos pos;
    pos.SetWidth(0);
    EXPECT_FALSE(pos.Changed);
    pos.SetWidth(4);
    pos.SetCenterX(10);
    EXPECT_TRUE(pos.Changed);
    EXPECT_DOUBLE_EQ(pos.Left(), 8);
    EXPECT_DOUBLE_EQ(pos.Right(), 12);
}

TEST(TQDBarcode, DefaultPrinterResolutionReachesNewEngines) {
    SetBarcodeDefaultPrinterDpi(300);
    TQDBarcode b;
    EXPECT_EQ(b.PrinterDpi(), 300);
    SetBarcodeDefaultPrinterDpi(0);
    EXPECT_EQ(BarcodeDefaultPrinterDpi(), 600);
    TQDBarcode c;
    EXPECT_EQ(c.PrinterDpi(), 600);
}

TEST(TQDBarcode, DamagedSettingsLayOutWithoutFault) {
    TBmpScaleCanvas canvas(100, 100);
    canvas.Init(TScaler::InitScreen);
    TQDBarcode b;
    b.SetBarcodeType(1);
    b.SetText(QStringLiteral("400638133393"));
    b.SetPrinterDpi(0);
    b.SetAngle(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(b.Impl().Angle(), 0);
    for (float width : {std::numeric_limits<float>::quiet_NaN(), -50.0f, 1e30f}) {
        b.SetWidth(width);
        const TRect r = b.GetBounds(canvas);
        // The unit stays within 7..15 dots at 600 dpi whatever the width: 115 modules.
        EXPECT_GE(r.Width(), canvas.LenToDevX(115 * 7 * 25.4 / 600) - 1) << width;
        EXPECT_LE(r.Width(), canvas.LenToDevX(115 * 15 * 25.4 / 600) + 1) << width;
    }
}

// On a printer every element is a whole number of that printer's dots and all elements are
// multiples of one unit, whatever printer the design view was laid out for.
TEST(TQDBarcode, ElementsFallOnThePrintersDots) {
    const struct {
        int type;
        const char* text;
    } symbols[] = {{1, "400638133393"}, {5, "Kartello-128"}};
    for (const int dpi : {203, 300, 600}) {
        for (const auto& symbol : symbols) {
            QImage page(int(60 / 25.4 * dpi), int(30 / 25.4 * dpi), QImage::Format_RGB32);
            page.fill(Qt::white);
            TDeviceCaps caps;
            caps.DpiX = caps.DpiY = dpi;
            caps.Printer = true;
            caps.Size = page.size();
            TPainterCanvas surface(&page, caps);
            TScaleCanvas canvas(&surface);
            canvas.Init(TScaler::InitPrinter);
            TQDBarcode b;
            b.SetBarcodeType(symbol.type);
            b.SetText(QString::fromLatin1(symbol.text));
            b.SetShowText(false);
            b.SetCenterX(30.3f);
            b.SetCenterY(15);
            b.SetWidth(41.7f); // a unit of 9 dots at 600 dpi: 4.5 at 300, 3.04 at 203
            b.SetHeight(20);
            b.Draw(canvas);
            surface.End();

            const QString pattern = b.Impl().SymbolPattern();
            ASSERT_FALSE(pattern.isEmpty());
            std::vector<int> runs; // the widths of the dark and light runs from the first bar on
            const int y = page.height() / 2;
            for (int x = 0; x < page.width(); ++x) {
                const bool dark = qGray(page.pixel(x, y)) < 128;
                if (runs.empty() && !dark) continue;
                if ((runs.size() % 2 == 0) == dark) runs.push_back(0); // a run of the other kind starts
                ++runs.back();
            }
            while (!runs.empty() && int(runs.size()) % 2 == 0)
                runs.pop_back(); // the light space after the last bar
            ASSERT_FALSE(pattern.contains(u'0'));
            ASSERT_FALSE(runs.empty());
            const int unit = runs.front() / (pattern[0].unicode() - u'0');
            std::vector<int> expected;
            for (const QChar c : pattern)
                expected.push_back((c.unicode() - u'0') * unit);
            if (expected.size() % 2 == 0) expected.pop_back(); // a last space runs into the quiet zone
            EXPECT_EQ(runs, expected) << symbol.text << " at " << dpi << " dpi, " << runs.size() << " runs for "
                                      << pattern.size() << " elements";
        }
    }
}
