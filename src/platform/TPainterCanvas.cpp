/*
 * Draws the device-context model of TDeviceContextCanvas with a QPainter, either one the canvas
 * owns and begins on a paint device or one it borrows. ApplyState pushes the clip and the mapping
 * scale onto the painter; each drawing call then turns the current pen, brush, background mode and
 * raster operation into painter settings just before it draws. Shapes, rectangle batches, text and
 * pictures each take a shorter path where the output allows: plain rectangles for solid bars, one
 * glyph run for PDF text, and a cache of stretched pictures on image surfaces, whose byte budget
 * follows the device size.
 */
#include "platform/TPainterCanvas.h"

#include <QVarLengthArray>

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>
#include <QVarLengthArray>
#include <algorithm>

namespace {

// Without a device the default caps are kept; otherwise the device's logical DPI and pixel size.
TDeviceCaps CapsOf(QPaintDevice* device) {
    TDeviceCaps caps;
    if (!device) return caps;
    caps.DpiX = device->logicalDpiX();
    caps.DpiY = device->logicalDpiY();
    caps.Size = QSize(device->width(), device->height());
    return caps;
}

} // namespace

// Caps passed in win over the device's, except an empty size, which is taken from the device. If
// begin fails, painter_ stays null and every drawing call returns early through IsActive.
TPainterCanvas::TPainterCanvas(QPaintDevice* device, const std::optional<TDeviceCaps>& caps)
    : TDeviceContextCanvas(caps ? *caps : CapsOf(device)), ownPainter_(std::make_unique<QPainter>()) {
    if (device && ownPainter_->begin(device)) painter_ = ownPainter_.get();
    if (caps && device && Caps().Size.isEmpty()) MutableCaps().Size = QSize(device->width(), device->height());
    ApplyState();
}

// A borrowed painter is never begun or ended here; End only forgets it.
TPainterCanvas::TPainterCanvas(QPainter* painter, const TDeviceCaps& caps)
    : TDeviceContextCanvas(caps), painter_(painter) {
    ApplyState();
}

TPainterCanvas::~TPainterCanvas() {
    End();
}

void TPainterCanvas::End() {
    // Only the owned painter is ended, so a borrowed one stays active for its owner.
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
    painter_ = nullptr;
}

bool TPainterCanvas::Begin(QPaintDevice* device) {
    End();
    // A canvas built on a borrowed painter gets an owned one on its first Begin.
    if (!ownPainter_) ownPainter_ = std::make_unique<QPainter>();
    if (!device || !ownPainter_->begin(device)) return false;
    painter_ = ownPainter_.get();
    // The size is refreshed before ApplyState and the budget update, so both see the new device.
    MutableCaps().Size = QSize(device->width(), device->height());
    ApplyState();
    UpdateStretchBudget();
    return true;
}

void TPainterCanvas::SetKeepStretches(bool on) {
    if (!on) {
        stretches_.reset();
        return;
    }
    // The cache starts with a zero budget until UpdateStretchBudget sizes it from the device.
    if (!stretches_) stretches_ = std::make_unique<TStretchCache>(0);
    UpdateStretchBudget();
}

void TPainterCanvas::UpdateStretchBudget() {
    if (!stretches_) return;
    const QSize size = Caps().Size;
    // Room for two 32-bit device-sized images: 1000 by 800 gives 2*1000*800*4 = 6,400,000 bytes.
    // qsizetype keeps the product from overflowing int, and negative sizes count as 0.
    stretches_->SetBudget(2 * qsizetype(std::max(0, size.width())) * std::max(0, size.height()) * 4);
}

bool TPainterCanvas::IsActive() const {
    return painter_ && painter_->isActive();
}

// --- state onto the painter

void TPainterCanvas::ApplyState() {
    // The transform is reset first so the clip path is set in device units; the mapping scale set
    // last then applies to drawing only.
    if (!IsActive()) return;
    painter_->setRenderHint(QPainter::Antialiasing, antialias_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->resetTransform();
    const State& dc = DC();
    if (dc.clip) {
        painter_->setClipPath(dc.clip->Path(), Qt::ReplaceClip);
    } else {
        painter_->setClipping(false);
    }
    if (dc.mapping.mapped) painter_->setWorldTransform(QTransform::fromScale(dc.mapping.mapX, dc.mapping.mapY));
}

void TPainterCanvas::SetCompositionForRop() {
    if (!IsActive()) return;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Xor and NotXor only take effect where the engine has raster operations; everywhere else
    // drawing is source-over.
    const bool rops = painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (rops) {
        if (Rop2() == TRop2::Xor) mode = QPainter::RasterOp_SourceXorDestination;
        if (Rop2() == TRop2::NotXor) mode = QPainter::RasterOp_NotSourceXorDestination;
    }
    painter_->setCompositionMode(mode);
}

bool TPainterCanvas::PenVisible() const {
    return Pen().Style != TPenStyle::Clear;
}

QPen TPainterCanvas::MakeQPen() const {
    if (!PenVisible()) return QPen(Qt::NoPen);
    // A zero width draws as a one-unit pen.
    const int width = std::max(1, Pen().Width);
    QPen pen(Pen().Color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash styles only apply to one-unit pens; wider pens of any style draw solid. Qt counts dash
    // lengths in pen widths, here one unit each.
    if (width == 1) {
        // Cosmetic dash patterns of a device context, in units of the one-unit pen.
        QList<qreal> pattern;
        switch (Pen().Style) {
        case TPenStyle::Dash:
            pattern = {18, 6};
            break;
        case TPenStyle::Dot:
            pattern = {3, 3};
            break;
        case TPenStyle::DashDot:
            pattern = {9, 6, 3, 6};
            break;
        case TPenStyle::DashDotDot:
            pattern = {9, 3, 3, 3, 3, 3};
            break;
        default:
            break;
        }
        if (!pattern.isEmpty()) {
            // Flat caps end each dash where its pattern entry ends; round caps would lengthen
            // every dash.
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(pattern);
        }
    }
    return pen;
}

QBrush TPainterCanvas::MakeQBrush() const {
    const TBrush& brush = Brush();
    switch (brush.Style) {
    case TBrushStyle::Clear:
        return QBrush(Qt::NoBrush);
    case TBrushStyle::Solid:
        return QBrush(brush.Color);
    case TBrushStyle::Horizontal:
        return QBrush(brush.Color, Qt::HorPattern);
    case TBrushStyle::Vertical:
        return QBrush(brush.Color, Qt::VerPattern);
    case TBrushStyle::FDiagonal:
        return QBrush(brush.Color, Qt::FDiagPattern);
    case TBrushStyle::BDiagonal:
        return QBrush(brush.Color, Qt::BDiagPattern);
    case TBrushStyle::Cross:
        return QBrush(brush.Color, Qt::CrossPattern);
    case TBrushStyle::DiagCross:
        return QBrush(brush.Color, Qt::DiagCrossPattern);
    }
    // Reached only for a style value outside the enum.
    return QBrush(Qt::NoBrush);
}

void TPainterCanvas::FillShape(const QPainterPath& outline, bool pen) {
    if (!IsActive()) return;
    QPainterPath shape = outline;
    // The fill rule follows the polygon fill mode, which decides how self-crossing and overlapping
    // outlines fill.
    shape.setFillRule(PolyFillMode() == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    SetCompositionForRop();
    // With a pen the outline runs through pixel centres; without one the fill stops one unit short
    // on the right and bottom, which is what a pixel-centre fill of the bare outline gives.
    if (pen) shape.translate(0.5, 0.5);
    if (Brush().Style != TBrushStyle::Clear) {
        // A hatched brush in opaque mode first fills the shape with the background colour so the
        // gaps show it; transparent mode leaves the gaps alone.
        if (Brush().Style != TBrushStyle::Solid && BkMode() == TBkMode::Opaque) painter_->fillPath(shape, BkColor());
        painter_->fillPath(shape, MakeQBrush());
    }
    // The outline is stroked after the fill so it lies on top.
    if (pen) painter_->strokePath(shape, MakeQPen());
}

void TPainterCanvas::StrokeOnly(const QPainterPath& outline) {
    if (!IsActive() || !PenVisible()) return;
    SetCompositionForRop();
    QPainterPath shape = outline;
    // The same half-unit shift as FillShape puts the stroke through pixel centres.
    shape.translate(0.5, 0.5);
    painter_->strokePath(shape, MakeQPen());
}

// --- shapes

void TPainterCanvas::DrawPath(const QPainterPath& path, bool fill, bool stroke) {
    // With a fill the pen strokes only when asked and visible; without one, stroke is not
    // consulted and the outline is drawn whenever the pen is visible.
    if (fill)
        FillShape(path, stroke && PenVisible());
    else
        StrokeOnly(path);
}

void TPainterCanvas::DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) {
    // Rectangles along the axes that do not overlap, filled in one colour without an outline (the
    // bars of a barcode), go to the painter as rectangles: a PDF file or a printer gets one short
    // operator for each instead of a path of five points. Each covers the pixels a path fill of its
    // outline covers.
    if (IsActive() && !PenVisible() && Brush().Style == TBrushStyle::Solid && polygons > 0) {
        QVarLengthArray<QRectF, 64> rects;
        QRect covered;
        bool plain = true;
        // at is where polygon k starts in points, advanced by each count.
        for (int k = 0, at = 0; plain && k < polygons; at += counts[k++]) {
            const QPoint* q = points + at;
            const int n = counts[k];
            // Each polygon must be four corners, or five with the last repeating the first.
            if (n < 0 || !((n == 4) || (n == 5 && q[4] == q[0]))) {
                plain = false;
                break;
            }
            // across starts with a horizontal edge and down with a vertical one, so either winding
            // is accepted.
            const bool across =
                q[0].y() == q[1].y() && q[1].x() == q[2].x() && q[2].y() == q[3].y() && q[3].x() == q[0].x();
            const bool down =
                q[0].x() == q[1].x() && q[1].y() == q[2].y() && q[2].x() == q[3].x() && q[3].y() == q[0].y();
            if (!across && !down) {
                plain = false;
                break;
            }
            // The opposite corners q[0] and q[2] span the rectangle.
            const int l = std::min(q[0].x(), q[2].x()), r = std::max(q[0].x(), q[2].x());
            const int t = std::min(q[0].y(), q[2].y()), b = std::max(q[0].y(), q[2].y());
            if (l == r || t == b) continue; // covers nothing
            // Inclusive pixel box: l = 10 and r = 13 cover columns 10 to 12.
            const QRect box(QPoint(l, t), QPoint(r - 1, b - 1));
            // covered grows as the bounding rectangle of all boxes so far, so a box that only
            // falls into a gap between earlier ones also sends the whole batch to the path fill.
            if (covered.intersects(box)) plain = false; // overlaps would show the fill mode
            covered |= box;
            rects.append(QRectF(l, t, r - l, b - t));
        }
        if (plain) {
            // A batch of degenerate rectangles draws nothing.
            if (rects.isEmpty()) return;
            SetCompositionForRop();
            painter_->setPen(Qt::NoPen);
            painter_->setBrush(MakeQBrush());
            painter_->drawRects(rects.constData(), int(rects.size()));
            return;
        }
    }
    // Any other batch, a visible pen or a non-solid brush takes the general path fill.
    TDeviceContextCanvas::DrawPolyPolygon(points, counts, polygons);
}

void TPainterCanvas::FillRect(const TRect& rect) {
    if (!IsActive() || Brush().Style == TBrushStyle::Clear) return;
    // Normalizing makes reversed corners give the same rectangle.
    const TRect r = rect.Normalized();
    if (r.IsEmpty()) return;
    SetCompositionForRop();
    const QRectF box(r.Left, r.Top, r.Width(), r.Height());
    // The same background-first fill as FillShape for hatched brushes.
    if (Brush().Style != TBrushStyle::Solid && BkMode() == TBkMode::Opaque) painter_->fillRect(box, BkColor());
    painter_->fillRect(box, MakeQBrush());
}

void TPainterCanvas::FillRegion(const TRegion& region) {
    if (!IsActive() || Brush().Style == TBrushStyle::Clear || region.IsEmpty()) return;
    // save and restore bring back the mapping transform reset below.
    painter_->save();
    painter_->resetTransform(); // regions are in device units
    SetCompositionForRop();
    if (Brush().Style != TBrushStyle::Solid && BkMode() == TBkMode::Opaque)
        painter_->fillPath(region.Path(), BkColor());
    painter_->fillPath(region.Path(), MakeQBrush());
    painter_->restore();
}

// --- text

void TPainterCanvas::DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) {
    if (!IsActive()) return;
    // PlaceText supplies the local transform, start, baseline and text extents used below.
    const TextPlacement at = PlaceText(x, y, text, advances);
    // Saving lets the clip, transform, font and pen set here be undone for the next call.
    painter_->save();
    SetCompositionForRop();
    if (clip) painter_->setClipRect(QRectF(clip->Normalized().ToQRect()), Qt::IntersectClip);
    // Combined with the current transform, so the mapping scale still applies.
    painter_->setTransform(at.local, true);
    if (BkMode() == TBkMode::Opaque)
        painter_->fillRect(QRectF(at.dx, at.baseline - at.ascent, at.width, at.ascent + at.descent), BkColor());
    painter_->setFont(SelectedQFont());
    painter_->setPen(QPen(Font().Color));
    // A glyph run is tried only with explicit advances; when it declines, LayOutText draws the
    // pieces through drawText.
    if (!advances || !DrawGlyphRun(text, advances, at))
        LayOutText(text, advances, at,
                   [this](QPointF position, const QString& piece) { painter_->drawText(position, piece); });
    painter_->restore();
}

bool TPainterCanvas::DrawGlyphRun(const QString& text, const int* advances, const TextPlacement& at) {
    // A PDF file (and a printer, which Qt feeds as one) gets a text object per drawText call: text
    // placed character by character is given as one run of glyphs instead, which writes the same
    // glyphs at the same places in a fraction of the bytes. Underlines and strike-outs, and
    // characters the font lacks (which drawText takes from another font), stay with drawText.
    const QPaintEngine* engine = painter_->paintEngine();
    // Only the PDF engine takes glyph runs here.
    if (!engine || engine->type() != QPaintEngine::Pdf) return false;
    const QFont& font = SelectedQFont();
    if (font.underline() || font.strikeOut()) return false;
    // The raw font is rebuilt only when the selected font differs from the one it was made from.
    if (!rawFont_ || rawFontKey_ != font) {
        rawFont_ = QRawFont::fromFont(font);
        rawFontKey_ = font;
    }
    if (!rawFont_->isValid()) return false;
    const QList<quint32> glyphs = rawFont_->glyphIndexesForString(text);
    // Each UTF-16 unit needs its own glyph so advances[i] lines up; surrogate pairs or glyph 0, a
    // character the font lacks, fall back.
    if (glyphs.size() != text.size() || glyphs.contains(0u)) return false;
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    // Positions start at dx and step by the given advances along the baseline: dx 5 with advances
    // 7 and 8 gives 5, 12 and 20.
    double pos = at.dx;
    for (qsizetype i = 0; i < text.size(); ++i) {
        positions.append(QPointF(pos, at.baseline));
        pos += advances[i];
    }
    QGlyphRun run;
    run.setRawFont(*rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    // The positions are already in local coordinates, so the run is drawn at the origin.
    painter_->drawGlyphRun(QPointF(0, 0), run);
    return true;
}

// --- pictures

void TPainterCanvas::StretchImage(const TRect& dest, const QImage& image, const TRect& source) {
    if (!IsActive() || image.isNull() || dest.Width() == 0 || dest.Height() == 0) return;
    // An empty source means the whole picture; otherwise it is cut to the picture.
    QRect src = source.IsEmpty() ? image.rect() : source.ToQRect().intersected(image.rect());
    if (src.isEmpty()) return;
    // Negative extents mirror the picture, as a stretch blit does; only then is a copy needed.
    const bool mirrored = dest.Width() < 0 || dest.Height() < 0;
    // A destination width of -3 mirrors the picture left to right.
    QImage part = mirrored ? image.copy(src).mirrored(dest.Width() < 0, dest.Height() < 0) : image;
    // The mirrored copy holds exactly the source part, so the source becomes the whole copy.
    if (mirrored) src = part.rect();
    const TRect d = dest.Normalized();
    painter_->save();
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        // SrcCopy and engines without raster operations draw source-over.
        switch (CopyMode()) {
        case TCopyMode::SrcAnd:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;
        case TCopyMode::SrcPaint:
            mode = QPainter::RasterOp_SourceOrDestination;
            break;
        case TCopyMode::SrcInvert:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;
        case TCopyMode::SrcCopy:
            break;
        }
    }
    painter_->setCompositionMode(mode);
    const QRectF box(d.Left, d.Top, d.Width(), d.Height());
    // A picture copied at its own size costs no sampling; a mirrored one is a new copy each time.
    const bool stretched = d.Width() != src.width() || d.Height() != src.height();
    const QImage* surface = stretched && !mirrored ? StretchSurface(image, mode) : nullptr;
    if (!surface) {
        painter_->drawImage(box, part, QRectF(src));
        painter_->restore();
        return;
    }
    // The key holds the picture's cache key, device rectangle, source rectangle, surface size and
    // clip; any change misses.
    TStretchCache::Stretch stretch{image.cacheKey(), d.ToQRect(), src, surface->size(), DC().clip.has_value(), {}};
    if (stretch.clipped) stretch.clip = DC().clip->Path();
    if (const QImage* kept = stretches_->Find(stretch)) {
        // A hit puts the kept device pixels back unscaled at the destination corner, skipping the
        // sampling.
        painter_->drawImage(QPoint(d.Left, d.Top), *kept);
    } else {
        painter_->drawImage(box, part, QRectF(src));
        // On a miss the picture is drawn, then the destination area of the surface is kept;
        // StretchSurface's conditions make that area the sampled picture alone.
        stretches_->Keep(stretch, surface->copy(d.ToQRect()));
    }
    painter_->restore();
}

const QImage* TPainterCanvas::StretchSurface(const QImage& picture, QPainter::CompositionMode mode) const {
    // Only where what the stretch leaves is the sampled picture alone: opaque pixels put over
    // whatever was there, through an aliased clip, on a surface that stores them as they are.
    if (!stretches_ || mode != QPainter::CompositionMode_SourceOver || picture.hasAlphaChannel()) return nullptr;
    // Antialiasing would blend the clip edge; smooth sampling must be on to match a fresh draw;
    // full opacity and an identity transform make the destination rectangle match surface pixels.
    if (painter_->testRenderHint(QPainter::Antialiasing) ||
        !painter_->testRenderHint(QPainter::SmoothPixmapTransform) || painter_->opacity() != 1.0 ||
        painter_->worldTransform().type() != QTransform::TxNone)
        return nullptr;
    QPaintDevice* device = painter_->device();
    // Only a QImage device can be read back.
    if (!device || device->devType() != QInternal::Image) return nullptr;
    const auto* surface = static_cast<const QImage*>(device);
    const QImage::Format format = surface->format();
    // These two formats store opaque pixels as drawn.
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32) return nullptr;
    return surface;
}
