/*
 * Keeps the drawing state that SaveDC and RestoreDC swap, and decides for each shape or text call
 * whether its outline joins the recording path or goes on to the back end. Fonts are turned into
 * sized QFonts once, then held in a short list ordered by recent use. Each cached font keeps its
 * own per-character advances and its last measured string. Outlines are built here in pixel
 * positions by small static helpers. The same helpers serve the path bracket and the default Draw
 * functions, so a shape looks the same inside and outside a path.
 */
#include "platform/TDeviceContextCanvas.h"

#include "platform/Rounding.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Upper bound for the pixel size MakeQFont sets; it also catches the INT_MAX that a height of
// INT_MIN turns into.
constexpr int kMaxFontPixels = 1 << 15;

QRectF BoxF(int left, int top, int right, int bottom) {
    // Outline pixel positions of a box whose right and bottom edges are excluded.
    const int l = std::min(left, right), r = std::max(left, right);
    const int t = std::min(top, bottom), b = std::max(top, bottom);
    // The right and bottom edges are excluded, so the size is one less than the span. BoxF(10, 20,
    // 0, 5) gives l=0, r=10, t=5, b=20 and QRectF(0, 5, 9, 14); equal edges give a size of 0,
    // never a negative one.
    return QRectF(l, t, std::max(0, r - 1 - l), std::max(0, b - 1 - t));
}

QRectF InsideFrame(QRectF box, const TPen& pen) {
    // An inside-frame pen keeps its whole width inside the box.
    if (pen.Style == TPenStyle::InsideFrame && pen.Width > 1) {
        // Half of the width beyond one pixel comes off each side. A 5-pixel pen shrinks
        // QRectF(0,0,9,9) to (2,2,5,5); a box too small to shrink ends with zero width or height
        // rather than a negative one.
        const double d = (pen.Width - 1) / 2.0;
        box.adjust(d, d, -d, -d);
        if (box.width() < 0) box.setWidth(0);
        if (box.height() < 0) box.setHeight(0);
    }
    return box;
}

QPainterPath PolyBezierPath(QPoint start, const QPoint* points, int count) {
    QPainterPath p;
    p.moveTo(start);
    // Points are taken three at a time as two control points and an end point. With count 7 there
    // are two curves, and point 6 is ignored.
    for (int i = 0; i + 2 < count; i += 3)
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
    return p;
}

// The average character width as logical fonts mean it: the advances of the lower-case letters
// and the space weighted by their frequency in English text (per thousand), as font tables
// defined it before they took the mean of all glyphs. Fonts that share their advances with the
// fonts documents were made with thus get their widths, whatever their tables say.
double AverageCharWidth(const QFont& font) {
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    const QFontMetricsF metrics(font);
    double sum = 0;
    for (int i = 0; i < 27; ++i)
        sum += metrics.horizontalAdvance(i < 26 ? QChar(u'a' + i) : QChar(u' ')) * kWeights[i];
    return sum / 1000;
}

} // namespace

// Selecting the default font here sets font_, which the text measuring calls use without a null
// check.
TDeviceContextCanvas::TDeviceContextCanvas(const TDeviceCaps& caps) : caps_(caps) {
    SelectFont(st_.font);
}

// --- font

QFont TDeviceContextCanvas::MakeQFont(const TFont& font) {
    QFont f(font.Name);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    // Per-character advances must add up to the measured extent: no kerning, and no ligatures for
    // text that needs no shaping.
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferNoShaping);
    int px = 0;
    if (font.Height < 0) {
        // A negative height is the em size; negating INT_MIN would overflow, so it becomes INT_MAX
        // and is clamped below.
        px = font.Height == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -font.Height;
    } else if (font.Height > 0) {
        // A positive height is the cell height; find the em size that gives it.
        QFont probe = f;
        probe.setPixelSize(256);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        // The cell height grows in step with the pixel size, so one probe at 256 pixels is enough.
        // Height 24 with a probe cell of 300 gives 24*256/300 = 20.48, so 20 pixels. A font that
        // reports a zero cell uses the height itself.
        px = cell > 0 ? std::max(1, RoundHalfEven(font.Height * 256.0 / cell)) : font.Height;
    } else {
        // At 96 pixels per inch this gives 16. A non-positive PixelsPerInch counts as 1, which
        // rounds to 0 and is clamped to 1.
        px = RoundHalfEven(std::max(1, font.PixelsPerInch) * 12.0 / 72.0); // a 12-point default
    }
    // Glyphs beyond this size are of no use on any page and only cost memory.
    f.setPixelSize(std::clamp(px, 1, kMaxFontPixels));
    // A width of its own: the glyphs are stretched to give that average character width.
    if (font.Width > 0) {
        const double natural = AverageCharWidth(f);
        // The pixel size is already set, so the natural width is measured at the final size. Width
        // 6 with a natural width of 8 gives stretch 75, kept between 1 and 4000.
        if (natural > 0) f.setStretch(std::clamp(RoundHalfEven(100.0 * font.Width / natural), 1, 4000));
    }
    return f;
}

void TDeviceContextCanvas::SelectFont(const TFont& font) {
    // The state takes the font even when the cached entry is reused, so Font() and SaveDC see the
    // requested TFont.
    st_.font = font;
    if (font_ && font_->key == font) return;
    // A linear search is enough: the list never holds more than kFontCacheSize entries.
    const auto known = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& e) { return e->key == font; });
    if (known != fonts_.end()) {
        font_ = *known;
        // Erased here and reinserted at the front below, so the list stays ordered by recent
        // selection.
        fonts_.erase(known);
    } else {
        const QFont qfont = MakeQFont(font);
        font_ = std::make_shared<FontEntry>(FontEntry{font, qfont, QFontMetrics(qfont), {}, {}, 0});
        // -1 marks each printable character as not yet measured.
        font_->plain.fill(-1);
        // A new font pushes out the least recently selected entry once the list is full.
        if (fonts_.size() >= kFontCacheSize) fonts_.pop_back();
    }
    fonts_.insert(fonts_.begin(), font_);
}

QSize TDeviceContextCanvas::TextExtent(const QString& text) const {
    const QFontMetrics& fm = font_->metrics;
    // The width comes from TextAdvance, so it matches the width PlaceText lays text out with.
    return QSize(TextAdvance(text), fm.ascent() + fm.descent());
}

int TDeviceContextCanvas::TextAdvance(const QString& text) const {
    // Empty text is not plain. It goes to the single-string cache, whose empty lastText and zero
    // lastAdvance return 0 without measuring.
    const bool plain = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= kFirstPlain && c.unicode() <= kLastPlain;
    });
    if (!plain) {
        // Text is measured, placed and drawn: shape it once.
        if (font_->lastText != text) {
            font_->lastAdvance = font_->metrics.horizontalAdvance(text);
            font_->lastText = text;
        }
        return font_->lastAdvance;
    }
    long long sum = 0;
    std::unique_ptr<QFontMetricsF> exact;
    for (QChar c : text) {
        int& advance = font_->plain[size_t(c.unicode() - kFirstPlain)];
        if (advance < 0) {
            // The fractional metrics are built only when some character has not been measured yet.
            if (!exact) exact = std::make_unique<QFontMetricsF>(font_->qfont);
            // Stored in 1/64 pixel; an advance of 7.3 pixels is kept as 467.
            advance = int(std::lround(exact->horizontalAdvance(c) * 64));
        }
        sum += advance;
    }
    // Rounded as the toolkit rounds its fixed-point widths: halves up.
    return int((sum + 32) >> 6);
}

TTextMetrics TDeviceContextCanvas::TextMetrics() const {
    const QFontMetrics& fm = font_->metrics;
    TTextMetrics m;
    m.Ascent = fm.ascent();
    m.Descent = fm.descent();
    m.Height = m.Ascent + m.Descent;
    // The part of the cell above the em size. Ascent 16 plus descent 4 at pixel size 16 gives 4,
    // and it never goes below 0.
    m.InternalLeading = std::max(0, m.Height - font_->qfont.pixelSize());
    m.ExternalLeading = std::max(0, fm.leading());
    m.AveCharWidth = fm.averageCharWidth();
    return m;
}

// --- mapping

void TDeviceContextCanvas::SetAnisotropicMapping(const QSize& windowExt, const QSize& viewportExt) {
    // A zero window extent leaves the mapping unchanged and the back end is not told.
    if (windowExt.width() == 0 || windowExt.height() == 0) return;
    st_.mapping.Set(windowExt, viewportExt);
    MappingChanged();
}

void TDeviceContextCanvas::ResetMapping() {
    st_.mapping.Reset();
    MappingChanged();
}

// --- outlines

QPainterPath TDeviceContextCanvas::BoxOutline(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth,
                                              int cornerHeight) const {
    const QRectF box = InsideFrame(BoxF(left, top, right, bottom), st_.pen);
    QPainterPath p;
    switch (kind) {
    case BoxKind::Rectangle:
        p.addRect(box);
        break;
    case BoxKind::Ellipse:
        p.addEllipse(box);
        break;
    case BoxKind::RoundRect:
        // The corner sizes are full ellipse diameters and Qt takes radii, so they are halved;
        // negative sizes count by their magnitude.
        p.addRoundedRect(box, std::abs(cornerWidth) / 2.0, std::abs(cornerHeight) / 2.0);
        break;
    }
    return p;
}

QPainterPath TDeviceContextCanvas::ArcOutline(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1,
                                              int x2, int y2) const {
    const QRectF box = InsideFrame(BoxF(left, top, right, bottom), st_.pen);
    const QPointF c = box.center();
    // Angles in the counter-clockwise sense as the page shows them (y grows downward).
    const double a1 = std::atan2(-(y1 - c.y()), x1 - c.x()) * 180.0 / M_PI;
    // With the centre at (50,50), the point (100,50) gives 0° and (50,0) gives 90°, because y is
    // negated.
    const double a2 = std::atan2(-(y2 - c.y()), x2 - c.x()) * 180.0 / M_PI;
    double sweep = a2 - a1;
    while (sweep <= 0)
        sweep += 360.0;
    QPainterPath p;
    if (kind == ArcKind::Pie) {
        // A pie runs from the centre to the arc and closes back to the centre.
        p.moveTo(c);
        p.arcTo(box, a1, sweep);
        p.closeSubpath();
    } else {
        // Arcs and chords start on the ellipse with no line from the centre; a chord then closes
        // with a straight line between the end points.
        p.arcMoveTo(box, a1);
        p.arcTo(box, a1, sweep);
        if (kind == ArcKind::Chord) p.closeSubpath();
    }
    return p;
}

QPainterPath TDeviceContextCanvas::LineOutline(QPoint from, QPoint to) {
    QPainterPath p;
    p.moveTo(from);
    p.lineTo(to);
    return p;
}

QPainterPath TDeviceContextCanvas::PolylineOutline(const QPoint* points, int count) {
    QPainterPath p;
    // Needs at least one point; the callers pass two or more.
    p.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        p.lineTo(points[i]);
    return p;
}

std::optional<QPainterPath> TDeviceContextCanvas::PolyPolygonOutline(const QPoint* points, const int* counts,
                                                                     int polygons) {
    QPainterPath p;
    int at = 0;
    for (int k = 0; k < polygons; ++k) {
        const int n = counts[k];
        // One negative count drops the whole set of polygons.
        if (n < 0) return std::nullopt;
        if (n >= 2) {
            p.moveTo(points[at]);
            for (int i = 1; i < n; ++i)
                p.lineTo(points[at + i]);
            p.closeSubpath();
        }
        // Counts of 0 or 1 draw nothing but still use up their points. With counts {3,1,4}, points
        // 0–2 and 4–7 form polygons and point 3 is skipped.
        at += n;
    }
    return p;
}

// --- lines and shapes: into the path bracket, or on to the back end

void TDeviceContextCanvas::MoveTo(int x, int y) {
    st_.penPos = QPoint(x, y);
    bracket_.MoveTo(QPoint(x, y));
}

void TDeviceContextCanvas::LineTo(int x, int y) {
    const QPoint from = st_.penPos;
    st_.penPos = QPoint(x, y);
    // The pen position moves whether the segment goes into the path or is drawn.
    if (!bracket_.LineTo(from, QPoint(x, y))) DrawLine(from, QPoint(x, y));
}

void TDeviceContextCanvas::Polyline(const QPoint* points, int count) {
    // Fewer than two points do nothing, in a path or outside one.
    if (!points || count < 2) return;
    if (bracket_.Recording())
        bracket_.Path().addPath(PolylineOutline(points, count));
    else
        DrawPolyline(points, count);
}

void TDeviceContextCanvas::Polygon(const QPoint* points, int count) {
    if (!points || count < 2) return;
    // The address of count serves as a one-element counts array.
    PolyPolygon(points, &count, 1);
}

void TDeviceContextCanvas::PolyPolygon(const QPoint* points, const int* counts, int polygons) {
    if (!points || !counts) return;
    if (!bracket_.Recording())
        DrawPolyPolygon(points, counts, polygons);
    else if (const auto p = PolyPolygonOutline(points, counts, polygons))
        bracket_.Path().addPath(*p);
}

void TDeviceContextCanvas::PolyBezier(const QPoint* points, int count) {
    if (!points || count < 4) return;
    // The first point is the start; the remaining count-1 points form curves three at a time, so
    // four points make one curve.
    const QPainterPath p = PolyBezierPath(points[0], points + 1, count - 1);
    if (bracket_.Recording())
        bracket_.Path().addPath(p);
    else
        DrawPath(p, false, true);
}

void TDeviceContextCanvas::PolyBezierTo(const QPoint* points, int count) {
    if (!points || count < 3) return;
    const QPoint from = st_.penPos;
    // The pen ends on the last point of the last whole curve. With count 7 that is points[5], and
    // the leftover point is ignored.
    st_.penPos = points[(count / 3) * 3 - 1];
    if (!bracket_.Recording()) {
        DrawPath(PolyBezierPath(from, points, count), false, true);
        return;
    }
    QPainterPath& path = bracket_.Path();
    // Curves that start where the path already ends are appended to its current figure rather than
    // starting a new one.
    if (path.elementCount() > 0 && path.currentPosition() == QPointF(from)) {
        // The curves continue the figure the path ends with.
        for (int i = 0; i + 2 < count; i += 3)
            path.cubicTo(points[i], points[i + 1], points[i + 2]);
    } else {
        path.moveTo(from);
        path.connectPath(PolyBezierPath(from, points, count));
    }
}

void TDeviceContextCanvas::Box(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth,
                               int cornerHeight) {
    if (bracket_.Recording())
        bracket_.Path().addPath(BoxOutline(kind, left, top, right, bottom, cornerWidth, cornerHeight));
    else
        DrawBox(kind, left, top, right, bottom, cornerWidth, cornerHeight);
}

void TDeviceContextCanvas::ArcShape(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2,
                                    int y2) {
    if (bracket_.Recording())
        bracket_.Path().addPath(ArcOutline(kind, left, top, right, bottom, x1, y1, x2, y2));
    else
        DrawArc(kind, left, top, right, bottom, x1, y1, x2, y2);
}

// --- the shapes as outlines, for back ends without shapes of their own

void TDeviceContextCanvas::DrawLine(QPoint from, QPoint to) {
    DrawPath(LineOutline(from, to), false, true);
}

void TDeviceContextCanvas::DrawPolyline(const QPoint* points, int count) {
    DrawPath(PolylineOutline(points, count), false, true);
}

void TDeviceContextCanvas::DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) {
    if (const auto p = PolyPolygonOutline(points, counts, polygons)) DrawPath(*p, true, true);
}

void TDeviceContextCanvas::DrawBox(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth,
                                   int cornerHeight) {
    DrawPath(BoxOutline(kind, left, top, right, bottom, cornerWidth, cornerHeight), true, true);
}

void TDeviceContextCanvas::DrawArc(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2,
                                   int y2) {
    // Only an Arc is open; pies and chords are filled as well as stroked.
    DrawPath(ArcOutline(kind, left, top, right, bottom, x1, y1, x2, y2), kind != ArcKind::Arc, true);
}

// --- paths

void TDeviceContextCanvas::StrokePath() {
    // When Take yields no path, nothing is drawn.
    if (const auto p = bracket_.Take()) DrawPath(*p, false, true);
}

void TDeviceContextCanvas::FillPath() {
    if (const auto p = bracket_.Take()) DrawPath(*p, true, false);
}

void TDeviceContextCanvas::StrokeAndFillPath() {
    if (const auto p = bracket_.Take()) DrawPath(*p, true, true);
}

TRegion TDeviceContextCanvas::PathToRegion() {
    std::optional<QPainterPath> taken = bracket_.Take();
    if (!taken) return TRegion();
    QPainterPath path = std::move(*taken);
    // The Alternate fill mode becomes the odd-even rule.
    path.setFillRule(st_.fillMode == TPolyFillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
    // Regions are in device units like the clip, so the logical path is scaled by the mapping;
    // only scaling is applied here.
    if (st_.mapping.mapped) path = QTransform::fromScale(st_.mapping.mapX, st_.mapping.mapY).map(path);
    return TRegion::FromPath(path);
}

// --- text

TDeviceContextCanvas::TextPlacement TDeviceContextCanvas::PlaceText(int x, int y, const QString& text,
                                                                    const int* advances) const {
    const QFontMetrics& fm = font_->metrics;
    TextPlacement at;
    if (advances) {
        for (int i = 0; i < text.size(); ++i)
            at.width += advances[i];
    } else {
        at.width = TextAdvance(text);
    }
    at.ascent = fm.ascent();
    at.descent = fm.descent();
    switch (st_.textAlign & TA_HORIZONTAL_MASK) {
    case TA_RIGHT:
        at.dx = -at.width;
        break;
    case TA_CENTER:
        at.dx = -at.width / 2;
        break;
    default:
        break;
    }
    // Top alignment puts the baseline one ascent below the reference point; baseline alignment
    // puts it on the point, bottom alignment one descent above it.
    at.baseline = at.ascent;
    if ((st_.textAlign & TA_VERTICAL_MASK) == TA_BASELINE)
        at.baseline = 0;
    else if ((st_.textAlign & TA_VERTICAL_MASK) == TA_BOTTOM)
        at.baseline = -at.descent;
    // Escapement turns counter-clockwise on the page; Qt's rotation with y downward is clockwise.
    at.local.translate(x, y);
    // Escapement is in tenths of a degree, so 900 rotates by -90. The translation comes first, so
    // the turn is about (x, y).
    at.local.rotate(-st_.font.Escapement / 10.0);
    return at;
}

void TDeviceContextCanvas::ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) {
    // Empty text does nothing, even while a path is recording.
    if (text.isEmpty()) return;
    if (!bracket_.Recording()) {
        DrawText(x, y, text, clip, advances);
        return;
    }
    // Text in a path becomes the outlines of its glyphs, placed as the surface would draw them.
    const TextPlacement at = PlaceText(x, y, text, advances);
    QPainterPath outlines;
    LayOutText(text, advances, at,
               [&](QPointF position, const QString& piece) { outlines.addText(position, font_->qfont, piece); });
    // The glyphs are laid out relative to the reference point, then moved and turned into place by
    // the local transform.
    bracket_.Path().addPath(at.local.map(outlines));
}

// --- clipping

TRegion TDeviceContextCanvas::KeptClip(const TRegion& region) const {
    return ClipsToRectangles() ? TRegion::Rect(region.BoundingBox()) : region;
}

void TDeviceContextCanvas::SelectClipRegion(const TRegion* region) {
    if (region)
        st_.clip = KeptClip(*region);
    else
        st_.clip.reset();
    ClipChanged();
}

void TDeviceContextCanvas::IntersectClipRegion(const TRegion& region) {
    if (!st_.clip)
        st_.clip = KeptClip(region);
    else if (ClipsToRectangles())
        st_.clip = TRegion::Rect(st_.clip->BoundingBox().Intersected(region.BoundingBox()));
    else
        st_.clip->CombineWith(region, TRegion::Combine::And);
    ClipChanged();
}

void TDeviceContextCanvas::IntersectClipRect(const TRect& logicalRect) {
    const TRect n = logicalRect.Normalized();
    // The clip is kept in device units, so the logical corners are mapped before the intersection.
    const QPoint a = LogicalToDevice(QPoint(n.Left, n.Top));
    const QPoint b = LogicalToDevice(QPoint(n.Right, n.Bottom));
    IntersectClipRegion(TRegion::Rect(a.x(), a.y(), b.x(), b.y()));
}

bool TDeviceContextCanvas::GetClipRegion(TRegion& region) const {
    if (!st_.clip) return false;
    region = *st_.clip;
    return true;
}

TRect TDeviceContextCanvas::ClipBox() const {
    const QSize size = DeviceSize();
    TRect device(0, 0, size.width(), size.height());
    // With an empty device size, the box is bounded only by the clip, within ±32000.
    if (size.isEmpty()) device = TRect(-32000, -32000, 32000, 32000);
    if (st_.clip) device = device.Intersected(st_.clip->BoundingBox());
    const QPoint a = DeviceToLogical(QPoint(device.Left, device.Top));
    const QPoint b = DeviceToLogical(QPoint(device.Right, device.Bottom));
    return TRect(a.x(), a.y(), b.x(), b.y());
}

// --- state stack

void TDeviceContextCanvas::RestoreDC() {
    if (saved_.empty()) return;
    // The replaced state is kept so that Restored can compare it with the state brought back.
    const State replaced = std::move(st_);
    st_ = std::move(saved_.back());
    saved_.pop_back();
    // Resolving a font is slow next to everything else here; most restores bring back the same one.
    if (!(st_.font == replaced.font)) SelectFont(TFont(st_.font));
    Restored(replaced);
}
