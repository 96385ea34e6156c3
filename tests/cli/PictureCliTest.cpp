/*
 * Runs the built command-line tool on the pictures fixture and checks two of its outputs. The
 * first is the JSON that `info` prints for the figures of the first design. The second is the
 * resolution of the pictures inside a PDF that `render` writes, as `pdfimages` from poppler lists
 * them. Each test starts the tool as a separate process through RunCli, and a non-zero exit code
 * stops the test with the tool's standard error.
 */
#include "common/TestSupport.h"
#include "common/ToolRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PictureCli, InfoListsEachPicturesKindSizeAndStoredBytes) {
    const ToolRun r = RunCli({"info", FixturePath("pictures.lab")});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // The path runs designs[0].figures. A missing key gives an empty array, so the size check
    // below fails instead of the lookup crashing.
    const QJsonArray figures =
        QJsonDocument::fromJson(r.out).object()["designs"].toArray()[0].toObject()["figures"].toArray();
    ASSERT_EQ(figures.size(), 5);
    const QJsonObject logo = figures[0].toObject(), wmf = figures[3].toObject();
    EXPECT_EQ(logo["class"].toString(), "TBild32");
    EXPECT_EQ(logo["PictureKind"].toString(), "raster");
    EXPECT_EQ(logo["PixelWidth"].toInt(), 120);
    EXPECT_EQ(logo["PixelHeight"].toInt(), 60);
    // The raster figure stores 8 bytes more than the fixture JPEG. The metafile figure checked
    // below stores exactly the bytes of its file.
    EXPECT_EQ(logo["StoredBytes"].toInt(), 8 + ReadFile(FixturePath("pictures/logo.jpg")).size());
    EXPECT_EQ(wmf["PictureKind"].toString(), "wmf");
    EXPECT_GT(wmf["MetafileBounds"].toObject()["Right"].toInt(), 0);
    EXPECT_EQ(wmf["StoredBytes"].toInt(), ReadFile(FixturePath("metafile/shapes.wmf")).size());
}

TEST(PictureCli, PdfAt600DpiCarriesPicturesAtNoMoreThan360) {
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    ASSERT_FALSE(pdfimages.isEmpty()) << "pdfimages (poppler-utils) is needed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("pictures.pdf");
    const ToolRun r = RunCli({"render", FixturePath("pictures.lab"), "--dpi", "600", "-o", pdf});
    ASSERT_EQ(r.code, 0) << r.err.constData();
    // pdfimages -list prints one row per image. simplified() collapses runs of spaces, so the
    // split on single spaces gives one column per field.
    const QStringList lines = QString::fromUtf8(RunTool(pdfimages, {"-list", pdf}).out).split(u'\n');
    int images = 0;
    for (const QString& line : lines) {
        const QStringList cols = line.simplified().split(u' ');
        // The header and separator rows have fewer columns or another word in the third column, so
        // only image rows are counted.
        if (cols.size() < 14 || cols[2] != u"image") continue;
        ++images;
        // Columns 12 and 13 of pdfimages -list are the x and y resolution in pixels per inch.
        EXPECT_LE(cols[12].toInt(), 361) << line.toStdString();
        EXPECT_LE(cols[13].toInt(), 361) << line.toStdString();
    }
    // The logo, the badge and the turned photo.
    EXPECT_GE(images, 3);
}

} // namespace
