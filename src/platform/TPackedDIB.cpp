/*
 * Reads, builds and writes packed device-independent bitmaps held as one little-endian byte array:
 * the header, an optional colour table, then padded pixel rows. Create makes a zeroed bitmap with
 * a grey palette. FromBytes and FromBmpFile both end in Parse, which checks the header, picks up
 * the masks and colour table, then copies rows, unpacks run-length codes or converts masked pixels
 * into a new uncompressed bottom-up buffer. The accessors read fields back out of the stored
 * header bytes rather than keeping copies, so the array is the only state. Where each row starts
 * follows from the header's bit count and colour count.
 */
#include "platform/TPackedDIB.h"

#include "platform/ImagingError.h"

#include <QtEndian>
#include <bit>
#include <cstring>
#include <limits>

namespace {

quint16 Le16(const uchar* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 Le32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}

// Every parse and create error leaves through this throw, so a failing call never hands back a
// partly built bitmap.
[[noreturn]] void Fail(ImagingErrorCode code, const char* message) {
    throw TImagingError(code, QString::fromLatin1(message));
}

// One colour channel described by a bit mask, scaled to 0..255.
struct MaskChannel {
    quint32 mask = 0;
    int shift = 0;
    quint64 max = 0;
    explicit MaskChannel(quint32 m) : mask(m) {
        if (m == 0) return;
        // shift is the position of the mask's lowest set bit and max is the channel's largest raw
        // value; mask 0x7C00 gives shift 10 and max 31.
        shift = std::countr_zero(m);
        max = m >> shift;
    }
    int Value(quint32 pixel) const {
        // A zero mask, such as the alpha mask of data without alpha, reads as 0.
        if (max == 0) return 0;
        // Scales 0..max to 0..255 with rounding: for max 31 a raw 16 gives (16*255 + 15) / 31 =
        // 132 and a raw 31 gives 255. The 64-bit product keeps a full 32-bit mask from
        // overflowing.
        return int(((quint64(pixel & mask) >> shift) * 255 + max / 2) / max);
    }
};

// Expands run-length encoded 8- or 4-bit pixels into bottom-up rows. Pixels that a code places
// outside the picture are dropped; a code that needs more bytes than are left is an error.
void DecodeRle(const uchar* src, qint64 size, int bitCount, int width, int height, uchar* out, int stride) {
    // pos walks the codes; x is the output column and y the output row counted from the bottom, as
    // the rows are stored.
    qint64 pos = 0;
    qint64 x = 0;
    qint64 y = 0;
    auto put = [&](int value) {
        // Codes can move x or y past the picture; such pixels still advance x but are not written,
        // so no run can write outside the buffer.
        if (x < width && y < height) {
            uchar* row = out + y * qint64(stride);
            if (bitCount == 8) {
                row[x] = uchar(value);
            } else if (x % 2 == 0) {
                row[x / 2] = uchar((row[x / 2] & 0x0F) | (value << 4));
            } else {
                row[x / 2] = uchar((row[x / 2] & 0xF0) | (value & 0x0F));
            }
        }
        ++x;
    };
    // Decoding stops at the end-of-bitmap code, when fewer than two bytes remain, or once y passes
    // the last row; rows never reached keep the zeros Parse filled the buffer with.
    while (pos + 2 <= size && y < height) {
        const int count = src[pos];
        const int code = src[pos + 1];
        pos += 2;
        // A nonzero first byte is an encoded run of count pixels; at 4 bits they alternate the two
        // nibbles of the second byte, so 5 with 0x12 gives 1, 2, 1, 2, 1.
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(bitCount == 8 ? code : (i % 2 == 0 ? code >> 4 : code & 0x0F));
            continue;
        }
        if (code == 0) { // end of line
            x = 0;
            ++y;
        } else if (code == 1) { // end of bitmap
            return;
        } else if (code == 2) { // move right and up
            // The delta code needs two more bytes, the steps right and up.
            if (pos + 2 > size) Fail(ImagingErrorCode::Truncated, "The run-length encoded pixels end inside a code");
            x += src[pos];
            y += src[pos + 1];
            pos += 2;
        } else { // a literal run of `code` pixels, padded to a 16-bit boundary
            // Literal bytes: one per pixel at 8 bits, one per two pixels at 4 bits, then padded to
            // an even count, so 5 pixels at 8 bits use 6 bytes and 3 pixels at 4 bits use 2.
            const qint64 bytes = bitCount == 8 ? code : (code + 1) / 2;
            const qint64 padded = (bytes + 1) & ~qint64(1);
            if (pos + bytes > size)
                Fail(ImagingErrorCode::Truncated, "The run-length encoded pixels end inside a code");
            for (int i = 0; i < code; ++i) {
                const uchar b = src[pos + (bitCount == 8 ? i : i / 2)];
                put(bitCount == 8 ? b : (i % 2 == 0 ? b >> 4 : b & 0x0F));
            }
            // Only the pixel bytes must be present; a pad byte missing at the very end is
            // tolerated by clamping pos to size.
            pos += qMin(padded, size - pos);
        }
    }
}

} // namespace

// Writes each field at its fixed offset in little-endian order whatever the host order; the array
// starts zeroed and is always exactly Size bytes.
QByteArray BitmapInfoHeader::ToBytes() const {
    QByteArray out(Size, '\0');
    uchar* p = reinterpret_cast<uchar*>(out.data());
    qToLittleEndian(biSize, p);
    qToLittleEndian(biWidth, p + 4);
    qToLittleEndian(biHeight, p + 8);
    qToLittleEndian(biPlanes, p + 12);
    qToLittleEndian(biBitCount, p + 14);
    qToLittleEndian(biCompression, p + 16);
    qToLittleEndian(biSizeImage, p + 20);
    qToLittleEndian(biXPelsPerMeter, p + 24);
    qToLittleEndian(biYPelsPerMeter, p + 28);
    qToLittleEndian(biClrUsed, p + 32);
    qToLittleEndian(biClrImportant, p + 36);
    return out;
}

// The caller must supply 40 readable bytes. Signed fields are reinterpreted from their unsigned
// bits, so a stored height of 0xFFFFFFFF reads as -1.
BitmapInfoHeader BitmapInfoHeader::FromBytes(const uchar* p) {
    BitmapInfoHeader h;
    h.biSize = Le32(p);
    h.biWidth = qint32(Le32(p + 4));
    h.biHeight = qint32(Le32(p + 8));
    h.biPlanes = Le16(p + 12);
    h.biBitCount = Le16(p + 14);
    h.biCompression = Le32(p + 16);
    h.biSizeImage = Le32(p + 20);
    h.biXPelsPerMeter = qint32(Le32(p + 24));
    h.biYPelsPerMeter = qint32(Le32(p + 28));
    h.biClrUsed = Le32(p + 32);
    h.biClrImportant = Le32(p + 36);
    return h;
}

TPackedDIB TPackedDIB::Create(int width, int height, int bitCount) {
    // Only the depths a stored TPackedDIB may hold; 16 bits is parsed but always converted.
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        Fail(ImagingErrorCode::InvalidArgument, "A bitmap can only be made with 1, 4, 8, 24 or 32 bits per pixel");
    if (width <= 0 || height <= 0)
        Fail(ImagingErrorCode::InvalidArgument, "A bitmap needs a positive width and height");
    // The product is taken in 64 bits so large dimensions cannot overflow before the comparison.
    if (qint64(width) * height > MaxPixels) Fail(ImagingErrorCode::TooLarge, "The picture exceeds 256 megapixels");
    BitmapInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = quint16(bitCount);
    // Width 3 at 24 bits gives a stride of 12, so a height of 2 needs 24 bytes.
    h.biSizeImage = quint32(qint64(StrideFor(width, bitCount)) * height);
    // Palette depths get 2, 16 or 256 entries; biClrUsed stays 0, which PaletteCount reads as the
    // full table.
    const int colors = bitCount <= 8 ? 1 << bitCount : 0;
    TPackedDIB dib;
    dib.bytes_ = h.ToBytes();
    // Resizing zero-fills the table and pixels after the header, which gives the zeroed pixels.
    dib.bytes_.resize(BitmapInfoHeader::Size + 4 * colors + qint64(h.biSizeImage), '\0');
    for (int i = 0; i < colors; ++i) {
        // Grey ramp: at 4 bits entry i is i*17, from 0 to 255; at 1 bit black then white.
        const int level = colors == 1 ? 0 : i * 255 / (colors - 1);
        dib.SetPaletteColor(i, qRgb(level, level, level));
    }
    return dib;
}

TPackedDIB TPackedDIB::FromBytes(const QByteArray& bytes) {
    // -1 gives no pixel offset, so the pixels follow the colour table.
    return Parse(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size(), -1);
}

TPackedDIB TPackedDIB::FromBmpFile(const QByteArray& bytes) {
    // The 14-byte file header plus the four bytes of the DIB header size must be there.
    if (bytes.size() < 14 + 4) Fail(ImagingErrorCode::Truncated, "The BMP file is too short for its headers");
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (p[0] != 'B' || p[1] != 'M') Fail(ImagingErrorCode::BadHeader, "The file is not a BMP file");
    const qint64 offBits = Le32(p + 10);
    // The file header's pixel offset counts from the start of the file and Parse's from the DIB,
    // hence minus 14; smaller values are ignored.
    return Parse(p + 14, bytes.size() - 14, offBits >= 14 ? offBits - 14 : -1);
}

TPackedDIB TPackedDIB::Parse(const uchar* data, qint64 size, qint64 pixelOffset) {
    if (size < 4) Fail(ImagingErrorCode::Truncated, "The bitmap is too short for its header");
    const quint32 headerSize = Le32(data);
    if (headerSize != 12 && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
        headerSize != 108 && headerSize != 124)
        Fail(ImagingErrorCode::BadHeader, "The bitmap header has an unknown size");
    // After this check every fixed field read below lies inside the buffer; the 12-byte form holds
    // only 16-bit width, height and bit count.
    if (size < headerSize) Fail(ImagingErrorCode::Truncated, "The bitmap is too short for its header");

    BitmapInfoHeader in;
    if (headerSize == 12) {
        in.biWidth = Le16(data + 4);
        in.biHeight = Le16(data + 6);
        in.biBitCount = Le16(data + 10);
    } else {
        in = BitmapInfoHeader::FromBytes(data);
    }
    const int bits = in.biBitCount;
    const quint32 compression = in.biCompression;
    // The smallest qint32 is excluded because negating it for a top-down height would overflow.
    if (in.biWidth <= 0 || in.biHeight == 0 || in.biHeight == std::numeric_limits<qint32>::min())
        Fail(ImagingErrorCode::BadHeader, "The bitmap has no valid width or height");
    const bool topDown = in.biHeight < 0;
    const int width = in.biWidth;
    const int height = topDown ? -in.biHeight : in.biHeight;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        Fail(ImagingErrorCode::Unsupported, "The bitmap has an unsupported number of bits per pixel");
    const bool bitFields = compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS;
    // Run-length data only bottom-up at its matching depth; bit fields only at 16 or 32 bits and
    // not with the 64-byte header; every other compression, JPEG and PNG among them, is rejected.
    const bool valid = compression == BI_RGB || (compression == BI_RLE8 && bits == 8 && !topDown) ||
                       (compression == BI_RLE4 && bits == 4 && !topDown) ||
                       (bitFields && (bits == 16 || bits == 32) && headerSize != 64);
    if (!valid) Fail(ImagingErrorCode::Unsupported, "The bitmap uses an unsupported compression");
    if (qint64(width) * height > MaxPixels) Fail(ImagingErrorCode::TooLarge, "The picture exceeds 256 megapixels");

    // Colour masks: after a 40-byte header, inside the larger ones.
    qint64 pos = headerSize;
    // Without stored masks 16 bits is 5-5-5 and 32 bits 8-8-8, both with no alpha.
    quint32 masks[4] = {0x7C00, 0x03E0, 0x001F, 0}; // 16 bits without bit fields: 5-5-5
    if (bits == 32) {
        masks[0] = 0xFF0000;
        masks[1] = 0xFF00;
        masks[2] = 0xFF;
    }
    if (bitFields) {
        const int count = compression == BI_ALPHABITFIELDS ? 4 : 3;
        // Masks sit at offset 40 either way: right after a 40-byte header, where pos is then moved
        // past them, or as fields of a larger header, which the size check already covered.
        const uchar* m = data + 40;
        if (headerSize == 40) {
            if (size < pos + 4 * count) Fail(ImagingErrorCode::Truncated, "The bitmap ends inside its colour masks");
            pos += 4 * count;
        }
        for (int i = 0; i < count; ++i)
            masks[i] = Le32(m + 4 * i);
        // Headers of 56 bytes or more carry an alpha mask at offset 52 even under plain bit
        // fields.
        if (headerSize >= 56) masks[3] = Le32(m + 12);
    }

    const int entrySize = headerSize == 12 ? 3 : 4;
    qint64 tableCount = in.biClrUsed;
    if (bits <= 8) {
        // Zero means the full table and the 12-byte header always has it; at 16 bits and up a
        // larger header's biClrUsed entries are skipped as an unused table.
        if (tableCount > (1 << bits))
            Fail(ImagingErrorCode::BadHeader, "The colour table is larger than the bit count allows");
        if (tableCount == 0 || headerSize == 12) tableCount = 1 << bits;
    } else if (headerSize == 12) {
        tableCount = 0;
    }
    const qint64 tableBytes = tableCount * entrySize;
    if (size - pos < tableBytes) Fail(ImagingErrorCode::Truncated, "The bitmap ends inside its colour table");
    const uchar* table = data + pos;
    qint64 start = pos + tableBytes;
    // The file header's offset is honoured only if it lies past the table and inside the data.
    if (pixelOffset >= start && pixelOffset < size) start = pixelOffset;
    const uchar* src = data + start;
    const qint64 available = size - start;

    // 32-bit data in the default byte order, with or without alpha in the top byte, is copied
    // unchanged; any other 32-bit layout and all 16-bit data are unpacked channel by channel.
    const bool standard32 = bits == 32 && masks[0] == 0xFF0000 && masks[1] == 0xFF00 && masks[2] == 0xFF &&
                            (masks[3] == 0 || masks[3] == 0xFF000000u);
    const bool convert = bits == 16 || (bits == 32 && !standard32);
    // Converted pixels become 32 bits when an alpha mask exists, otherwise 24.
    const int outBits = convert ? (masks[3] != 0 ? 32 : 24) : bits;

    BitmapInfoHeader out;
    out.biWidth = width;
    out.biHeight = height;
    out.biBitCount = quint16(outBits);
    out.biXPelsPerMeter = in.biXPelsPerMeter;
    out.biYPelsPerMeter = in.biYPelsPerMeter;
    const int outColors = outBits <= 8 ? int(tableCount) : 0;
    if (outBits <= 8 && headerSize != 12) {
        out.biClrUsed = in.biClrUsed;
        // biClrImportant is cleared when it names more entries than the table holds.
        out.biClrImportant = in.biClrImportant <= quint32(outColors) ? in.biClrImportant : 0;
    }
    const int outStride = StrideFor(width, outBits);
    // Width 10 at 24 bits needs 30 bytes per row, rounded up to a stride of 32.
    out.biSizeImage = quint32(qint64(outStride) * height);

    // Uncompressed pixels must all be there before anything is allocated for them.
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    const int srcStride = StrideFor(width, bits);
    // Run-length data only needs its first code here, since the decoder checks every code.
    if (!rle && available < qint64(srcStride) * height)
        Fail(ImagingErrorCode::Truncated, "The bitmap ends inside its pixels");
    if (rle && available < 2) Fail(ImagingErrorCode::Truncated, "The bitmap has no run-length encoded pixels");

    TPackedDIB dib;
    dib.bytes_ = out.ToBytes();
    dib.bytes_.resize(BitmapInfoHeader::Size + 4 * qint64(outColors) + qint64(out.biSizeImage), '\0');
    uchar* outData = reinterpret_cast<uchar*>(dib.bytes_.data());
    // Copies blue, green and red of each entry; 3-byte entries of the 12-byte header leave the
    // fourth byte zero, 4-byte entries keep theirs.
    for (int i = 0; i < outColors; ++i)
        std::memcpy(outData + BitmapInfoHeader::Size + 4 * i, table + i * entrySize, 3);
    if (entrySize == 4)
        for (int i = 0; i < outColors; ++i)
            outData[BitmapInfoHeader::Size + 4 * i + 3] = table[i * 4 + 3];
    uchar* pixels = outData + BitmapInfoHeader::Size + 4 * outColors;

    if (rle) {
        DecodeRle(src, available, bits, width, height, pixels, outStride);
        return dib;
    }

    for (int r = 0; r < height; ++r) {
        // Output row r counts from the bottom, so a top-down source supplies its row height-1-r.
        const uchar* s = src + qint64(topDown ? height - 1 - r : r) * srcStride;
        uchar* d = pixels + qint64(r) * outStride;
        if (!convert) {
            // Without conversion bits equals outBits, so both strides match and the padding is
            // copied too.
            std::memcpy(d, s, srcStride);
            continue;
        }
        const MaskChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
        const int outBytes = outBits / 8;
        for (int x = 0; x < width; ++x) {
            // 16-bit pixels are read as two little-endian bytes, 32-bit pixels as four.
            const quint32 value = bits == 16 ? Le16(s + 2 * x) : Le32(s + 4 * x);
            // Output bytes go blue, green, red, then alpha at 32 bits.
            d[x * outBytes] = uchar(blue.Value(value));
            d[x * outBytes + 1] = uchar(green.Value(value));
            d[x * outBytes + 2] = uchar(red.Value(value));
            if (outBytes == 4) d[x * outBytes + 3] = uchar(alpha.Value(value));
        }
    }
    return dib;
}

QByteArray TPackedDIB::ToBmpFile() const {
    // An empty bitmap gives an empty file, not a header with nothing after it.
    if (IsEmpty()) return {};
    QByteArray file(14, '\0');
    uchar* p = reinterpret_cast<uchar*>(file.data());
    p[0] = 'B';
    p[1] = 'M';
    // The file size covers both headers and all stored bytes; the pixel offset is 14 plus the
    // header plus four bytes per palette entry. Bytes 6 to 9 stay zero.
    qToLittleEndian(quint32(14 + bytes_.size()), p + 2);
    qToLittleEndian(quint32(14 + PixelOffset()), p + 10);
    return file + bytes_;
}

BitmapInfoHeader TPackedDIB::Header() const {
    if (IsEmpty()) return BitmapInfoHeader{};
    return BitmapInfoHeader::FromBytes(reinterpret_cast<const uchar*>(bytes_.constData()));
}

int TPackedDIB::Width() const {
    // Read as stored; Create and Parse only store positive, bottom-up heights.
    return IsEmpty() ? 0 : int(Le32(reinterpret_cast<const uchar*>(bytes_.constData()) + 4));
}

int TPackedDIB::Height() const {
    return IsEmpty() ? 0 : int(Le32(reinterpret_cast<const uchar*>(bytes_.constData()) + 8));
}

int TPackedDIB::BitCount() const {
    return IsEmpty() ? 0 : Le16(reinterpret_cast<const uchar*>(bytes_.constData()) + 14);
}

int TPackedDIB::PaletteCount() const {
    const int bits = BitCount();
    if (IsEmpty() || bits > 8) return 0;
    const quint32 used = Le32(reinterpret_cast<const uchar*>(bytes_.constData()) + 32);
    // A nonzero biClrUsed is the table length, such as 16 for an 8-bit bitmap parsed with 16
    // entries; zero means 1 << bits.
    return used != 0 ? int(used) : 1 << bits;
}

QRgb TPackedDIB::PaletteColor(int index) const {
    // Entries are stored blue, green, red, so they are read back in reverse.
    if (index < 0 || index >= PaletteCount()) return qRgb(0, 0, 0);
    const uchar* e = reinterpret_cast<const uchar*>(bytes_.constData()) + BitmapInfoHeader::Size + 4 * index;
    return qRgb(e[2], e[1], e[0]);
}

void TPackedDIB::SetPaletteColor(int index, QRgb color) {
    if (index < 0 || index >= PaletteCount()) return;
    uchar* e = reinterpret_cast<uchar*>(bytes_.data()) + BitmapInfoHeader::Size + 4 * index;
    e[0] = uchar(qBlue(color));
    e[1] = uchar(qGreen(color));
    e[2] = uchar(qRed(color));
    // The fourth byte of an entry is always cleared.
    e[3] = 0;
}

void TPackedDIB::SetResolution(qint32 xPelsPerMeter, qint32 yPelsPerMeter) {
    if (IsEmpty()) return;
    uchar* p = reinterpret_cast<uchar*>(bytes_.data());
    // Offsets 24 and 28 are biXPelsPerMeter and biYPelsPerMeter; no other field changes.
    qToLittleEndian(xPelsPerMeter, p + 24);
    qToLittleEndian(yPelsPerMeter, p + 28);
}

uchar* TPackedDIB::MemoryRow(int r) {
    // r is not checked and must lie in 0..Height()-1; the pixel offset is worked out from the
    // header on each call.
    return reinterpret_cast<uchar*>(bytes_.data()) + PixelOffset() + qint64(r) * Stride();
}

const uchar* TPackedDIB::MemoryRow(int r) const {
    return reinterpret_cast<const uchar*>(bytes_.constData()) + PixelOffset() + qint64(r) * Stride();
}

QRgb TPackedDIB::Pixel(int x, int y) const {
    // x and y must lie inside the picture; ScanLine turns y from the top into a memory row.
    const uchar* row = ScanLine(y);
    switch (BitCount()) {
    case 1:
        // 1-bit rows keep the leftmost pixel in the highest bit: x = 10 reads bit 5 of byte 1.
        return PaletteColor((row[x / 8] >> (7 - x % 8)) & 1);
    case 4:
        return PaletteColor(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
    case 8:
        return PaletteColor(row[x]);
    case 24:
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
        // 32 bits is the only depth left for a stored bitmap.
        return qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
    }
}
