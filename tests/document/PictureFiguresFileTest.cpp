/*
 * Checks that picture figures keep the exact bytes of their imported JPEG and PNG files in a label
 * file, and that loading and resaving gives the same bytes, even when a picture cannot be decoded.
 * The fixture pictures are read from disk. When KARTELLO_UPDATE_FIXTURES is set, they are first
 * rewritten with the project's own encoders, so FixturePicture must run before a picture path is
 * loaded. BuildPictureFile takes the layout of the CD sheet fixture, replaces its designs with a
 * single design and places one TBild32 for each entry of kPictures. HoldsFileAfter finds a raw
 * file behind its extension record.
 */
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "document/DesignRenderer.h"
#include "document/LabelThumbnail.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TBild32.h"
#include "platform/DIBImaging.h"
#include "platform/JpegCodec.h"
#include "platform/PictureFilter.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The picture files of the fixture, made by our own encoders when the fixtures are rewritten.
QByteArray MakeFixturePicture(const QString& name) {
    // Red 120 x 60 image whose right half, from x = 60, is painted blue, encoded as JPEG at
    // quality 90.
    if (name == QLatin1String("logo.jpg")) {
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(qRgb(200, 20, 20));
        QPainter(&image).fillRect(60, 0, 60, 60, qRgb(20, 40, 200));
        return EncodeJpeg(DIBFromBitmap(image), 90);
    }
    if (name == QLatin1String("badge.png")) {
        // A green disc on nothing, its rim half transparent.
        QImage image(64, 64, QImage::Format_ARGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Distance of the pixel centre from the image centre (31.5, 31.5): below 26 is
                // opaque, from 26 to 30 has alpha 100, beyond that is fully transparent. Corner
                // pixel (0, 0) is about 44.5 away, so it gets 0.
                const double r = std::hypot(x - 31.5, y - 31.5);
                image.setPixel(x, y, r < 26 ? qRgba(30, 160, 60, 255) : r < 30 ? qRgba(30, 160, 60, 100) : 0);
            }
        // Exported as PNG because JPEG has no alpha channel and would lose the transparent rim.
        return ExportPicture(DIBFromBitmap(image, 32), PictureFormat::Png);
    }
    // Any other name, which here is photo.jpg, gets a 300 x 200 gradient. Red runs from 0 at x = 0
    // to 255 at x = 299, green runs the same way down the rows, and blue is fixed at 128.
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 199, 128));
    return EncodeJpeg(DIBFromBitmap(image), 85);
}

QByteArray FixturePicture(const QString& name) {
    const QString path = FixturePath(QStringLiteral("pictures/") + name);
    // With the variable set, the picture is regenerated into a directory that is created if
    // needed. Either way, the bytes returned are those on disk.
    if (qEnvironmentVariableIsSet("KARTELLO_UPDATE_FIXTURES")) {
        QDir().mkpath(QFileInfo(path).path());
        WriteFile(path, MakeFixturePicture(name));
    }
    return ReadFile(path);
}

// One figure to place: its fixture-relative file, the centre and size passed to MakeFigure, and
// the angle passed to SetAngle.
struct Placed {
    const char* file;
    double cx, cy, w, h, angle;
};
// A JPEG logo and a transparent PNG on one label, a turned photo on a ring, a Windows metafile
// and an enhanced one on the other labels of the sheet.
const Placed kPictures[] = {
    {"pictures/logo.jpg", 30, 25, 40, 20, 0},     {"pictures/badge.png", 62, 40, 20, 20, 0},
    {"pictures/photo.jpg", 148, 67, 60, 40, 30},  {"metafile/shapes.wmf", 42, 260, 60, 40, 0},
    {"metafile/shapes.emf", 170, 148, 60, 20, 0},
};

QByteArray BuildPictureFile() {
    TLabelDocument doc;
    // Only the sheet layout of cd-sheet.lab is kept. ClearDesigns removes its designs, so the new
    // design is the one at index 0 after reloading.
    TEtikettFiler(doc).LoadFromFile(FixturePath(QStringLiteral("cd-sheet.lab")));
    doc.ClearDesigns();
    TEinzelEtikett& design = doc.AddDesign(QStringLiteral("Bilder"));
    for (const Placed& p : kPictures) {
        const QString name = QString::fromLatin1(p.file);
        // The comma operator calls FixturePicture only for its side effect of regenerating the
        // file, then yields the path. mid(9) strips the nine characters of "pictures/". Metafiles
        // are used as committed.
        const QString path = name.startsWith(QLatin1String("pictures/"))
                                 ? (FixturePicture(name.mid(9)), FixturePath(name))
                                 : FixturePath(name);
        auto figure = MakeFigure<TBild32>(&doc, p.cx, p.cy, p.w, p.h);
        // A failed load is reported with the file name, but the figure is still added, so the
        // figure count stays in step with kPictures.
        EXPECT_TRUE(figure->LoadFromFile(path)) << p.file;
        figure->FitToPicture();
        figure->SetAngle(p.angle);
        figure->GeometryChanged();
        design.AddFigure(std::move(figure));
    }
    return TEtikettFiler(doc).SaveToBytes();
}

// The bytes of a file inside a label file, after the extension record of a raster payload.
bool HoldsFileAfter(const QByteArray& label, const QByteArray& ext, const QByteArray& file) {
    // Extension record: a 4-byte little-endian length, then the extension. For ".jpg" the search
    // is 04 00 00 00, ".jpg", then the whole file.
    QByteArray head(4, '\0');
    qToLittleEndian<qint32>(qint32(ext.size()), head.data());
    return label.contains(head + ext + file);
}

TEST(PictureFiguresFile, PicturesAreStoredAsImportedAndResaveByteForByte) {
    const QByteArray written = BuildPictureFile();
    // KARTELLO_UPDATE_FIXTURES=1 rewrites the committed file after a deliberate format change.
    const QString fixture = FixturePath(QStringLiteral("pictures.lab"));
    if (qEnvironmentVariableIsSet("KARTELLO_UPDATE_FIXTURES")) WriteFile(fixture, written);
    // Compared as hex so a mismatch prints readable bytes.
    EXPECT_EQ(ReadFile(fixture).toHex(), written.toHex());
    EXPECT_TRUE(HoldsFileAfter(written, ".jpg", ReadFile(FixturePath(QStringLiteral("pictures/logo.jpg")))));
    EXPECT_TRUE(HoldsFileAfter(written, ".png", ReadFile(FixturePath(QStringLiteral("pictures/badge.png")))));
    // The EMF is only required to appear somewhere in the file, not behind an extension record.
    EXPECT_TRUE(written.contains(ReadFile(FixturePath(QStringLiteral("metafile/shapes.emf")))));

    TLabelDocument back;
    TEtikettFiler(back).LoadFromBytes(written);
    const TEinzelEtikett& design = back.Design(0);
    ASSERT_EQ(design.FigureCount(), int(std::size(kPictures)));
    QStringList kinds;
    for (int i = 0; i < design.FigureCount(); ++i)
        kinds << design.Figure(i).Describe()[QStringLiteral("PictureKind")].toString();
    // Order follows kPictures: two JPEGs and a PNG count as raster, then the two metafiles.
    EXPECT_EQ(kinds, QStringList({"raster", "raster", "raster", "wmf", "emf"}));
    EXPECT_EQ(TEtikettFiler(back).SaveToBytes().toHex(), written.toHex());

    // The thumbnail reader keeps in step with every picture record.
    QImage thumb(256, 256, QImage::Format_ARGB32_Premultiplied);
    // The thumbnail reader parses the same bytes on its own, so a record it misreads would make it
    // fail here.
    EXPECT_TRUE(RenderLabelThumbnail(thumb, written));
}

TEST(PictureFiguresFile, UnreadablePictureKeepsTheDocumentAndItsBytes) {
    // Collects the messages shown to the user while it is alive.
    RecordingPrompt prompt;
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath(QStringLiteral("cd-sheet.lab")));
    doc.ClearDesigns();
    TEinzelEtikett& design = doc.AddDesign(QStringLiteral("Bilder"));
    QByteArray jpeg = FixturePicture(QStringLiteral("logo.jpg"));
    // Cut inside the picture data.
    jpeg.truncate(jpeg.size() / 2);
    // Same layout that HoldsFileAfter searches for: length 4, ".jpg", then the truncated JPEG.
    QByteArray payload(4, '\0');
    qToLittleEndian<qint32>(4, payload.data());
    payload += ".jpg" + jpeg;
    for (int i = 0; i < 2; ++i) {
        auto broken = MakeFigure<TBild32>(&doc, 30 + 30 * i, 30, 20, 20);
        broken->LoadPayload(true, payload);
        design.AddFigure(std::move(broken));
    }
    design.AddFigure(MakeFigure<TRechteck>(&doc, 40, 50, 20, 10));
    const QByteArray written = TEtikettFiler(doc).SaveToBytes();
    // Messages raised while building are discarded, so the count at 144 covers only the reload.
    prompt.messages.clear();

    TLabelDocument back;
    TEtikettFiler(back).LoadFromBytes(written);
    ASSERT_EQ(back.Design(0).FigureCount(), 3);
    EXPECT_TRUE(dynamic_cast<const TBild32&>(back.Design(0).Figure(0)).Broken());
    // Two broken pictures produce a single message for the load.
    EXPECT_EQ(prompt.messages.size(), 1);
    // Broken pictures are written back with their original payload, so the bytes match.
    EXPECT_EQ(TEtikettFiler(back).SaveToBytes().toHex(), written.toHex());
    EXPECT_FALSE(RenderDesignImage(back, 0, 50).isNull());
}

} // namespace
