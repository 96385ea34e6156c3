/*
 * Implements a fill's state, its stream block and its painting. The setters here, and any palette
 * edit through the OnChange hook, set dirty_. ScreenRaster then rebuilds its cached gradient image
 * on next use, and Assign and LoadFromStream also drop the cached image. Solid fills draw the
 * shape with a cleared pen. Gradient fills turn the shape into a device-unit region and go through
 * FillGradient. FillGradient either clips to the region and stretches one raster over the bounds,
 * or, with the global scanline flag on printers and metafiles, stretches raster pieces one region
 * rectangle at a time. Shade draws dimmed faces from the fill's main colour.
 */
#include "render/TFillData.h"

#include "platform/ColorRef.h"
#include "platform/TCanvas.h"
#include "render/FillStreamValues.h"
#include "render/GradientRasterizers.h"
#include "render/TRGBHSL.h"

#include <QPainter>
#include <QRegion>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The palette of fills that never touched theirs.
const TGradientpalette& DefaultPalette() {
    // One shared default palette, so the const Palette() can answer without creating a palette for
    // each fill.
    static const TGradientpalette palette;
    return palette;
}

} // namespace

void TFillData::HookPalette() {
    // Edits made on the palette object itself mark the raster stale through this callback, so it
    // must be hooked again whenever palette_ is replaced.
    palette_->OnChange = [this] { Changed(); };
}

const TGradientpalette& TFillData::Palette() const {
    // Reading never allocates; a fill without its own palette reports the shared default.
    return palette_ ? *palette_ : DefaultPalette();
}

TGradientpalette& TFillData::Palette() {
    // The palette is created on the first non-const access, and from then on it reports its edits
    // to this fill.
    if (!palette_) {
        palette_ = std::make_unique<TGradientpalette>();
        HookPalette();
    }
    return *palette_;
}

void TFillData::Assign(const TFillData& other) {
    // Guards against self-assignment, which would otherwise copy the palette onto itself and reset
    // the raster for nothing.
    if (&other == this) return;
    kind_ = other.kind_;
    color_ = other.color_;
    gradientType_ = other.gradientType_;
    // The source's stops are copied into this fill's own palette rather than shared, which keeps
    // the OnChange hook bound to this fill. A source without a palette makes this fill fall back
    // to the default.
    if (other.palette_)
        Palette().Assign(*other.palette_);
    else
        palette_.reset();
    abstandX_ = other.abstandX_;
    abstandY_ = other.abstandY_;
    winkel_ = other.winkel_;
    randabstand_ = other.randabstand_;
    bitmapMode_ = other.bitmapMode_;
    bitmapBytes_ = other.bitmapBytes_;
    // The cached raster is dropped; the next ScreenRaster call renders it again.
    raster_ = QImage();
    Changed();
}

bool TFillData::operator==(const TFillData& other) const {
    // NaN never equals itself, so without this test two fills whose float fields are both NaN
    // could never compare equal.
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return kind_ == other.kind_ && color_ == other.color_ && gradientType_ == other.gradientType_ &&
           Palette().SameStops(other.Palette()) && same(abstandX_, other.abstandX_) &&
           same(abstandY_, other.abstandY_) && same(winkel_, other.winkel_) && same(randabstand_, other.randabstand_) &&
           bitmapMode_ == other.bitmapMode_ && bitmapBytes_ == other.bitmapBytes_;
}

void TFillData::SetKind(uint8_t kind) {
    // A kind above KindBitmap leaves the fill untouched and does not mark it dirty.
    if (kind > KindBitmap) return;
    kind_ = kind;
    if (kind == KindNone || kind == KindSolid) {
        bitmapBytes_.clear();
        raster_ = QImage();
    }
    Changed();
}

void TFillData::SetGradientType(TGradienttyp type) {
    gradientType_ = type;
    Changed();
}

void TFillData::SetPalette(const TGradientpalette& palette) {
    if (&palette == palette_.get()) return;
    Palette().Assign(palette);
    Changed();
}

void TFillData::SetAbstandX(float x) {
    abstandX_ = x;
    Changed();
}

void TFillData::SetAbstandY(float y) {
    abstandY_ = y;
    Changed();
}

void TFillData::SetWinkel(float angle) {
    // fmod instead of stepping by 360, so a huge value cannot keep us busy; 360 itself stays.
    if (!std::isfinite(angle)) angle = 0;
    // Example: 725 becomes 5, and 720 becomes 0, which is turned back into 360. A value of exactly
    // 360 is not above 360 and is kept.
    if (angle > 360) {
        angle = std::fmod(angle, 360.0f);
        if (angle == 0) angle = 360;
    }
    // Example: -30 stays -30 after fmod and then becomes 330.
    if (angle < 0) {
        angle = std::fmod(angle, 360.0f);
        if (angle < 0) angle += 360;
    }
    winkel_ = angle;
    Changed();
}

void TFillData::SetRandabstand(float margin) {
    randabstand_ = margin;
    Changed();
}

void TFillData::SetBitmapMode(uint8_t mode) {
    bitmapMode_ = mode;
    Changed();
}

void TFillData::SetBitmapBytes(QByteArray bmp) {
    bitmapBytes_ = std::move(bmp);
    Changed();
}

void TFillData::SaveToStream(TValueStream& stream) const {
    // After the version and the kind, only the fields of the current kind are written; empty and
    // unknown kinds write nothing more.
    WriteRawInt32(stream, kStreamVersion);
    WriteRawInt32(stream, kind_);
    switch (kind_) {
    case KindSolid:
        WriteRawInt32(stream, int32_t(color_));
        break;
    case KindGradient:
        WriteRawInt32(stream, gradientType_);
        Palette().SaveToStream(stream);
        WriteRawFloat(stream, abstandX_);
        WriteRawFloat(stream, abstandY_);
        WriteRawFloat(stream, winkel_);
        WriteRawFloat(stream, randabstand_);
        // The band count goes last because blocks of version 100 or older end before it.
        WriteRawInt32(stream, Palette().Steps());
        break;
    case KindBitmap:
        WriteRawInt32(stream, bitmapMode_);
        WriteRawInt32(stream, int32_t(bitmapBytes_.size()));
        stream.WriteRaw(bitmapBytes_.constData(), bitmapBytes_.size());
        break;
    default:
        break;
    }
}

void TFillData::LoadFromStream(TValueStream& stream) {
    // Everything is read into locals first, so a damaged block changes nothing.
    const int32_t version = ReadRawInt32(stream);
    const int32_t kind = ReadRawInt32(stream);
    if (kind < KindNone || kind > KindBitmap) throw EStreamError(QStringLiteral("Invalid fill kind"));

    // The locals start from the current values, so fields the block does not carry keep their
    // present state.
    uint32_t color = color_;
    TGradienttyp type = gradientType_;
    float ax = abstandX_, ay = abstandY_, angle = winkel_, margin = randabstand_;
    std::unique_ptr<TGradientpalette> palette;
    uint8_t mode = bitmapMode_;
    QByteArray bitmap = bitmapBytes_;

    switch (kind) {
    case KindSolid:
        color = uint32_t(ReadRawInt32(stream));
        break;
    case KindGradient: {
        const int32_t t = ReadRawInt32(stream);
        if (t < gtLinear || t > gtLinearDoppelt) throw EStreamError(QStringLiteral("Invalid gradient type"));
        type = TGradienttyp(t);
        palette = std::make_unique<TGradientpalette>();
        // Seeded with the current band count, so a block that has no band count field keeps it.
        palette->SetSteps(Palette().Steps()); // an old block keeps the band count we had
        palette->LoadFromStream(stream);
        ax = ReadRawFloat(stream);
        ay = ReadRawFloat(stream);
        angle = ReadRawFloat(stream);
        margin = ReadRawFloat(stream);
        if (version > 100) {
            const int32_t steps = ReadRawInt32(stream);
            if (steps < 0 || steps > TGradientpalette::kMaxSteps)
                throw EStreamError(QStringLiteral("Invalid gradient band count"));
            palette->SetSteps(steps);
        }
        break;
    }
    case KindBitmap: {
        const int32_t m = ReadRawInt32(stream);
        if (m < 0 || m > 255) throw EStreamError(QStringLiteral("Invalid bitmap fill mode"));
        mode = uint8_t(m);
        const int32_t length = ReadRawInt32(stream);
        // The length is checked against the bytes left before reading, so a damaged length cannot
        // ask for more than the stream holds.
        if (length < 0 || length > kMaxBitmapBytes || length > stream.BytesLeft())
            throw EStreamError(QStringLiteral("Invalid bitmap fill size"));
        bitmap = stream.ReadRaw(length);
        break;
    }
    default:
        break;
    }

    // Reached only after every read and check has passed; from here on nothing reads the stream.
    kind_ = uint8_t(kind);
    color_ = color;
    gradientType_ = type;
    abstandX_ = ax;
    abstandY_ = ay;
    winkel_ = angle;
    randabstand_ = margin;
    bitmapMode_ = mode;
    // Gradient blocks keep the previous bitmap bytes, while empty and solid blocks clear them, as
    // SetKind does.
    bitmapBytes_ = kind == KindNone || kind == KindSolid ? QByteArray() : bitmap;
    // The palette is replaced only for gradient blocks; the new one must be hooked like one made
    // by Palette().
    if (palette) {
        palette_ = std::move(palette);
        HookPalette();
    }
    raster_ = QImage();
    Changed();
}

QImage TFillData::RenderGradient(QSize size, int minBand) const {
    // An empty size yields a null image, which callers test with isNull before stretching it.
    if (size.isEmpty()) return {};
    QImage image(size, QImage::Format_RGB32);
    // The raster starts white, so any area the bands leave uncovered stays white.
    image.fill(Qt::white);
    QPainter painter(&image);
    TPainterGradientTarget target(painter);
    const QRect rect(QPoint(0, 0), size);
    const TGradientpalette& palette = Palette();
    switch (gradientType_) {
    case gtRadial:
        DrawRadialGradient(target, rect, palette, minBand, randabstand_, abstandY_, abstandX_);
        break;
    case gtKegel:
        DrawConicalGradient(target, rect, palette, winkel_, abstandY_, abstandX_);
        break;
    case gtRect:
        DrawRectGradient(target, rect, palette, minBand, randabstand_, winkel_, abstandY_, abstandX_);
        break;
    case gtLinear:
    case gtLinearDoppelt: // no geometry of its own: drawn as linear
        DrawLinearGradient(target, rect, palette, minBand, randabstand_, winkel_);
        break;
    }
    return image;
}

const QImage& TFillData::ScreenRaster(QSize target) const {
    // Example: a linear gradient on a 400 × 100 target gets a 512 × 128 raster, and a radial one
    // on a 100 × 200 target gets 128 × 256.
    const int n = gradientType_ == gtLinear || gradientType_ == gtLinearDoppelt ? 512 : 256;
    QSize size;
    // A target with a non-positive side gives an empty size and therefore a null raster. That null
    // raster stays cached until a valid size arrives.
    if (target.width() <= 0 || target.height() <= 0)
        size = QSize();
    else if (target.width() > target.height())
        size = QSize(n, std::max(1, GdiMulDiv(target.height(), n, target.width())));
    else
        size = QSize(std::max(1, GdiMulDiv(target.width(), n, target.height())), n);
    // The cache is reused only when nothing has changed and the size matches, so drawing the same
    // figure at a new size re-renders it.
    if (dirty_ || raster_.size() != size) {
        raster_ = RenderGradient(size, 2);
        dirty_ = false;
    }
    return raster_;
}

// ---- painting

namespace {

// One flag shared by every fill, read in FillGradient.
bool gUseBMPScanlines = false;

// Fills are drawn without outline; the pen's style is put back afterwards.
class ClearPen {
public:
    // The pen is cleared for the lifetime of the guard and restored in its destructor, even on
    // early return.
    explicit ClearPen(TCanvas& canvas) : canvas_(canvas), saved_(canvas.Pen()) {
        TPen pen = saved_;
        pen.Style = TPenStyle::Clear;
        canvas_.SetPen(pen);
    }
    ~ClearPen() { canvas_.SetPen(saved_); }
    ClearPen(const ClearPen&) = delete;
    ClearPen& operator=(const ClearPen&) = delete;

private:
    TCanvas& canvas_;
    TPen saved_;
};

// Regions are in device units; shapes come in the canvas's logical units, which differ only on a
// printer with unequal resolutions.
std::vector<QPoint> ToDevice(const TCanvas& canvas, const QPoint* points, int count) {
    // The caller's points are copied and converted only when the canvas maps logical units to
    // other device units.
    std::vector<QPoint> out(points, points + count);
    if (canvas.HasMapping())
        for (QPoint& p : out)
            p = canvas.LogicalToDevice(p);
    return out;
}

TRect ToLogical(const TCanvas& canvas, const TRect& r) {
    if (!canvas.HasMapping()) return r;
    const QPoint a = canvas.DeviceToLogical(QPoint(r.Left, r.Top));
    const QPoint b = canvas.DeviceToLogical(QPoint(r.Right, r.Bottom));
    // The result is normalized because the mapping may flip an axis and swap the corners.
    return TRect(a.x(), a.y(), b.x(), b.y()).Normalized();
}

// The region as a list of rectangles (device units).
QRegion RegionRects(const TRegion& region) {
    const QPainterPath& path = region.Path();
    // Under the winding rule the polygons are united; under the odd-even rule they are xored, so
    // overlapping parts become holes.
    const bool winding = path.fillRule() == Qt::WindingFill;
    QRegion result;
    for (const QPolygonF& polygon : path.toFillPolygons()) {
        const QRegion part(polygon.toPolygon(), path.fillRule());
        result = winding ? result.united(part) : result.xored(part);
    }
    return result;
}

} // namespace

bool TFillData::UseBMPScanlines() {
    return gUseBMPScanlines;
}

void TFillData::SetUseBMPScanlines(bool on) {
    gUseBMPScanlines = on;
}

void TFillData::FillPolygon(TCanvas& canvas, const QPoint* points, int n) const {
    // n is the highest index, so n = 3 draws four points; n = 0 is one point.
    if (!points || n < 0) return;
    const int count = n + 1;
    if (kind_ == KindSolid) {
        ClearPen pen(canvas);
        canvas.SetBrush({ColorFromRef(color_), TBrushStyle::Solid});
        canvas.Polygon(points, count);
    } else if (kind_ == KindGradient) {
        // TRegion works in device units, so the points are converted first, and the region's box
        // is converted back to logical units for the stretch.
        const std::vector<QPoint> device = ToDevice(canvas, points, count);
        const TRegion region = TRegion::Polygon(device.data(), count);
        FillGradient(canvas, region, ToLogical(canvas, region.BoundingBox()));
    }
}

void TFillData::FillPolyPolygon(TCanvas& canvas, const QPoint* points, const int* counts, int polygons,
                                const TRect& bounds) const {
    if (!points || !counts || polygons <= 0) return;
    qint64 total = 0;
    for (int i = 0; i < polygons; ++i) {
        if (counts[i] < 0) return;
        total += counts[i];
    }
    // Outlines whose total point count would not fit an int are rejected before any drawing.
    if (total > std::numeric_limits<int>::max()) return;
    if (kind_ == KindSolid) {
        ClearPen pen(canvas);
        const TPolyFillMode mode = canvas.PolyFillMode();
        // Alternate filling is forced for the call and the canvas's own mode is restored
        // afterwards.
        canvas.SetPolyFillMode(TPolyFillMode::Alternate);
        canvas.SetBrush({ColorFromRef(color_), TBrushStyle::Solid});
        canvas.PolyPolygon(points, counts, polygons);
        canvas.SetPolyFillMode(mode);
    } else if (kind_ == KindGradient) {
        const std::vector<QPoint> device = ToDevice(canvas, points, int(total));
        // The caller's bounds are used as they are here, not the region's bounding box.
        FillGradient(canvas, TRegion::PolyPolygon(device.data(), counts, polygons), bounds);
    }
}

void TFillData::FillRegion(TCanvas& canvas, const TRegion& region) const {
    if (kind_ == KindSolid) {
        canvas.SetBrush({ColorFromRef(color_), TBrushStyle::Solid});
        canvas.FillRegion(region);
    } else if (kind_ == KindGradient) {
        FillGradient(canvas, region, ToLogical(canvas, region.BoundingBox()));
    }
}

void TFillData::FillGradient(TCanvas& canvas, const TRegion& deviceRegion, const TRect& bounds) const {
    // An empty region or empty bounds draws nothing, and neither SaveDC nor RestoreDC runs.
    if (deviceRegion.IsEmpty() || bounds.Normalized().IsEmpty()) return;
    if (gUseBMPScanlines && (canvas.IsPrinter() || canvas.IsMetafile())) {
        DrawGradientStrips(canvas, deviceRegion);
        return;
    }
    // SaveDC and RestoreDC enclose the clip intersection, so the caller's clip is back in place
    // afterwards.
    canvas.SaveDC();
    canvas.IntersectClipRegion(deviceRegion);
    DrawGradientRect(canvas, bounds.Normalized());
    canvas.RestoreDC();
}

void TFillData::DrawGradientRect(TCanvas& canvas, const TRect& rect) const {
    if (canvas.IsPrinter()) {
        // A fresh raster at nearly the printer's resolution, but never above 1000 × 1000 pixels.
        qint64 w = rect.Width(), h = rect.Height();
        // Example: 3000 × 1500 shrinks to 2250 × 1125, then 1687 × 843, 1265 × 632, and finally
        // 948 × 474, keeping roughly the aspect ratio.
        while (w > 1000 || h > 1000) {
            w = w * 3 / 4;
            h = h * 3 / 4;
        }
        // Also stops for a rect with a non-positive side, which would give an empty raster.
        if (w <= 0 || h <= 0) return;
        const QImage raster = RenderGradient(QSize(int(w), int(h)), 1);
        if (!raster.isNull()) canvas.StretchImage(rect, raster);
        return;
    }
    // Outside the printer the cached screen raster is stretched, so repeated paints of the same
    // fill do not render it again.
    const QImage& raster = ScreenRaster(QSize(rect.Width(), rect.Height()));
    if (!raster.isNull()) canvas.StretchImage(rect, raster);
}

void TFillData::DrawGradientStrips(TCanvas& canvas, const TRegion& deviceRegion) const {
    const TRect b = deviceRegion.BoundingBox();
    if (b.IsEmpty()) return;
    TRegion fill = deviceRegion;
    TRegion clip;
    // The canvas's current clip is folded into the region here, because the clip is cleared below
    // while the pieces are drawn.
    if (canvas.GetClipRegion(clip)) fill.CombineWith(clip, TRegion::Combine::And);

    QImage raster = RenderGradient(QSize(512, 512), 1);
    if (raster.isNull()) return;
    // When the bounding box is smaller than 512 on a side, the raster is shrunk to at most the box
    // size on that side.
    if (raster.width() > b.Width() || raster.height() > b.Height())
        raster = raster.scaled(std::min(512, b.Width()), std::min(512, b.Height()), Qt::IgnoreAspectRatio,
                               Qt::FastTransformation);
    const int bw = raster.width(), bh = raster.height();

    canvas.SaveDC();
    // The region rectangles already carry the clip, so the canvas clip is removed until RestoreDC.
    canvas.SelectClipRegion(nullptr);
    for (const QRect& q : RegionRects(fill)) {
        const TRect r = TRect::FromQRect(q);
        // Each piece's place in the box maps to source pixels. Example: with bw = 512 and a box
        // 1022 pixels wide, a piece from b.Left to b.Left + 510 takes source columns 0 through
        // 255; the + 1 on the end makes the last column inclusive.
        const int sx0 = GdiMulDiv(bw - 1, r.Left - b.Left, b.Width());
        const int sx1 = GdiMulDiv(bw - 1, r.Right - b.Left, b.Width());
        const int sy0 = GdiMulDiv(bh - 1, r.Top - b.Top, b.Height());
        const int sy1 = GdiMulDiv(bh - 1, r.Bottom - b.Top, b.Height());
        canvas.StretchImage(ToLogical(canvas, r), raster, TRect(sx0, sy0, sx1 + 1, sy1 + 1));
    }
    canvas.RestoreDC();
}

void TFillData::Shade(TCanvas& canvas, const QPoint* points, int n, double maxSaturation, double lightness) const {
    if (!points || n < 0) return;
    // Empty and unknown kinds shade in silver, bitmap fills in grey.
    uint32_t color = 0xC0C0C0; // silver
    if (kind_ == KindBitmap) color = 0x808080;
    if (kind_ == KindSolid || kind_ == KindGradient) {
        const TGradientpalette& pal = Palette();
        // The base colour is the solid colour, or for a gradient the first palette stop, or black
        // when the palette has no stops.
        const uint32_t base = kind_ == KindSolid ? color_ : pal.Count() > 0 ? pal.Items(0)->Color() : 0;
        TRGBHSL hsl(base);
        // Saturation is only capped, while lightness is set outright, so every shaded face of a
        // fill has the same lightness.
        hsl.SetHSL(hsl.Hue(), std::min(hsl.Saturation(), maxSaturation), lightness);
        color = hsl.ColorRef();
    }
    ClearPen pen(canvas);
    canvas.SetBrush({ColorFromRef(color), TBrushStyle::Solid});
    canvas.Polygon(points, n + 1);
}

void TFillData::ShadePolygon(TCanvas& canvas, const QPoint* points, int n) const {
    Shade(canvas, points, n, 0.4, 0.3);
}

void TFillData::ShadePolygonLight(TCanvas& canvas, const QPoint* points, int n) const {
    // The light variant allows more saturation and a higher lightness than ShadePolygon.
    Shade(canvas, points, n, 0.5, 0.4);
}
