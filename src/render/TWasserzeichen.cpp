/*
 * Builds and draws the outline of one label, either a plain rounded rectangle or a shape assembled
 * from a stock kind's catalogue tables, in frame units of tenths of a millimetre. SetKind resolves
 * the kind, and BuildShape lays down the outline polygon points. BuildShape then expands the
 * kind's body and guide tables through AddSteps into flat lists of drawable steps, resolving area,
 * cut-line, repeat and turn steps once at build time. The shadow, fill and outline passes all map
 * frame coordinates through MapPoint, which reads the public mirror, turn and landscape flags, so
 * those flags must be set before each draw call. The point array, polygon counts and step lists
 * are written while building and read by every pass.
 */
#include "render/TWasserzeichen.h"

#include "platform/Rounding.h"
#include "render/TScaleCanvas.h"
#include "render/stock/StockCatalogue.h"

#include <algorithm>
#include <cmath>

namespace {

// The quarter-circle constant of a cubic Bezier arc.
constexpr double kQuarterCircle = 0.5522847498308;

// Pen and brush colour of fold rectangles and of the fold band.
const QColor kSilver(192, 192, 192);

// Shapes have a point in a[0], a[1]; pens have none.
bool HasPoint(TShapeStep::Op op) {
    // Relies on the enum placing every point-carrying op between Ellipse and FoldRect. An op
    // declared outside that range would skip the Repeat offset and the TurnedAgain mapping.
    return op >= TShapeStep::Ellipse && op <= TShapeStep::FoldRect;
}

// Shapes with a second point in a[2], a[3]; the others have sizes there.
bool HasSecondPoint(TShapeStep::Op op) {
    return op == TShapeStep::Rect || op == TShapeStep::RoundRect || op == TShapeStep::Line ||
           op == TShapeStep::FoldRect;
}

// The step with its points mapped by `map`.
template <typename Map> TShapeStep MapStep(TShapeStep step, Map map) {
    // Steps without a point come back unchanged.
    if (!HasPoint(step.op)) return step;
    const QPoint p = map(QPoint(step.a[0], step.a[1]));
    step.a[0] = p.x();
    step.a[1] = p.y();
    // Only two-corner shapes map a second point. For the other point shapes, a[2] and a[3] are
    // sizes, which a move or a half turn leaves as they are.
    if (HasSecondPoint(step.op)) {
        const QPoint q = map(QPoint(step.a[2], step.a[3]));
        step.a[2] = q.x();
        step.a[3] = q.y();
    }
    return step;
}

// Page millimetres to frame units.
int32_t Tenths(double mm) {
    // Multiplies by ten and rounds with RoundHalfEven, so 25.4 mm becomes 254 frame units.
    return RoundHalfEven(mm * 10);
}

} // namespace

// Starts with no kind: code_ holds kNoStockKind, stock_ is null, the frame is 1000 by 1000 and
// there are no polygons until SetKind or SetPlainShape runs.
TWasserzeichen::TWasserzeichen() : code_(kNoStockKind) {}

const StockKind* TWasserzeichen::ResolveKind(const QString& text) {
    // Only other makers' coloured CD stock has coloured label areas.
    areaColor_ = Qt::white;
    return ResolveStockKind(text);
}

void TWasserzeichen::SetKind(const QString& text) {
    // stock_ must be set before BuildShape, which reads it for the catalogue entry and its areas.
    // A null result builds the page shape.
    stock_ = ResolveKind(text);
    // The stored code is the catalogue entry's own code, not the text that was passed in.
    code_ = stock_ ? QString::fromLatin1(stock_->code) : kNoStockKind;
    BuildShape();
}

void TWasserzeichen::SetPlainShape(double width, double height, double radius) {
    // Millimetres to tenths, as Tenths does, so a width of 70.5 mm becomes 705.
    frameWidth_ = RoundHalfEven(width * 10);
    frameHeight_ = RoundHalfEven(height * 10);
    cornerRadius_ = RoundHalfEven(radius * 10);
    // With no polygon counted, OutlineRegion returns none, and plain_ makes the outline pass draw
    // only the rounded frame.
    polyCounts_[0] = 0;
    polyCount_ = 0;
    plain_ = true;
}

void TWasserzeichen::SetFrameRect(int32_t width, int32_t height) {
    frameWidth_ = width;
    frameHeight_ = height;
    // Closed by repeating the first corner, so the polyline traces all four sides; the 5 points
    // make polygon 0.
    const QPoint rect[] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
    SetPolygon(rect);
}

void TWasserzeichen::SetNoPolygon() {
    polyCount_ = 0;
    polyCounts_[0] = 0;
    pointCount_ = 0;
}

void TWasserzeichen::SetPolygon(std::span<const QPoint> points) {
    // Input longer than kMaxPoints (201) is cut to fit points_ rather than written past it.
    points = points.first(std::min(points.size(), points_.size()));
    std::copy(points.begin(), points.end(), points_.begin());
    pointCount_ = int32_t(points.size());
    // Always a single polygon. A fold band added later lies past polyCounts_[0] and is not counted
    // in polyCount_.
    polyCounts_[0] = pointCount_;
    polyCount_ = 1;
}

// The 1 mm fold band of a folding card, appended behind the card's rectangle.
void TWasserzeichen::AddFoldBand(bool vertical) {
    // The band is 10 frame units (1 mm) wide and centred on the frame's middle; for example, a
    // width of 1000 gives x from 495 to 505.
    const int32_t w = frameWidth_, h = frameHeight_;
    const std::array<QPoint, 5> band =
        vertical ? std::array<QPoint, 5>{QPoint(w / 2 - 5, 0), QPoint(w / 2 + 5, 0), QPoint(w / 2 + 5, h),
                                         QPoint(w / 2 - 5, h), QPoint(w / 2 - 5, 0)}
                 : std::array<QPoint, 5>{QPoint(0, h / 2 - 5), QPoint(0, h / 2 + 5), QPoint(w, h / 2 + 5),
                                         QPoint(w, h / 2 - 5), QPoint(0, h / 2 - 5)};
    // The whole band is skipped when it would not fit in points_, so the outline polygon is never
    // cut short.
    if (size_t(pointCount_) + band.size() > points_.size()) return;
    std::copy(band.begin(), band.end(), points_.begin() + pointCount_);
    // The band's points count in pointCount_ but not in polyCounts_. DrawPolylines and
    // OutlineRegion's polygon counts therefore leave them out, while MappedPoints still maps them
    // for the FoldBand step.
    pointCount_ += 5;
}

void TWasserzeichen::BuildShape() {
    static constexpr StockKind kPage{.code = ""}; // a label without special kind: the page
    // With no kind, the page shape comes from kPage's member defaults.
    const StockKind& kind = stock_ ? *stock_ : kPage;
    // plain_ is cleared here so that DrawOutline draws the polygons and guides rather than only
    // the plain frame.
    plain_ = false;
    cornerRadius_ = kind.cornerRadius;
    frameWidth_ = kind.width;
    frameHeight_ = kind.height;
    // The outline is laid down before the steps are added, because a FoldBand step appends its
    // points after this polygon.
    switch (kind.outline) {
    case StockKind::FrameOutline:
        SetFrameRect(kind.width, kind.height);
        break;
    case StockKind::NoOutline:
        SetNoPolygon();
        break;
    case StockKind::PolygonOutline:
        SetPolygon(kind.polygon);
        break;
    }
    // bodies_ is rebuilt from scratch. AddSteps returns the next index to read, which skips any
    // steps a Repeat already consumed.
    bodies_.clear();
    for (size_t i = 0; i < kind.bodies.size();)
        i = AddSteps(kind.bodies, i, {}, bodies_);
    // guides_ starts as a copy of bodies_. A TurnedAgain in the guide table can therefore also
    // turn copied body steps.
    guides_ = bodies_; // stroked again in the outline pass
    for (size_t i = 0; i < kind.guides.size();)
        i = AddSteps(kind.guides, i, {}, guides_);
}

size_t TWasserzeichen::AddSteps(std::span<const TShapeStep> steps, size_t index, QPoint offset,
                                std::vector<TShapeStep>& out) {
    using S = TShapeStep;
    const S& step = steps[index];
    const auto& a = step.a;
    // Without a kind the area list is empty, so area steps add nothing.
    const std::span<const StockArea> areas = stock_ ? stock_->areas : std::span<const StockArea>();
    // The areas a0 .. a0 + a1 - 1 that exist.
    const auto areaRange = [&] {
        // Clamps a[0] and a[1] to the list, and negative values count as 0. For example, with 4
        // areas, a[0] = 3 and a[1] = 5 select area 3 only.
        const size_t first = std::min(size_t(std::max(a[0], 0)), areas.size());
        return areas.subspan(first, std::min(size_t(std::max(a[1], 0)), areas.size() - first));
    };
    switch (step.op) {
    case S::FrameRoundRect:
        // The frame's rounded rectangle, fixed to the frame size and radius at the time the shape
        // is built.
        out.push_back(S{S::RoundRect, {0, 0, frameWidth_, frameHeight_, cornerRadius_}});
        break;
    case S::FoldBand:
        // A nonzero a[0] picks a vertical band. The band's points go into points_, and the
        // FoldBand step draws them later.
        AddFoldBand(a[0] != 0);
        out.push_back(S{S::FoldBand});
        break;
    case S::AreaRings:
        // Adds one ring centred on each area. A nonzero a[3] overrides the outer diameter and a
        // nonzero a[2] overrides the hole; otherwise the area's width and hole are used, converted
        // to frame units.
        for (const StockArea& area : areaRange())
            out.push_back(S{
                S::Ring,
                {Tenths(area.CenterX()), Tenths(area.CenterY()), a[3] ? a[3] : Tenths(area.right - area.left),
                 a[2] ? a[2] : Tenths(area.hole)}});
        break;
    case S::AreaRects:
        for (const StockArea& area : areaRange())
            out.push_back(S{S::Rect, {Tenths(area.left), Tenths(area.top), Tenths(area.right), Tenths(area.bottom)}});
        break;
    case S::CutLines:
        if (stock_)
            for (const QLineF& line : StockCutLines(*stock_))
                out.push_back(S{S::Line, {Tenths(line.x1()), Tenths(line.y1()), Tenths(line.x2()), Tenths(line.y2())}});
        break;
    case S::Repeat: {
        // A Repeat as the last table step has nothing to repeat and is dropped.
        if (index + 1 >= steps.size()) break;
        size_t next = index + 1;
        // Adds the following step a[0] times, at least once, with copy k moved by k times (a[1],
        // a[2]). For example, a = {3, 100, 0} puts copies at x offsets 0, 100 and 200. Offsets add
        // up through nested Repeats, since the current offset is passed on.
        for (int32_t k = 0; k < std::max(a[0], 1); ++k)
            next = AddSteps(steps, index + 1, offset + QPoint(k * a[1], k * a[2]), out);
        // Returns the index past the repeated step, so the outer loop does not add that step once
        // more.
        return next;
    }
    case S::TurnedAgain: {
        // Copies the last a[0] steps of out, capped at out.size(), turned half round the frame's
        // centre. For example, in a 1000 by 600 frame, (100, 50) becomes (900, 550). end is fixed
        // first, so the new copies are not copied again.
        const size_t count = std::min(size_t(std::max(a[0], 0)), out.size());
        const auto turn = [this](QPoint p) { return QPoint(frameWidth_ - p.x(), frameHeight_ - p.y()); };
        for (size_t k = out.size() - count, end = out.size(); k < end; ++k)
            out.push_back(MapStep(out[k], turn));
        break;
    }
    default:
        // Every other step is copied with its points moved by the current Repeat offset.
        out.push_back(MapStep(step, [offset](QPoint p) { return p + offset; }));
        break;
    }
    return index + 1;
}

QPoint TWasserzeichen::MapPoint(const TRect& rect, double x, double y) const {
    // Frame to the unit square centred on the origin, then the display state, then the device.
    // The mirror and the half and quarter turns are done exactly rather than through a single-
    // precision rotation matrix, whose sine and cosine noise would tip points lying on a half unit.
    const double fw = std::max(frameWidth_, int32_t(1)),
                 fh = std::max(frameHeight_, int32_t(1)); // a damaged sheet may have none
    // The frame centre gives u = 0 and the frame edges give -0.5 and 0.5; for example, fw = 1000
    // and x = 250 give u = -0.25.
    double u = (x - fw / 2.0) / fw;
    double v = (y - fh / 2.0) / fh;
    // A mirror flips only across, while a turn flips both axes, so mirror plus turn together flip
    // top to bottom.
    if (ShowReverse) u = -u;
    if (ShowTurned) {
        u = -u;
        v = -v;
    }
    if (Landscape) { // a quarter turn clockwise on the page (y grows downward)
        const double t = u;
        // For example, the right-edge midpoint (0.5, 0) becomes (0, 0.5), the bottom midpoint.
        u = -v;
        v = t;
    }
    const double left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
    // u and v scale by the rect's full width and height around its centre, so the frame fills rect
    // whatever its aspect.
    return QPoint(ToDeviceUnits(u * (right - left) + (left + right) / 2),
                  ToDeviceUnits(v * (bottom - top) + (top + bottom) / 2));
}

int32_t TWasserzeichen::MapLength(const TRect& rect, double length) const {
    // Only the x difference counts. Normally this scales the length by the rect's width over the
    // frame width, but with Landscape set, device x comes from frame y, so the frame height is
    // used instead.
    return std::abs(MapPoint(rect, length, length).x() - MapPoint(rect, 0, 0).x());
}

std::vector<QPoint> TWasserzeichen::MappedPoints(const TRect& rect) const {
    std::vector<QPoint> mapped;
    // Maps every stored point, including any fold band past polyCounts_[0].
    mapped.reserve(size_t(pointCount_));
    for (const QPoint& p : Points())
        mapped.push_back(MapPoint(rect, p.x(), p.y()));
    return mapped;
}

void TWasserzeichen::DrawPolygons(TCanvas& canvas, const std::vector<QPoint>& points) const {
    // One polygon goes through Polygon and several through PolyPolygon with the per-polygon
    // counts; none draws nothing.
    if (polyCount_ == 1)
        canvas.Polygon(points.data(), polyCounts_[0]);
    else if (polyCount_ > 1)
        canvas.PolyPolygon(points.data(), polyCounts_.data(), polyCount_);
}

void TWasserzeichen::DrawPolylines(TCanvas& canvas, const std::vector<QPoint>& points) const {
    int first = 0;
    // Walks polyCounts_ consecutively, so points past their sum, such as a fold band, are not
    // traced.
    for (int i = 0; i < polyCount_; ++i) {
        canvas.Polyline(points.data() + first, polyCounts_[size_t(i)]);
        first += polyCounts_[size_t(i)];
    }
}

void TWasserzeichen::EllipseOutline(TCanvas& canvas, const TRect& rect, int32_t x, int32_t y, int32_t w, int32_t h,
                                    bool circle) const {
    // The corners are mapped separately and the box is normalised, since a turn or a mirror can
    // swap them.
    const QPoint a = MapPoint(rect, x - w / 2, y - h / 2);
    const QPoint b = MapPoint(rect, x + w / 2, y + h / 2);
    const TRect box = TRect(a.x(), a.y(), b.x(), b.y()).Normalized();
    int width = box.Width(), height = box.Height();
    // A ring circle takes the smaller side, which keeps it round when the device rect is not
    // square.
    if (circle) width = height = std::min(width, height);
    QPoint points[13];
    // 13 points: a start point followed by four cubic segments of three points each.
    TScaleCanvas::BezierEllipsePoints((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, width, height, points);
    canvas.PolyBezier(points, 13);
}

void TWasserzeichen::RoundOutline(TCanvas& canvas, const TRect& rect, const TShapeStep& step) const {
    const auto& a = step.a;
    if (step.op == TShapeStep::Ellipse) {
        EllipseOutline(canvas, rect, a[0], a[1], a[2], a[3], false);
        return;
    }
    // A ring: its outer edge and its hole.
    EllipseOutline(canvas, rect, a[0], a[1], a[2], a[2], true);
    EllipseOutline(canvas, rect, a[0], a[1], a[3], a[3], true);
}

void TWasserzeichen::RoundRectOutline(TCanvas& canvas, const TRect& rect, const std::array<int32_t, 5>& a) const {
    const QPoint p1 = MapPoint(rect, a[0], a[1]);
    const QPoint p2 = MapPoint(rect, a[2], a[3]);
    const TRect box = TRect(p1.x(), p1.y(), p2.x(), p2.y()).Normalized();
    const int l = box.Left, t = box.Top, r = box.Right, b = box.Bottom;
    // The radius is mapped through MapLength, so it follows the device scale along x.
    const int rad = MapLength(rect, a[4]);
    // Each control point lies k inside its arc's end points; for example, rad 40 gives k =
    // round(22.09) = 22.
    const int k = RoundHalfEven(rad * kQuarterCircle);
    // Clockwise: top, right, bottom, left, each side followed by its corner arc.
    canvas.MoveTo(l + rad, t);
    canvas.LineTo(r - rad, t);
    const QPoint topRight[] = {{r - rad + k, t}, {r, t + rad - k}, {r, t + rad}};
    canvas.PolyBezierTo(topRight, 3);
    canvas.LineTo(r, b - rad);
    const QPoint bottomRight[] = {{r, b - rad + k}, {r - rad + k, b}, {r - rad, b}};
    canvas.PolyBezierTo(bottomRight, 3);
    canvas.LineTo(l + rad, b);
    const QPoint bottomLeft[] = {{l + rad - k, b}, {l, b - rad + k}, {l, b - rad}};
    canvas.PolyBezierTo(bottomLeft, 3);
    canvas.LineTo(l, t + rad);
    const QPoint topLeft[] = {{l, t + rad - k}, {l + rad - k, t}, {l + rad, t}};
    canvas.PolyBezierTo(topLeft, 3);
}

void TWasserzeichen::FillFrame(TCanvas& canvas, const TRect& rect) const {
    // Built from the frame size and cornerRadius_, so plain and rounded kinds fill the same shape.
    // FillBody strokes it regardless of the flag.
    FillBody(canvas, rect, TShapeStep{TShapeStep::RoundRect, {0, 0, frameWidth_, frameHeight_, cornerRadius_}}, true);
}

void TWasserzeichen::FillBody(TCanvas& canvas, const TRect& rect, const TShapeStep& step, bool stroke) const {
    const auto& a = step.a;
    // The outline is built as a path so that the fill and the stroke cover the same shape. Ops
    // other than RoundRect, Ring and Ellipse leave the path empty.
    canvas.BeginPath();
    switch (step.op) {
    case TShapeStep::RoundRect:
        RoundRectOutline(canvas, rect, a);
        canvas.CloseFigure();
        stroke = true; // a filled rounded rectangle is always outlined too
        break;
    case TShapeStep::Ring:
    case TShapeStep::Ellipse:
        RoundOutline(canvas, rect, step);
        break;
    default:
        break;
    }
    canvas.EndPath();
    // The shadow pass passes false, so only the fill shows in the caller's brush.
    if (stroke)
        canvas.StrokeAndFillPath();
    else
        canvas.FillPath();
}

void TWasserzeichen::DrawStep(TCanvas& canvas, const TRect& rect, const TShapeStep& step,
                              const std::vector<QPoint>& points) const {
    const auto& a = step.a;
    switch (step.op) {
    case TShapeStep::OverlayPen:
    case TShapeStep::OverlayDotPen:
        // Guides print black: grey would come out faint or dithered on paper.
        canvas.SetPen(TPen{canvas.IsPrinter() ? QColor(Qt::black) : kGuideGrey, a[0],
                           step.op == TShapeStep::OverlayDotPen ? TPenStyle::Dot : TPenStyle::Solid});
        // A clear brush means the following shapes are outlined only.
        canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
        break;
    case TShapeStep::Pen:
        canvas.SetPen(TPen{step.color, a[0], step.style});
        canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
        break;
    case TShapeStep::BlackPen:
        canvas.SetPen(TPen{});
        break;
    case TShapeStep::Ellipse:
    case TShapeStep::Ring:
        RoundOutline(canvas, rect, step);
        break;
    case TShapeStep::Rect:
    case TShapeStep::FoldRect: {
        if (step.op == TShapeStep::FoldRect) {
            // Fold rectangles are filled silver. The pen and brush are reset to defaults
            // afterwards, so later steps are not drawn in silver.
            canvas.SetPen(TPen{kSilver});
            canvas.SetBrush(TBrush{kSilver});
        }
        const QPoint p1 = MapPoint(rect, a[0], a[1]);
        const QPoint p2 = MapPoint(rect, a[2], a[3]);
        const TRect box = TRect(p1.x(), p1.y(), p2.x(), p2.y()).Normalized();
        canvas.Rectangle(box.Left, box.Top, box.Right + 1, box.Bottom + 1);
        if (step.op == TShapeStep::FoldRect) {
            canvas.SetPen(TPen{});
            canvas.SetBrush(TBrush{});
        }
        break;
    }
    case TShapeStep::RoundRect:
        RoundRectOutline(canvas, rect, a);
        break;
    case TShapeStep::Line: {
        const QPoint p1 = MapPoint(rect, a[0], a[1]);
        const QPoint p2 = MapPoint(rect, a[2], a[3]);
        // A Line moves to its own start, so a LineTo step after it continues from the Line's end
        // point.
        canvas.MoveTo(p1.x(), p1.y());
        canvas.LineTo(p2.x(), p2.y());
        break;
    }
    case TShapeStep::LineTo: {
        const QPoint p = MapPoint(rect, a[0], a[1]);
        canvas.LineTo(p.x(), p.y());
        break;
    }
    case TShapeStep::Star: {
        const QPoint c = MapPoint(rect, a[0], a[1]);
        const int outer = MapLength(rect, a[2]), inner = MapLength(rect, a[3]);
        // The tip count is clamped to 2..64. For example, 5 tips give 10 points 36 degrees apart,
        // with the first tip straight right of the centre. Only the centre is mapped, so the
        // star's angles are not turned or mirrored with the sheet.
        const int tips = std::clamp(a[4], 2, 64);
        std::vector<QPoint> star;
        for (int k = 0; k < 2 * tips; ++k) {
            const double angle = k * M_PI / tips; // tips on the even steps, valleys halfway
            const int radius = k % 2 == 0 ? outer : inner;
            star.emplace_back(c.x() + RoundHalfEven(std::cos(angle) * radius),
                              c.y() + RoundHalfEven(std::sin(angle) * radius));
        }
        // The first point is repeated so that Polyline draws the last edge back to the first tip.
        star.push_back(star.front());
        canvas.Polyline(star.data(), int(star.size()));
        break;
    }
    case TShapeStep::FoldBand: {
        // The band's points start right after the outline polygon's points.
        const int first = polyCounts_[0];
        canvas.SetPen(TPen{kSilver});
        canvas.SetBrush(TBrush{kSilver});
        canvas.Polygon(points.data() + first, pointCount_ - first);
        canvas.SetPen(TPen{});
        // The brush is cleared so that the redrawn outline polylines are not filled.
        canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
        DrawPolylines(canvas, points); // the band must not cover the card's edge
        break;
    }
    case TShapeStep::FrameRoundRect:
    case TShapeStep::AreaRings:
    case TShapeStep::AreaRects:
    case TShapeStep::CutLines:
    case TShapeStep::Repeat:
    case TShapeStep::TurnedAgain:
        break; // replaced when the shape is built
    }
}

void TWasserzeichen::DrawShadow(TCanvas& canvas, const TRect& rect) const {
    // FillsFrame holds for plain shapes and for any kind with a corner radius.
    if (FillsFrame()) FillFrame(canvas, rect);
    for (const TShapeStep& body : bodies_)
        FillBody(canvas, rect, body, false);
    // Polygons are drawn with whatever pen and brush the caller selected.
    if (polyCount_ > 0) DrawPolygons(canvas, MappedPoints(rect));
}

void TWasserzeichen::DrawFill(TCanvas& canvas, const TRect& rect) const {
    // The pen and brush are set first, so this pass does not depend on what the caller left
    // selected.
    canvas.SetBrush(TBrush{});
    canvas.SetPen(TPen{});
    if (FillsFrame()) FillFrame(canvas, rect);
    for (const TShapeStep& body : bodies_)
        FillBody(canvas, rect, body, true);
    if (polyCount_ > 0) DrawPolygons(canvas, MappedPoints(rect));
}

void TWasserzeichen::DrawOutline(TCanvas& canvas, const TRect& rect) const {
    canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
    canvas.SetPen(TPen{});
    // A plain shape has no polygons or guides to draw, only its rounded frame.
    if (plain_) {
        RoundRectOutline(canvas, rect, {0, 0, frameWidth_, frameHeight_, cornerRadius_});
        return;
    }
    // The points are mapped once and shared by the polylines and any FoldBand guide.
    const std::vector<QPoint> points = MappedPoints(rect);
    DrawPolylines(canvas, points);
    for (const TShapeStep& step : guides_)
        DrawStep(canvas, rect, step, points);
}

std::optional<TRegion> TWasserzeichen::OutlineRegion(const TRect& rect) const {
    if (polyCount_ <= 0) return std::nullopt;
    const std::vector<QPoint> points = MappedPoints(rect);
    // One polygon takes all points, so that a fold band behind the outline cuts itself out.
    if (polyCount_ == 1) return TRegion::Polygon(points.data(), pointCount_);
    // Several polygons combine using the per-polygon counts, and points past their sum stay out of
    // the region.
    return TRegion::PolyPolygon(points.data(), polyCounts_.data(), polyCount_);
}
