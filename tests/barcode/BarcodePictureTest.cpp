// The picture writer: the symbol on its own, as the command-line tool writes it.

#include "barcode/BarcodePicture.h"
#include "barcode/TQDBarcode.h"
#include "common/TestSupport.h"

#include <gtest/gtest.h>

// One writer for many symbols draws each as a picture of its own would be drawn.
TEST(TBarcodeSvgWriter, EachPictureIsTheSymbolsOwn) {
    TQDBarcode engine;
    engine.SetPrinterDpi(600);
    engine.SetHeight(15);
    TBarcodeSvgWriter writer(600);
    const struct {
        uint8_t type;
        const char* text;
    } symbols[] = {{1, "400638133393"}, {5, "KL-000007919-A"}, {1, "978020137962"}, {6, "CODE 39"}};
    for (const auto& s : symbols) {
        engine.SetBarcodeType(s.type);
        engine.SetText(QString::fromLatin1(s.text));
        const QByteArray own = BarcodePicture(engine, 600, QStringLiteral("svg"));
        EXPECT_TRUE(own.contains("<path")) << s.text;
        EXPECT_EQ(writer.Picture(engine), own) << s.text;
    }
}
