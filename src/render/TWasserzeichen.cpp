#include "render/TWasserzeichen.h"

#include "platform/Rounding.h"
#include "render/StockCodes.h"
#include "render/TScaleCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kPageWidth = 2100, kPageHeight = 2970;

// The quarter-circle constant of a cubic Bezier arc.
constexpr double kQuarterCircle = 0.5522847498308;

const QColor kSilver(192, 192, 192);
const QColor kGuideGreen(0, 128, 0);
const QColor kGuideGrey(128, 128, 128);
const QColor kCutNavy(0, 0, 128);
const QColor kCutDinLang(0x40, 0x40, 0x80);

constexpr QPoint kBusinessCard[] = {{0, 30},   {4, 14},   {14, 4},    {30, 0},    {830, 0},   {846, 4},
                                    {856, 14}, {860, 30}, {860, 510}, {856, 526}, {846, 536}, {830, 540},
                                    {30, 540}, {14, 536}, {4, 526},   {0, 510},   {0, 30}};

// The small stars of the star labels (x, y, tip radius, valley radius); each is drawn a second time
// turned through the frame's centre.
constexpr std::array<int32_t, 4> kStars[] = {{50, 50, 26, 10}, {40, 155, 16, 7}, {95, 100, 16, 7},
                                             {140, 35, 10, 4}, {95, 175, 10, 4}, {40, 230, 10, 4}};

} // namespace

TWasserzeichen::TWasserzeichen() : code_(kNoStockKind) {}

QString TWasserzeichen::ResolveKind(const QString& text) {
    // Only other makers' coloured CD stock has coloured label areas.
    areaColor_ = Qt::white;
    return ResolveStockKind(text);
}

void TWasserzeichen::SetKind(const QString& text) {
    code_ = ResolveKind(text);
    BuildShape();
}

void TWasserzeichen::SetPlainShape(double width, double height, double radius) {
    frameWidth_ = RoundHalfEven(width * 10);
    frameHeight_ = RoundHalfEven(height * 10);
    cornerRadius_ = RoundHalfEven(radius * 10);
    polyCounts_[0] = 0;
    polyCount_ = 0;
    plain_ = true;
}

bool TWasserzeichen::IsStarLabel() const {
    return code_.startsWith(u"BORVIKSTERNE");
}

void TWasserzeichen::SetPage() {
    SetFrameRect(kPageWidth, kPageHeight);
}

void TWasserzeichen::SetFrameRect(int32_t width, int32_t height) {
    frameWidth_ = width;
    frameHeight_ = height;
    const QPoint rect[] = {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}};
    SetPolygon(rect);
}

void TWasserzeichen::SetNoPolygon() {
    polyCount_ = 0;
    polyCounts_[0] = 0;
    pointCount_ = 0;
}

void TWasserzeichen::SetPolygon(std::span<const QPoint> points) {
    std::copy(points.begin(), points.end(), points_.begin());
    pointCount_ = int32_t(points.size());
    polyCounts_[0] = pointCount_;
    polyCount_ = 1;
}

// The 1 mm fold band of a folding card, appended behind the card's rectangle.
void TWasserzeichen::AddFoldBand(bool vertical) {
    const int32_t w = frameWidth_, h = frameHeight_;
    const std::array<QPoint, 5> band =
        vertical ? std::array<QPoint, 5>{QPoint(w / 2 - 5, 0), QPoint(w / 2 + 5, 0), QPoint(w / 2 + 5, h),
                                         QPoint(w / 2 - 5, h), QPoint(w / 2 - 5, 0)}
                 : std::array<QPoint, 5>{QPoint(0, h / 2 - 5), QPoint(0, h / 2 + 5), QPoint(w, h / 2 + 5),
                                         QPoint(w, h / 2 - 5), QPoint(0, h / 2 - 5)};
    std::copy(band.begin(), band.end(), points_.begin() + pointCount_);
    pointCount_ += 5;
    AddGuide(TShapeStep::FoldBand);
}

void TWasserzeichen::AddGuide(TShapeStep::Op op, std::array<int32_t, 5> a, QColor color, TPenStyle style) {
    guides_.push_back(TShapeStep{op, a, color, style});
}

void TWasserzeichen::AddBody(TShapeStep::Op op, std::array<int32_t, 5> a) {
    bodies_.push_back(TShapeStep{op, a, {}, TPenStyle::Solid});
    guides_.push_back(TShapeStep{op, a, {}, TPenStyle::Solid}); // stroked again in the outline pass
}

void TWasserzeichen::BuildShape() {
    using S = TShapeStep;
    SetPage();
    plain_ = false;
    cornerRadius_ = 0;
    bodies_.clear();
    guides_.clear();
    const QString& c = code_;
    auto ring = [this](int32_t x, int32_t y, int32_t outer, int32_t inner) { AddGuide(S::Ring, {x, y, outer, inner}); };
    auto rect = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { AddGuide(S::Rect, {x1, y1, x2, y2}); };
    auto line = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2) { AddGuide(S::Line, {x1, y1, x2, y2}); };
    auto lineTo = [this](int32_t x, int32_t y) { AddGuide(S::LineTo, {x, y}); };
    const int32_t W = kPageWidth, H = kPageHeight;

    if (c == u"Kreis") {
        frameWidth_ = frameHeight_ = 1000;
        SetNoPolygon();
        AddBody(S::Ellipse, {500, 500, 1000, 1000});
    } else if (c == u"VM-7101") {
        AddGuide(S::OverlayPen, {1});
        ring(620, 670, 1130, 370);
        ring(1460, 1485, 1130, 370);
        ring(620, 2300, 1130, 370);
        rect(1325, 105, 2025, 625);
        rect(55, 1360, 755, 1610);
        rect(1325, 2345, 2025, 2865);
    } else if (c == u"VM-7105") {
        AddGuide(S::OverlayPen, {1});
        ring(1050, 785, 1170, 300);
        ring(1050, 2185, 1170, 300);
        for (const auto& [y1, y2] : {std::pair{200, 723}, {847, 1370}, {1600, 2123}, {2247, 2770}}) {
            rect(60, y1, 430, y2);
            rect(1670, y1, 2040, y2);
        }
    } else if (c == u"VM-730X") {
        AddGuide(S::OverlayPen, {1});
        rect(295, 240, 1805, 2730);
        line(295, 1450, 1805, 1450);
        line(295, 1550, 1805, 1550);
        line(595, 240, 595, 1450);
        AddGuide(S::OverlayDotPen, {1});
        line(365, 1550, 365, 2730);
        line(1735, 1550, 1735, 2730);
    } else if (c == u"VM-7301") {
        AddGuide(S::OverlayPen, {1});
        rect(430, 265, 1670, 2765);
        line(445, 70, 1655, 70);
        line(431, 250, 1669, 250);
        line(430, 1505, 1670, 1505);
        line(430, 1525, 1670, 1525);
        line(430, 265, 450, 0);
        line(1670, 265, 1650, 0);
        line(430, 1525, 110, 1555);
        lineTo(110, 2735);
        lineTo(430, 2765);
        line(415, 1527, 415, 2763);
        line(1670, 1525, 1990, 1555);
        lineTo(1990, 2735);
        lineTo(1670, 2765);
        line(1685, 1527, 1685, 2763);
        line(430, 2765, 450, 2970);
        line(1670, 2765, 1650, 2970);
        AddGuide(S::OverlayPen, {2});
        line(300, 1735, 300, 2565);
        line(1800, 1735, 1800, 2565);
        AddGuide(S::OverlayPen, {1});
    } else if (c == u"VM-7103EX") {
        frameWidth_ = frameHeight_ = 400;
        SetNoPolygon();
        AddBody(S::Ring, {200, 200, 400, 170});
    } else if (c == u"VM-7103") {
        AddGuide(S::OverlayPen, {1});
        for (int32_t i = 0; i < 5; ++i)
            for (int32_t j = 0; j < 4; ++j)
                ring(300 + 500 * j, 385 + 550 * i, 400, 170);
    } else if (c == u"VM-7104") {
        AddGuide(S::OverlayPen, {1});
        for (const QPoint p : {QPoint(625, 625), QPoint(1475, 1420), QPoint(625, 2215)})
            ring(p.x(), p.y(), 1150, 300);
        for (const QPoint p : {QPoint(1400, 250), QPoint(1850, 250), QPoint(1850, 700), QPoint(625, 1420),
                               QPoint(1850, 2140), QPoint(1400, 2590), QPoint(1850, 2590)})
            ring(p.x(), p.y(), 400, 170);
    } else if (c == u"VM-7201") {
        frameWidth_ = 860;
        frameHeight_ = 540;
        SetPolygon(kBusinessCard);
    } else if (c == u"VM-7202") {
        SetFrameRect(860, 1080);
        AddFoldBand(false);
    } else if (c == u"VM-7203") {
        SetFrameRect(1720, 540);
        AddFoldBand(true);
    } else if (c == u"VM-7302") {
        SetFrameRect(1700, 2300);
        AddFoldBand(false);
    } else if (c == u"VM-7102") {
        frameWidth_ = 1840;
        frameHeight_ = 900;
        SetNoPolygon();
        for (const auto& r : {std::array<int32_t, 4>{0, 0, 1840, 210},
                              {0, 230, 1480, 420},
                              {0, 440, 780, 900},
                              {800, 440, 1480, 640},
                              {800, 690, 1780, 900},
                              {1500, 220, 1840, 640}})
            AddBody(S::RoundRect, {r[0], r[1], r[2], r[3], 30});
    } else if (c == u"VM-TEST") {
        frameWidth_ = frameHeight_ = 400;
        SetNoPolygon();
        AddBody(S::RoundRect, {0, 0, 400, 400, 30});
    } else if (IsStarLabel()) {
        const int32_t sizes[3][2] = {{991, 339}, {991, 381}, {635, 381}};
        const int index = c.back().digitValue() - 1;
        frameWidth_ = sizes[index][0];
        frameHeight_ = sizes[index][1];
        SetNoPolygon();
        cornerRadius_ = 10;
        // The shadow and fill passes draw the rounded frame from CornerRadius; the outline is grey.
        AddGuide(S::Pen, {1}, kGuideGrey);
        AddGuide(S::RoundRect, {0, 0, frameWidth_, frameHeight_, cornerRadius_});
        for (const bool turned : {false, true})
            for (const auto& [x, y, outer, inner] : kStars)
                AddGuide(S::Star, {turned ? frameWidth_ - x : x, turned ? frameHeight_ - y : y, outer, inner, 5});
        AddGuide(S::BlackPen);
    } else if (c == u"DINLANGFENSTER") {
        SetFrameRect(1100, 2200);
        AddGuide(S::Pen, {1}, kGuideGrey);
        AddGuide(S::RoundRect, {490, 1100, 940, 2000, 30});
    } else if (c == u"1KNICKH") {
        AddGuide(S::FoldRect, {0, H / 2 - 5, W, H / 2 + 5});
    } else if (c == u"1KNICKV") {
        AddGuide(S::FoldRect, {W / 2 - 5, 0, W / 2 + 5, H});
    } else if (c == u"2KNICKH") {
        AddGuide(S::FoldRect, {0, H / 3 - 5, W, H / 3 + 5});
        AddGuide(S::FoldRect, {0, 2 * H / 3 - 5, W, 2 * H / 3 + 5});
    } else if (c == u"2KNICKV") {
        AddGuide(S::FoldRect, {W / 3 - 1, 0, W / 3 + 1, H});
        AddGuide(S::FoldRect, {2 * W / 3 - 1, 0, 2 * W / 3 + 1, H});
    } else if (c == u"3KNICKV") {
        for (int32_t k = 1; k <= 3; ++k)
            AddGuide(S::FoldRect, {k * W / 4 - 1, 0, k * W / 4 + 1, H});
    } else if (c == u"TA_DINA5" || c == u"TA_DINA6") {
        AddGuide(S::Pen, {0}, kCutNavy, TPenStyle::Dot);
        line(0, H / 2, W, H / 2);
        if (c == u"TA_DINA6") line(W / 2, 0, W / 2, H);
    } else if (c == u"TA_DINLANG") {
        AddGuide(S::Pen, {0}, kCutDinLang, TPenStyle::Dot);
        line(0, 435, 2100, 435);
        line(0, 2535, 2100, 2535);
        line(1050, 435, 1050, 2535);
    } else if (c.startsWith(u"TShirtWZ")) {
        const int number = c.mid(8).toInt();
        if (number >= 12) SetFrameRect(1485, 2100);
        AddGuide(S::Pen, {1}, kGuideGreen, TPenStyle::Dot);
        switch (number) {
        case 2:
            rect(50, 50, 2050, 2250);
            line(1050, 50, 1050, 2250);
            line(50, 1150, 2050, 1150);
            break;
        case 3:
        case 4:
            rect(300, 300, 1800, 2670);
            break;
        case 5:
            rect(50, 50, 2050, 2450);
            for (int32_t x : {550, 1050, 1550})
                line(x, 50, x, 2450);
            for (int32_t y : {650, 1250, 1850})
                line(50, y, 2050, y);
            break;
        case 12:
            rect(193, 50, 1293, 2050);
            line(193, 1050, 1293, 1050);
            break;
        case 15:
            rect(143, 50, 1343, 2050);
            for (int32_t y : {550, 1050, 1550})
                line(143, y, 1343, y);
            line(743, 50, 743, 2050);
            break;
        default:
            break;
        }
    }
}

QPoint TWasserzeichen::MapPoint(const TRect& rect, double x, double y) const {
    // Frame to the unit square centred on the origin, then the display state, then the device.
    // The mirror and the half and quarter turns are done exactly rather than through a single-
    // precision rotation matrix, whose sine and cosine noise would tip points lying on a half unit.
    const double fw = std::max(frameWidth_, int32_t(1)),
                 fh = std::max(frameHeight_, int32_t(1)); // a damaged sheet may have none
    double u = (x - fw / 2.0) / fw;
    double v = (y - fh / 2.0) / fh;
    if (ShowReverse) u = -u;
    if (ShowTurned) {
        u = -u;
        v = -v;
    }
    if (Landscape) { // a quarter turn clockwise on the page (y grows downward)
        const double t = u;
        u = -v;
        v = t;
    }
    const double left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
    return QPoint(ToDeviceUnits(u * (right - left) + (left + right) / 2),
                  ToDeviceUnits(v * (bottom - top) + (top + bottom) / 2));
}

int32_t TWasserzeichen::MapLength(const TRect& rect, double length) const {
    return std::abs(MapPoint(rect, length, length).x() - MapPoint(rect, 0, 0).x());
}

std::vector<QPoint> TWasserzeichen::MappedPoints(const TRect& rect) const {
    std::vector<QPoint> mapped;
    mapped.reserve(size_t(pointCount_));
    for (const QPoint& p : Points())
        mapped.push_back(MapPoint(rect, p.x(), p.y()));
    return mapped;
}

void TWasserzeichen::DrawPolygons(TCanvas& canvas, const std::vector<QPoint>& points) const {
    if (polyCount_ == 1)
        canvas.Polygon(points.data(), polyCounts_[0]);
    else if (polyCount_ > 1)
        canvas.PolyPolygon(points.data(), polyCounts_.data(), polyCount_);
}

void TWasserzeichen::DrawPolylines(TCanvas& canvas, const std::vector<QPoint>& points) const {
    int first = 0;
    for (int i = 0; i < polyCount_; ++i) {
        canvas.Polyline(points.data() + first, polyCounts_[size_t(i)]);
        first += polyCounts_[size_t(i)];
    }
}

void TWasserzeichen::EllipseOutline(TCanvas& canvas, const TRect& rect, int32_t x, int32_t y, int32_t w, int32_t h,
                                    bool circle) const {
    const QPoint a = MapPoint(rect, x - w / 2, y - h / 2);
    const QPoint b = MapPoint(rect, x + w / 2, y + h / 2);
    const TRect box = TRect(a.x(), a.y(), b.x(), b.y()).Normalized();
    int width = box.Width(), height = box.Height();
    if (circle) width = height = std::min(width, height);
    QPoint points[13];
    TScaleCanvas::BezierEllipsePoints((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, width, height, points);
    canvas.PolyBezier(points, 13);
}

void TWasserzeichen::RoundRectOutline(TCanvas& canvas, const TRect& rect, const std::array<int32_t, 5>& a) const {
    const QPoint p1 = MapPoint(rect, a[0], a[1]);
    const QPoint p2 = MapPoint(rect, a[2], a[3]);
    const TRect box = TRect(p1.x(), p1.y(), p2.x(), p2.y()).Normalized();
    const int l = box.Left, t = box.Top, r = box.Right, b = box.Bottom;
    const int rad = MapLength(rect, a[4]);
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
    FillBody(canvas, rect, TShapeStep{TShapeStep::RoundRect, {0, 0, frameWidth_, frameHeight_, cornerRadius_}}, true);
}

void TWasserzeichen::FillBody(TCanvas& canvas, const TRect& rect, const TShapeStep& step, bool stroke) const {
    const auto& a = step.a;
    canvas.BeginPath();
    switch (step.op) {
    case TShapeStep::RoundRect:
        RoundRectOutline(canvas, rect, a);
        canvas.CloseFigure();
        stroke = true; // a filled rounded rectangle is always outlined too
        break;
    case TShapeStep::Ring:
        EllipseOutline(canvas, rect, a[0], a[1], a[2], a[2], true);
        EllipseOutline(canvas, rect, a[0], a[1], a[3], a[3], true);
        break;
    case TShapeStep::Ellipse:
        EllipseOutline(canvas, rect, a[0], a[1], a[2], a[3], false);
        break;
    default:
        break;
    }
    canvas.EndPath();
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
        EllipseOutline(canvas, rect, a[0], a[1], a[2], a[3], false);
        break;
    case TShapeStep::Ring:
        EllipseOutline(canvas, rect, a[0], a[1], a[2], a[2], true);
        EllipseOutline(canvas, rect, a[0], a[1], a[3], a[3], true);
        break;
    case TShapeStep::Rect:
    case TShapeStep::FoldRect: {
        if (step.op == TShapeStep::FoldRect) {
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
        const int tips = std::clamp(a[4], 2, 64);
        std::vector<QPoint> star;
        for (int k = 0; k < 2 * tips; ++k) {
            const double angle = k * M_PI / tips; // tips on the even steps, valleys halfway
            const int radius = k % 2 == 0 ? outer : inner;
            star.emplace_back(c.x() + RoundHalfEven(std::cos(angle) * radius),
                              c.y() + RoundHalfEven(std::sin(angle) * radius));
        }
        star.push_back(star.front());
        canvas.Polyline(star.data(), int(star.size()));
        break;
    }
    case TShapeStep::FoldBand: {
        const int first = polyCounts_[0];
        canvas.SetPen(TPen{kSilver});
        canvas.SetBrush(TBrush{kSilver});
        canvas.Polygon(points.data() + first, pointCount_ - first);
        canvas.SetPen(TPen{});
        canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
        DrawPolylines(canvas, points); // the band must not cover the card's edge
        break;
    }
    }
}

void TWasserzeichen::DrawShadow(TCanvas& canvas, const TRect& rect) const {
    if (plain_ || IsStarLabel()) FillFrame(canvas, rect);
    for (const TShapeStep& body : bodies_)
        FillBody(canvas, rect, body, false);
    if (polyCount_ > 0) DrawPolygons(canvas, MappedPoints(rect));
}

void TWasserzeichen::DrawFill(TCanvas& canvas, const TRect& rect) const {
    canvas.SetBrush(TBrush{});
    canvas.SetPen(TPen{});
    if (plain_ || IsStarLabel()) FillFrame(canvas, rect);
    for (const TShapeStep& body : bodies_)
        FillBody(canvas, rect, body, true);
    if (polyCount_ > 0) DrawPolygons(canvas, MappedPoints(rect));
}

void TWasserzeichen::DrawOutline(TCanvas& canvas, const TRect& rect) const {
    canvas.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
    canvas.SetPen(TPen{});
    if (plain_) {
        RoundRectOutline(canvas, rect, {0, 0, frameWidth_, frameHeight_, cornerRadius_});
        return;
    }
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
    return TRegion::PolyPolygon(points.data(), polyCounts_.data(), polyCount_);
}
