/*
 * Tests for loading, saving and drawing Windows metafiles and enhanced metafiles through
 * TQDMetaFile and its WMF and EMF kinds. Pictures come either from fixture files or from bytes
 * built record by record with the builders and ByteWriter. The Render helpers draw them onto a
 * white image, and each test judges the result by sampling pixel colours with a tolerance. The
 * groups cover byte-for-byte round trips, refused input, agreement with external SVG converters
 * and with the SVG canvas, the mapping records, turned drawing, and damaged or scrambled pictures.
 * The helper namespaces sit just above the tests that use them.
 */
#include "MetaFileBuilder.h"
#include "common/TestSupport.h"

#include "platform/TPainterCanvas.h"
#include "platform/TSvgCanvas.h"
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

#include <cmath>
#include <cstring>
#include <random>
#include <unistd.h>

namespace {

// Reference colours for probes; PixelIs compares against them with a tolerance, so anti-aliased
// shades still match.
const QColor kRedInk(255, 0, 0), kBlueInk(0, 0, 255), kWhitePaper(255, 255, 255);

QString Fixture(const QString& name) {
    // All fixtures live in a metafile folder beneath the shared fixture path.
    return FixturePath(QStringLiteral("metafile/") + name);
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty array, which the callers turn into a failed assertion
    // before any comparison is made.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Draws the picture into the whole of a white image of the given size.
QImage Render(TCustomQDMetaFile& picture, int w, int h, float angle = 0) {
    QImage image(w, h, QImage::Format_RGB32);
    // The white fill is the paper that kWhitePaper probes and DrawnBox look for.
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    // The picture is placed by its centre, so a 100 x 100 image passes (50, 50) and the full 100 x
    // 100 as the size; the angle turns the picture about that centre.
    picture.Draw(canvas, w / 2, h / 2, w, h, angle);
    // The canvas is ended before the image is handed back, so all of its painting is in the
    // pixels.
    canvas.End();
    return image;
}

QImage Render(const QByteArray& bytes, int w = 100, int h = 100, float angle = 0) {
    TQDMetaFile picture;
    // Load errors are not caught here, so refused bytes fail the calling test with the exception.
    // The default size is the 100 x 100 image that RedIn's quadrant centres assume.
    picture.LoadFromBytes(bytes);
    return Render(picture, w, h, angle);
}

bool Near(const QColor& a, const QColor& b, int tolerance = 40) {
    // Each channel may differ by up to the tolerance: with 40, (230, 25, 30) still counts as red
    // but (200, 0, 0) does not.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

::testing::AssertionResult PixelIs(const QImage& image, int x, int y, const QColor& expected) {
    const QColor c = image.pixelColor(x, y);
    if (Near(c, expected)) return ::testing::AssertionSuccess();
    // The failure message names both colours in #rrggbb form, so a mismatch can be read straight
    // off the test log.
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c.name().toStdString()
                                         << ", expected " << expected.name().toStdString();
}

// A 1000 x 1000 unit picture with a red brush and no pen selected, drawn onto 100 x 100 pixels.
WmfBuilder RedWmf() {
    WmfBuilder b(0, 0, 1000, 1000);
    // Select(0) picks the brush made first and Select(1) the null pen made second, so later Rect
    // calls fill red with no outline; the next object made lands in slot 2.
    b.Window(0, 0, 1000, 1000).Brush(Rgb(255, 0, 0)).Select(0).NullPen().Select(1);
    return b;
}

EmfBuilder RedEmf() {
    EmfBuilder b(0, 0, 1000, 1000);
    // The enhanced builder names its object slots explicitly, brush 1 and pen 2, which leaves slot
    // 3 for the blue brushes of later tests.
    b.Brush(1, Rgb(255, 0, 0)).Select(1).NullPen(2).Select(2);
    return b;
}

} // namespace

// --- loading and saving

TEST(MetaFile, FixturesLoadAsTheirKindAndSaveBackByteForByte) {
    // Each fixture must survive load, save and Assign unchanged, so the stored bytes are the
    // file's own and not a re-encoding.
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
        // Both must be above 1, because an empty picture reports exactly 1 for each.
        EXPECT_GT(picture.Width(), 1);
        EXPECT_GT(picture.Height(), 1);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        picture.SaveToStream(out);
        EXPECT_EQ(out.data(), original);

        TQDMetaFile copy;
        // Assign must carry both the kind and the exact bytes into a fresh picture.
        copy.Assign(picture);
        EXPECT_EQ(copy.Kind(), c.kind);
        EXPECT_EQ(copy.Data(), original);
    }
}

TEST(MetaFile, BoundsComeFromThePlaceableHeaderAndTheEnhancedFrame) {
    TQDMetaFile wmf;
    // The placeable bounds (-100, 50) to (300, 250) give a width of 300 - (-100) = 400 and a
    // height of 250 - 50 = 200.
    wmf.LoadFromBytes(WmfBuilder(-100, 50, 300, 250).Bytes());
    EXPECT_EQ(wmf.Bounds(), TRect(-100, 50, 300, 250));
    EXPECT_EQ(wmf.Width(), 400);
    EXPECT_EQ(wmf.Height(), 200);

    TQDMetaFile emf;
    // For the enhanced kind the frame (10, 20) to (110, 70) gives 100 by 50.
    emf.LoadFromBytes(EmfBuilder(10, 20, 110, 70).Bytes());
    EXPECT_EQ(emf.Kind(), TMetaFileKind::Emf);
    EXPECT_EQ(emf.Bounds(), TRect(10, 20, 110, 70));
    EXPECT_EQ(emf.Width(), 100);
    EXPECT_EQ(emf.Height(), 50);

    TQDMetaFile none;
    EXPECT_TRUE(none.IsEmpty());
    // An unloaded picture reports 1 by 1 rather than 0, so a ratio such as Height / Width stays
    // defined.
    EXPECT_EQ(none.Width(), 1);
    EXPECT_EQ(none.Height(), 1);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    none.Draw(canvas, 5, 5, 10, 10, 0); // nothing loaded: nothing drawn, nothing raised
}

TEST(MetaFile, WrongBytesAreRefusedWithTheProgramsMessage) {
    QByteArray badKey = WmfBuilder(0, 0, 10, 10).Bytes();
    // Zeroing the first byte spoils the key at the head of the placeable header.
    badKey[0] = 0;
    QByteArray badSum = WmfBuilder(0, 0, 10, 10).Bytes();
    // Flipping the low bit of byte 20 changes the placeable header's checksum word at that offset,
    // so the sum no longer matches.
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
        // A refused load must leave the picture empty rather than half filled.
        EXPECT_TRUE(picture.IsEmpty());
    }

    TQDEMF emf;
    QBuffer wmfBytes;
    wmfBytes.setData(WmfBuilder(0, 0, 10, 10).Bytes());
    wmfBytes.open(QIODevice::ReadOnly);
    try {
        // The byte count is passed explicitly, here the whole buffer. The EMF kind refuses
        // placeable WMF bytes with its own message.
        emf.LoadFromStream(wmfBytes, wmfBytes.size());
        ADD_FAILURE() << "accepted";
    } catch (const EMetaFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("falsches EMF Format"));
    }

    TQDWMF wmf;
    // The WMF kind refuses EMF bytes, while the general TQDMetaFile adopts the same bytes and
    // switches its kind to Emf.
    EXPECT_THROW(wmf.SetMetaFileHandle(EmfBuilder(0, 0, 10, 10).Bytes()), EMetaFileError);
    TQDMetaFile adopted;
    adopted.SetMetaFileHandle(EmfBuilder(0, 0, 10, 10).Bytes());
    EXPECT_EQ(adopted.Kind(), TMetaFileKind::Emf);
}

// Files are read through the bounded reader: a pipe delivers its picture, a missing file names
// itself, and a folder is no picture.
TEST(MetaFile, FilesComeThroughTheBoundedReader) {
    const QByteArray original = ReadAll(Fixture(QStringLiteral("shapes.emf")));
    ASSERT_FALSE(original.isEmpty());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The whole fixture is written and the write end closed before loading, so the reader can
    // learn the length only by reading until the data ends.
    ASSERT_EQ(write(fds[1], original.constData(), size_t(original.size())), ssize_t(original.size()));
    close(fds[1]);
    TQDMetaFile piped;
    // The /proc/self/fd path gives the pipe's read end a file name that LoadFromFile can open.
    piped.LoadFromFile(QStringLiteral("/proc/self/fd/%1").arg(fds[0]));
    close(fds[0]);
    EXPECT_EQ(piped.Kind(), TMetaFileKind::Emf);
    EXPECT_EQ(piped.Data(), original);

    QTemporaryDir dir;
    // The temporary folder starts empty, so this path names no file.
    const QString missing = dir.filePath(QStringLiteral("missing.wmf"));
    TQDMetaFile picture;
    try {
        picture.LoadFromFile(missing);
        ADD_FAILURE() << "accepted";
    } catch (const EMetaFileError& e) {
        // The error's detail carries the path that could not be opened.
        EXPECT_EQ(e.detail(), missing);
    }
    try {
        // A folder is refused with the format message, as bad bytes are.
        picture.LoadFromFile(dir.path());
        ADD_FAILURE() << "accepted";
    } catch (const EMetaFileError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("falsches WMF Format"));
    }
    EXPECT_TRUE(picture.IsEmpty());
}

// --- agreement with independent renderers

namespace {

// The oracle's drawing of a fixture, its SVG drawn about `width` pixels wide; null when the
// converter is not installed.
QImage OracleImage(const QString& fixture, int width) {
    // The suffix picks the converter: emf2svg-conv for enhanced files and wmf2svg otherwise.
    const bool emf = fixture.endsWith(QLatin1String(".emf"));
    const QString tool =
        QStandardPaths::findExecutable(emf ? QStringLiteral("emf2svg-conv") : QStringLiteral("wmf2svg"));
    // A missing tool, a failed run, an invalid SVG or one with no size each give a null image,
    // which the agreement test turns into a skip.
    if (tool.isEmpty()) return {};
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("out.svg"));
    QProcess p;
    // The two converters take their arguments in different shapes: input and output flags for one,
    // and an output flag followed by the input path for the other.
    if (emf)
        p.start(tool, {QStringLiteral("-i"), Fixture(fixture), QStringLiteral("-o"), svg});
    else
        p.start(tool, {QStringLiteral("-o"), svg, Fixture(fixture)});
    // The run may take at most 30 seconds; a timeout counts as a failure, as a nonzero exit does.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty()) return {};
    // The SVG's own size is scaled to the requested width, with the height allowed up to four
    // widths and the aspect kept: 600 x 400 becomes 300 x 200.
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
    // l and t start past the far edges and r and b at -1, so the first inked pixel sets all four;
    // an r still below 0 afterwards means nothing was inked.
    int l = image.width(), t = image.height(), r = -1, b = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // A pixel counts as ink when any channel is below 235, so pale anti-aliased edges
            // belong to the box.
            if (qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235) {
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        }
    // QRect(QPoint, QPoint) includes both corners, so a single inked pixel gives a 1 x 1 box.
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

QPoint Probe(const QRect& box, double fx, double fy) {
    // Fractions are measured from the box's top left and truncated: in a box 200 wide with its
    // left edge at 10, fx 0.22 lands at x = 10 + 44 = 54.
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
        {"shapes.wmf", 0.22, 0.18, kRedInk},   {"shapes.wmf", 0.77, 0.22, kBlueInk},  {"shapes.wmf", 0.25, 0.71, green},
        {"shapes.wmf", 0.79, 0.78, amber},  {"shapes.wmf", 0.50, 0.46, kWhitePaper}, {"shapes.wmf", 0.03, 0.96, kWhitePaper},
        {"shapes.emf", 0.22, 0.18, kRedInk},   {"shapes.emf", 0.77, 0.22, kBlueInk},  {"shapes.emf", 0.25, 0.71, green},
        {"shapes.emf", 0.79, 0.78, amber},  {"shapes.emf", 0.50, 0.46, kWhitePaper}, {"shapes.emf", 0.03, 0.96, kWhitePaper},
        {"turned.wmf", 0.67, 0.29, dark},   {"turned.wmf", 0.15, 0.84, navy},   {"turned.wmf", 0.07, 0.14, kWhitePaper},
        {"turned.wmf", 0.95, 0.80, kWhitePaper}, {"turned.emf", 0.67, 0.29, dark},   {"turned.emf", 0.15, 0.84, navy},
        {"turned.emf", 0.07, 0.14, kWhitePaper}, {"turned.emf", 0.95, 0.80, kWhitePaper}, {"text.wmf", 0.92, 0.12, lilac},
        {"text.wmf", 0.92, 0.76, kWhitePaper},   {"text.emf", 0.92, 0.12, lilac},    {"text.emf", 0.92, 0.76, kWhitePaper},
        {"bitmap.emf", 0.25, 0.62, kRedInk},   {"bitmap.emf", 0.55, 0.62, kBlueInk},  {"bitmap.emf", 0.50, 0.06, green},
        {"bitmap.emf", 0.85, 0.62, kWhitePaper},
    };
    // Our drawings are 300 pixels wide, as OracleImage's are, with the height following the
    // picture's aspect.
    constexpr int W = 300;
    QString last;
    QImage ours, oracle;
    QRect ourBox, oracleBox;
    for (const auto& p : probes) {
        SCOPED_TRACE(p.fixture);
        // The probes of one fixture sit next to each other, so each fixture is loaded, drawn and
        // boxed only once, when the name changes.
        if (last != QLatin1String(p.fixture)) {
            last = QLatin1String(p.fixture);
            TQDMetaFile picture;
            picture.LoadFromFile(Fixture(last));
            // W * Height / Width keeps the picture's proportions: a 1000 x 900 picture is drawn at
            // 300 x 270.
            ours = Render(picture, W, W * picture.Height() / picture.Width());
            oracle = OracleImage(last, W);
            // GTEST_SKIP ends the whole test, so one missing converter skips every remaining
            // probe, including those of the other kind.
            if (oracle.isNull()) GTEST_SKIP() << "the converters of libwmf-bin and emf2svg are not installed";
            ourBox = DrawnBox(ours);
            oracleBox = DrawnBox(oracle);
            // Setting this variable writes side-by-side PNGs into /tmp for inspection, along with
            // the picture turned by 30 and 90 degrees; the assertions are unaffected.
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
                QImage turned(2 * W + 4, W, QImage::Format_RGB32);
                turned.fill(Qt::gray);
                QPainter turnedPainter(&turned);
                turnedPainter.drawImage(0, 0, Render(picture, W, W, 30));
                turnedPainter.drawImage(W + 4, 0, Render(picture, W, W, 90));
                turnedPainter.end();
                turned.save(QStringLiteral("/tmp/metafile-turned-%1.png").arg(last));
            }
        }
        // Each image is probed relative to its own drawn box, so a different placement on the page
        // does not shift the probes.
        const QPoint o = Probe(oracleBox, p.x, p.y), q = Probe(ourBox, p.x, p.y);
        EXPECT_TRUE(PixelIs(oracle, o.x(), o.y(), p.color)) << "oracle";
        EXPECT_TRUE(PixelIs(ours, q.x(), q.y(), p.color)) << "ours";
    }
}

TEST(MetaFile, PlaysTheSameOnAVectorCanvas) {
    // The SVG canvas writes shapes as paths; drawn back, they show where the bitmap canvas shows them.
    constexpr int W = 300, H = 270;
    for (const char* name : {"shapes.wmf", "shapes.emf"}) {
        SCOPED_TRACE(name);
        TQDMetaFile picture;
        picture.LoadFromFile(Fixture(QLatin1String(name)));
        TDeviceCaps caps;
        caps.Size = QSize(W, H);
        TSvgCanvas svg(caps);
        // Drawing at 30 degrees exercises turned shapes on both canvases.
        picture.Draw(svg, W / 2, H / 2, W, H, 30);
        // The SVG document is rendered back onto white pixels, to be compared with the raster
        // canvas drawing the same call.
        QSvgRenderer renderer(svg.Document());
        ASSERT_TRUE(renderer.isValid());
        QImage vector(W, H, QImage::Format_RGB32);
        vector.fill(Qt::white);
        QPainter painter(&vector);
        renderer.render(&painter, QRectF(0, 0, W, H));
        painter.end();
        const QImage raster = Render(picture, W, H, 30);
        int compared = 0;
        // The grid samples every 10 pixels starting at 5: 30 columns by 27 rows, 810 points in
        // all.
        for (int y = 5; y < H; y += 10)
            for (int x = 5; x < W; x += 10) {
                // Away from edges, where the two may round differently.
                const QColor c = raster.pixelColor(x, y);
                // A point is compared only when the raster colour is the same 3 pixels up-left and
                // 3 pixels down-right, which skips points on or near an edge.
                if (c != raster.pixelColor(x - 3, y - 3) || c != raster.pixelColor(x + 3, y + 3)) continue;
                ++compared;
                EXPECT_TRUE(PixelIs(vector, x, y, c));
            }
        // At least 500 of the 810 points must qualify, so the test cannot pass by skipping nearly
        // everything.
        EXPECT_GT(compared, 500);
    }
}

// --- the emulated mapping

namespace {

// TopLeft to BottomRight are 0 to 3, the same order as RedIn's centres, so a quadrant compares
// directly with the loop index; Whole and Nowhere match no index.
enum Quadrant { TopLeft, TopRight, BottomLeft, BottomRight, Whole, Nowhere };

// Red exactly in the quadrant (or everywhere, or nowhere) of a 100 x 100 drawing.
::testing::AssertionResult RedIn(const QImage& image, Quadrant where) {
    // The centres of the four 50 x 50 quadrants of a 100 x 100 image.
    const QPoint centres[4] = {{25, 25}, {75, 25}, {25, 75}, {75, 75}};
    for (int q = 0; q < 4; ++q) {
        // Nowhere equals no index and is not Whole, so it expects white at all four centres.
        const bool red = where == Whole || where == q;
        const auto r = PixelIs(image, centres[q].x(), centres[q].y(), red ? kRedInk : kWhitePaper);
        // The check stops at the first wrong centre and returns PixelIs's message for it.
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Returns the IEEE bit pattern of a float, such as 0x3F800000 for 1.0, so the float fields of
// enhanced records can travel in Record's integer lists.
uint32_t F(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

} // namespace

// Each case maps a box into one quadrant of the 1000-unit picture drawn at 100 pixels, where 500
// units make one quadrant. The two-value records take y before x, as the offset case shows: with y
// -500 and x 0, the box 0..500 moves down to 500..1000 and lands bottom left, where reading x
// first would put it top right. Restoring two levels goes back past both saves to the unmapped
// state, so the box 0..500 is top left.
TEST(MetaFile, MappingRecordsPlaceTheDrawing) {
    const struct {
        const char* name;
        QByteArray bytes;
        Quadrant where;
    } cases[] = {
        {"window origin", RedWmf().Record(0x020B, {500, 500}).Rect(500, 500, 1000, 1000).Bytes(), TopLeft},
        {"offset window origin", RedWmf().Record(0x020F, {-500, 0}).Rect(0, 0, 500, 500).Bytes(), BottomLeft},
        {"window extent doubled", RedWmf().Record(0x020C, {2000, 2000}).Rect(1000, 0, 2000, 1000).Bytes(), TopRight},
        {"viewport scaled by a half", RedWmf().Record(0x0412, {2, 1, 2, 1}).Rect(1000, 1000, 2000, 2000).Bytes(),
         BottomRight},
        {"zero denominator ignored", RedWmf().Record(0x0410, {0, 1, 0, 1}).Rect(0, 0, 1000, 1000).Bytes(), Whole},
        {"zero window extent ignored", RedWmf().Record(0x020C, {0, 0}).Rect(0, 0, 500, 500).Bytes(), TopLeft},
        // SaveDC keeps the mapping, and a negative index goes back that many levels.
        {"restore two levels",
         RedWmf()
             .Record(0x001E, {})
             .Record(0x020B, {500, 500})
             .Record(0x001E, {})
             .Record(0x020C, {9000, 9000})
             .Record(0x0127, {-2})
             .Rect(0, 0, 500, 500)
             .Bytes(),
         TopLeft},
        {"restore to the first save",
         RedWmf()
             .Record(0x001E, {})
             .Record(0x001E, {})
             .Record(0x020B, {500, 500})
             .Record(0x0127, {1})
             .Rect(500, 0, 1000, 500)
             .Bytes(),
         TopRight},
        {"restore beyond the saves ignored",
         RedWmf().Record(0x001E, {}).Record(0x020B, {0, 500}).Record(0x0127, {-5}).Rect(500, 0, 1000, 500).Bytes(),
         TopLeft},
        {"enhanced window and viewport",
         RedEmf()
             .Record(17, {8})
             .Record(9, {2000, 2000})
             .Record(11, {1000, 1000})
             .Record(12, {500, 0})
             .Rect(0, 1000, 1000, 2000)
             .Bytes(),
         BottomRight},
        {"enhanced window extent without a mapping mode ignored",
         RedEmf().Record(9, {2000, 2000}).Rect(0, 0, 500, 500).Bytes(), TopLeft},
        // Tenths of a millimetre with the y axis up, on a reference device of 10 pixels a millimetre.
        {"enhanced metric mapping", RedEmf().Record(17, {2}).Rect(500, -1000, 1000, -500).Bytes(), BottomRight},
        {"enhanced save keeps the mapping",
         RedEmf().Record(33, {}).Record(10, {500, 500}).Record(34, {-1}).Rect(500, 500, 1000, 1000).Bytes(),
         BottomRight},
        {"world transform",
         RedEmf().Record(35, {int(F(1)), 0, 0, int(F(1)), int(F(500)), 0}).Rect(0, 0, 500, 500).Bytes(), TopRight},
        // Mode 2: the record's transform acts first, then the current one; mode 3 the other way.
        {"world transform left multiplied",
         RedEmf()
             .Record(35, {int(F(0.5)), 0, 0, int(F(0.5)), 0, 0})
             .Record(36, {int(F(1)), 0, 0, int(F(1)), int(F(1000)), 0, 2})
             .Rect(0, 0, 1000, 1000)
             .Bytes(),
         TopRight},
        {"world transform right multiplied",
         RedEmf()
             .Record(35, {int(F(0.5)), 0, 0, int(F(0.5)), 0, 0})
             .Record(36, {int(F(1)), 0, 0, int(F(1)), 0, int(F(1000)), 3})
             .Rect(0, -1000, 1000, 0)
             .Bytes(),
         BottomLeft},
        {"world transform back to identity",
         RedEmf()
             .Record(35, {int(F(0.5)), 0, 0, int(F(0.5)), 0, 0})
             .Record(36, {0, 0, 0, 0, 0, 0, 1})
             .Rect(500, 500, 1000, 1000)
             .Bytes(),
         BottomRight},
    };
    // In the world transform cases the current scale is a half. Mode 2 shifts x by 1000 and then
    // halves, taking x 0..1000 to 500..1000. Mode 3 halves and then shifts y by 1000, taking y
    // -1000..0 to 500..1000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(RedIn(Render(c.bytes), c.where));
    }
}

// --- turned drawing

TEST(MetaFile, TurnedPicturesTurnClockwiseAboutTheCentre) {
    // The box 0 to 500 of a 1000-unit picture is the top left quadrant at angle 0. Turning
    // clockwise about the centre moves it to the top right at 90, the bottom right at 180, and the
    // bottom left at both 270 and -90.
    const QByteArray wmfBox = RedWmf().Rect(0, 0, 500, 500).Bytes();
    const QByteArray emfBox = RedEmf().Rect(0, 0, 500, 500).Bytes();
    // The top half of the picture as an ellipse and as a rounded rectangle.
    const QByteArray emfEllipse = RedEmf().Record(42, {0, 0, 1000, 500}).Bytes();
    const QByteArray wmfRound = RedWmf().Record(0x061C, {100, 100, 500, 1000, 0, 0}).Bytes();
    // A quarter pie, counter-clockwise from the top to the left: the top left quarter of the disc.
    const QByteArray wmfPie = RedWmf().Record(0x081A, {500, 0, 0, 500, 1000, 1000, 0, 0}).Bytes();
    const QByteArray emfPie = RedEmf().Record(47, {0, 0, 1000, 1000, 500, 0, 0, 500}).Bytes();
    const struct {
        float angle;
        Quadrant box;
    } cases[] = {{0, TopLeft}, {90, TopRight}, {180, BottomRight}, {270, BottomLeft}, {-90, BottomLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_TRUE(RedIn(Render(wmfBox, 100, 100, c.angle), c.box));
        EXPECT_TRUE(RedIn(Render(emfBox, 100, 100, c.angle), c.box));
        EXPECT_TRUE(RedIn(Render(wmfPie, 100, 100, c.angle), c.box));
        EXPECT_TRUE(RedIn(Render(emfPie, 100, 100, c.angle), c.box));
        // The half the shapes cover: its centre red, the opposite half's white.
        const double a = c.angle * M_PI / 180;
        // The centre of the covered half: (50, 25) at angle 0 and (75, 50) at 90. Reflecting
        // through 100 - x, 100 - y gives the opposite half's centre, (25, 50) at 90.
        const QPoint inside(50 + int(std::lround(25 * std::sin(a))), 50 - int(std::lround(25 * std::cos(a))));
        const QPoint outside(100 - inside.x(), 100 - inside.y());
        for (const QByteArray* bytes : {&emfEllipse, &wmfRound}) {
            const QImage image = Render(*bytes, 100, 100, c.angle);
            EXPECT_TRUE(PixelIs(image, inside.x(), inside.y(), kRedInk));
            EXPECT_TRUE(PixelIs(image, outside.x(), outside.y(), kWhitePaper));
        }
    }
}

TEST(MetaFile, TextOfATurnedPictureTurnsWithIt) {
    // A line of text 30 units high: wider than high at 0 degrees, higher than wide at 90 and 270.
    ByteWriter text;
    const QString line = QStringLiteral("MMMMMMMM");
    // The text record's size is 76 fixed bytes plus two per UTF-16 character, 92 for the eight
    // M's; the string offset written below is the same 76.
    text.U32(84), text.U32(uint32_t(76 + 2 * line.size()));
    text.I32(0), text.I32(0), text.I32(0), text.I32(0), text.U32(1), text.U32(0), text.U32(0);
    text.I32(100), text.I32(400), text.U32(uint32_t(line.size())), text.U32(76), text.U32(0);
    text.I32(0), text.I32(0), text.I32(0), text.I32(0), text.U32(0);
    for (QChar ch : line)
        text.U16(ch.unicode());
    ByteWriter font;
    // The font record is 104 bytes: ten 32-bit fields plus 32 UTF-16 units of face name padded
    // with zeros. Its third word 4 is the slot that Select(4) then picks, and the height is
    // written as -30.
    font.U32(82), font.U32(104), font.U32(4), font.I32(-30), font.I32(0), font.I32(0), font.I32(0), font.I32(400);
    font.U32(0), font.U32(0);
    const QString face = QStringLiteral("Liberation Sans");
    for (int i = 0; i < 32; ++i)
        font.U16(i < face.size() ? face[i].unicode() : 0);
    const QByteArray emf = EmfBuilder(0, 0, 1000, 1000).Append(font.bytes).Select(4).Append(text.bytes).Bytes();
    for (float angle : {0.0f, 90.0f, 270.0f}) {
        SCOPED_TRACE(angle);
        const QRect box = DrawnBox(Render(emf, 300, 300, angle));
        ASSERT_FALSE(box.isNull());
        // At 0 degrees the box must be more than twice as wide as it is high; turned a quarter
        // either way, the proportions swap.
        if (angle == 0)
            EXPECT_GT(box.width(), 2 * box.height());
        else
            EXPECT_GT(box.height(), 2 * box.width());
    }
}

// A recorded character width draws condensed or expanded text; width 0 is the font's own.
TEST(MetaFile, RecordedFontWidthsCondenseAndExpandText) {
    ByteWriter text;
    const QString line = QStringLiteral("Condensed");
    text.U32(84), text.U32(uint32_t(76 + 2 * line.size()));
    text.I32(0), text.I32(0), text.I32(0), text.I32(0), text.U32(1), text.U32(0), text.U32(0);
    text.I32(50), text.I32(400), text.U32(uint32_t(line.size())), text.U32(76), text.U32(0);
    text.I32(0), text.I32(0), text.I32(0), text.I32(0), text.U32(0);
    for (QChar ch : line)
        text.U16(ch.unicode());
    // Only the recorded width differs between drawings; the same text record is appended each
    // time.
    const auto drawnWidth = [&](int32_t width) {
        ByteWriter font;
        // The fifth field carries the width under test, with 0 leaving the font's own proportions.
        font.U32(82), font.U32(104), font.U32(4), font.I32(-60), font.I32(width), font.I32(0), font.I32(0);
        font.I32(400), font.U32(0), font.U32(0);
        const QString face = QStringLiteral("Liberation Sans");
        for (int i = 0; i < 32; ++i)
            font.U16(i < face.size() ? face[i].unicode() : 0);
        const QByteArray emf = EmfBuilder(0, 0, 1000, 1000).Append(font.bytes).Select(4).Append(text.bytes).Bytes();
        return DrawnBox(Render(emf, 300, 300)).width();
    };
    const int natural = drawnWidth(0);
    // Requiring more than 50 pixels makes sure text was drawn at all before any ratios are taken.
    ASSERT_GT(natural, 50);
    // Liberation Sans, as Arial, averages 0.441 of its size: 26.5 units at 60; a third of that and twice it.
    EXPECT_NEAR(drawnWidth(9), natural / 3.0, natural * 0.07);
    EXPECT_NEAR(drawnWidth(53), natural * 2.0, natural * 0.14);
}

namespace {

// A packed bitmap two pixels wide: red, then blue.
QByteArray RedBlueDib() {
    ByteWriter w;
    // 2 x 1 pixels of 24 bits: six bytes of pixels padded to the eight-byte row that is recorded
    // as the image size.
    w.U32(40), w.I32(2), w.I32(1), w.U16(1), w.U16(24), w.U32(0), w.U32(8), w.U32(0), w.U32(0), w.U32(0), w.U32(0);
    w.bytes.append(QByteArray::fromHex("0000ffff0000"
                                       "0000"));
    return w.bytes;
}

// A one-pixel, one-bit bitmap with a two-colour table whose only pixel is the first colour.
QByteArray OneBitDib(uint32_t first) {
    ByteWriter w;
    // One bit per pixel with two colours in the table; the image size of 4 is a single row padded
    // to four bytes.
    w.U32(40), w.I32(1), w.I32(1), w.U16(1), w.U16(1), w.U32(0), w.U32(4), w.U32(0), w.U32(0), w.U32(2), w.U32(0);
    // The shifts swap the lowest and third bytes, so 0x00112233 becomes 0x00332211.
    w.U32(((first & 0xFF) << 16) | (first & 0xFF00) | ((first >> 16) & 0xFF)); // blue, green, red
    w.U32(0x00FFFFFF);
    // The all-zero row gives the single pixel colour index 0, the first colour.
    w.U32(0);
    return w.bytes;
}

// A STRETCHDIBITS record drawing the whole bitmap into the logical box.
QByteArray StretchDIBits(const QByteArray& dib, int x, int y, int w, int h) {
    const int bmi = 40;
    ByteWriter r;
    // The record is 80 bytes of fields followed by the packed bitmap; with RedBlueDib's 48 bytes
    // its size is 128.
    r.U32(81), r.U32(uint32_t(80 + dib.size()));
    r.I32(0), r.I32(0), r.I32(0), r.I32(0);
    // The source area of 2 by 1 at (0, 0) covers the whole two-pixel bitmap.
    r.I32(x), r.I32(y), r.I32(0), r.I32(0), r.I32(2), r.I32(1);
    // The 40-byte header sits at offset 80 and the pixels at 120, so the pixel byte count is the
    // bitmap's size less 40, which is 8 for RedBlueDib.
    r.U32(80), r.U32(bmi), r.U32(80 + bmi), r.U32(uint32_t(dib.size() - bmi));
    r.U32(0), r.U32(0x00CC0020), r.I32(w), r.I32(h);
    r.bytes.append(dib);
    return r.bytes;
}

} // namespace

TEST(MetaFile, EnhancedBitmapsTurnOnlyByQuarterTurns) {
    // The bitmap fills the top half of the picture, red over x 0..500 and blue over 500..1000, so
    // at angle 0 their centres are (25, 25) and (75, 25).
    const QByteArray emf = EmfBuilder(0, 0, 1000, 1000).Append(StretchDIBits(RedBlueDib(), 0, 0, 1000, 500)).Bytes();
    const struct {
        float angle;
        QPoint red, blue; // where the two halves land; none at an angle bitmaps are not turned by
    } cases[] = {{0, {25, 25}, {75, 25}},
                 {90, {75, 25}, {75, 75}},
                 {180, {75, 75}, {25, 75}},
                 {270, {25, 75}, {25, 25}},
                 {45, {}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        const QImage image = Render(emf, 100, 100, c.angle);
        // A default QPoint is (0, 0) and isNull, so the 45-degree case, given {}, expects an empty
        // drawing; no real probe can sit at (0, 0).
        if (c.red.isNull()) {
            EXPECT_TRUE(DrawnBox(image).isNull());
            continue;
        }
        EXPECT_TRUE(PixelIs(image, c.red.x(), c.red.y(), kRedInk));
        EXPECT_TRUE(PixelIs(image, c.blue.x(), c.blue.y(), kBlueInk));
    }

    // A placeable metafile's bitmap is left out; the rest of its drawing stays.
    TQDMetaFile wmf;
    wmf.LoadFromFile(Fixture(QStringLiteral("bitmap.wmf")));
    const QImage image = Render(wmf, 200, 160);
    // At 200 x 160 pixels, the fixture's drawing must show green at (100, 5), while (40, 100)
    // stays white.
    EXPECT_TRUE(PixelIs(image, 100, 5, QColor(0, 192, 0)));
    EXPECT_TRUE(PixelIs(image, 40, 100, kWhitePaper));
}

// --- damaged pictures

TEST(MetaFile, DamagedRecordsEndThePlaybackAndKeepWhatWasDrawn) {
    // Every picture draws a red box at the top left, then the damage, then (in the colour the
    // picture then has) a box at the bottom right; the colour expected there.

    auto wmf = [](WmfBuilder b) { return b.Rect(0, 0, 500, 500); };
    auto emf = [](EmfBuilder b) { return b.Rect(0, 0, 500, 500); };
    // Makes the blue brush in slot 2, after RedWmf's brush and pen, selects it and draws the
    // bottom right box; if playback stopped earlier, that box stays white.
    auto wmfBlue = [](WmfBuilder b) { return b.Brush(Rgb(0, 0, 255)).Select(2).Rect(500, 500, 1000, 1000).Bytes(); };
    // Uses slot 3, the first one RedEmf leaves free.
    auto emfBlue = [](EmfBuilder b) { return b.Brush(3, Rgb(0, 0, 255)).Select(3).Rect(500, 500, 1000, 1000).Bytes(); };

    const QByteArray pattern = OneBitDib(Rgb(0, 0, 255));
    ByteWriter wmfPattern;
    // The pattern record's size is in 16-bit words: 3 for the header, 2 for its two parameters and
    // half of the DIB's 52 bytes, 31 in all.
    wmfPattern.U32(uint32_t(3 + 2 + pattern.size() / 2)), wmfPattern.U16(0x0142), wmfPattern.U16(5), wmfPattern.U16(0);
    wmfPattern.bytes.append(pattern);
    ByteWriter emfPattern;
    // 32 bytes of fields plus the 52-byte DIB make 84. The header and two-colour table take 48
    // bytes at offset 32, and the 4 pixel bytes sit at 80; the first field, 3, is the slot
    // selected later.
    emfPattern.U32(94), emfPattern.U32(uint32_t(32 + pattern.size()));
    emfPattern.U32(3), emfPattern.U32(0), emfPattern.U32(32), emfPattern.U32(48), emfPattern.U32(80),
        emfPattern.U32(uint32_t(pattern.size() - 48));
    emfPattern.bytes.append(pattern);
    ByteWriter saves;
    // 1200 records of 8 bytes, 9600 bytes in all, repeating the type-33 record that the mapping
    // test uses as a save; the case expects white at the bottom right, so this depth ends
    // playback.
    for (int i = 0; i < 1200; ++i)
        saves.U32(33), saves.U32(8);

    const struct {
        const char* name;
        QByteArray bytes;
        QColor second;
    } cases[] = {
        {"record of size 0", wmfBlue(wmf(RedWmf()).RawRecord(0, 0x041B, {})), kWhitePaper},
        {"record past the end", wmfBlue(wmf(RedWmf()).RawRecord(1000, 0x0324, {4, 0, 0})), kWhitePaper},
        {"polygon with more points than bytes", wmfBlue(wmf(RedWmf()).Record(0x0324, {30000, 0, 0})), kWhitePaper},
        {"poly-polygon with more points than bytes", wmfBlue(wmf(RedWmf()).Record(0x0538, {2, 30000, 30000, 0, 0})),
         kWhitePaper},
        {"text longer than its record", wmfBlue(wmf(RedWmf()).Record(0x0521, {30000, 0, 0})), kWhitePaper},
        {"object index beyond the table", wmf(RedWmf()).Select(900).Delete(900).Rect(500, 500, 1000, 1000).Bytes(),
         kRedInk},
        {"freed slot reused first",
         wmf(RedWmf()).Delete(0).Brush(Rgb(0, 0, 255)).Select(0).Rect(500, 500, 1000, 1000).Bytes(), kBlueInk},
        {"saves never restored", wmfBlue(wmf(RedWmf()).Record(0x001E, {}).Record(0x001E, {})), kBlueInk},
        {"pattern brush with a two-colour table",
         [&] {
             WmfBuilder b = wmf(RedWmf());
             // The records from b.Bytes(false), the pattern record and the tail's records are
             // joined by hand.
             QByteArray bytes = b.Bytes(false);
             bytes.append(wmfPattern.bytes);
             WmfBuilder tail(0, 0, 1000, 1000);
             // The tail is a separate picture only so its records can be built; Select(2) picks
             // the pattern brush, which takes slot 2 after RedWmf's brush and pen.
             tail.Select(2).Rect(500, 500, 1000, 1000);
             const QByteArray t = tail.Bytes();
             // Skipping the 22-byte placeable header and the 18-byte standard header keeps only
             // the tail's records.
             bytes.append(t.mid(22 + 18));
             // the header's size in words is not used for playback
             return bytes;
         }(),
         kBlueInk},
        {"enhanced record of size 0", emfBlue(emf(RedEmf()).RawRecord(43, 0, {})), kWhitePaper},
        {"enhanced record past the end", emfBlue(emf(RedEmf()).RawRecord(86, 4000, {0, 0, 0, 0, 2})), kWhitePaper},
        {"header claims more bytes than there are", emfBlue(emf(RedEmf()).ClaimBytes(1u << 30)), kBlueInk},
        {"enhanced polygon with more points than bytes", emfBlue(emf(RedEmf()).Record(86, {0, 0, 0, 0, 1000000000, 0})),
         kWhitePaper},
        {"poly-polygon counts that do not add up",
         emfBlue(emf(RedEmf()).Record(91, {0, 0, 0, 0, 2, 3, 2, 2, 0, 0, 0, 0})), kWhitePaper},
        {"region with more rectangles than bytes",
         emfBlue(emf(RedEmf()).Record(75, {48, 5, 32, 1, 1000000, 16, 0, 0, 10, 10, 0, 0, 10, 10})), kWhitePaper},
        {"enhanced object index beyond the table",
         emf(RedEmf()).Brush(500, Rgb(0, 0, 255)).Select(500).Rect(500, 500, 1000, 1000).Bytes(), kRedInk},
        {"32-bit polygon",
         emf(RedEmf())
             .Brush(3, Rgb(0, 0, 255))
             .Select(3)
             .Record(3, {0, 0, 0, 0, 4, 500, 500, 1000, 500, 1000, 1000, 500, 1000})
             .Bytes(),
         kBlueInk},
        {"enhanced pattern brush with a two-colour table",
         emf(RedEmf()).Append(emfPattern.bytes).Select(3).Rect(500, 500, 1000, 1000).Bytes(), kBlueInk},
        {"restore to save 0 ignored", emfBlue(emf(RedEmf()).Record(33, {}).Record(34, {0})), kBlueInk},
        {"saves beyond any sensible depth", emfBlue(emf(RedEmf()).Append(saves.bytes)), kWhitePaper},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQDMetaFile picture;
        picture.LoadFromBytes(c.bytes);
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        TPainterCanvas canvas(&image);
        // Pen, brush and font are read before drawing, to check that playback leaves them as it
        // found them even when it stops early.
        const TPen pen = canvas.Pen();
        const TBrush brush = canvas.Brush();
        const TFont font = canvas.Font();
        picture.Draw(canvas, 50, 50, 100, 100, 0);
        // The canvas is given back as it was.
        EXPECT_EQ(canvas.Pen(), pen);
        EXPECT_EQ(canvas.Brush(), brush);
        EXPECT_EQ(canvas.Font(), font);
        TRegion clip;
        // No clip region may be left on the canvas either.
        EXPECT_FALSE(canvas.GetClipRegion(clip));
        canvas.End();
        // The first box is drawn before any damage, so it must be there in every case.
        EXPECT_TRUE(PixelIs(image, 25, 25, kRedInk));
        EXPECT_TRUE(PixelIs(image, 75, 75, c.second));
    }
}

TEST(MetaFile, TruncatedAndScrambledFixturesDrawWithoutHarmUnderSanitizers) {
    // The fixed seed 12 gives the same mutations on every run, so a failure can be repeated.
    std::mt19937 random(12);
    for (const char* name : {"shapes.wmf", "text.wmf", "shapes.emf", "text.emf", "bitmap.emf"}) {
        SCOPED_TRACE(name);
        const QByteArray original = ReadAll(Fixture(QLatin1String(name)));
        for (int i = 0; i < 60; ++i) {
            QByteArray bytes = original;
            // Odd runs cut the file at a random length, and even runs overwrite eight random bytes
            // with random values.
            if (i % 2)
                bytes.truncate(int(random() % bytes.size()));
            else
                for (int k = 0; k < 8; ++k)
                    bytes[int(random() % bytes.size())] = char(random());
            TQDMetaFile picture;
            // Bytes that fail to load are skipped. The rest must draw without crashing, at angles
            // of i * 37 mod 360, such as 111 for i = 3.
            try {
                picture.LoadFromBytes(bytes);
            } catch (const EMetaFileError&) {
                continue;
            }
            Render(picture, 64, 64, float(i * 37 % 360));
        }
    }
}
