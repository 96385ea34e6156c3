/*
 * Tests picture import and export through the imaging layer. It covers JPEG encoding and decoding
 * at full and reduced size, and reading other Qt-supported formats into 24- or 32-bit DIBs. It
 * also checks clean failure with a typed error code on damaged, oversized or unknown input, the
 * filter calls that move pictures through files and streams, and recognition of formats by file
 * name and by content. The helpers build a four-colour test picture, compare colours within a
 * tolerance for the lossy formats, and hand-edit a PNG header with a fresh checksum.
 */
#include "ImagingFixtures.h"

#include "platform/DIBImaging.h"
#include "platform/JpegCodec.h"
#include "platform/PictureFilter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 100 x 60 picture in four flat quadrants: red, green / blue, white.
TPackedDIB Quadrants(int bitCount = 24) {
    TPackedDIB dib = CreateDIB(100, 60, bitCount);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            PutPixel(dib, x, y,
                     y < 30 ? (x < 50 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                            : (x < 50 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return dib;
}

// True when the two colours differ by at most the tolerance in each channel.
::testing::AssertionResult Near(QRgb actual, QRgb expected, int tolerance = 12) {
    // Each channel is compared on its own, and alpha is ignored.
    if (std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
        std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
        std::abs(qBlue(actual) - qBlue(expected)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
}

// The PNG chunk checksum (CRC-32 of type and data).
quint32 Crc32(const QByteArray& bytes) {
    // This is a bitwise reflected CRC-32. The expression 0 - (crc & 1) is all ones when the low
    // bit is set and zero otherwise, so the polynomial is XORed in only on odd values. The
    // register starts at all ones and the result is inverted.
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray PngOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(PictureImport, JpegDecodesAtFullAndReducedSizes) {
    const QByteArray jpeg = EncodeJpeg(Quadrants(), 90);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8\xFF"));
    struct Case {
        int denom, width, height;
    };
    // Reduced sizes are the full size divided by the denominator, rounded up: with 8, 100 / 8 =
    // 12.5 gives 13 and 60 / 8 = 7.5 gives 8.
    for (const Case c : {Case{1, 100, 60}, Case{2, 50, 30}, Case{4, 25, 15}, Case{8, 13, 8}}) {
        SCOPED_TRACE(c.denom);
        const TPackedDIB dib = ImportPicture(jpeg, c.denom);
        EXPECT_EQ(dib.BitCount(), 24);
        ASSERT_EQ(dib.Width(), c.width);
        ASSERT_EQ(dib.Height(), c.height);
        // Probes a quarter of the way into each quadrant, away from the blurred edges.
        EXPECT_TRUE(Near(dib.Pixel(c.width / 4, c.height / 4), qRgb(255, 0, 0)));
        // With denominator 8 the probes land at (3, 2), (9, 2), (3, 6) and (9, 6), each well
        // inside its quadrant.
        EXPECT_TRUE(Near(dib.Pixel(c.width * 3 / 4, c.height / 4), qRgb(0, 255, 0)));
        EXPECT_TRUE(Near(dib.Pixel(c.width / 4, c.height * 3 / 4), qRgb(0, 0, 255)));
        EXPECT_TRUE(Near(dib.Pixel(c.width * 3 / 4, c.height * 3 / 4), qRgb(255, 255, 255)));
    }
    // A denominator outside the listed ones must be refused, and 3 stands for any such value.
    EXPECT_EQ(ImagingErrorOf([&] { ImportPicture(jpeg, 3); }), ImagingErrorCode::InvalidArgument);
}

TEST(PictureImport, JpegInteroperatesWithAnotherCoder) {
    // Ours is readable by Qt's decoder, and a file from Qt's encoder (grey, so one component)
    // is readable by ours.
    const QImage viaQt = QImage::fromData(EncodeJpeg(Quadrants(32), 75), "JPEG");
    ASSERT_FALSE(viaQt.isNull());
    // The picture was encoded from a 32-bit DIB, and (80, 50) lies in its white quadrant.
    EXPECT_TRUE(Near(viaQt.pixel(80, 50), qRgb(255, 255, 255)));

    QImage grey(16, 8, QImage::Format_Grayscale8);
    grey.fill(200);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buffer, "JPEG", 95));
    const TPackedDIB dib = ImportPicture(bytes);
    EXPECT_EQ(dib.Width(), 16);
    // The tight tolerance of 3 holds our decoder to the flat grey of 200 written at quality 95.
    EXPECT_TRUE(Near(dib.Pixel(3, 3), qRgb(200, 200, 200), 3));

    // Lower quality gives a smaller file.
    EXPECT_LT(EncodeJpeg(Quadrants(), 10).size(), EncodeJpeg(Quadrants(), 95).size());
    // Quality 0 must be refused with InvalidArgument.
    EXPECT_EQ(ImagingErrorOf([] { EncodeJpeg(Quadrants(), 0); }), ImagingErrorCode::InvalidArgument);
}

TEST(PictureImport, DamagedJpegFilesFailCleanly) {
    const QByteArray jpeg = EncodeJpeg(Quadrants(), 75);
    struct Case {
        const char* what;
        QByteArray bytes;
        ImagingErrorCode code;
    };
    QByteArray badPrecision = jpeg;
    // In the frame header the marker's two bytes are followed by a two-byte length and then the
    // precision byte, hence the + 4.
    badPrecision[jpeg.indexOf("\xFF\xC0") + 4] = 7; // sample precision of the frame
    // Cuts at the start marker, inside the headers and halfway through the scan count as
    // truncated. A bad precision, or an end marker placed straight before the start of scan,
    // counts as corrupt.
    const Case cases[] = {
        {"start marker only", jpeg.left(3), ImagingErrorCode::Truncated},
        {"inside the headers", jpeg.left(100), ImagingErrorCode::Truncated},
        {"inside the scan", jpeg.left(jpeg.size() / 2), ImagingErrorCode::Truncated},
        {"bad precision", badPrecision, ImagingErrorCode::CorruptData},
        {"no picture after the tables", jpeg.left(jpeg.indexOf("\xFF\xDA")) + "\xFF\xD9",
         ImagingErrorCode::CorruptData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImagingErrorOf([&] { ImportPicture(c.bytes); }), c.code);
    }
    // Only the end marker missing: the picture is complete and is kept.
    EXPECT_EQ(ImportPicture(jpeg.left(jpeg.size() - 2)).Width(), 100);
}

TEST(PictureImport, OversizedPicturesAreRefusedBeforeDecoding) {
    // A BMP header claiming 100000 x 100000 pixels.
    const QByteArray bmp = BmpFile(RawHeader(100000, 100000, 24), 54);
    // The header's claimed dimensions alone must yield TooLarge.
    EXPECT_EQ(ImagingErrorOf([&] { ImportPicture(bmp); }), ImagingErrorCode::TooLarge);

    // A PNG header claiming 30000 x 30000 (900 megapixels): only the signature and IHDR chunk.
    QByteArray png = PngOf(QImage(1, 1, QImage::Format_RGB32));
    // After the 8-byte signature come the chunk length and the IHDR type, 4 bytes each, so the
    // width starts at byte 16 and the height at 20, both big-endian; 0x7530 in their low bytes is
    // 30000.
    png[16] = 0;
    png[17] = 0;
    png[18] = char(0x75);
    png[19] = char(0x30);
    png[20] = 0;
    png[21] = 0;
    png[22] = char(0x75);
    png[23] = char(0x30);
    // The checksum covers the 4 type bytes and the 13 IHDR data bytes from offset 12, and is
    // stored big-endian straight after them at 29, so the edited header stays consistent.
    const quint32 crc = Crc32(png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    EXPECT_EQ(ImagingErrorOf([&] { ImportPicture(png); }), ImagingErrorCode::TooLarge);
}

TEST(PictureImport, QtFormatsGiveTwentyFourOrThirtyTwoBits) {
    QImage opaque(6, 4, QImage::Format_RGB32);
    opaque.fill(qRgb(10, 200, 30));
    // A picture without transparency comes in as 24 bits.
    const TPackedDIB fromPng = ImportPicture(PngOf(opaque));
    EXPECT_EQ(fromPng.BitCount(), 24);
    EXPECT_EQ(fromPng.Pixel(5, 3), qRgb(10, 200, 30));

    QImage transparent(6, 4, QImage::Format_ARGB32);
    transparent.fill(qRgba(10, 200, 30, 255));
    transparent.setPixel(0, 0, qRgba(0, 0, 0, 0));
    // A transparent pixel brings a 32-bit DIB that keeps the alpha of each pixel.
    const TPackedDIB withAlpha = ImportPicture(PngOf(transparent));
    EXPECT_EQ(withAlpha.BitCount(), 32);
    EXPECT_EQ(qAlpha(withAlpha.Pixel(0, 0)), 0);
    EXPECT_EQ(withAlpha.Pixel(1, 0), qRgba(10, 200, 30, 255));

    // Reduced reading applies to every format; sides are rounded up.
    EXPECT_EQ(ImportPicture(PngOf(opaque), 4).Width(), 2);
    EXPECT_EQ(ImportPicture(Quadrants().ToBmpFile(), 8).Height(), 8);

    // TIFF written and read back through Qt's plugin.
    const TPackedDIB tiff = ImportPicture(ExportPicture(Asymmetric3x2(), PictureFormat::Tiff));
    EXPECT_EQ(tiff.Pixel(2, 1), qRgb(255, 0, 255));

    // Qt writes no GIF; a minimal 1 x 1 GIF by hand: red and black in the table, one red pixel.
    const QByteArray gif = QByteArray::fromHex("474946383961010001008000"
                                               "00ff0000000000"                     // table
                                               "2c00000000010001000002024401003b"); // image
    const TPackedDIB fromGif = ImportPicture(gif);
    EXPECT_EQ(fromGif.Width(), 1);
    EXPECT_EQ(fromGif.Pixel(0, 0), qRgb(255, 0, 0));
}

TEST(PictureImport, DamagedAndUnknownFilesFailCleanly) {
    QImage image(40, 40, QImage::Format_RGB32);
    // Channel values stay within 0 to 255: x * 6 reaches 234, and (x ^ y) * 4 reaches at most 252
    // for x and y below 40.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 6, (x ^ y) * 4));
    const QByteArray png = PngOf(image);
    const QByteArray bmp = Quadrants().ToBmpFile();
    struct Case {
        const char* what;
        QByteArray bytes;
        ImagingErrorCode code;
    };
    // A short BMP is Truncated, but a PNG cut in half is CorruptData. Empty input is Truncated,
    // and text with no known signature is Unsupported.
    const Case cases[] = {
        {"empty", QByteArray(), ImagingErrorCode::Truncated},
        {"unknown", QByteArray("hello, world"), ImagingErrorCode::Unsupported},
        {"truncated BMP", bmp.left(bmp.size() - 10), ImagingErrorCode::Truncated},
        {"truncated PNG", png.left(png.size() / 2), ImagingErrorCode::CorruptData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ImagingErrorOf([&] { ImportPicture(c.bytes); }), c.code);
    }
    // GIF can be read but not written, so its export must fail with Unsupported.
    EXPECT_EQ(ImagingErrorOf([] { ExportPicture(Asymmetric3x2(), PictureFormat::Gif); }),
              ImagingErrorCode::Unsupported);
}

TEST(PictureImport, FilterTransfersUseFilesAndStreams) {
    QTemporaryDir dir;
    // The upper-case extension JPG must still select JPEG, which the start marker in the written
    // file confirms.
    const QString jpegName = dir.filePath("picture.JPG");
    TFilterParams write;
    write.FileName = jpegName;
    write.DIB = Quadrants();
    ipExportInd(write);
    QFile written(jpegName);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("\xFF\xD8\xFF"));

    TFilterParams read;
    read.FileName = jpegName;
    // ScaleDenom applies on reading, so the 100-pixel width becomes 50.
    read.ScaleDenom = 2;
    ipImportInd(read);
    EXPECT_EQ(read.DIB.Width(), 50);

    // Memory transfers: the nominal name gives the format; reading starts at the stream's
    // position.
    QByteArray memory("prefix");
    QBuffer stream(&memory);
    stream.open(QIODevice::ReadWrite);
    // Writing starts at the stream's position 6, after the six bytes of "prefix", which stay in
    // front of the picture.
    stream.seek(6);
    TFilterParams toStream;
    toStream.FileName = QStringLiteral("dummy.jpg");
    toStream.Stream = &stream;
    toStream.DIB = Asymmetric3x2();
    ipExportInd(toStream);
    EXPECT_TRUE(memory.startsWith("prefix\xFF\xD8\xFF"));
    // Seeking back to 6 makes reading start at the JPEG, not at the prefix.
    stream.seek(6);
    TFilterParams fromStream;
    fromStream.FileName = QStringLiteral("dummy.jpg");
    fromStream.Stream = &stream;
    ipImportInd(fromStream);
    EXPECT_EQ(fromStream.DIB.Width(), 3);

    // BMP keeps the DIB exactly.
    write.FileName = dir.filePath("exact.bmp");
    // With a 32-bit DIB the BMP round trip must return an equal DIB.
    write.DIB = Asymmetric3x2(32);
    ipExportInd(write);
    read.FileName = write.FileName;
    // ScaleDenom is reset because read still holds 2 from the JPEG read above.
    read.ScaleDenom = 1;
    ipImportInd(read);
    EXPECT_EQ(read.DIB, write.DIB);

    TFilterParams missing;
    missing.FileName = dir.filePath("missing.png");
    EXPECT_EQ(ImagingErrorOf([&] { ipImportInd(missing); }), ImagingErrorCode::CannotRead);
    write.FileName = dir.filePath("picture.xyz");
    // An unknown extension fails with Unsupported, and the next line checks that no file was left
    // behind.
    EXPECT_EQ(ImagingErrorOf([&] { ipExportInd(write); }), ImagingErrorCode::Unsupported);
    EXPECT_FALSE(QFile::exists(write.FileName));
}

TEST(PictureImport, FormatsAreNamedByExtensionAndRecognisedByContent) {
    EXPECT_EQ(PictureFormatFromName("a/b/Photo.JPEG"), PictureFormat::Jpeg);
    EXPECT_EQ(PictureFormatFromName("scan.Tif"), PictureFormat::Tiff);
    EXPECT_EQ(PictureFormatFromName("x.bmp"), PictureFormat::Bmp);
    // The name .emf selects no raster format, so it gives Unknown.
    EXPECT_EQ(PictureFormatFromName("x.emf"), PictureFormat::Unknown);
    // A PNG named .jpg still reads as the PNG it is.
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Sniffing looks at the bytes alone, so the name plays no part.
    EXPECT_EQ(SniffPictureFormat(PngOf(image)), PictureFormat::Png);
    EXPECT_EQ(ImportPicture(PngOf(image)).Pixel(1, 1), qRgb(255, 0, 0));
}

// The picture figure's open dialog and drops take the offered extensions; the rarer raster ones
// still name a format but are not offered.
TEST(PictureImport, OfferedExtensionsAndMetafilesAreKnownByName) {
    // The list is compared in order, in lower case and without dots.
    EXPECT_EQ(PictureFileSuffixes(), QStringList({"jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff", "wmf", "emf"}));
    struct Case {
        const char* name;
        bool picture, metafile;
        PictureFormat format;
    };
    // A bare "wmf" with no dot counts as no extension at all. Metafile names are pictures and
    // metafiles at once, yet map to no raster format.
    const Case cases[] = {
        {"a/Photo.JPG", true, false, PictureFormat::Jpeg}, {"x.Wmf", true, true, PictureFormat::Unknown},
        {"x.EMF", true, true, PictureFormat::Unknown},     {"x.dib", false, false, PictureFormat::Bmp},
        {"x.jfif", false, false, PictureFormat::Jpeg},     {"x.lab", false, false, PictureFormat::Unknown},
        {"wmf", false, false, PictureFormat::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsPictureFileName(c.name), c.picture);
        EXPECT_EQ(IsMetafileName(c.name), c.metafile);
        EXPECT_EQ(PictureFormatFromName(c.name), c.format);
    }
}
