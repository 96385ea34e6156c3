#include "platform/TPainterCanvas.h"

#include "platform/Rounding.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

int TFont::Size() const {
    if (PixelsPerInch <= 0) return 0;
    return RoundHalfEven(-double(Height) * 72.0 / PixelsPerInch);
}

void TFont::SetSize(int points) {
    Height = -RoundHalfEven(double(points) * PixelsPerInch / 72.0);
}

namespace {

TDeviceCaps CapsOf(QPaintDevice* device) {
    TDeviceCaps caps;
    if (!device) return caps;
    caps.DpiX = device->logicalDpiX();
    caps.DpiY = device->logicalDpiY();
    caps.Size = QSize(device->width(), device->height());
    return caps;
}

QRectF BoxF(int left, int top, int right, int bottom) {
    // Outline pixel positions of a box whose right and bottom edges are excluded.
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    return QRectF(l, t, std::max(0, r - 1 - l), std::max(0, b - 1 - t));
}

} // namespace

TPainterCanvas::TPainterCanvas(QPaintDevice* device, const std::optional<TDeviceCaps>& caps)
    : ownPainter_(std::make_unique<QPainter>()), caps_(caps ? *caps : CapsOf(device)) {
    if (device && ownPainter_->begin(device)) painter_ = ownPainter_.get();
    if (caps && device && caps_.Size.isEmpty()) caps_.Size = QSize(device->width(), device->height());
    SetFont(st_.font);
    ApplyState();
}

TPainterCanvas::TPainterCanvas(QPainter* painter, const TDeviceCaps& caps) : painter_(painter), caps_(caps) {
    SetFont(st_.font);
    ApplyState();
}

TPainterCanvas::~TPainterCanvas() {
    End();
}

void TPainterCanvas::End() {
    if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
    painter_ = nullptr;
}

bool TPainterCanvas::Begin(QPaintDevice* device) {
    End();
    if (!ownPainter_) ownPainter_ = std::make_unique<QPainter>();
    if (!device || !ownPainter_->begin(device)) return false;
    painter_ = ownPainter_.get();
    caps_.Size = QSize(device->width(), device->height());
    ApplyState();
    return true;
}

bool TPainterCanvas::IsActive() const {
    return painter_ && painter_->isActive();
}

void TPainterCanvas::SetFont(const TFont& font) {
    if (metrics_ && font == st_.font) return;
    st_.font = font;
    qfont_ = MakeQFont(font);
    metrics_.emplace(qfont_);
}

namespace {
constexpr int kMaxFontPixels = 1 << 15;
} // namespace

QFont TPainterCanvas::MakeQFont(const TFont& font) {
    QFont f(font.Name);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    f.setKerning(false); // per-character advances must add up to the measured extent
    int px = 0;
    if (font.Height < 0) {
        px = font.Height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -font.Height;
    } else if (font.Height > 0) {
        // A positive height is the cell height; find the em size that gives it.
        QFont probe = f;
        probe.setPixelSize(256);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        px = cell > 0 ? std::max(1, RoundHalfEven(font.Height * 256.0 / cell)) : font.Height;
    } else {
        px = RoundHalfEven(std::max(1, font.PixelsPerInch) * 12.0 / 72.0); // a 12-point default
    }
    // Glyphs beyond this size are of no use on any page and only cost memory.
    f.setPixelSize(std::clamp(px, 1, kMaxFontPixels));
    return f;
}

// --- state onto the painter

void TPainterCanvas::ApplyState() {
    if (!IsActive()) return;
    painter_->setRenderHint(QPainter::Antialiasing, antialias_);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter_->resetTransform();
    if (st_.clip) {
        painter_->setClipPath(st_.clip->Path(), Qt::ReplaceClip);
    } else {
        painter_->setClipping(false);
    }
    if (st_.mapping.mapped) painter_->setWorldTransform(QTransform::fromScale(st_.mapping.mapX, st_.mapping.mapY));
}

void TPainterCanvas::SetCompositionForRop() {
    if (!IsActive()) return;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    const bool rops = painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    if (rops) {
        if (st_.rop2 == TRop2::Xor) mode = QPainter::RasterOp_SourceXorDestination;
        if (st_.rop2 == TRop2::NotXor) mode = QPainter::RasterOp_NotSourceXorDestination;
    }
    painter_->setCompositionMode(mode);
}

bool TPainterCanvas::PenVisible() const {
    return st_.pen.Style != TPenStyle::Clear;
}

QPen TPainterCanvas::MakeQPen() const {
    if (!PenVisible()) return QPen(Qt::NoPen);
    const int width = std::max(1, st_.pen.Width);
    QPen pen(st_.pen.Color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (width == 1) {
        // Cosmetic dash patterns of a device context, in units of the one-unit pen.
        QList<qreal> pattern;
        switch (st_.pen.Style) {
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
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern(pattern);
        }
    }
    return pen;
}

QBrush TPainterCanvas::MakeQBrush() const {
    switch (st_.brush.Style) {
    case TBrushStyle::Clear:
        return QBrush(Qt::NoBrush);
    case TBrushStyle::Solid:
        return QBrush(st_.brush.Color);
    case TBrushStyle::Horizontal:
        return QBrush(st_.brush.Color, Qt::HorPattern);
    case TBrushStyle::Vertical:
        return QBrush(st_.brush.Color, Qt::VerPattern);
    case TBrushStyle::FDiagonal:
        return QBrush(st_.brush.Color, Qt::FDiagPattern);
    case TBrushStyle::BDiagonal:
        return QBrush(st_.brush.Color, Qt::BDiagPattern);
    case TBrushStyle::Cross:
        return QBrush(st_.brush.Color, Qt::CrossPattern);
    case TBrushStyle::DiagCross:
        return QBrush(st_.brush.Color, Qt::DiagCrossPattern);
    }
    return QBrush(Qt::NoBrush);
}

void TPainterCanvas::DrawShape(const QPainterPath& outline, bool fill) {
    if (bracket_.Recording()) {
        bracket_.Path().addPath(outline);
        return;
    }
    if (!IsActive()) return;
    QPainterPath shape = outline;
    shape.setFillRule(st_.fillMode == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    SetCompositionForRop();
    const bool pen = PenVisible();
    // With a pen the outline runs through pixel centres; without one the fill stops one unit short
    // on the right and bottom, which is what a pixel-centre fill of the bare outline gives.
    if (pen) shape.translate(0.5, 0.5);
    if (fill && st_.brush.Style != TBrushStyle::Clear) {
        if (st_.brush.Style != TBrushStyle::Solid && st_.bkMode == TBkMode::Opaque)
            painter_->fillPath(shape, st_.bkColor);
        painter_->fillPath(shape, MakeQBrush());
    }
    if (pen) painter_->strokePath(shape, MakeQPen());
}

void TPainterCanvas::StrokeOnly(const QPainterPath& outline) {
    if (bracket_.Recording()) {
        bracket_.Path().addPath(outline);
        return;
    }
    if (!IsActive() || !PenVisible()) return;
    SetCompositionForRop();
    QPainterPath shape = outline;
    shape.translate(0.5, 0.5);
    painter_->strokePath(shape, MakeQPen());
}

// --- mapping

void TPainterCanvas::SetAnisotropicMapping(const QSize& windowExt, const QSize& viewportExt) {
    if (windowExt.width() == 0 || windowExt.height() == 0) return;
    st_.mapping.Set(windowExt, viewportExt);
    ApplyState();
}

void TPainterCanvas::ResetMapping() {
    st_.mapping.Reset();
    ApplyState();
}

QPoint TPainterCanvas::LogicalToDevice(const QPoint& p) const {
    return st_.mapping.ToDevice(p);
}

QPoint TPainterCanvas::DeviceToLogical(const QPoint& p) const {
    return st_.mapping.ToLogical(p);
}

// --- lines and shapes

void TPainterCanvas::MoveTo(int x, int y) {
    st_.penPos = QPoint(x, y);
    bracket_.MoveTo(QPoint(x, y));
}

void TPainterCanvas::LineTo(int x, int y) {
    const QPoint from = st_.penPos;
    st_.penPos = QPoint(x, y);
    if (bracket_.LineTo(from, QPoint(x, y))) return;
    QPainterPath p;
    p.moveTo(from);
    p.lineTo(x, y);
    StrokeOnly(p);
}

void TPainterCanvas::Polyline(const QPoint* points, int count) {
    if (!points || count < 2) return;
    QPainterPath p;
    p.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        p.lineTo(points[i]);
    StrokeOnly(p);
}

void TPainterCanvas::Polygon(const QPoint* points, int count) {
    if (!points || count < 2) return;
    PolyPolygon(points, &count, 1);
}

void TPainterCanvas::PolyPolygon(const QPoint* points, const int* counts, int polygons) {
    if (!points || !counts) return;
    QPainterPath p;
    int at = 0;
    for (int k = 0; k < polygons; ++k) {
        const int n = counts[k];
        if (n < 0) return;
        if (n >= 2) {
            p.moveTo(points[at]);
            for (int i = 1; i < n; ++i)
                p.lineTo(points[at + i]);
            p.closeSubpath();
        }
        at += n;
    }
    DrawShape(p, true);
}

void TPainterCanvas::PolyBezier(const QPoint* points, int count) {
    if (!points || count < 4) return;
    QPainterPath p;
    p.moveTo(points[0]);
    for (int i = 1; i + 2 < count; i += 3)
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
    StrokeOnly(p);
}

void TPainterCanvas::PolyBezierTo(const QPoint* points, int count) {
    if (!points || count < 3) return;
    QPainterPath p;
    const QPoint from = st_.penPos;
    if (bracket_.Recording() && bracket_.Path().elementCount() > 0 &&
        bracket_.Path().currentPosition() == QPointF(from)) {
        for (int i = 0; i + 2 < count; i += 3)
            bracket_.Path().cubicTo(points[i], points[i + 1], points[i + 2]);
    } else {
        p.moveTo(from);
        for (int i = 0; i + 2 < count; i += 3)
            p.cubicTo(points[i], points[i + 1], points[i + 2]);
        if (bracket_.Recording()) {
            bracket_.Path().moveTo(from);
            bracket_.Path().connectPath(p);
        } else {
            StrokeOnly(p);
        }
    }
    st_.penPos = points[(count / 3) * 3 - 1];
}

static QRectF InsideFrame(QRectF box, const TPen& pen) {
    // An inside-frame pen keeps its whole width inside the box.
    if (pen.Style == TPenStyle::InsideFrame && pen.Width > 1) {
        const double d = (pen.Width - 1) / 2.0;
        box.adjust(d, d, -d, -d);
        if (box.width() < 0) box.setWidth(0);
        if (box.height() < 0) box.setHeight(0);
    }
    return box;
}

void TPainterCanvas::Rectangle(int left, int top, int right, int bottom) {
    QPainterPath p;
    p.addRect(InsideFrame(BoxF(left, top, right, bottom), st_.pen));
    DrawShape(p, true);
}

void TPainterCanvas::Ellipse(int left, int top, int right, int bottom) {
    QPainterPath p;
    p.addEllipse(InsideFrame(BoxF(left, top, right, bottom), st_.pen));
    DrawShape(p, true);
}

void TPainterCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    QPainterPath p;
    p.addRoundedRect(InsideFrame(BoxF(left, top, right, bottom), st_.pen), std::abs(cornerWidth) / 2.0,
                     std::abs(cornerHeight) / 2.0);
    DrawShape(p, true);
}

QPainterPath TPainterCanvas::ArcPath(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                     int kind) const {
    const QRectF box = InsideFrame(BoxF(left, top, right, bottom), st_.pen);
    const QPointF c = box.center();
    // Angles in the counter-clockwise sense as the page shows them (y grows downward).
    const double a1 = std::atan2(-(y1 - c.y()), x1 - c.x()) * 180.0 / M_PI;
    const double a2 = std::atan2(-(y2 - c.y()), x2 - c.x()) * 180.0 / M_PI;
    double sweep = a2 - a1;
    while (sweep <= 0)
        sweep += 360.0;
    QPainterPath p;
    if (kind == 1) {
        p.moveTo(c);
        p.arcTo(box, a1, sweep);
        p.closeSubpath();
    } else {
        p.arcMoveTo(box, a1);
        p.arcTo(box, a1, sweep);
        if (kind == 2) p.closeSubpath();
    }
    return p;
}

void TPainterCanvas::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    StrokeOnly(ArcPath(left, top, right, bottom, x1, y1, x2, y2, 0));
}

void TPainterCanvas::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    DrawShape(ArcPath(left, top, right, bottom, x1, y1, x2, y2, 1), true);
}

void TPainterCanvas::Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
    DrawShape(ArcPath(left, top, right, bottom, x1, y1, x2, y2, 2), true);
}

void TPainterCanvas::FillRect(const TRect& rect) {
    if (!IsActive() || st_.brush.Style == TBrushStyle::Clear) return;
    const TRect r = rect.Normalized();
    if (r.IsEmpty()) return;
    SetCompositionForRop();
    const QRectF box(r.Left, r.Top, r.Width(), r.Height());
    if (st_.brush.Style != TBrushStyle::Solid && st_.bkMode == TBkMode::Opaque) painter_->fillRect(box, st_.bkColor);
    painter_->fillRect(box, MakeQBrush());
}

void TPainterCanvas::FillRegion(const TRegion& region) {
    if (!IsActive() || st_.brush.Style == TBrushStyle::Clear || region.IsEmpty()) return;
    painter_->save();
    painter_->resetTransform(); // regions are in device units
    SetCompositionForRop();
    if (st_.brush.Style != TBrushStyle::Solid && st_.bkMode == TBkMode::Opaque)
        painter_->fillPath(region.Path(), st_.bkColor);
    painter_->fillPath(region.Path(), MakeQBrush());
    painter_->restore();
}

// --- paths

void TPainterCanvas::BeginPath() {
    bracket_.Begin();
}

void TPainterCanvas::EndPath() {
    bracket_.End();
}

void TPainterCanvas::CloseFigure() {
    bracket_.CloseFigure();
}

void TPainterCanvas::AbortPath() {
    bracket_.Abort();
}

void TPainterCanvas::StrokePath() {
    if (const auto p = bracket_.Take()) {
        StrokeOnly(*p);
    }
}

void TPainterCanvas::FillPath() {
    if (const auto p = bracket_.Take()) {
        const TPen keep = st_.pen;
        st_.pen.Style = TPenStyle::Clear;
        DrawShape(*p, true);
        st_.pen = keep;
    }
}

void TPainterCanvas::StrokeAndFillPath() {
    if (const auto p = bracket_.Take()) {
        DrawShape(*p, true);
    }
}

TRegion TPainterCanvas::PathToRegion() {
    std::optional<QPainterPath> taken = bracket_.Take();
    if (!taken) return TRegion();
    QPainterPath path = std::move(*taken);
    path.setFillRule(st_.fillMode == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    if (st_.mapping.mapped) path = QTransform::fromScale(st_.mapping.mapX, st_.mapping.mapY).map(path);
    return TRegion::FromPath(path);
}

// --- text

void TPainterCanvas::ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) {
    if (text.isEmpty() || (!IsActive() && !bracket_.Recording())) return;
    const QFont& font = qfont_;
    const QFontMetrics& fm = *metrics_;
    int width = 0;
    if (advances) {
        for (int i = 0; i < text.size(); ++i)
            width += advances[i];
    } else {
        width = fm.horizontalAdvance(text);
    }
    const int ascent = fm.ascent(), descent = fm.descent();
    double dx = 0;
    switch (st_.textAlign & TA_HORIZONTAL_MASK) {
    case TA_RIGHT:
        dx = -width;
        break;
    case TA_CENTER:
        dx = -width / 2;
        break;
    default:
        break;
    }
    double baseline = ascent;
    if ((st_.textAlign & TA_VERTICAL_MASK) == TA_BASELINE)
        baseline = 0;
    else if ((st_.textAlign & TA_VERTICAL_MASK) == TA_BOTTOM)
        baseline = -descent;

    // Escapement turns counter-clockwise on the page; Qt's rotation with y downward is clockwise.
    QTransform local;
    local.translate(x, y);
    local.rotate(-st_.font.Escapement / 10.0);

    if (bracket_.Recording()) {
        QPainterPath tp;
        if (advances) {
            double pos = dx;
            for (int i = 0; i < text.size(); ++i) {
                tp.addText(QPointF(pos, baseline), font, QString(text[i]));
                pos += advances[i];
            }
        } else {
            tp.addText(QPointF(dx, baseline), font, text);
        }
        bracket_.Path().addPath(local.map(tp));
        return;
    }

    painter_->save();
    SetCompositionForRop();
    if (clip) painter_->setClipRect(QRectF(clip->Normalized().ToQRect()), Qt::IntersectClip);
    painter_->setTransform(local, true);
    if (st_.bkMode == TBkMode::Opaque)
        painter_->fillRect(QRectF(dx, baseline - ascent, width, ascent + descent), st_.bkColor);
    painter_->setFont(font);
    painter_->setPen(QPen(st_.font.Color));
    if (advances) {
        double pos = dx;
        for (int i = 0; i < text.size(); ++i) {
            painter_->drawText(QPointF(pos, baseline), QString(text[i]));
            pos += advances[i];
        }
    } else {
        painter_->drawText(QPointF(dx, baseline), text);
    }
    painter_->restore();
}

QSize TPainterCanvas::TextExtent(const QString& text) const {
    const QFontMetrics& fm = *metrics_;
    return QSize(fm.horizontalAdvance(text), fm.ascent() + fm.descent());
}

TTextMetrics TPainterCanvas::TextMetrics() const {
    const QFont& font = qfont_;
    const QFontMetrics& fm = *metrics_;
    TTextMetrics m;
    m.Ascent = fm.ascent();
    m.Descent = fm.descent();
    m.Height = m.Ascent + m.Descent;
    m.InternalLeading = std::max(0, m.Height - font.pixelSize());
    m.ExternalLeading = std::max(0, fm.leading());
    m.AveCharWidth = fm.averageCharWidth();
    return m;
}

// --- clipping

void TPainterCanvas::SelectClipRegion(const TRegion* region) {
    if (region)
        st_.clip = *region;
    else
        st_.clip.reset();
    ApplyState();
}

void TPainterCanvas::IntersectClipRegion(const TRegion& region) {
    if (st_.clip)
        st_.clip->CombineWith(region, TRegion::Combine::And);
    else
        st_.clip = region;
    ApplyState();
}

void TPainterCanvas::IntersectClipRect(const TRect& logicalRect) {
    const TRect n = logicalRect.Normalized();
    const QPoint a = LogicalToDevice(QPoint(n.Left, n.Top));
    const QPoint b = LogicalToDevice(QPoint(n.Right, n.Bottom));
    IntersectClipRegion(TRegion::Rect(a.x(), a.y(), b.x(), b.y()));
}

bool TPainterCanvas::GetClipRegion(TRegion& region) const {
    if (!st_.clip) return false;
    region = *st_.clip;
    return true;
}

TRect TPainterCanvas::ClipBox() const {
    TRect device(0, 0, caps_.Size.width(), caps_.Size.height());
    if (caps_.Size.isEmpty()) device = TRect(-32000, -32000, 32000, 32000);
    if (st_.clip) device = device.Intersected(st_.clip->BoundingBox());
    const QPoint a = DeviceToLogical(QPoint(device.Left, device.Top));
    const QPoint b = DeviceToLogical(QPoint(device.Right, device.Bottom));
    return TRect(a.x(), a.y(), b.x(), b.y());
}

// --- state stack

void TPainterCanvas::SaveDC() {
    saved_.push_back(st_);
}

void TPainterCanvas::RestoreDC() {
    if (saved_.empty()) return;
    const TFont font = saved_.back().font;
    st_ = saved_.back();
    saved_.pop_back();
    metrics_.reset();
    SetFont(font);
    ApplyState();
}

// --- pictures

void TPainterCanvas::StretchImage(const TRect& dest, const QImage& image, const TRect& source) {
    if (!IsActive() || image.isNull() || dest.Width() == 0 || dest.Height() == 0) return;
    QRect src = source.IsEmpty() ? image.rect() : source.ToQRect().intersected(image.rect());
    if (src.isEmpty()) return;
    // Negative extents mirror the picture, as a stretch blit does; only then is a copy needed.
    const bool mirrored = dest.Width() < 0 || dest.Height() < 0;
    QImage part = mirrored ? image.copy(src).mirrored(dest.Width() < 0, dest.Height() < 0) : image;
    if (mirrored) src = part.rect();
    const TRect d = dest.Normalized();
    painter_->save();
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (painter_->paintEngine() && painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        switch (st_.copyMode) {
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
    painter_->drawImage(QRectF(d.Left, d.Top, d.Width(), d.Height()), part, QRectF(src));
    painter_->restore();
}
