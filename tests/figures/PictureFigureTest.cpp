/*
 * Tests for the raster picture figure TBild32 cover drawing and hit tests with transparency at
 * several angles, print sampling, fitting the box to the picture, whole-degree rotation, and
 * storage of the imported file. They also cover re-encoding after effects, unreadable payloads,
 * reduced JPEG decoding, upgrading old TBild records and the Describe output. The helpers build
 * in-memory PNG and JPEG files, wrap them in the payload layout (extension length, extension, file
 * bytes) and place figures in a 400 x 400 device view. Each test builds its own view and figures.
 */
#include "TestFigures.h"
#include "common/FigureRecord.h"
#include "common/FigureView.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "figures/TBild.h"
#include "figures/TBild32.h"
#include "figures/TFigureStream.h"
#include "figures/TQDUndoStream.h"
#include "figures/TpvBild32.h"
#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"
#include "platform/JpegCodec.h"
#include "platform/PictureFilter.h"
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TRegionScaleCanvas.h"
#include "render/TTransform.h"

#include <QJsonObject>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A 400 x 400 view over a TestHost; At converts a point given in millimetres to device pixels on
// each axis and reads the rendered bitmap there.
struct PictureView : FigureView<TestHost> {
    PictureView() : FigureView(400, 400) {}
    QRgb At(double xmm, double ymm) { return canvas.Bitmap().pixel(canvas.XToDev(xmm), canvas.YToDev(ymm)); }
};

// Builds the stored-picture layout the tests compare against: a 4-byte little-endian signed
// extension length, the extension, then the file bytes unchanged. Payload(".png", {}) is exactly 8
// bytes (length 4 plus ".png"), so it matches the first 8 bytes of any payload stored under
// ".png".
QByteArray Payload(const QByteArray& ext, const QByteArray& file) {
    QByteArray p(4, '\0');
    qToLittleEndian<qint32>(qint32(ext.size()), p.data());
    return p + ext + file;
}

// 20 x 20: the left half opaque red, the right half fully transparent, and row 3 from the top
// half transparent green.
QByteArray HalfTransparentPng() {
    QImage image(20, 20, QImage::Format_ARGB32);
    // Starting fully transparent leaves the right half at alpha 0; only the left ten columns are
    // painted.
    image.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, y == 3 ? qRgba(0, 255, 0, 128) : qRgba(255, 0, 0, 255));
    // Written as a 32-bit DIB so the alpha channel reaches the PNG; the first test asserts
    // HasAlpha on the loaded result.
    return ExportPicture(DIBFromBitmap(image, 32), PictureFormat::Png);
}

QByteArray BlueJpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    return EncodeJpeg(DIBFromBitmap(image, 24), 90);
}

// Defaults put a 20 x 20 mm box centred at 20/20, so a 20-pixel picture maps to 1 mm per pixel
// with its top-left corner at 10/10.
std::unique_ptr<TBild32> Picture(TFigureHost* host, const QByteArray& file, const QString& ext, double cx = 20,
                                 double cy = 20, double w = 20, double h = 20) {
    auto p = MakeFigure<TBild32>(host, cx, cy, w, h);
    p->Raster().LoadFromFileBytes(file, ext);
    return p;
}

// The colour checks use loose thresholds so that smoothed edges and JPEG colour shifts still
// count.
bool IsRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsWhite(QRgb c) {
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}

// Only alpha 255 counts: the red left half is drawn and hit, while the clear right half and the
// half-transparent row 3 leave the page white and are not hit. The same holds at 0, 30 and 90
// degrees. at(4, 12) is picture pixel (4, 12), whose centre is (14.5, 22.5) mm before it is turned
// about 20/20.
TEST(PictureFigure, OnlyFullyOpaquePixelsAreDrawnAndHitAtAnyAngle) {
    for (int angle : {0, 30, 90}) {
        SCOPED_TRACE(angle);
        PictureView v;
        auto p = Picture(&v.host, HalfTransparentPng(), QStringLiteral(".png"));
        p->SetAngle(angle);
        p->GeometryChanged();
        ASSERT_TRUE(p->Raster().HasAlpha());
        p->DrawToExport(v.canvas);
        // Points of the picture (1 mm per pixel, centre 20/20) turned with the figure.
        const auto at = [&](double px, double py) {
            const QPointF m = RotatePointMM(10 + px + 0.5, 10 + py + 0.5, 20, 20, angle);
            return QPoint(v.canvas.XToDev(m.x()), v.canvas.YToDev(m.y()));
        };
        const QPoint opaque = at(4, 12), clear = at(15, 12), half = at(4, 3);
        EXPECT_TRUE(IsRed(v.canvas.Bitmap().pixel(opaque)));
        EXPECT_TRUE(IsWhite(v.canvas.Bitmap().pixel(clear)));
        EXPECT_TRUE(IsWhite(v.canvas.Bitmap().pixel(half)));
        EXPECT_TRUE(p->HitTest(opaque));
        EXPECT_FALSE(p->HitTest(clear));
        EXPECT_FALSE(p->HitTest(half));
        // Pixel (30, 30) lies outside the 20-pixel picture, so it misses the box altogether.
        EXPECT_FALSE(p->HitTest(at(30, 30)));
    }
}

// A 40 x 20 JPEG in a 20 x 10 box centred at 20/20, turned 90 degrees, covers x 15..25 and y
// 10..30. (20, 11) and (17, 20) are just inside, while (13, 20) lies left of 15 and (20, 8) lies
// above 10.
TEST(PictureFigure, OpaquePictureFillsItsTurnedBoxAndNothingElse) {
    PictureView v;
    auto p = Picture(&v.host, BlueJpeg(40, 20), QStringLiteral(".JPG"), 20, 20, 20, 10);
    p->SetAngle(90);
    p->GeometryChanged();
    p->DrawToExport(v.canvas);
    // Turned by 90 degrees the 20 x 10 box stands upright: 10 wide, 20 high.
    EXPECT_GT(qBlue(v.At(20, 11)), 240);
    EXPECT_GT(qBlue(v.At(17, 20)), 240);
    EXPECT_TRUE(IsWhite(v.At(13, 20)));
    EXPECT_TRUE(IsWhite(v.At(20, 8)));
}

// Records the pictures handed to a 600 dpi page.
class RecordingPage : public TPainterCanvas {
public:
    // Records each image handed to StretchImage, both its destination and its pixel size, and
    // still draws it so that the page can be checked afterwards.
    explicit RecordingPage(QImage* page, const TDeviceCaps& caps) : TPainterCanvas(page, caps) {}
    void StretchImage(const TRect& dest, const QImage& image, const TRect& source) override {
        dests.push_back(dest);
        sizes.push_back(image.size());
        TPainterCanvas::StretchImage(dest, image, source);
    }
    std::vector<TRect> dests;
    std::vector<QSize> sizes;
};

// Worked numbers at 30 degrees: the turned 16 x 8 mm box bounds 16cos30 + 8sin30 = 17.86 mm by
// 14.93 mm, which at 300 dpi is about 211 x 176 samples and at 600 dpi 422 x 352 device pixels. At
// 90 degrees the 8 mm width becomes 189 device pixels and the 16 mm height 378.
TEST(PictureFigure, PrintersGetAtMost360SamplesPerInch) {
    // 16 x 8 pixels in a 16 x 8 mm box on a 600 dpi page: a freely turned picture is sampled at
    // 300 dpi and stretched twice; a right angle is turned whole and not enlarged, its
    // destination as wide as the box is high.
    struct Case {
        int angle;
        QSize image;
        QSize dest;
    } cases[] = {{30, {211, 176}, {422, 352}}, {90, {8, 16}, {189, 378}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        QImage page(600, 600, QImage::Format_RGB32);
        page.fill(Qt::white);
        TDeviceCaps caps;
        caps.DpiX = caps.DpiY = 600;
        caps.Printer = true;
        caps.Size = page.size();
        RecordingPage target(&page, caps);
        TRegionScaleCanvas canvas(&target);
        canvas.Init(TScaler::InitPrinter);
        auto p = MakeFigure<TBild32>(nullptr, 12, 12, 16, 8);
        p->SetPicture(CreateDIB(16, 8, 24));
        p->SetAngle(c.angle);
        p->GeometryChanged();
        p->Print(canvas, nullptr);
        target.End();
        // Exactly one picture must be stretched per print; the size and destination checks below
        // read index 0.
        ASSERT_EQ(target.sizes.size(), 1u);
        EXPECT_NEAR(target.sizes[0].width(), c.image.width(), 2);
        EXPECT_NEAR(target.sizes[0].height(), c.image.height(), 2);
        EXPECT_NEAR(target.dests[0].Width(), c.dest.width(), 4);
        EXPECT_NEAR(target.dests[0].Height(), c.dest.height(), 4);
        // The centre of the destination must no longer be white, which shows that the stretched
        // picture actually reached the page.
        EXPECT_NE(page.pixel(target.dests[0].Left + target.dests[0].Width() / 2,
                             target.dests[0].Top + target.dests[0].Height() / 2),
                  qRgb(255, 255, 255));
    }
}

// The longer picture side keeps the box's 100 mm and the other side follows the aspect ratio, so
// 400 x 200 gives 100 x 50. Without a picture (h = 0) the box stays 100 x 100. The centre 50/60
// never moves.
TEST(PictureFigure, FitToPictureKeepsTheCentreAndTheAspect) {
    struct Case {
        int w, h;
        double width, height;
    } cases[] = {{400, 200, 100, 50}, {200, 400, 50, 100}, {400, 0, 100, 100}};
    for (const Case& c : cases) {
        auto p = MakeFigure<TBild32>(nullptr, 50, 60, 100, 100);
        if (c.h > 0) p->SetPicture(CreateDIB(c.w, c.h, 24));
        p->FitToPicture();
        EXPECT_DOUBLE_EQ(p->Width(), c.width);
        EXPECT_DOUBLE_EQ(p->Height(), c.height);
        EXPECT_DOUBLE_EQ(p->CenterX(), 50);
        EXPECT_DOUBLE_EQ(p->CenterY(), 60);
    }
}

TEST(PictureFigure, RasterPicturesTurnInWholeDegrees) {
    struct Case {
        double start, delta, result;
    } cases[] = {{10, -30, 340}, {0, 10.6, 11}, {350, 20.2, 10}};
    for (const Case& c : cases) {
        auto p = MakeFigure<TBild32>(nullptr, 10, 10, 10, 10);
        p->SetPicture(CreateDIB(4, 4, 24));
        p->SetAngle(c.start);
        p->RotateBy(c.delta);
        EXPECT_DOUBLE_EQ(p->Angle(), c.result);
    }
}

// The record must hold the imported JPEG verbatim behind its ".jpg" header, and reading then
// writing it must give identical bytes.
TEST(PictureFigure, ImportedFileIsStoredByteForByteAndCopiesAsPng) {
    const QByteArray jpeg = BlueJpeg(16, 8);
    auto p = Picture(nullptr, jpeg, QStringLiteral(".jpg"));
    const QByteArray record = FigureRecord(*p);
    EXPECT_TRUE(record.contains(Payload(".jpg", jpeg)));

    TFigureStream s(record);
    std::unique_ptr<TFigure> back;
    ASSERT_TRUE(s.ReadFigureRecord(back));
    EXPECT_EQ(FigureRecord(*back), record);

    // A copy holds pixels only and is written as PNG, with the same pixels.
    auto copy = back->Clone();
    auto* picture = dynamic_cast<TBild32*>(copy.get());
    ASSERT_TRUE(picture);
    const QByteArray payload = picture->Payload();
    EXPECT_EQ(payload.mid(0, 8), Payload(".png", {}));
    EXPECT_EQ(ImportPicture(payload.mid(8)).Width(), 16);
    // The clone's pixels must equal the original's even though its stored bytes changed from JPEG
    // to PNG.
    EXPECT_EQ(picture->Raster().DIB(), dynamic_cast<TBild32&>(*back).Raster().DIB());

    // The undo snapshot gives the picture back as it was.
    TQDUndoStream state;
    p->SaveState(state);
    picture->LoadState(state);
    EXPECT_EQ(FigureRecord(*picture), record);
}

// ".JPG" and ".png" keep their names, ".xyz" falls back to ".png", and a picture set from pixels
// alone ("") is stored as ".png". Decoding the payload must then show the blue effect result, not
// the red original.
TEST(PictureFigure, CorrectedPixelsKeepTheFileTypeWhereItCanBeWritten) {
    // A type we write is encoded anew under its own name; one we cannot write, and a picture
    // without a file, keep the pixels as PNG.
    struct Case {
        QString ext;
        QByteArray stored;
    } cases[] = {{".JPG", ".JPG"}, {".png", ".png"}, {".xyz", ".png"}, {"", ".png"}};
    QImage red(8, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    for (const Case& c : cases) {
        auto p = MakeFigure<TBild32>(nullptr, 10, 10, 8, 4);
        if (c.ext.isEmpty())
            p->SetPicture(DIBFromBitmap(red));
        else
            p->Raster().LoadFromFileBytes(ExportPicture(DIBFromBitmap(red), PictureFormat::Png), c.ext);
        QImage blue(8, 4, QImage::Format_RGB32);
        blue.fill(qRgb(0, 0, 255));
        p->ApplyEffectResult(DIBFromBitmap(blue));
        const QByteArray payload = p->Payload();
        // The first four bytes give the extension length, so mid(4, length) is the stored
        // extension.
        EXPECT_EQ(payload.mid(4, qFromLittleEndian<qint32>(payload.constData())), c.stored) << c.ext.toStdString();
        TKTLRotate90DIB back;
        ASSERT_TRUE(back.LoadFromPayload(payload));
        EXPECT_GT(qBlue(back.DIB().Pixel(3, 2)), 240);
        EXPECT_LT(qRed(back.DIB().Pixel(3, 2)), 20);
    }
}

TEST(PictureFigure, UnreadablePicturesKeepTheirBytesAndAreReportedOnce) {
    RecordingPrompt prompt;
    PictureView v;
    // Both payloads are undecodable: garbage has a valid header followed by bytes that are not a
    // picture, and badLength declares an extension longer than the bytes that follow it.
    const QByteArray garbage = Payload(".jpg", QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
    const QByteArray badLength = QByteArray("\x40\x00\x00\x00.jpg", 8);
    TFigureStream out;
    for (const QByteArray& payload : {garbage, badLength}) {
        auto p = MakeFigure<TBild32>(&v.host, 20, 20, 20, 20);
        p->LoadPayload(true, payload);
        p->WriteRecord(out);
    }
    auto meta = MakeFigure<TBild32>(&v.host, 20, 20, 20, 20);
    // A third broken figure, loaded with the first argument false and 30 filler bytes.
    meta->LoadPayload(false, QByteArray(30, 'x'));
    meta->WriteRecord(out);

    TFigureStream in(out.Data(), &v.host);
    QByteArray resaved;
    TFigureStream again;
    std::unique_ptr<TFigure> f;
    // Each of the three records must come back broken but still hittable inside its box, and must
    // be rewritten byte for byte.
    while (!in.AtEnd() && in.ReadFigureRecord(f)) {
        auto& p = dynamic_cast<TBild32&>(*f);
        EXPECT_TRUE(p.Broken());
        EXPECT_TRUE(p.HitTest(QPoint(v.canvas.XToDev(25), v.canvas.YToDev(15))));
        p.DrawToExport(v.canvas);
        p.WriteRecord(again);
    }
    EXPECT_EQ(again.Data(), out.Data());
    // All three failures are counted, yet the user is prompted only once per stream.
    EXPECT_EQ(in.UnreadablePictures(), 3);
    EXPECT_EQ(prompt.messages.size(), 1);
    // The crossed box: a diagonal through the centre, nothing else inside.
    EXPECT_FALSE(IsWhite(v.At(20, 20)));
    EXPECT_TRUE(IsWhite(v.At(25, 15.5)));
}

TEST(PictureFigure, LargeJpegsAreDecodedAtReducedSizeWithinTheLimit) {
    struct Case {
        int w, h, side, scale;
    } cases[] = {{3000, 2000, 4096, 1}, {8660, 5773, 4096, 2},   {20000, 15000, 4096, 4},
                 {4096, 100, 4096, 1},  {3000, 2000, 512, 4},    {3000, 2000, 200, 8},
                 {300, 200, 4096, 1},   {65000, 65000, 4096, 0}, {30000, 30000, 512, 8}};
    // The expected scale for each size and side limit is listed in the table; 0 is the result for
    // the 65000 x 65000 picture.
    for (const Case& c : cases)
        EXPECT_EQ(TKTLRotate90DIB::JpegScaleFor(QSize(c.w, c.h), c.side), c.scale)
            << c.w << "x" << c.h << " " << c.side;

    // A long strip is decoded at 1/8 while little of it is needed, in more detail when a drawing
    // needs it, and in full for a copy; the stored bytes stay whole.
    const QByteArray strip = BlueJpeg(8200, 16);
    TKTLRotate90DIB raster;
    raster.LoadFromFileBytes(strip, QStringLiteral(".jpg"));
    // Decoded widths follow the need: 1025 = 8200 / 8 on load, 2050 = 8200 / 4 once the draw asks
    // for 2050 pixels, and FullDIB gives 4100 = 8200 / 2.
    EXPECT_EQ(raster.Width(), 1025);
    EXPECT_EQ(raster.SourceSize(), QSize(8200, 16));
    TBmpScaleCanvas canvas(2100, 20);
    canvas.Init(TScaler::InitCalculation);
    raster.Draw(canvas, 0, 1025, 5, 2050, 4);
    EXPECT_EQ(raster.Width(), 2050);
    EXPECT_GT(qBlue(canvas.Bitmap().pixel(1000, 5)), 240);
    EXPECT_EQ(raster.FullDIB().Width(), 4100);
    EXPECT_EQ(raster.SourceBytes(), strip);

    // A header that promises more than the limit is refused before anything is allocated.
    QByteArray huge = BlueJpeg(8, 8);
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    // Two header fields after the sof position are overwritten with 65000 each, so the header
    // promises a picture far beyond the limit.
    qToBigEndian<quint16>(65000, huge.data() + sof + 5);
    qToBigEndian<quint16>(65000, huge.data() + sof + 7);
    // The reason names the size limit: the header check refused it, not a failed allocation.
    try {
        raster.LoadFromFileBytes(huge, QStringLiteral(".jpg"));
        ADD_FAILURE() << "a picture of 65000 x 65000 pixels was accepted";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.detail().contains(QStringLiteral("exceeds the decoding limit"))) << e.detail().toStdString();
    }
    // After the refused load the raster holds nothing, not even the strip loaded earlier.
    EXPECT_TRUE(raster.IsEmpty());
}

// An old TBild record must be read back as a TBild32 with the same centre and angle and the same
// pixels, now stored as PNG.
TEST(PictureFigure, OldPictureRecordsComeBackAsPictureFigures) {
    QImage image(6, 3, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    const QByteArray bmp = DIBFromBitmap(image, 24).ToBmpFile();
    auto old = MakeFigure<TBild>(nullptr, 30, 40, 12, 6);
    old->SetAngle(45);
    old->SetPicture({1, bmp});
    const QByteArray bytes = FigureRecord(*old);

    TFigureStream in(bytes);
    std::unique_ptr<TFigure> f;
    ASSERT_TRUE(in.ReadFigureRecord(f));
    auto* picture = dynamic_cast<TBild32*>(f.get());
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->CenterX(), 30);
    EXPECT_DOUBLE_EQ(picture->Angle(), 45);
    EXPECT_TRUE(picture->IsBitmap());
    EXPECT_EQ(picture->Raster().Width(), 6);
    EXPECT_EQ(picture->Payload().mid(0, 8), Payload(".png", {}));
    EXPECT_EQ(picture->Raster().DIB().Pixel(2, 1), qRgb(10, 200, 30));

    // The thumbnail reader keeps in step with the same record and draws the picture.
    TValueStream light(bytes);
    TThumbnailRecordReader reader(light);
    auto pv = reader.ReadRecord();
    ASSERT_TRUE(pv);
    // The thumbnail reader must consume the whole old record; if it did not, the records after it
    // would be read out of step.
    EXPECT_TRUE(light.AtEnd());
}

TEST(PictureFigure, DescribesKindSizeAndStoredBytes) {
    const QByteArray jpeg = BlueJpeg(16, 8);
    auto p = Picture(nullptr, jpeg, QStringLiteral(".jpg"));
    const QJsonObject o = p->Describe();
    EXPECT_EQ(o["class"].toString(), QStringLiteral("TBild32"));
    EXPECT_EQ(o["PictureKind"].toString(), QStringLiteral("raster"));
    EXPECT_EQ(o["PixelWidth"].toInt(), 16);
    EXPECT_EQ(o["PixelHeight"].toInt(), 8);
    // StoredBytes counts the whole payload: 4 length bytes, 4 for ".jpg", then the file.
    EXPECT_EQ(o["StoredBytes"].toInt(), 8 + jpeg.size());
}

} // namespace
