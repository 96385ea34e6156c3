/*
 * Tests the picture class that loads placeable WMF and enhanced EMF data, built either from
 * fixture files or from byte builders. It checks that the kind is detected, that saving and Assign
 * give back the exact bytes, where bounds come from, that bad input is refused with the program's
 * message, and that an empty picture draws nothing. A final test renders each fixture with the
 * class and with external SVG converters, when they are installed, and compares colours at probe
 * points placed relative to the drawn box of each image, so the two renderers may place the
 * picture differently on the page.
 */
#include "MetaFileBuilder.h"

#include "platform/TPainterCanvas.h"
#include "render/TQDMetaFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

namespace {

const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

QString Fixture(const QString& name) {
    // KARTELLO_FIXTURES is a path string macro given at build time, joined here with the literal
    // by string concatenation.
    return QStringLiteral(KARTELLO_FIXTURES "/metafile/") + name;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, which the round-trip test turns into an assertion
    // failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Draws the picture into the whole of a white image of the given size.
QImage Render(TCustomQDMetaFile& picture, int w, int h, float angle = 0) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    picture.Draw(canvas, w / 2, h / 2, w, h, angle);
    canvas.End();
    return image;
}

QImage Render(const QByteArray& bytes, int w = 100, int h = 100, float angle = 0) {
    TQDMetaFile picture;
    picture.LoadFromBytes(bytes);
    return Render(picture, w, h, angle);
}

// Each channel may differ by up to 40, to absorb antialiasing and renderer differences; the alpha
// channel is ignored.
bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, const QColor& expected) {
    const QColor c = image.pixelColor(x, y);
    if (Near(c, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c.name().toStdString()
                                         << ", expected " << expected.name().toStdString();
}

// A 1000 x 1000 unit picture with a red brush and no pen selected, drawn onto 100 x 100 pixels.
WmfBuilder RedWmf() {
    WmfBuilder b(0, 0, 1000, 1000);
    b.Window(0, 0, 1000, 1000).Brush(Rgb(255, 0, 0)).Select(0).NullPen().Select(1);
    return b;
}

EmfBuilder RedEmf() {
    EmfBuilder b(0, 0, 1000, 1000);
    b.Brush(1, Rgb(255, 0, 0)).Select(1).NullPen(2).Select(2);
    return b;
}

} // namespace

// --- loading and saving

TEST(MetaFile, FixturesLoadAsTheirKindAndSaveBackByteForByte) {
    const struct {
        const char* name;
        TMetaFileKind kind;
    } cases[] = {{"shapes.wmf", TMetaFileKind::Wmf}, {"text.wmf", TMetaFileKind::Wmf},
                 {"turned.wmf", TMetaFileKind::Wmf}, {"bitmap.wmf", TMetaFileKind::Wmf},
                 {"shapes.emf", TMetaFileKind::Emf}, {"text.emf", TMetaFileKind::Emf},
                 {"turned.emf", TMetaFileKind::Emf}, {"bitmap.emf", TMetaFileKind::Emf}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray original = ReadAll(Fixture(c.name));
        ASSERT_FALSE(original.isEmpty());
        TQDMetaFile picture;
        picture.LoadFromFile(Fixture(c.name));
        EXPECT_EQ(picture.Kind(), c.kind);
        EXPECT_GT(picture.Width(), 1);
        EXPECT_GT(picture.Height(), 1);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        picture.SaveToStream(out);
        // Saving writes back the loaded bytes unchanged, so a placeable header or EMF header is
        // not rebuilt.
        EXPECT_EQ(out.data(), original);

        TQDMetaFile copy;
        // Assign copies both the detected kind and the raw data.
        copy.Assign(picture);
        EXPECT_EQ(copy.Kind(), c.kind);
        EXPECT_EQ(copy.Data(), original);
    }
}

TEST(MetaFile, BoundsComeFromThePlaceableHeaderAndTheEnhancedFrame) {
    TQDMetaFile wmf;
    wmf.LoadFromBytes(WmfBuilder(-100, 50, 300, 250).Bytes());
    // The WMF bounds come from the placeable header, so -100..300 gives a width of 400 and 50..250
    // a height of 200.
    EXPECT_EQ(wmf.Bounds(), TRect(-100, 50, 300, 250));
    EXPECT_EQ(wmf.Width(), 400);
    EXPECT_EQ(wmf.Height(), 200);

    TQDMetaFile emf;
    emf.LoadFromBytes(EmfBuilder(10, 20, 110, 70).Bytes());
    EXPECT_EQ(emf.Kind(), TMetaFileKind::Emf);
    EXPECT_EQ(emf.Bounds(), TRect(10, 20, 110, 70));
    EXPECT_EQ(emf.Width(), 100);
    EXPECT_EQ(emf.Height(), 50);

    TQDMetaFile none;
    EXPECT_TRUE(none.IsEmpty());
    // An empty picture reports 1 by 1 rather than 0.
    EXPECT_EQ(none.Width(), 1);
    EXPECT_EQ(none.Height(), 1);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    none.Draw(canvas, 5, 5, 10, 10, 0); // nothing loaded: nothing drawn, nothing raised
}

TEST(MetaFile, WrongBytesAreRefusedWithTheProgramsMessage) {
    QByteArray badKey = WmfBuilder(0, 0, 10, 10).Bytes();
    // Zeroing the first byte breaks the key at the start of the placeable header.
    badKey[0] = 0;
    QByteArray badSum = WmfBuilder(0, 0, 10, 10).Bytes();
    // Flips the lowest bit of byte 20, the case the test names as a checksum failure.
    badSum[20] = char(badSum[20] ^ 1);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"key", badKey}, {"checksum", badSum}, {"short", QByteArray("\xD7\xCD\xC6\x9A", 4)}, {"empty", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQDMetaFile picture;
        try {
            picture.LoadFromBytes(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const EMetaFileError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("falsches WMF Format"));
        }
        EXPECT_TRUE(picture.IsEmpty());
    }

    TQDEMF emf;
    QBuffer wmfBytes;
    wmfBytes.setData(WmfBuilder(0, 0, 10, 10).Bytes());
    wmfBytes.open(QIODevice::ReadOnly);
    try {
        // The EMF-only class refuses WMF bytes with its own EMF message.
        emf.LoadFromStream(wmfBytes, wmfBytes.size());
        ADD_FAILURE() << "accepted";
    } catch (const EMetaFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("falsches EMF Format"));
    }

    TQDWMF wmf;
    // The WMF-only class refuses EMF data, while the general class below accepts the same bytes
    // and switches its kind to EMF.
    EXPECT_THROW(wmf.SetMetaFileHandle(EmfBuilder(0, 0, 10, 10).Bytes()), EMetaFileError);
    TQDMetaFile adopted;
    adopted.SetMetaFileHandle(EmfBuilder(0, 0, 10, 10).Bytes());
    EXPECT_EQ(adopted.Kind(), TMetaFileKind::Emf);
}

// --- agreement with independent renderers

namespace {

// The oracle's drawing of a fixture, its SVG drawn about `width` pixels wide; null when the
// converter is not installed.
QImage OracleImage(const QString& fixture, int width) {
    // The extension selects the converter, and the two tools take their input and output arguments
    // in different orders.
    const bool emf = fixture.endsWith(QLatin1String(".emf"));
    const QString tool =
        QStandardPaths::findExecutable(emf ? QStringLiteral("emf2svg-conv") : QStringLiteral("wmf2svg"));
    if (tool.isEmpty()) return {};
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("out.svg"));
    QProcess p;
    if (emf)
        p.start(tool, {QStringLiteral("-i"), Fixture(fixture), QStringLiteral("-o"), svg});
    else
        p.start(tool, {QStringLiteral("-o"), svg, Fixture(fixture)});
    // A run that times out after 30 seconds or exits non-zero gives a null image, which the test
    // treats like a missing tool.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return {};
    // Scales to the requested width with the aspect kept, allowing a height of up to four times
    // the width; for example a default size of 800 × 600 at width 300 becomes 300 × 225.
    const QSize size = renderer.defaultSize().scaled(width, width * 4, Qt::KeepAspectRatio);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The box of what was drawn (every pixel that is not near white). The renderers place a picture
// differently in its page (the placeable bounds or the drawing's own extent), so probes are taken
// relative to what was drawn.
QRect DrawnBox(const QImage& image) {
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Any channel below 235 counts as drawn, so light tints such as the lilac probe colour
            // still fall inside the box.
            if (qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235) {
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        }
    // A blank image gives an empty QRect.
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

QPoint Probe(const QRect& box, double fx, double fy) {
    // For example, a box with left 10 and width 200 probed at 0.22 gives x = 10 + int(44.0) = 54.
    return {box.left() + int(fx * box.width()), box.top() + int(fy * box.height())};
}

} // namespace

TEST(MetaFile, AgreesWithIndependentRenderersOnProbes) {
    // Probes as fractions of the drawn box, with the colour both renderers must show there.
    const QColor green(0, 160, 0), amber(255, 192, 0), lilac(224, 224, 255), dark(0, 128, 0), navy(0, 0, 128);
    const struct {
        const char* fixture;
        double x, y;
        QColor color;
    } probes[] = {
        {"shapes.wmf", 0.22, 0.18, kRed},   {"shapes.wmf", 0.77, 0.22, kBlue},  {"shapes.wmf", 0.25, 0.71, green},
        {"shapes.wmf", 0.79, 0.78, amber},  {"shapes.wmf", 0.50, 0.46, kWhite}, {"shapes.wmf", 0.03, 0.96, kWhite},
        {"shapes.emf", 0.22, 0.18, kRed},   {"shapes.emf", 0.77, 0.22, kBlue},  {"shapes.emf", 0.25, 0.71, green},
        {"shapes.emf", 0.79, 0.78, amber},  {"shapes.emf", 0.50, 0.46, kWhite}, {"shapes.emf", 0.03, 0.96, kWhite},
        {"turned.wmf", 0.67, 0.29, dark},   {"turned.wmf", 0.15, 0.84, navy},   {"turned.wmf", 0.07, 0.14, kWhite},
        {"turned.wmf", 0.95, 0.80, kWhite}, {"turned.emf", 0.67, 0.29, dark},   {"turned.emf", 0.15, 0.84, navy},
        {"turned.emf", 0.07, 0.14, kWhite}, {"turned.emf", 0.95, 0.80, kWhite}, {"text.wmf", 0.92, 0.12, lilac},
        {"text.wmf", 0.92, 0.76, kWhite},   {"text.emf", 0.92, 0.12, lilac},    {"text.emf", 0.92, 0.76, kWhite},
        {"bitmap.emf", 0.25, 0.62, kRed},   {"bitmap.emf", 0.55, 0.62, kBlue},  {"bitmap.emf", 0.50, 0.06, green},
        {"bitmap.emf", 0.85, 0.62, kWhite},
    };
    constexpr int W = 300;
    QString last;
    QImage ours, oracle;
    QRect ourBox, oracleBox;
    // The probes are grouped by fixture, so each picture is loaded and rendered only when the
    // fixture name changes.
    for (const auto& p : probes) {
        SCOPED_TRACE(p.fixture);
        if (last != QLatin1String(p.fixture)) {
            last = QLatin1String(p.fixture);
            TQDMetaFile picture;
            picture.LoadFromFile(Fixture(last));
            // The height follows the picture's aspect ratio in integer arithmetic, so both images
            // are about W pixels wide.
            ours = Render(picture, W, W * picture.Height() / picture.Width());
            oracle = OracleImage(last, W);
            // GTEST_SKIP ends the whole test, so one missing converter also skips the probes of
            // the other kind.
            if (oracle.isNull()) GTEST_SKIP() << "the converters of libwmf-bin and emf2svg are not installed";
            ourBox = DrawnBox(ours);
            oracleBox = DrawnBox(oracle);
            // Setting this environment variable writes a side-by-side PNG for each fixture, for
            // looking at the images only; it does not change the result.
            if (qEnvironmentVariableIsSet("KARTELLO_METAFILE_PNG")) {
                // Ours on the left, the oracle's on the right, for looking at.
                QImage both(ours.width() + oracle.width() + 4, std::max(ours.height(), oracle.height()),
                            QImage::Format_RGB32);
                both.fill(Qt::gray);
                QPainter painter(&both);
                painter.drawImage(0, 0, ours);
                painter.drawImage(ours.width() + 4, 0, oracle);
                painter.end();
                both.save(QStringLiteral("/tmp/metafile-%1.png").arg(last));
            }
        }
        // Each image is probed at the same fractions of its own drawn box.
        const QPoint o = Probe(oracleBox, p.x, p.y), q = Probe(ourBox, p.x, p.y);
        EXPECT_TRUE(PixelIs(oracle, o.x(), o.y(), p.color)) << "oracle";
        EXPECT_TRUE(PixelIs(ours, q.x(), q.y(), p.color)) << "ours";
    }
}
