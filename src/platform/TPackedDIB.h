#pragma once

#include <QByteArray>
#include <QRgb>
#include <QVector>
#include <cstdint>

// The 40-byte header that starts every packed device-independent bitmap, with the Windows field
// names so code that handles stored DIB bytes reads like the format it handles.
struct BitmapInfoHeader {
    static constexpr int Size = 40;
    quint32 biSize = Size;
    qint32 biWidth = 0;
    qint32 biHeight = 0; // positive: rows stored bottom-up
    quint16 biPlanes = 1;
    quint16 biBitCount = 0;
    quint32 biCompression = 0;
    quint32 biSizeImage = 0;
    qint32 biXPelsPerMeter = 0;
    qint32 biYPelsPerMeter = 0;
    quint32 biClrUsed = 0;
    quint32 biClrImportant = 0;

    // Little-endian, exactly 40 bytes.
    QByteArray ToBytes() const;
    // Reads the 40 bytes at data without checking the values.
    static BitmapInfoHeader FromBytes(const uchar* data);
};

// Compression values of the header.
enum : quint32 {
    BI_RGB = 0,
    BI_RLE8 = 1,
    BI_RLE4 = 2,
    BI_BITFIELDS = 3,
    BI_JPEG = 4,
    BI_PNG = 5,
    BI_ALPHABITFIELDS = 6
};

// A packed device-independent bitmap: the 40-byte header, the colour table when the bit count
// needs one, then the pixel rows bottom-up, each padded to a multiple of 4 bytes. This is the
// byte layout Windows programs exchange and store, so it is kept byte for byte.
//
// A TPackedDIB is either empty or valid: 1, 4 or 8 bits per pixel with a colour table, or 24 or
// 32 bits per pixel without one (blue, green, red, and for 32 bits a fourth byte the program uses
// as alpha); always uncompressed, bottom-up and at most MaxPixels pixels. The parser turns the
// other forms it accepts (top-down rows, run-length encoding, bit fields, 16 bits, the old
// 12-byte header and the larger V4/V5 headers) into this form.
class TPackedDIB {
public:
    // Allocation limit for any picture: 256 megapixels (1 GiB at 32 bits per pixel).
    static constexpr qint64 MaxPixels = qint64(256) * 1024 * 1024;

    TPackedDIB() = default;

    // A new bitmap with zeroed pixels. Palette depths get a grey ramp (two entries black and white
    // for 1 bit). Throws TImagingError for a size or depth it cannot make.
    static TPackedDIB Create(int width, int height, int bitCount);

    // Parses untrusted packed-DIB bytes (header, colour table, pixels). Throws TImagingError.
    static TPackedDIB FromBytes(const QByteArray& bytes);
    // Parses a BMP file (14-byte file header in front of a packed DIB). Throws TImagingError.
    static TPackedDIB FromBmpFile(const QByteArray& bytes);

    bool IsEmpty() const { return bytes_.isEmpty(); }
    void Clear() { bytes_.clear(); }

    // The packed DIB bytes; empty when empty.
    const QByteArray& Bytes() const { return bytes_; }
    // A BMP file of this bitmap; empty when empty.
    QByteArray ToBmpFile() const;

    BitmapInfoHeader Header() const;
    int Width() const;
    int Height() const;
    int BitCount() const;
    // Entries in the colour table (0 for 24 and 32 bits).
    int PaletteCount() const;
    QRgb PaletteColor(int index) const; // opaque; black for an index outside the table
    void SetPaletteColor(int index, QRgb color);
    // Bytes per row including the padding to a multiple of 4.
    int Stride() const { return StrideFor(Width(), BitCount()); }
    static int StrideFor(int width, int bitCount) { return int(((qint64(width) * bitCount + 31) / 32) * 4); }

    void SetResolution(qint32 xPelsPerMeter, qint32 yPelsPerMeter);

    // Memory row r (0 is the bottom row of the picture).
    uchar* MemoryRow(int r);
    const uchar* MemoryRow(int r) const;
    // Row y counted from the top, as the picture is seen.
    uchar* ScanLine(int y) { return MemoryRow(Height() - 1 - y); }
    const uchar* ScanLine(int y) const { return MemoryRow(Height() - 1 - y); }

    // The colour of pixel (x, y), y counted from the top (both inside the picture); alpha is 255
    // except at 32 bits, where it is the fourth byte.
    QRgb Pixel(int x, int y) const;

    bool operator==(const TPackedDIB& other) const { return bytes_ == other.bytes_; }

private:
    int PixelOffset() const { return BitmapInfoHeader::Size + 4 * PaletteCount(); }
    static TPackedDIB Parse(const uchar* data, qint64 size, qint64 pixelOffset);

    QByteArray bytes_;
};
