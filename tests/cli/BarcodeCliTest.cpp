#include "common/ToolRun.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What a scanner reads from a picture: zbarimg's "TYPE:DATA" lines, sorted. UPC-A, UPC-E and the
// add-ons are switched on (zbar reports UPC as EAN-13 and ignores add-ons otherwise).
QString Scan(const QString& png) {
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    EXPECT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) is needed for the scanner tests";
    if (zbarimg.isEmpty()) return {};
    const ToolRun r =
        RunTool(zbarimg, {"--quiet", "-Supca.enable", "-Supce.enable", "-Sean2.enable", "-Sean5.enable", png});
    QStringList lines = QString::fromUtf8(r.out).trimmed().split(u'\n');
    lines.sort();
    return lines.join(u'|');
}

struct ScanCase {
    const char* type;
    const char* data;
    const char* addOn;
    const char* scanned; // zbarimg's lines, sorted, joined by "|"
};

// Printed at 600 dpi with the smallest unit each symbology allows there, then read back. Readers
// return EAN/UPC, Code 39, Codabar and Interleaved 2 of 5 check characters with the data and strip
// those of Code 128 and Code 93.
const ScanCase kScanCases[] = {
    {"ean13", "400638133393", "", "EAN-13:4006381333931"},
    {"ean13", "978020137962", "12", "EAN-13:9780201379624|EAN-2:12"},
    {"ean8", "9638507", "", "EAN-8:96385074"},
    {"ean8", "9638507", "12345", "EAN-5:12345|EAN-8:96385074"},
    {"upca", "03600029145", "", "UPC-A:036000291452"},
    {"upce", "0123456", "", "UPC-E:01234565"},
    {"upce", "123456", "52", "EAN-2:52|UPC-E:01234565"},
    {"code128", "AB123456", "", "CODE-128:AB123456"},
    {"code128", "Kartello Label 2026", "", "CODE-128:Kartello Label 2026"},
    {"code128", "123", "", "CODE-128:123"},
    {"code39", "CODE39", "", "CODE-39:CODE39W"},
    {"codabar", "A40156B", "", "Codabar:A40156+B"},
    {"code93", "TEST93", "", "CODE-93:TEST93"},
    {"itf", "12345670", "", "I2/5:0123456708"},
    {"itf", "1234567", "", "I2/5:12345670"},
};

TEST(BarcodeCli, PrintedSymbolsScan) {
    QTemporaryDir dir;
    int n = 0;
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.data);
        const QString png = dir.filePath(QStringLiteral("symbol%1.png").arg(n++));
        QStringList args{"barcode", c.type, QString::fromUtf8(c.data), "--dpi", "600", "-o", png};
        if (*c.addOn) args << "--addon" << c.addOn;
        const ToolRun r = RunCli(args);
        ASSERT_EQ(r.code, 0) << r.err.constData();
        EXPECT_EQ(Scan(png), QString::fromUtf8(c.scanned));
    }
}

TEST(BarcodeCli, ModulesArePrintedOnePerUnit) {
    // EAN-13 4006381333931: guards, left half by the parity of 4, right half in set C.
    const ToolRun ean = RunCli({"barcode", "ean13", "400638133393", "--modules"});
    ASSERT_EQ(ean.code, 0) << ean.err.constData();
    EXPECT_EQ(ean.out.trimmed(),
              "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101");
    // A 2-digit add-on follows after a gap of 10 modules (its middle bar has no width).
    const ToolRun addOn = RunCli({"barcode", "ean13", "400638133393", "--addon", "12", "--modules"});
    ASSERT_EQ(addOn.code, 0) << addOn.err.constData();
    EXPECT_TRUE(addOn.out.trimmed().startsWith(ean.out.trimmed() + "0000000000" + "1011"));
    // Two-width symbologies: a narrow element is 2 units, a wide one 5.
    const ToolRun code25 = RunCli({"barcode", "itf", "12", "--no-check", "--modules"});
    ASSERT_EQ(code25.code, 0) << code25.err.constData();
    EXPECT_TRUE(code25.out.startsWith("11001100")) << code25.out.constData();
}

TEST(BarcodeCli, SvgPicturesScanToo) {
    // The SVG drawn at its own size (one user unit per dot) reads like the PNG.
    QTemporaryDir dir;
    const struct {
        const char* type;
        const char* data;
        const char* scanned;
    } cases[] = {{"code128", "Kartello", "CODE-128:Kartello"}, {"ean13", "400638133393", "EAN-13:4006381333931"}};
    for (const auto& c : cases) {
        const QString svg = dir.filePath(QStringLiteral("%1.svg").arg(c.type));
        const ToolRun r = RunCli({"barcode", c.type, c.data, "-o", svg});
        ASSERT_EQ(r.code, 0) << r.err.constData();
        QSvgRenderer renderer(svg);
        ASSERT_TRUE(renderer.isValid());
        QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(c.type));
        ASSERT_TRUE(image.save(png));
        EXPECT_EQ(Scan(png), QString::fromLatin1(c.scanned));
    }
}

TEST(BarcodeCli, BadDataAndUsageHaveTheirExitCodes) {
    QTemporaryDir dir;
    const QString out = dir.filePath("x.png");
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {{"barcode", "ean13", "12AB", "-o", out}, 1, "Invalid code: 12AB"},
        {{"barcode", "code39", "lower?", "--modules"}, 1, "Invalid code"},
        {{"barcode", "itf14", "123", "--modules"}, 1, "Invalid code"},
        {{"barcode", "ean13", "400638133393", "--addon", "123", "--modules"}, 1, "2 or 5 digits"},
        {{"barcode", "qr", "1", "--modules"}, 2, "Unknown barcode type qr"},
        {{"barcode", "ean13", "400638133393"}, 2, "either -o OUT or --modules"},
        {{"barcode", "ean13", "400638133393", "-o", dir.filePath("x.gif")}, 2, "Unknown picture type"},
        {{"barcode", "ean13", "400638133393", "--dpi", "0", "--modules"}, 2, "--dpi"},
        {{"barcode", "code128", "A", "--addon", "12", "--modules"}, 2, "EAN and UPC"},
        // A picture too large to make: refused at once, naming the limit.
        {{"barcode", "code128", QString(2000, u'A'), "--dpi", "2400", "-o", out}, 1, "at most 50 million pixels"},
        {{"barcode", "itf14", "1234567890123456", "-o", out}, 1, "Invalid code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ToolRun r = RunCli(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.constData();
        EXPECT_TRUE(r.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
