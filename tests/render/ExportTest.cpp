/*
 * Checks that the export canvases turn one sample drawing into valid PDF, PNG, SVG and placeable
 * metafile output. Each test draws through a scale canvas and saves into a temporary directory.
 * KeepSample may copy the file out for viewing. The test then reads the result back: word boxes
 * from pdftotext, pixels from the PNG, strings from the SVG, and the raw headers and record chain
 * of the metafile. Tests that need an external tool skip when the tool is not on the path.
 */
#include "platform/TPainterCanvas.h"
#include "platform/TWmfCanvas.h"
#include "render/TExportCanvas.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TextBoxes.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Fixes the face name and pairs the height with the pixels per inch it is meant for, so callers
// state sizes in points: Pinned(-10, 72) is a 10-point font.
TFont Pinned(int height, int ppi) {
    TFont f;
    f.Name = QStringLiteral("Liberation Sans");
    f.Height = height;
    f.PixelsPerInch = ppi;
    return f;
}

// A small label: a turned rectangle, an ellipse and turned text, in millimetres.
void DrawSample(TScaleCanvas& sc) {
    TPen pen;
    pen.Color = Qt::black;
    sc.SetPen(pen);
    sc.SetPenWidth(0.5);
    TBrush fill;
    fill.Color = QColor(255, 200, 0);
    sc.SetBrush(fill);
    sc.RotatedRect(5, 10, 35, 20, 30);
    fill.Color = QColor(0, 120, 255);
    sc.SetBrush(fill);
    sc.Ellipse(40, 5, 60, 25);
    sc.SetFont(Pinned(-12, 72));
    TRect bounds;
    sc.Canvas()->SetBkMode(TBkMode::Transparent);
    RotatedTextBox(*sc.Canvas(), QStringLiteral("Kartello turned text"), sc.RectToDev(5, 25, 60, 38), bounds,
                   RTB_CENTER | RTB_VCENTER, -15);
}

// Reads a little-endian value at a byte offset with no bounds check, so callers must first make
// sure the array is long enough.
uint16_t U16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}
uint32_t U32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}

bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

// Where to leave copies of the samples for a person to look at (optional).
void KeepSample(const QString& file) {
    // Copies only when the variable names a directory; any old copy is removed first because
    // QFile::copy does not overwrite an existing file.
    const QString dir = qEnvironmentVariable("KARTELLO_RENDER_SAMPLES");
    if (dir.isEmpty()) return;
    const QString target = QDir(dir).filePath(QFileInfo(file).fileName());
    QFile::remove(target);
    QFile::copy(file, target);
}

} // namespace

TEST(ExportTest, PdfFontsAreNotScaledTwice) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext missing";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("label.pdf"));
    {
        QPdfWriter pdf(file);
        // With 300 dpi and zero margins, the writer matches the 300 dpi caps below, so millimetres
        // map onto the page without an offset.
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QSizeF(70, 40), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        TDeviceCaps caps;
        caps.DpiX = caps.DpiY = 300;
        caps.Printer = true;
        TPainterCanvas dc(&pdf, caps);
        TRegionScaleCanvas sc(&dc);
        sc.Init(TScaler::InitPrinter);
        sc.SetFont(Pinned(-10, 72)); // 10 points
        // 10 points at 300 dpi is 10 × 300 / 72 = 41.67 device units, and -41 is expected; a font
        // scaled a second time would land far from this.
        EXPECT_EQ(dc.Font().Height, -41);
        sc.Canvas()->SetBkMode(TBkMode::Transparent);
        sc.TextOut(10, 10, QStringLiteral("HHHH"));
        DrawSample(sc);
        // The canvas is ended, and the writer goes out of scope, before pdftotext reads the file.
        dc.End();
    }
    KeepSample(file);
    QProcess p;
    // -bbox prints each word with its box in PDF points, and "-" sends that output to standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression word(
        QStringLiteral(R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">HHHH<)re"));
    const auto m = word.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    const double xMin = m.captured(1).toDouble(), yMin = m.captured(2).toDouble(), yMax = m.captured(4).toDouble();
    // TextOut was given 10 mm, which is 10 / 25.4 × 72 ≈ 28.35 points.
    EXPECT_NEAR(xMin, 10 / 25.4 * 72, 1.0);
    // The word box spans ascent plus descent: about 1.1 times the 10-point size.
    EXPECT_GT(yMax - yMin, 9.0);
    EXPECT_LT(yMax - yMin, 13.0);
}

TEST(ExportTest, BitmapExportSavesPng) {
    QTemporaryDir dir;
    QImage bitmap;
    TExportBMPCanvas out(&bitmap);
    out.SetSize(260, 160);
    TScaleCanvas& sc = *out.ScaleCanvas();
    EXPECT_TRUE(sc.IsScreen());
    // Whatever the screen dpi, this gives 4 pixels per millimetre. So the ellipse's 40–60 mm lands
    // on pixels 160–240 and 20–100, centred at (200, 60), and the rectangle's 5–35 by 10–20 mm
    // centres at (80, 60).
    sc.SetZoom(float(4.0 * 25.4 / TScaler::ScreenDpiX())); // 4 units per millimetre
    DrawSample(sc);
    const QString file = dir.filePath(QStringLiteral("sample.png"));
    ASSERT_TRUE(out.SaveToFile(file));
    KeepSample(file);
    QImage back(file);
    ASSERT_EQ(back.size(), QSize(260, 160));
    EXPECT_EQ(back.pixelColor(200, 60), QColor(0, 120, 255)); // inside the ellipse
    EXPECT_EQ(back.pixelColor(80, 60), QColor(255, 200, 0));  // centre of the turned rectangle
    EXPECT_EQ(back.pixelColor(5, 5), QColor(Qt::white));
}

TEST(ExportTest, SvgExport) {
    QTemporaryDir dir;
    TExportSVGCanvas out;
    out.SetSize(240, 150);
    DrawSample(*out.ScaleCanvas());
    const QString file = dir.filePath(QStringLiteral("sample.svg"));
    ASSERT_TRUE(out.SaveToFile(file));
    KeepSample(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    EXPECT_TRUE(svg.contains("<svg"));
    // The ellipse's fill QColor(0, 120, 255) written in hex.
    EXPECT_TRUE(svg.contains("#0078ff"));
    EXPECT_TRUE(svg.contains("Kartello"));
}

TEST(ExportTest, PlaceableMetafileIsWellFormed) {
    QTemporaryDir dir;
    TWmfMetafile wmf;
    const QString file = dir.filePath(QStringLiteral("sample.wmf"));
    {
        TExportWMFCanvas out(&wmf);
        out.SetSize(240, 150);
        TScaleCanvas& sc = *out.ScaleCanvas();
        EXPECT_FALSE(sc.IsScreen());
        DrawSample(sc);
        const TRegion clip = TRegion::Rect(0, 0, 120, 150);
        // Drawing a line under a clip makes the metafile carry a clip record, which the function
        // list below checks for.
        sc.Canvas()->SelectClipRegion(&clip);
        sc.Line(0, 0, 60, 40);
        sc.Canvas()->SelectClipRegion(nullptr);
        ASSERT_TRUE(out.SaveToFile(file));
    }
    KeepSample(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The file must hold the 22-byte placeable header and the 18-byte standard header before any
    // record.
    ASSERT_GT(b.size(), 22 + 18);
    EXPECT_EQ(U32(b, 0), 0x9AC6CDD7u);
    // The placeable checksum is the XOR of its first ten 16-bit words, stored in the eleventh word
    // at byte 20.
    uint16_t sum = 0;
    for (int i = 0; i < 10; ++i)
        sum ^= U16(b, 2 * i);
    EXPECT_EQ(U16(b, 20), sum);
    EXPECT_EQ(U16(b, 10), 240); // frame right
    EXPECT_EQ(U16(b, 12), 150); // frame bottom
    // The standard header starts at byte 22, and its second word is its own size in words: 9 for
    // 18 bytes.
    EXPECT_EQ(U16(b, 22 + 2), 9);
    // The size field counts 16-bit words and leaves out the 22-byte placeable header.
    EXPECT_EQ(qsizetype(U32(b, 22 + 6)) * 2, b.size() - 22); // size in words
    // The records fill the file exactly and end with the end record.
    qsizetype at = 22 + 18;
    uint32_t largest = 0;
    QList<uint16_t> functions;
    // Walks the chain by each record's size in words. A size below 3 (the 32-bit size plus the
    // function word) could never advance the walk, so it fails at once.
    while (at + 6 <= b.size()) {
        const uint32_t words = U32(b, at);
        ASSERT_GE(words, 3u);
        functions << U16(b, at + 4);
        largest = std::max(largest, words);
        at += qsizetype(words) * 2;
    }
    // Landing exactly on the end shows that no record overruns the file and no bytes trail after
    // the last one.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(functions.last(), META_EOF);
    // The header's largest-record field must equal the biggest size found in the walk.
    EXPECT_EQ(U32(b, 22 + 12), largest);
    for (uint16_t fn :
         {META_POLYGON, META_ELLIPSE, META_CREATEPENINDIRECT, META_CREATEBRUSHINDIRECT, META_CREATEFONTINDIRECT,
          META_EXTTEXTOUT, META_SELECTOBJECT, META_DELETEOBJECT, META_INTERSECTCLIPRECT, META_SETWINDOWEXT})
        EXPECT_TRUE(functions.contains(fn)) << std::hex << fn;

    // An independent reader shows the shapes.
    if (!HaveTool("wmf2svg")) GTEST_SKIP() << "wmf2svg missing";
    QProcess p;
    p.start(QStringLiteral("wmf2svg"), {file});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QByteArray svg = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(svg.contains("<ellipse")) << svg.left(2000).toStdString();
    EXPECT_TRUE(svg.contains("<polygon") || svg.contains("<path")) << svg.left(2000).toStdString();
    EXPECT_TRUE(svg.contains("Kartello"));
}

TEST(ExportTest, EmptyMetafileIsStillValid) {
    TWmfMetafile wmf;
    const QByteArray b = wmf.FileData();
    // Even an empty metafile holds both headers and the 6-byte end record: 22 + 18 + 6 = 46 bytes.
    EXPECT_EQ(b.size(), 22 + 18 + 6);
    EXPECT_EQ(U16(b, 22 + 18 + 4), META_EOF);
}
