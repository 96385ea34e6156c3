#pragma once

#include "platform/TPackedDIB.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Reading picture files into packed DIBs and writing DIBs as picture files. Files are untrusted:
// every failure, including a file above the allocation limit or one that ends early, raises
// TImagingError with a code and an English technical message; callers show their own text.

enum class PictureFormat { Unknown, Bmp, Jpeg, Png, Gif, Tiff };

// The format a file name's extension names, case ignored (".JPG", ".jpeg", ".tif", ...).
PictureFormat PictureFormatFromName(const QString& fileName);
// The extensions (lower case, without the dot) of the files a picture figure takes, as the open
// dialog offers them and drops accept them: the raster pictures, then the two metafile kinds.
const QStringList& PictureFileSuffixes();
// True when the name's extension is one of those, case ignored.
bool IsPictureFileName(const QString& fileName);
// True for the metafile extensions ".wmf" and ".emf", case ignored.
bool IsMetafileName(const QString& fileName);
// The format the bytes' signature shows.
PictureFormat SniffPictureFormat(const QByteArray& bytes);

// What a transfer reads from or writes to.
struct TFilterParams {
    // The file; with a stream, a nominal name whose extension gives the format when writing
    // ("dummy.jpg").
    QString FileName;
    // When set, the transfer reads everything from the stream's current position, or writes at it,
    // instead of using the file.
    QIODevice* Stream = nullptr;
    // JPEG quality when writing, 1 to 100.
    int Quality = 75;
    // Reading at a reduced size: 1, 2, 4 or 8. JPEG decodes at that size directly; the other
    // formats are reduced after decoding. Each side is rounded up.
    int ScaleDenom = 1;
    // Filled in by reading; given for writing.
    TPackedDIB DIB;
};

// Reads the picture into params.DIB. The format is recognised from the content, not the name:
// BMP, JPEG, PNG, GIF and TIFF. The result is the BMP's own depth, 24 bits for JPEG, and 24 or
// 32 bits (with alpha) for the others.
void ipImportInd(TFilterParams& params);
// Writes params.DIB in the format the name's extension gives: BMP, JPEG, PNG or TIFF. A file is
// replaced only once the whole picture is written.
void ipExportInd(const TFilterParams& params);

// The same from and to bytes in memory.
TPackedDIB ImportPicture(const QByteArray& bytes, int scaleDenom = 1);
QByteArray ExportPicture(const TPackedDIB& dib, PictureFormat format, int quality = 75);

// Picture files larger than this are refused before they are read.
constexpr qint64 MaxPictureFileBytes = (qint64(1) << 30) + (qint64(1) << 20);
