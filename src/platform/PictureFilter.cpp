/*
 * Turns picture bytes into packed DIBs and back, choosing the decoder from the byte signature
 * rather than the name: BMP goes through TPackedDIB, JPEG through the JPEG codec, and PNG, GIF and
 * TIFF through Qt's image reader and writer. A table of extensions answers the name-based
 * questions and gives the format for writing. ipImportInd and ipExportInd wrap the in-memory
 * functions with a size-bounded read from a stream or file, and with a write to a stream or an
 * atomic file replace. Every failure leaves through Fail as a TImagingError.
 */
#include "platform/PictureFilter.h"

#include "platform/AtomicFileWrite.h"
#include "platform/BoundedFileRead.h"
#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"
#include "platform/JpegCodec.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

// Marked noreturn so that a function can end with a Fail call and no return statement.
[[noreturn]] void Fail(ImagingErrorCode code, const QString& message) {
    throw TImagingError(code, message);
}

// Ceiling division, so a positive side never reaches 0: 1001 at 1/4 gives 251, and 3 at 1/8 gives
// 1.
int Reduced(int length, int denom) {
    return (length + denom - 1) / denom;
}

void CheckScale(int denom) {
    if (denom != 1 && denom != 2 && denom != 4 && denom != 8)
        Fail(ImagingErrorCode::InvalidArgument,
             QStringLiteral("Pictures are read at 1/1, 1/2, 1/4 or 1/8 of their size"));
}

const char* QtFormatName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Tiff:
        return "tiff";
    default:
        return nullptr;
    }
}

TPackedDIB ReadWithQt(const QByteArray& bytes, PictureFormat format, int scaleDenom) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QtFormatName(format));
    // The format is already known from the signature, so the reader is bound to it and does not
    // probe the content again.
    reader.setDecideFormatFromContent(false);
    // Megabytes for the largest picture we take at 32 bits per pixel, plus room for the reader.
    reader.setAllocationLimit(int(TPackedDIB::MaxPixels * 4 / (1024 * 1024)) + 64);
    // canRead is false when Qt has no handler that can read these bytes as this format.
    if (!reader.canRead())
        Fail(ImagingErrorCode::Unsupported, QStringLiteral("No decoder for this picture format is installed"));
    const QSize size = reader.size();
    // A size from the header lets an oversized picture be refused before any pixels are decoded,
    // and lets the reader decode straight to the reduced size.
    if (size.isValid()) {
        if (size.isEmpty())
            Fail(ImagingErrorCode::BadHeader, QStringLiteral("The picture has no valid width or height"));
        if (qint64(size.width()) * size.height() > TPackedDIB::MaxPixels)
            Fail(ImagingErrorCode::TooLarge, QStringLiteral("The picture exceeds 256 megapixels"));
        if (scaleDenom > 1)
            reader.setScaledSize(QSize(Reduced(size.width(), scaleDenom), Reduced(size.height(), scaleDenom)));
    }
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        const ImagingErrorCode code = reader.error() == QImageReader::UnsupportedFormatError
                                          ? ImagingErrorCode::Unsupported
                                          : ImagingErrorCode::CorruptData;
        Fail(code, QStringLiteral("The picture cannot be decoded: %1").arg(reader.errorString()));
    }
    // Without a known size the full picture was decoded, so it is reduced here with the same
    // rounding.
    if (scaleDenom > 1 && !size.isValid())
        image = image.scaled(Reduced(image.width(), scaleDenom), Reduced(image.height(), scaleDenom),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The result is 32 bits only when the decoded image has alpha, otherwise 24.
    return DIBFromBitmap(image, image.hasAlphaChannel() ? 32 : 24);
}

QByteArray WriteWithQt(const TPackedDIB& dib, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A false return carries the writer's own error text into the message.
    if (!writer.write(BitmapFromDIB(dib)))
        Fail(ImagingErrorCode::CannotWrite,
             QStringLiteral("The picture cannot be encoded: %1").arg(writer.errorString()));
    return bytes;
}

// Reads to the end in pieces: asking the device for the whole limit at once would reserve that
// much memory for every picture.
QByteArray ReadAllLimited(QIODevice& device, const QString& what) {
    QByteArray bytes;
    // Only an over-limit stream is an error here; any other result returns the bytes that were
    // read.
    if (ReadDeviceBounded(device, MaxPictureFileBytes, &bytes) == FileReadResult::TooLarge)
        Fail(ImagingErrorCode::TooLarge, QStringLiteral("%1 is larger than any picture we read").arg(what));
    return bytes;
}

enum class SuffixKind { Raster, Metafile };

// Every picture extension we know. The offered ones appear in the open dialog's filter in this
// order; the others are read by the raster importer but not offered.
struct SuffixRow {
    const char16_t* suffix;
    SuffixKind kind;
    PictureFormat format; // Unknown for metafiles
    bool offered;
};
// Metafile rows carry Unknown, so PictureFormatFromName gives Unknown for .wmf and .emf, and
// ipExportInd refuses them. The last three rows map names to formats but stay out of
// PictureFileSuffixes and IsPictureFileName.
constexpr SuffixRow kSuffixes[] = {
    {u"jpg", SuffixKind::Raster, PictureFormat::Jpeg, true},
    {u"jpeg", SuffixKind::Raster, PictureFormat::Jpeg, true},
    {u"png", SuffixKind::Raster, PictureFormat::Png, true},
    {u"bmp", SuffixKind::Raster, PictureFormat::Bmp, true},
    {u"gif", SuffixKind::Raster, PictureFormat::Gif, true},
    {u"tif", SuffixKind::Raster, PictureFormat::Tiff, true},
    {u"tiff", SuffixKind::Raster, PictureFormat::Tiff, true},
    {u"wmf", SuffixKind::Metafile, PictureFormat::Unknown, true},
    {u"emf", SuffixKind::Metafile, PictureFormat::Unknown, true},
    {u"dib", SuffixKind::Raster, PictureFormat::Bmp, false},
    {u"jpe", SuffixKind::Raster, PictureFormat::Jpeg, false},
    {u"jfif", SuffixKind::Raster, PictureFormat::Jpeg, false},
};

const SuffixRow* SuffixRowOf(const QString& fileName) {
    // QFileInfo::suffix is the text after the last dot, so "a.tar.JPG" matches "jpg". A name with
    // no dot gives an empty suffix and no row.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    for (const SuffixRow& row : kSuffixes)
        if (ext == QStringView(row.suffix)) return &row;
    return nullptr;
}

} // namespace

PictureFormat PictureFormatFromName(const QString& fileName) {
    const SuffixRow* row = SuffixRowOf(fileName);
    return row ? row->format : PictureFormat::Unknown;
}

const QStringList& PictureFileSuffixes() {
    // Built once, on the first call, from the offered rows in table order: nine entries, from jpg
    // to emf.
    static const QStringList suffixes = [] {
        QStringList list;
        for (const SuffixRow& row : kSuffixes)
            if (row.offered) list << QString::fromUtf16(row.suffix);
        return list;
    }();
    return suffixes;
}

bool IsPictureFileName(const QString& fileName) {
    const SuffixRow* row = SuffixRowOf(fileName);
    return row && row->offered;
}

bool IsMetafileName(const QString& fileName) {
    const SuffixRow* row = SuffixRowOf(fileName);
    return row && row->kind == SuffixKind::Metafile;
}

PictureFormat SniffPictureFormat(const QByteArray& bytes) {
    // Bytes shorter than a signature match nothing, so empty input is Unknown.
    if (bytes.startsWith("BM")) return PictureFormat::Bmp;
    if (bytes.startsWith("\xFF\xD8\xFF")) return PictureFormat::Jpeg;
    if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return PictureFormat::Png;
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return PictureFormat::Gif;
    // The TIFF signatures contain a NUL, so they are built with an explicit length; a plain char
    // literal would stop at the NUL.
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return PictureFormat::Tiff;
    return PictureFormat::Unknown;
}

TPackedDIB ImportPicture(const QByteArray& bytes, int scaleDenom) {
    // The scale is checked first, so a bad value fails even for bytes that cannot be read.
    CheckScale(scaleDenom);
    const PictureFormat format = SniffPictureFormat(bytes);
    switch (format) {
    case PictureFormat::Bmp: {
        TPackedDIB dib = TPackedDIB::FromBmpFile(bytes);
        if (scaleDenom == 1) return dib;
        // BMP has no reduced decode, so the full DIB is read and then brought to the rounded-up
        // sides.
        return ScaleToGray(dib, Reduced(dib.Width(), scaleDenom), Reduced(dib.Height(), scaleDenom));
    }
    case PictureFormat::Jpeg:
        return DecodeJpeg(bytes, scaleDenom);
    case PictureFormat::Png:
    case PictureFormat::Gif:
    case PictureFormat::Tiff:
        return ReadWithQt(bytes, format, scaleDenom);
    case PictureFormat::Unknown:
        break;
    }
    // Reached only for bytes that are not recognised: empty input is reported as truncated, and
    // anything else as unsupported.
    if (bytes.isEmpty()) Fail(ImagingErrorCode::Truncated, QStringLiteral("The picture file is empty"));
    Fail(ImagingErrorCode::Unsupported, QStringLiteral("The file is not a picture in a format we read"));
}

QByteArray ExportPicture(const TPackedDIB& dib, PictureFormat format, int quality) {
    if (dib.IsEmpty()) Fail(ImagingErrorCode::InvalidArgument, QStringLiteral("There is no picture to save"));
    switch (format) {
    case PictureFormat::Bmp:
        return dib.ToBmpFile();
    case PictureFormat::Jpeg:
        return EncodeJpeg(dib, quality);
    case PictureFormat::Png:
    case PictureFormat::Tiff:
        return WriteWithQt(dib, QtFormatName(format));
    // GIF is read but never written, so it ends in the same error as an unknown format.
    case PictureFormat::Gif:
    case PictureFormat::Unknown:
        break;
    }
    Fail(ImagingErrorCode::Unsupported, QStringLiteral("Pictures are saved as BMP, JPEG, PNG or TIFF only"));
}

void ipImportInd(TFilterParams& params) {
    CheckScale(params.ScaleDenom);
    QByteArray bytes;
    if (params.Stream) {
        if (!params.Stream->isReadable())
            Fail(ImagingErrorCode::CannotRead, QStringLiteral("The picture stream is not open for reading"));
        bytes = ReadAllLimited(*params.Stream, QStringLiteral("The picture stream"));
    } else {
        QString reason;
        switch (ReadFileBounded(params.FileName, MaxPictureFileBytes, &bytes, &reason)) {
        case FileReadResult::Ok:
            break;
        case FileReadResult::TooLarge:
            Fail(ImagingErrorCode::TooLarge,
                 QStringLiteral("\"%1\" is larger than any picture we read").arg(params.FileName));
        // Any other read result becomes CannotRead, with the reason that ReadFileBounded filled
        // in.
        default:
            Fail(ImagingErrorCode::CannotRead, QStringLiteral("Cannot open \"%1\": %2").arg(params.FileName, reason));
        }
    }
    params.DIB = ImportPicture(bytes, params.ScaleDenom);
}

void ipExportInd(const TFilterParams& params) {
    // The format comes from the name even when writing to a stream, so a stream still needs a
    // nominal name with a known extension.
    const PictureFormat format = PictureFormatFromName(params.FileName);
    if (format == PictureFormat::Unknown)
        Fail(ImagingErrorCode::Unsupported,
             QStringLiteral("The name \"%1\" does not give a picture format we write").arg(params.FileName));
    const QByteArray bytes = ExportPicture(params.DIB, format, params.Quality);
    if (params.Stream) {
        // A short write is an error, but the bytes already written stay in the stream.
        if (params.Stream->write(bytes) != bytes.size())
            Fail(ImagingErrorCode::CannotWrite, QStringLiteral("The picture stream cannot be written"));
        return;
    }
    QString reason;
    // Encoding finishes before the file is touched, so a failed encode leaves any existing file as
    // it was.
    if (!WriteFileAtomic(params.FileName, bytes, &reason))
        Fail(ImagingErrorCode::CannotWrite, QStringLiteral("Cannot write \"%1\": %2").arg(params.FileName, reason));
}
