/*
 * Converts packed DIBs to and from QImage, changes their depth, greys, resizes and turns them, and
 * stretches them onto images. PixelReader is the one place that decodes a pixel of any depth into
 * a QRgb; the conversion and blit routines read through it, while the resize and turn routines
 * first raise palette DIBs to 24 bits with ConvertDIB so that they only copy 3 or 4 raw bytes per
 * pixel. AreaResample copies the memory rows into a tight plane, resamples it one axis at a time
 * through MakeWeights, and copies it back. Arguments that cannot be honoured raise TImagingError
 * through Fail.
 */
#include "platform/DIBImaging.h"

#include "platform/ImagingError.h"

#include <QColor>
#include <QtMath>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Marked noreturn so callers can use it in place of a return on a bad argument.
[[noreturn]] void Fail(ImagingErrorCode code, const char* message) {
    throw TImagingError(code, QString::fromLatin1(message));
}

// Reads colours from any depth; the palette is looked up once.
class PixelReader {
public:
    // Fills all 256 entries whatever the depth, so that At indexes the table without checking the
    // palette size.
    explicit PixelReader(const TPackedDIB& dib) : dib_(dib), bits_(dib.BitCount()) {
        for (int i = 0; i < 256; ++i)
            lut_[i] = dib.PaletteColor(i);
    }
    // Colour of pixel x in a memory row.
    QRgb At(const uchar* row, int x) const {
        // Memory holds blue, green, red (and a fourth byte) per pixel, so the channels are read in
        // reverse into qRgb; every depth other than 1, 4, 8 and 24 is read as 4 bytes.
        switch (bits_) {
        case 1:
            // The most significant bit is the leftmost pixel: x = 10 reads byte 1, shifted right
            // by 7 - 2 = 5.
            return lut_[(row[x / 8] >> (7 - x % 8)) & 1];
        case 4:
            // The high nibble holds the even pixel: x = 3 reads the low nibble of byte 1.
            return lut_[x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F];
        case 8:
            return lut_[row[x]];
        case 24:
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        default:
            return qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
        }
    }
    const uchar* ScanLine(int y) const { return dib_.ScanLine(y); }

private:
    const TPackedDIB& dib_;
    int bits_;
    QRgb lut_[256];
};

// A new DIB of the given size and depth with the source's resolution (swapped when turned).
TPackedDIB CreateLike(const TPackedDIB& source, int width, int height, int bitCount, bool swapResolution = false) {
    // CreateDIB's contract says a DIB from this same Create call starts with zero pixels;
    // StretchDIB's bit packing relies on that.
    TPackedDIB dib = TPackedDIB::Create(width, height, bitCount);
    const BitmapInfoHeader h = source.Header();
    // In a quarter turn the result's x axis is the source's y axis, so the two densities trade
    // places.
    if (swapResolution)
        dib.SetResolution(h.biYPelsPerMeter, h.biXPelsPerMeter);
    else
        dib.SetResolution(h.biXPelsPerMeter, h.biYPelsPerMeter);
    return dib;
}

int Gray(int red, int green, int blue) {
    // Integer weights out of 100; adding 50 rounds to the nearest value instead of truncating:
    // pure red 255 gives (7650 + 50) / 100 = 77.
    return (30 * red + 59 * green + 11 * blue + 50) / 100;
}

// The source intervals each destination pixel covers along one axis, as (first source pixel,
// weights) with weights summing to 1.
struct AxisWeights {
    // Index of the first source pixel each destination pixel reads.
    std::vector<int> first;
    // How many consecutive source pixels it reads, at least 1.
    std::vector<int> count;
    // Every destination pixel's weights, stored one after another.
    std::vector<float> weights;
    // Where each destination pixel's run begins in weights.
    std::vector<size_t> offset;
};

AxisWeights MakeWeights(int sourceLength, int destinationLength) {
    AxisWeights w;
    const double ratio = double(sourceLength) / destinationLength;
    for (int i = 0; i < destinationLength; ++i) {
        const double a = i * ratio;
        const double b = qMin(double(sourceLength), (i + 1) * ratio);
        // Clamped so that the last destination pixel never starts past the final source pixel.
        const int j0 = qMin(sourceLength - 1, int(std::floor(a)));
        // Reads at least one pixel even when enlarging: source 2 to destination 4 gives pixel 1
        // the interval [0.5, 1), one source pixel with weight 1.
        const int j1 = qMax(j0 + 1, qMin(sourceLength, int(std::ceil(b))));
        w.first.push_back(j0);
        w.count.push_back(j1 - j0);
        w.offset.push_back(w.weights.size());
        const double span = b - a;
        for (int j = j0; j < j1; ++j) {
            const double cover = qMin(b, double(j + 1)) - qMax(a, double(j));
            // When the span is not positive the pixels share equally, which keeps the weights
            // summing to 1.
            w.weights.push_back(float(span > 0 ? qMax(0.0, cover) / span : 1.0 / (j1 - j0)));
        }
    }
    return w;
}

// Area-averaging resample of tightly packed rows of `channels` bytes per pixel along one axis.
std::vector<uchar> ResampleAxis(const std::vector<uchar>& in, int width, int height, int channels, bool horizontal,
                                int newLength) {
    const int outWidth = horizontal ? newLength : width;
    const int outHeight = horizontal ? height : newLength;
    // The weights depend only on the index along the resampled axis, so one table serves every row
    // or column.
    const AxisWeights w = MakeWeights(horizontal ? width : height, newLength);
    std::vector<uchar> out(size_t(outWidth) * outHeight * channels);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            const int i = horizontal ? x : y;
            float sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < w.count[i]; ++k) {
                const int j = w.first[i] + k;
                const float weight = w.weights[w.offset[i] + k];
                // Steps through the source along the resampled axis only; the other coordinate
                // stays that of the output pixel.
                const uchar* p = in.data() + (horizontal ? size_t(y) * width + j : size_t(j) * width + x) * channels;
                for (int c = 0; c < channels; ++c)
                    sum[c] += weight * p[c];
            }
            uchar* q = out.data() + (size_t(y) * outWidth + x) * channels;
            for (int c = 0; c < channels; ++c)
                q[c] = uchar(qBound(0, int(sum[c] + 0.5f), 255));
        }
    }
    return out;
}

// Works for 24- and 32-bit DIBs by treating each byte as a channel, so the fourth byte of a 32-bit
// DIB is averaged like a colour.
TPackedDIB AreaResample(const TPackedDIB& dib, int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0)
        Fail(ImagingErrorCode::InvalidArgument, "A bitmap needs a positive width and height");
    // Palette DIBs are raised to 24 bits first, since averaging palette indices is meaningless.
    const TPackedDIB source = dib.BitCount() >= 24 ? dib : ConvertDIB(dib, 24);
    const int bits = source.BitCount();
    TPackedDIB result = CreateLike(source, newWidth, newHeight, bits);
    const int channels = bits / 8;
    const int w = source.Width();
    const int h = source.Height();
    std::vector<uchar> plane(size_t(w) * h * channels);
    // Rows are copied out and back in the same memory order, so the picture keeps its orientation.
    for (int r = 0; r < h; ++r)
        std::memcpy(plane.data() + size_t(r) * w * channels, source.MemoryRow(r), size_t(w) * channels);
    // Resample first along the axis that keeps the intermediate plane smaller.
    if (qint64(newWidth) * h <= qint64(w) * newHeight) {
        plane = ResampleAxis(plane, w, h, channels, true, newWidth);
        plane = ResampleAxis(plane, newWidth, h, channels, false, newHeight);
    } else {
        plane = ResampleAxis(plane, w, h, channels, false, newHeight);
        plane = ResampleAxis(plane, w, newHeight, channels, true, newWidth);
    }
    for (int r = 0; r < newHeight; ++r)
        std::memcpy(result.MemoryRow(r), plane.data() + size_t(r) * newWidth * channels, size_t(newWidth) * channels);
    return result;
}

// Source index of destination pixel i when `length` destination pixels show `sourceLength`
// source pixels from `start`: the pixel under the destination pixel's centre.
int NearestSource(int i, int length, int start, int sourceLength) {
    // Maps the centre (i + 0.5) of a destination pixel through integer arithmetic: 4 destination
    // pixels over 2 source pixels give 0, 0, 1, 1; 2 over 5 give 1 and 3. The 64-bit products do
    // not overflow for large sizes.
    return start + int(((2 * qint64(i) + 1) * sourceLength) / (2 * qint64(length)));
}

} // namespace

BitmapInfoHeader DIBInfo(const TPackedDIB& dib) {
    return dib.Header();
}

TPackedDIB CreateDIB(int width, int height, int bitCount) {
    return TPackedDIB::Create(width, height, bitCount);
}

TPackedDIB DIBFromBitmap(const QImage& bitmap, int bitCount) {
    // Checked before the null test, so a bad depth throws even for a null image.
    if (bitCount != 24 && bitCount != 32)
        Fail(ImagingErrorCode::InvalidArgument, "A bitmap converts to 24 or 32 bits per pixel");
    if (bitmap.isNull()) return {};
    // After the conversion each scan line is an array of QRgb, which the loop reads directly; the
    // ARGB32 format keeps alpha unpremultiplied for the fourth byte.
    const QImage image = bitmap.convertToFormat(bitCount == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    TPackedDIB dib = TPackedDIB::Create(image.width(), image.height(), bitCount);
    dib.SetResolution(image.dotsPerMeterX(), image.dotsPerMeterY());
    const int bytes = bitCount / 8;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = dib.ScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            out[bytes * x] = uchar(qBlue(in[x]));
            out[bytes * x + 1] = uchar(qGreen(in[x]));
            out[bytes * x + 2] = uchar(qRed(in[x]));
            if (bytes == 4) out[bytes * x + 3] = uchar(qAlpha(in[x]));
        }
    }
    return dib;
}

bool DIBHasAlpha(const TPackedDIB& dib) {
    // Only 32-bit DIBs carry a fourth byte.
    if (dib.BitCount() != 32) return false;
    const int w = dib.Width();
    // The reference is the first pixel in memory; a DIB whose fourth bytes are all equal, zero or
    // otherwise, counts as opaque.
    const uchar first = dib.MemoryRow(0)[3];
    for (int r = 0; r < dib.Height(); ++r) {
        const uchar* row = dib.MemoryRow(r);
        for (int x = 0; x < w; ++x)
            if (row[4 * x + 3] != first) return true;
    }
    return false;
}

QImage BitmapFromDIB(const TPackedDIB& dib) {
    if (dib.IsEmpty()) return {};
    const bool alpha = DIBHasAlpha(dib);
    // Qt returns a null image when it cannot allocate one, which the next line turns into an
    // error.
    QImage image(dib.Width(), dib.Height(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) Fail(ImagingErrorCode::TooLarge, "There is not enough memory for the picture");
    const BitmapInfoHeader h = dib.Header();
    // A density of 0 or below would be invalid in the image, so it keeps Qt's default.
    if (h.biXPelsPerMeter > 0) image.setDotsPerMeterX(h.biXPelsPerMeter);
    if (h.biYPelsPerMeter > 0) image.setDotsPerMeterY(h.biYPelsPerMeter);
    const PixelReader reader(dib);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = reader.ScanLine(y);
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = reader.At(row, x);
            // Without varying alpha the fourth byte is forced to 255, so a 32-bit DIB whose fourth
            // bytes are all 0 does not come out invisible.
            out[x] = alpha ? c : (c | 0xFF000000u);
        }
    }
    return image;
}

TPackedDIB CopyHandle(const TPackedDIB& dib) {
    // Copies share their bytes until one is written to, then each owns its own.
    return dib;
}

TPackedDIB ConvertDIB(const TPackedDIB& dib, int bitCount) {
    if (bitCount != 24 && bitCount != 32)
        Fail(ImagingErrorCode::InvalidArgument, "A bitmap converts to 24 or 32 bits per pixel");
    if (dib.IsEmpty()) return {};
    // The same depth gives a shared copy and no pixel pass.
    if (dib.BitCount() == bitCount) return CopyHandle(dib);
    TPackedDIB result = CreateLike(dib, dib.Width(), dib.Height(), bitCount);
    const PixelReader reader(dib);
    const int bytes = bitCount / 8;
    for (int r = 0; r < dib.Height(); ++r) {
        const uchar* in = dib.MemoryRow(r);
        uchar* out = result.MemoryRow(r);
        for (int x = 0; x < dib.Width(); ++x) {
            const QRgb c = reader.At(in, x);
            out[bytes * x] = uchar(qBlue(c));
            out[bytes * x + 1] = uchar(qGreen(c));
            out[bytes * x + 2] = uchar(qRed(c));
            // Converting to 32 bits marks every pixel opaque; converting from 32 to 24 bits drops
            // the fourth byte.
            if (bytes == 4) out[bytes * x + 3] = 255;
        }
    }
    return result;
}

void DIBFree(TPackedDIB& dib) {
    dib.Clear();
}

TPackedDIB GrayDIB(const TPackedDIB& dib) {
    // Writes go to this copy only, because the bytes separate on the first write.
    TPackedDIB result = CopyHandle(dib);
    if (result.IsEmpty()) return result;
    const int bits = result.BitCount();
    // For palette depths only the palette changes; the index bytes already point at the matching
    // grey entries.
    if (bits <= 8) {
        for (int i = 0; i < result.PaletteCount(); ++i) {
            const QRgb c = result.PaletteColor(i);
            const int g = Gray(qRed(c), qGreen(c), qBlue(c));
            result.SetPaletteColor(i, qRgb(g, g, g));
        }
        return result;
    }
    const int bytes = bits / 8;
    for (int r = 0; r < result.Height(); ++r) {
        uchar* row = result.MemoryRow(r);
        for (int x = 0; x < result.Width(); ++x) {
            uchar* p = row + bytes * x;
            // Memory order is blue, green, red; a 32-bit pixel keeps its fourth byte.
            p[0] = p[1] = p[2] = uchar(Gray(p[2], p[1], p[0]));
        }
    }
    return result;
}

TPackedDIB ScaleToGray(const TPackedDIB& dib, int newWidth, int newHeight) {
    if (dib.IsEmpty()) return {};
    // The result is a colour copy of 24 or 32 bits resampled by area; no grey conversion happens
    // here.
    return AreaResample(dib, newWidth, newHeight);
}

TPackedDIB StretchDIB(const TPackedDIB& dib, int newWidth, int newHeight) {
    if (dib.IsEmpty()) return {};
    // Only true-colour DIBs are averaged; palette DIBs keep their indices below.
    if (dib.BitCount() >= 24) return AreaResample(dib, newWidth, newHeight);
    if (newWidth <= 0 || newHeight <= 0)
        Fail(ImagingErrorCode::InvalidArgument, "A bitmap needs a positive width and height");
    const int bits = dib.BitCount();
    TPackedDIB result = CreateLike(dib, newWidth, newHeight, bits);
    // Same depth, so both palettes have the same number of entries.
    for (int i = 0; i < result.PaletteCount(); ++i)
        result.SetPaletteColor(i, dib.PaletteColor(i));
    // Index copy, so the palette stays valid.
    for (int y = 0; y < newHeight; ++y) {
        // The source row is chosen once per destination row.
        const uchar* in = dib.ScanLine(NearestSource(y, newHeight, 0, dib.Height()));
        uchar* out = result.ScanLine(y);
        for (int x = 0; x < newWidth; ++x) {
            const int sx = NearestSource(x, newWidth, 0, dib.Width());
            if (bits == 8) {
                out[x] = in[sx];
            } else if (bits == 4) {
                const int v = sx % 2 == 0 ? in[sx / 2] >> 4 : in[sx / 2] & 0x0F;
                // Replaces only the nibble of pixel x and keeps its neighbour's.
                out[x / 2] = uchar(x % 2 == 0 ? (out[x / 2] & 0x0F) | (v << 4) : (out[x / 2] & 0xF0) | v);
            } else {
                const int v = (in[sx / 8] >> (7 - sx % 8)) & 1;
                // Sets only the 1 bits and relies on the new DIB's zeroed pixels for the 0 bits.
                if (v) out[x / 8] = uchar(out[x / 8] | (0x80 >> (x % 8)));
            }
        }
    }
    return result;
}

TPackedDIB RotateDIB(const TPackedDIB& dib, int angleTenths, QRgb fill) {
    if (dib.IsEmpty()) return {};
    const TPackedDIB source = dib.BitCount() >= 24 ? dib : ConvertDIB(dib, 24);
    // Normalises any angle into 0 to 3599: -900 gives ((-900 + 3600) % 3600) = 2700.
    const int angle = ((angleTenths % 3600) + 3600) % 3600;
    if (angle == 0) return CopyHandle(source);
    const int w = source.Width();
    const int h = source.Height();
    const int bytes = source.BitCount() / 8;

    if (angle % 900 == 0) {
        // A 90- or 270-degree turn swaps width and height; a 180-degree turn keeps them.
        const bool quarter = angle != 1800;
        TPackedDIB result = CreateLike(source, quarter ? h : w, quarter ? w : h, source.BitCount(), quarter);
        const int rw = result.Width();
        const int rh = result.Height();
        for (int j = 0; j < rh; ++j) {
            uchar* out = result.ScanLine(j);
            for (int i = 0; i < rw; ++i) {
                int sx, sy;
                if (angle == 900) { // counter-clockwise: the top-right corner becomes the top-left
                    sx = w - 1 - j;
                    sy = i;
                } else if (angle == 1800) {
                    sx = w - 1 - i;
                    sy = h - 1 - j;
                } else {
                    sx = j;
                    // A 270-degree turn takes output (0, 0) from source (0, h - 1), so the
                    // bottom-left corner becomes the top-left.
                    sy = h - 1 - i;
                }
                std::memcpy(out + bytes * i, source.ScanLine(sy) + bytes * sx, bytes);
            }
        }
        return result;
    }

    const double a = qDegreesToRadians(angle / 10.0);
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The epsilon keeps a sum that is an integer up to rounding error from gaining a column. For
    // 45 degrees and 10 × 10 the sum is about 14.14, so the box is 15 × 15.
    const int rw = qMax(1, int(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-6)));
    const int rh = qMax(1, int(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-6)));
    TPackedDIB result = CreateLike(source, rw, rh, source.BitCount());
    // Blue, green, red, alpha in memory order; a 24-bit result copies only the first three bytes.
    const uchar fillBytes[4] = {uchar(qBlue(fill)), uchar(qGreen(fill)), uchar(qRed(fill)), uchar(qAlpha(fill))};
    for (int j = 0; j < rh; ++j) {
        uchar* out = result.ScanLine(j);
        // Offsets from the result's centre, so that its centre maps onto the source centre (w / 2,
        // h / 2).
        const double dy = j + 0.5 - rh / 2.0;
        for (int i = 0; i < rw; ++i) {
            const double dx = i + 0.5 - rw / 2.0;
            // Inverse of the turn (y grows downwards): where this pixel's centre came from.
            const double sxf = dx * c - dy * s + w / 2.0;
            const double syf = dx * s + dy * c + h / 2.0;
            // floor rather than truncation, so centres just left of or above the source map to -1
            // and get the fill instead of pixel 0.
            const int sx = int(std::floor(sxf));
            const int sy = int(std::floor(syf));
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                std::memcpy(out + bytes * i, source.ScanLine(sy) + bytes * sx, bytes);
            else
                std::memcpy(out + bytes * i, fillBytes, bytes);
        }
    }
    return result;
}

QImage StretchDIBImage(const TPackedDIB& dib, const QRect& source, const QSize& destination) {
    if (dib.IsEmpty() || source.width() <= 0 || source.height() <= 0 || destination.width() <= 0 ||
        destination.height() <= 0)
        return {};
    // Checked before QImage allocates the destination.
    if (qint64(destination.width()) * destination.height() > TPackedDIB::MaxPixels)
        Fail(ImagingErrorCode::TooLarge, "The picture exceeds 256 megapixels");
    // When any of the source rectangle lies outside the DIB, those pixels keep the transparent
    // fill, so the image needs an alpha channel.
    const bool inside = QRect(0, 0, dib.Width(), dib.Height()).contains(source);
    QImage image(destination, DIBHasAlpha(dib) || !inside ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull()) Fail(ImagingErrorCode::TooLarge, "There is not enough memory for the picture");
    // Pixels that StretchDIBBlt skips stay transparent.
    image.fill(Qt::transparent);
    StretchDIBBlt(image, image.rect(), dib, source);
    return image;
}

void StretchDIBBlt(QImage& target, const QRect& destination, const TPackedDIB& dib, const QRect& source) {
    if (dib.IsEmpty() || target.isNull() || source.width() <= 0 || source.height() <= 0 || destination.width() <= 0 ||
        destination.height() <= 0)
        return;
    // Only the part inside the target is written, but the mapping below still measures from the
    // unclipped destination, so clipping does not shift the picture.
    const QRect area = destination & target.rect();
    if (area.isEmpty()) return;
    const bool alpha = DIBHasAlpha(dib);
    const PixelReader reader(dib);
    const QImage::Format format = target.format();
    // These formats are written as raw QRgb words; any other format goes through setPixelColor.
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    // The source column depends only on x, so it is computed once per column rather than once per
    // pixel.
    std::vector<int> columns(area.width());
    for (int x = area.left(); x <= area.right(); ++x)
        columns[x - area.left()] =
            NearestSource(x - destination.left(), destination.width(), source.left(), source.width());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const int sy = NearestSource(y - destination.top(), destination.height(), source.top(), source.height());
        if (sy < 0 || sy >= dib.Height()) continue;
        const uchar* row = reader.ScanLine(sy);
        QRgb* out = direct ? reinterpret_cast<QRgb*>(target.scanLine(y)) : nullptr;
        for (int x = area.left(); x <= area.right(); ++x) {
            const int sx = columns[x - area.left()];
            if (sx < 0 || sx >= dib.Width()) continue;
            QRgb c = reader.At(row, sx);
            // An RGB32 target, or a DIB without varying alpha, gets opaque pixels.
            if (!alpha || format == QImage::Format_RGB32) c |= 0xFF000000u;
            if (!direct)
                target.setPixelColor(x, y, QColor::fromRgba(c));
            else
                out[x] = format == QImage::Format_ARGB32_Premultiplied ? qPremultiply(c) : c;
        }
    }
}
