/*
 * Builds a label file with one barcode figure per entry of kBarcodes, then checks that it matches
 * the committed barcodes.lab byte for byte, that it reloads with the same types and texts, and
 * that it saves back unchanged. The sheet comes from the cd-sheet.lab fixture. Its designs are
 * cleared so only the new design is written. The flags vary with the figure's index, so each one
 * is written in both states across the file.
 */
#include "barcode/TQDBarcode.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "document/LabelThumbnail.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TBarcode.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The text is read as UTF-8, so entry 5 keeps its umlaut. The add-on is read as Latin-1.
struct BarcodeCase {
    uint8_t type;
    const char* text;
    const char* addOn;
};

// One barcode of every type, two add-ons, and a type byte the program does not know.
const BarcodeCase kBarcodes[] = {
    {0, "9638507", "12"},     {1, "400638133393", "12345"}, {2, "(01)12345678901231", ""},
    {3, "123456", ""},        {4, "1234567", ""},           {5, "Müller 123456", ""},
    {6, "CODE39", ""},        {7, "A40156B", ""},           {8, "TEST93", ""},
    {9, "1234567890123", ""}, {10, "03600029145", ""},      {11, "0123456", ""},
    {0x8C, "kept", ""},
};

QByteArray BuildEveryBarcodeFile() {
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath(QStringLiteral("cd-sheet.lab")));
    doc.ClearDesigns();
    TEinzelEtikett& design = doc.AddDesign(QStringLiteral("Barcodes"));
    int i = 0;
    for (const BarcodeCase& c : kBarcodes) {
        // The figures sit on a three-column grid: column i % 3 gives x of 30, 70 or 110, and row i
        // / 3 moves y down 22 from 15. For example, i = 4 lands at (70, 37), and the thirteenth
        // entry (i = 12) at (30, 103).
        auto b = MakeFigure<TBarcode>(&doc, 30 + 40 * (i % 3), 15 + 22 * (i / 3), 35, 18);
        b->Engine().SetBarcodeType(c.type);
        b->Engine().SetText(QString::fromUtf8(c.text));
        b->Engine().SetAddOn(QString::fromLatin1(c.addOn));
        // Check digits are on for even i, the text is hidden for i = 3, 7 and 11, AECOC is set
        // only for i = 1, a field name only for i = 6, and a 90-degree turn only for i = 4.
        b->Engine().SetCalcCheckDigit(i % 2 == 0);
        b->Engine().SetShowText(i % 4 != 3);
        b->Engine().SetAECOC(i == 1);
        if (i == 6) b->Engine().SetFieldName(QStringLiteral("Artikel"));
        b->SetAngle(i == 4 ? 90 : 0);
        b->GeometryChanged();
        design.AddFigure(std::move(b));
        ++i;
    }
    return TEtikettFiler(doc).SaveToBytes();
}

TEST(BarcodeFile, EveryBarcodeTypeResavesByteForByte) {
    const QByteArray written = BuildEveryBarcodeFile();
    // KARTELLO_UPDATE_FIXTURES=1 rewrites the committed file after a deliberate format change.
    const QString fixture = FixturePath(QStringLiteral("barcodes.lab"));
    if (qEnvironmentVariableIsSet("KARTELLO_UPDATE_FIXTURES")) WriteFile(fixture, written);
    // Comparing hex strings makes a failure print readable bytes. With the variable set, the file
    // was just rewritten, so this check passes by construction.
    EXPECT_EQ(ReadFile(fixture).toHex(), written.toHex());

    TLabelDocument back;
    // Reloading the in-memory bytes tests what this run wrote, not the committed file.
    TEtikettFiler(back).LoadFromBytes(written);
    ASSERT_EQ(back.DesignCount(), 1);
    const TEinzelEtikett& design = back.Design(0);
    ASSERT_EQ(design.FigureCount(), int(std::size(kBarcodes)));
    for (int i = 0; i < design.FigureCount(); ++i) {
        // A reference dynamic_cast throws std::bad_cast if a record came back as another class.
        // The figures keep the order of kBarcodes.
        const auto& b = dynamic_cast<const TBarcode&>(design.Figure(i));
        EXPECT_EQ(b.Engine().BarcodeType(), kBarcodes[i].type);
        EXPECT_EQ(b.Engine().Text(), QString::fromUtf8(kBarcodes[i].text));
    }
    // The resave must also carry the unknown type byte 0x8C through unchanged.
    EXPECT_EQ(TEtikettFiler(back).SaveToBytes().toHex(), written.toHex());

    // The thumbnail reader walks every record and draws the symbols.
    QImage thumb(256, 256, QImage::Format_ARGB32_Premultiplied);
    // Only the reader's success is checked here, not the pixels.
    ASSERT_TRUE(RenderLabelThumbnail(thumb, written));
}

} // namespace
