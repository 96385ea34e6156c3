#include "figures/TKTLRotate90DIB.h"

#include "base/TLocalizer.h"
#include "platform/BoundedFileRead.h"
#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"
#include "platform/PictureFilter.h"
#include "platform/Rounding.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TScaleCanvas.h"
#include "render/TTransformation.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A decoded picture may take one 24-bit and one 32-bit copy at the same time (or the reader's
// image and the DIB): eight bytes a pixel.
constexpr qint64 kBytesPerDecodedPixel = 8;

qint64 ScaledPixels(QSize size, int denom) {
    return qint64((size.width() + denom - 1) / denom) * ((size.height() + denom - 1) / denom);
}

[[noreturn]] void Fail(ImagingErrorCode code, const QString& message) {
    throw TImagingError(code, message);
}

QString ExtensionOf(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString CannotReadPicture() {
    return LocText(QStringLiteral("IDS_CANNOTREADPICT"));
}

// The inverse pixel mapping in fixed point (12 fractional bits) and the picture's device bounds.
// 64-bit sums: a large picture drawn small gives inverse factors that overflow 32 bits across a
// printer page.
struct PixelMapping {
    int64_t i00 = 0, i10 = 0, i20 = 0, i01 = 0, i11 = 0, i21 = 0;
    TRect bounds;
    bool valid = false;

    int SourceX(int64_t x, int64_t y) const { return int((x * i00 + y * i10 + i20 + 2047) >> 12); }
    int SourceY(int64_t x, int64_t y) const { return int((x * i01 + y * i11 + i21 + 2047) >> 12); }
};

int64_t ToFixed(double v) {
    const double f = v * 4096.0;
    const double lim = double(std::numeric_limits<int64_t>::max() / 8);
    return int64_t(std::nearbyint(std::clamp(f, -lim, lim)));
}

PixelMapping BuildMapping(const TCustomScaler& scaler, int W, int H, int angle, double cx, double cy, double w,
                          double h) {
    PixelMapping m;
    const int dw = scaler.LenToDev(w), dh = scaler.LenToDev(h);
    if (W <= 0 || H <= 0 || dw == 0 || dh == 0) return m;
    TTransformation t;
    t.Translate((1.0f - W) / 2.0f, (1.0f - H) / 2.0f);
    t.Scale(1, -1);
    t.Scale(float(dw) / W, float(dh) / H);
    t.Rotate(float(-angle));
    t.Translate(float(scaler.XToDev(cx)), float(scaler.YToDev(cy)));
    const double m00 = t.M(0, 0), m01 = t.M(0, 1), m10 = t.M(1, 0), m11 = t.M(1, 1), m20 = t.M(2, 0), m21 = t.M(2, 1);
    const double det = m00 * m11 - m01 * m10;
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return m;
    m.i00 = ToFixed(m11 / det);
    m.i10 = ToFixed(-m10 / det);
    m.i20 = ToFixed((m21 * m10 - m20 * m11) / det);
    m.i01 = ToFixed(-m01 / det);
    m.i11 = ToFixed(m00 / det);
    m.i21 = ToFixed((m20 * m01 - m21 * m00) / det);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const double corners[4][2] = {{-1, -1}, {-1, double(H)}, {double(W), double(H)}, {double(W), -1}};
    for (const auto& c : corners) {
        const double x = c[0] * m00 + c[1] * m10 + m20, y = c[0] * m01 + c[1] * m11 + m21;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const double lim = kMaxDeviceUnits;
    m.bounds = TRect(int(std::floor(std::clamp(minX, -lim, lim))), int(std::floor(std::clamp(minY, -lim, lim))),
                     int(std::ceil(std::clamp(maxX, -lim, lim))) + 1, int(std::ceil(std::clamp(maxY, -lim, lim))) + 1);
    m.valid = !m.bounds.IsEmpty();
    return m;
}

// Walks the device pixels of one row span and hands each one that maps into the picture to put.
template <class Put> void SampleRow(const PixelMapping& m, const TPackedDIB& dib, int y, int x0, int x1, Put&& put) {
    const int W = dib.Width(), H = dib.Height();
    for (int x = x0; x < x1; ++x) {
        const int sx = m.SourceX(x, y), sy = m.SourceY(x, y);
        if (sx < 0 || sx >= W || sy < 0 || sy >= H) continue;
        put(x, reinterpret_cast<const uint32_t*>(dib.MemoryRow(sy))[sx]);
    }
}

// The pixels of the picture that land in `area`, as an image of the part of the area they cover
// (area is narrowed to it); where no pixel lands the image is fully transparent. False when no
// pixel was drawn.
bool SampleArea(const PixelMapping& m, const TPackedDIB& dib, bool transparent, TRect& area, QImage& out) {
    out = QImage(area.Width(), area.Height(), QImage::Format_ARGB32);
    if (out.isNull()) return false;
    out.fill(0);
    TRect used(area.Right, area.Bottom, area.Left, area.Top);
    for (int y = area.Top; y < area.Bottom; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y - area.Top));
        SampleRow(m, dib, y, area.Left, area.Right, [&](int x, uint32_t px) {
            if (transparent && (px >> 24) != 255) return;
            row[x - area.Left] = px | 0xFF000000u;
            used = TRect(std::min(used.Left, x), std::min(used.Top, y), std::max(used.Right, x + 1),
                         std::max(used.Bottom, y + 1));
        });
    }
    if (used.IsEmpty()) return false;
    if (used != area) {
        out = out.copy(used.Offset(-area.Left, -area.Top).ToQRect());
        area = used;
    }
    return true;
}

// The bitmap routine: the pixels go straight into the 32-bit scan lines of the canvas's bitmap,
// within its bounds and its clip.
void DrawOnBitmap(TBmpScaleCanvas& canvas, const TPackedDIB& dib, bool transparent, const PixelMapping& m) {
    const TRect area =
        m.bounds.Intersected(canvas.BoundsRect()).Intersected(TRect(0, 0, canvas.Width(), canvas.Height()));
    if (area.IsEmpty()) return;
    TRegion clip;
    if (canvas.Canvas()->GetClipRegion(clip)) {
        // A clipped canvas: the sampled pixels go through the canvas, which honours any clip shape.
        // They are fully opaque or fully transparent, so nothing is blended.
        TRect box = area.Intersected(clip.BoundingBox());
        QImage image;
        if (box.IsEmpty() || !SampleArea(m, dib, transparent, box, image)) return;
        canvas.Canvas()->StretchImage(box, image);
        return;
    }
    for (int y = area.Top; y < area.Bottom; ++y) {
        uint32_t* row = canvas.ScanLine(y);
        if (!row) continue;
        SampleRow(m, dib, y, area.Left, area.Right, [&](int x, uint32_t px) {
            if (transparent) {
                if ((px >> 24) == 255) row[x] = px;
            } else {
                row[x] = px | 0xFF000000u;
            }
        });
    }
}

// The resolution reduction of the device routines: the smallest f >= 1 with dpi / f <= 360.
int ReductionFor(int dpi) {
    int f = 1;
    while (dpi > 0 && dpi / f > TKTLRotate90DIB::kMaxDeviceDpi && f < 64)
        ++f;
    return f;
}

// Reduced grid coordinate r back to the device: f (r + D) - D.
int FromReduced(int r, int f, int D) {
    return f * (r + D) - D;
}

// Device coordinate d into the reduced grid: (d + D) div f - D, rounding down.
int ToReduced(int d, int f, int D) {
    const int v = d + D;
    return (v >= 0 ? v / f : -((-v + f - 1) / f)) - D;
}

// The device routines: any canvas that is not a bitmap of ours (printer, PDF, SVG, a window).
// The picture is sampled in a grid of at most 360 dots per inch and handed to the canvas as one
// image stretched by the reduction factor, so every sample covers an f x f block of dots.
void DrawOnDevice(TScaleCanvas& canvas, const TPackedDIB& dib, bool transparent, int angle, double cx, double cy,
                  double w, double h) {
    const TDeviceCaps& caps = canvas.Canvas()->Caps();
    const int f = ReductionFor(caps.DpiY);
    TCustomScaler reduced(canvas);
    if (f > 1) reduced.SetZoom(canvas.Zoom() / float(f));
    const int Dx = canvas.DevOffsetX(), Dy = canvas.DevOffsetY();
    TRect page = canvas.BoundsRect();
    if (caps.Size.isValid() && !caps.Size.isEmpty())
        page = page.Intersected(TRect(0, 0, caps.Size.width(), caps.Size.height()));
    page = TRect(ToReduced(page.Left, f, Dx), ToReduced(page.Top, f, Dy), ToReduced(page.Right - 1, f, Dx) + 1,
                 ToReduced(page.Bottom - 1, f, Dy) + 1);

    const bool rightAngle = !transparent && angle % 90 == 0;
    if (rightAngle) {
        // No per-pixel work: one turned copy, reduced to the device size, one stretch.
        TPackedDIB turned = angle == 0 ? dib : RotateDIB(dib, -10 * angle, qRgb(255, 0, 255));
        const bool across = angle == 90 || angle == 270;
        const double bw = across ? h : w, bh = across ? w : h;
        const int devW = std::abs(reduced.LenToDev(bw)), devH = std::abs(reduced.LenToDev(bh));
        if (devW == 0 || devH == 0) return;
        if (turned.Width() > devW || turned.Height() > devH)
            turned = StretchDIB(turned, std::min(devW, turned.Width()), std::min(devH, turned.Height()));
        const TRect dest(canvas.XToDev(cx - bw / 2), canvas.YToDev(cy - bh / 2), canvas.XToDev(cx + bw / 2),
                         canvas.YToDev(cy + bh / 2));
        const TRect full(FromReduced(page.Left, f, Dx), FromReduced(page.Top, f, Dy), FromReduced(page.Right, f, Dx),
                         FromReduced(page.Bottom, f, Dy));
        if (!dest.Normalized().Intersects(full)) return;
        QImage image = BitmapFromDIB(turned).convertToFormat(QImage::Format_RGB32);
        canvas.Canvas()->StretchImage(dest, image);
        return;
    }

    const PixelMapping m = BuildMapping(reduced, dib.Width(), dib.Height(), angle, cx, cy, w, h);
    if (!m.valid) return;
    TRect area = m.bounds.Intersected(page);
    if (area.IsEmpty()) return;
    QImage image;
    if (!SampleArea(m, dib, transparent, area, image)) return;
    const TRect dest(FromReduced(area.Left, f, Dx), FromReduced(area.Top, f, Dy), FromReduced(area.Right, f, Dx),
                     FromReduced(area.Bottom, f, Dy));
    canvas.Canvas()->StretchImage(dest, image);
}

} // namespace

int TKTLRotate90DIB::JpegScaleFor(QSize size, int side) {
    if (size.width() <= 0 || size.height() <= 0) return 0;
    const int longer = std::max(size.width(), size.height());
    const int wanted = std::min(longer, std::clamp(side, 1, kUsefulSide));
    int denom = 1;
    // As small as still gives the useful side...
    while (denom < 8 && (longer + 2 * denom - 1) / (2 * denom) >= wanted)
        denom *= 2;
    // ...and smaller again when the limit demands it.
    while (ScaledPixels(size, denom) * kBytesPerDecodedPixel > kDecodeByteLimit) {
        if (denom == 8) return 0;
        denom *= 2;
    }
    return denom;
}

TPackedDIB DecodePictureBounded(const QByteArray& bytes, QSize* sourceSize, int side, int* scale) {
    const PictureFormat format = SniffPictureFormat(bytes);
    if (format == PictureFormat::Unknown) Fail(ImagingErrorCode::Unsupported, QStringLiteral("Not a picture we read"));
    QByteArray copy = bytes; // QBuffer needs a non-const array; this shares the data
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        Fail(ImagingErrorCode::BadHeader, QStringLiteral("The picture's size cannot be read"));
    if (sourceSize) *sourceSize = size;
    int denom = 1;
    if (format == PictureFormat::Jpeg) {
        denom = TKTLRotate90DIB::JpegScaleFor(size, side);
    } else if (ScaledPixels(size, 1) * kBytesPerDecodedPixel > TKTLRotate90DIB::kDecodeByteLimit) {
        denom = 0;
    }
    if (denom == 0)
        Fail(ImagingErrorCode::TooLarge,
             QStringLiteral("The picture (%1 x %2) exceeds the decoding limit").arg(size.width()).arg(size.height()));
    TPackedDIB dib = ImportPicture(bytes, denom);
    if (dib.BitCount() != 32) dib = ConvertDIB(dib, 32);
    if (scale) *scale = denom;
    return dib;
}

void TKTLRotate90DIB::EnsureDetail(int side) const {
    if (jpegScale_ <= 1 || sourceBytes_.isEmpty()) return;
    const int have = std::max(Width(), Height());
    if (side <= have) return;
    const int scale = JpegScaleFor(sourceSize_, side);
    if (scale <= 0 || scale >= jpegScale_) return;
    try {
        int got = scale;
        TPackedDIB dib = DecodePictureBounded(sourceBytes_, nullptr, side, &got);
        dib_ = std::move(dib);
        header_ = DIBInfo(dib_);
        jpegScale_ = got;
    } catch (const std::exception&) {
        // The smaller picture stays: it decoded before.
    }
}

const TPackedDIB& TKTLRotate90DIB::FullDIB() const {
    EnsureDetail(kUsefulSide);
    return dib_;
}

void TKTLRotate90DIB::Clear() {
    dib_.Clear();
    jpegScale_ = 1;
    header_ = BitmapInfoHeader();
    header_.biSize = 0;
    header_.biPlanes = 0;
    hasAlpha_ = false;
    sourceExt_.clear();
    sourceBytes_.clear();
    sourceSize_ = QSize();
    broken_ = false;
    brokenReason_.clear();
    brokenPayload_.clear();
}

void TKTLRotate90DIB::TakeDIB(TPackedDIB dib) {
    if (!dib.IsEmpty() && dib.BitCount() != 32) dib = ConvertDIB(dib, 32);
    dib_ = std::move(dib);
    header_ = DIBInfo(dib_);
    hasAlpha_ = DIBHasAlpha(dib_);
    if (sourceSize_.isEmpty()) sourceSize_ = QSize(Width(), Height());
}

void TKTLRotate90DIB::LoadFromFile(const QString& fileName) {
    Clear();
    QByteArray bytes;
    QString reason;
    if (ReadFileBounded(fileName, MaxPictureFileBytes, &bytes, &reason) != FileReadResult::Ok)
        throw AppError(CannotReadPicture(), reason);
    LoadFromFileBytes(bytes, ExtensionOf(fileName));
}

void TKTLRotate90DIB::LoadFromFileBytes(const QByteArray& bytes, const QString& extension) {
    Clear();
    try {
        QSize size;
        int scale = 1;
        TPackedDIB dib = DecodePictureBounded(bytes, &size, kInitialSide, &scale);
        sourceSize_ = size;
        sourceBytes_ = bytes;
        sourceExt_ = extension;
        TakeDIB(std::move(dib));
        jpegScale_ = scale;
        // Only formats with real transparency are checked; the fourth byte of a 32-bit BMP is
        // often left at random.
        const PictureFormat format = SniffPictureFormat(bytes);
        if (format == PictureFormat::Bmp || format == PictureFormat::Jpeg) hasAlpha_ = false;
    } catch (const std::exception& e) {
        Clear();
        throw AppError(CannotReadPicture(), QString::fromUtf8(e.what()));
    }
}

bool TKTLRotate90DIB::LoadFromPayload(const QByteArray& payload) {
    Clear();
    if (payload.isEmpty()) return true;
    QString reason;
    if (payload.size() >= 4) {
        const qint32 length = qFromLittleEndian<qint32>(payload.constData());
        if (length >= 0 && length <= payload.size() - 4) {
            const QString ext = QString::fromLatin1(payload.constData() + 4, length);
            try {
                LoadFromFileBytes(payload.mid(4 + length), ext);
                return true;
            } catch (const AppError& e) {
                reason = e.detail();
            }
        } else {
            reason = QStringLiteral("The picture's extension record is damaged");
        }
    } else {
        reason = QStringLiteral("The picture's record is too short");
    }
    Clear();
    broken_ = true;
    brokenReason_ = reason;
    brokenPayload_ = payload;
    return false;
}

bool TKTLRotate90DIB::LoadFromStream(QIODevice& stream) {
    return LoadFromPayload(stream.readAll());
}

QByteArray TKTLRotate90DIB::Payload() const {
    if (broken_) return brokenPayload_;
    if (dib_.IsEmpty()) return {};
    QByteArray ext, file;
    if (KeepsSource()) {
        ext = sourceExt_.toLatin1();
        file = sourceBytes_;
    } else {
        ext = QByteArrayLiteral(".png");
        TPackedDIB pixels = dib_;
        if (!hasAlpha_) {
            // Opaque pictures are written without an alpha channel.
            pixels = ConvertDIB(dib_, 24);
        }
        // (Pixels without a file are never decoded reduced.)
        file = ExportPicture(pixels, PictureFormat::Png);
    }
    QByteArray out;
    out.reserve(4 + ext.size() + file.size());
    char length[4];
    qToLittleEndian<qint32>(qint32(ext.size()), length);
    out.append(length, 4);
    out.append(ext);
    out.append(file);
    return out;
}

void TKTLRotate90DIB::SaveToStream(QIODevice& stream) const {
    const QByteArray bytes = Payload();
    if (!bytes.isEmpty()) stream.write(bytes);
}

void TKTLRotate90DIB::Assign(const TKTLRotate90DIB& other) {
    Clear();
    if (other.broken_) {
        // Nothing to copy but the stored bytes: the copy stays as unreadable as the original.
        broken_ = true;
        brokenReason_ = other.brokenReason_;
        brokenPayload_ = other.brokenPayload_;
        return;
    }
    dib_ = CopyHandle(other.FullDIB());
    header_ = DIBInfo(dib_);
    hasAlpha_ = other.hasAlpha_;
    sourceSize_ = QSize(Width(), Height());
}

void TKTLRotate90DIB::SetDIB(TPackedDIB dib) {
    Clear();
    TakeDIB(std::move(dib));
}

void TKTLRotate90DIB::SetDIBWithFile(TPackedDIB dib, const QByteArray& fileBytes, const QString& extension) {
    Clear();
    TakeDIB(std::move(dib));
    sourceBytes_ = fileBytes;
    sourceExt_ = extension;
}

void TKTLRotate90DIB::Draw(TScaleCanvas& canvas, int angle, double cx, double cy, double w, double h) const {
    if (dib_.IsEmpty() || w == 0 || h == 0) return;
    angle = ((angle % 360) + 360) % 360;
    // The detail the drawing needs: the box's longer side in device pixels, at most 360 dpi.
    const int f = ReductionFor(canvas.Canvas() ? canvas.Canvas()->Caps().DpiY : 96);
    EnsureDetail(std::max(std::abs(canvas.LenToDevX(w)), std::abs(canvas.LenToDevY(h))) / f);
    if (auto* bitmap = dynamic_cast<TBmpScaleCanvas*>(&canvas)) {
        const PixelMapping m = BuildMapping(canvas, Width(), Height(), angle, cx, cy, w, h);
        if (m.valid) DrawOnBitmap(*bitmap, dib_, hasAlpha_, m);
        return;
    }
    DrawOnDevice(canvas, dib_, hasAlpha_, angle, cx, cy, w, h);
}

bool TKTLRotate90DIB::PixelHit(int px, int py) const {
    if (dib_.IsEmpty()) return true;
    if (px < 0 || py < 0 || px >= Width() || py >= Height()) return false;
    if (!hasAlpha_) return true;
    return dib_.MemoryRow(Height() - 1 - py)[4 * px + 3] == 255;
}
