/*
 * Draws stepped gradients as flat polygons and ellipses: bands across a turned frame, shrinking
 * circles, wedges around a centre, and shrinking turned squares. Each function takes its band
 * count from the palette's steps and the smallest band width, then takes that many colours from
 * BandColors. The circles and squares are painted from the outermost inward, so each later one
 * covers the middle of the one before. TPainterGradientTarget paints the shapes with a QPainter,
 * without antialiasing or pen.
 */
#include "render/GradientRasterizers.h"
#include "platform/Angles.h"

#include "platform/ColorRef.h"
#include "platform/Rounding.h"
#include "render/TGradientpalette.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>

namespace {


double Finite(double v) {
    return std::isfinite(v) ? v : 0;
}

// Offsets from files may be anything; past half the width they behave as half.
double Offset(double v) {
    return std::clamp(Finite(v), -0.5, 0.5);
}

// Truncation toward zero that saturates instead of overflowing.
int32_t Trunc(double v) {
    if (!(v == v)) return 0;
    // 3e9 becomes 2147483647, and -2.7 becomes -2.
    return int32_t(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

QPoint Lerp(QPoint a, QPoint b, double t) {
    return {RoundHalfEven((b.x() - a.x()) * t + a.x()), RoundHalfEven((b.y() - a.y()) * t + a.y())};
}

// The centre of radial, conical and square gradients relative to the target's top-left corner; the
// vertical offset is a fraction of the width as well.
QPoint GradientCentre(const QRect& rect, double offsetY, double offsetX) {
    const int w = rect.width(), h = rect.height();
    // With a 200 by 100 rect, offsetX 0.25 and offsetY -0.1, the centre is (50 + 100, -20 + 50) =
    // (150, 30).
    return {Trunc(w * Offset(offsetX)) + w / 2, Trunc(w * Offset(offsetY)) + h / 2};
}

struct Box {
    int left, top, right, bottom;
};

// The bounding box of four points, grown by 1 on every side.
Box GrownBounds(const std::array<QPoint, 4>& p) {
    Box b{p[0].x(), p[0].y(), p[0].x(), p[0].y()};
    for (const QPoint& q : p) {
        b.left = std::min(b.left, q.x());
        b.top = std::min(b.top, q.y());
        b.right = std::max(b.right, q.x());
        b.bottom = std::max(b.bottom, q.y());
    }
    return {b.left - 1, b.top - 1, b.right + 1, b.bottom + 1};
}

std::array<QPoint, 4> Corners(int left, int top, int right, int bottom) {
    return {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom)};
}

} // namespace

QPoint TPointRotator::Rotate(QPoint p, QPoint centre, double angle) {
    // Sine and cosine are recomputed only when the angle changes, which happens twice per call in
    // the linear and square gradients.
    if (angle != angle_) {
        angle_ = angle;
        sin_ = std::sin(angle * kDegToRad);
        cos_ = std::cos(angle * kDegToRad);
    }
    const double dx = p.x() - centre.x(), dy = p.y() - centre.y();
    // Because y grows downward, a positive angle turns points clockwise on screen.
    return {RoundHalfEven(centre.x() + dx * cos_ - dy * sin_), RoundHalfEven(centre.y() + dx * sin_ + dy * cos_)};
}

TPainterGradientTarget::TPainterGradientTarget(QPainter& painter) : painter_(painter) {
    // The painter's state is saved here and restored by the destructor, so the target must not
    // outlive the painter.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setPen(Qt::NoPen);
}

TPainterGradientTarget::~TPainterGradientTarget() {
    painter_.restore();
}

void TPainterGradientTarget::FillPolygon(const QPoint* points, int count, uint32_t color) {
    painter_.setBrush(ColorFromRef(color));
    painter_.drawPolygon(points, count, Qt::OddEvenFill);
}

void TPainterGradientTarget::FillEllipse(const QRect& box, uint32_t color) {
    // Empty or negative boxes draw nothing.
    if (box.width() <= 0 || box.height() <= 0) return;
    painter_.setBrush(ColorFromRef(color));
    painter_.drawEllipse(QRectF(box.x(), box.y(), box.width(), box.height()));
}

void DrawLinearGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, int minBand,
                        double margin, double angle) {
    angle = Finite(angle);
    minBand = std::max(1, minBand);
    const int w = rect.width(), h = rect.height();
    const QPoint c(w / 2, h / 2);
    TPointRotator rot;

    // A frame turned by the angle that still covers the whole target.
    std::array<QPoint, 4> p = Corners(-c.x(), -c.y(), w - c.x(), h - c.y());
    for (QPoint& q : p)
        q = rot.Rotate(q, {}, -angle);
    const Box box = GrownBounds(p);
    std::array<QPoint, 4> frame = Corners(box.left, box.top, box.right, box.bottom);
    for (QPoint& q : frame)
        q = rot.Rotate(q, {}, angle) + c + rect.topLeft();

    // The count is limited by the frame width and by the palette: a 300-pixel frame with minBand 4
    // allows 75 bands, and a palette of 64 steps gives 64.
    const int n = std::min((box.right - box.left) / minBand, palette.Steps());
    if (n <= 0) return;
    const auto bands = palette.BandColors(n, margin);
    QPoint from = frame[0], to = frame[3];
    for (int i = 0; i < n; ++i) {
        // t runs from 1/n to 1, so the last band ends exactly on frame[1] and frame[2].
        const double t = double(i + 1) / n;
        const QPoint a = Lerp(frame[0], frame[1], t);
        const QPoint b = Lerp(frame[3], frame[2], t);
        const QPoint band[5] = {from, a, b, to, from};
        target.FillPolygon(band, 5, bands[size_t(i)]);
        from = a;
        to = b;
    }
}

void DrawRadialGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, int minBand,
                        double margin, double offsetY, double offsetX) {
    minBand = std::max(1, minBand);
    const int w = rect.width(), h = rect.height();
    const QPoint c = GradientCentre(rect, offsetY, offsetX);
    // The circles must reach the corner farthest from the centre.
    const int farX = Offset(offsetX) > 0 ? 0 : w;
    const int farY = Offset(offsetY) > 0 ? 0 : h;
    const int v = Trunc(std::hypot(double(farX - c.x()), double(farY - c.y())));
    // The outer circle extends two pixels past the far corner.
    const int outer = v + 2;
    const QPoint o = c + rect.topLeft();

    const int n = std::min(palette.Steps(), v / minBand);
    if (n <= 0) return;
    const auto bands = palette.BandColors(n, margin);
    for (int i = 0; i < n; ++i) {
        // i = 0 draws the full outer radius. Each later circle is smaller and is painted over the
        // one before.
        const int d = Trunc(double(i) * outer / n);
        const int r = outer - d;
        target.FillEllipse(QRect(o.x() - r, o.y() - r, 2 * r, 2 * r), bands[size_t(i)]);
    }
}

void DrawConicalGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, double angle,
                         double offsetY, double offsetX) {
    angle = Finite(angle);
    const QPoint c = GradientCentre(rect, offsetY, offsetX) + rect.topLeft();
    // Each ray runs w + h + 1 pixels from the centre.
    const double radius = double(rect.width()) + rect.height() + 1;
    const int u = std::min(palette.Steps(), 90);
    if (u <= 0) return;
    // The palette's own margin is used here; this function takes no margin parameter.
    const auto bands = palette.BandColors(u + 1, palette.Margin());
    // With u = 90, s is 2 degrees. Wedge i is centred on angle + i*s and mirrored at angle + 360 -
    // i*s, so the colours run from angle around both sides to angle + 180.
    const double s = 180.0 / u;
    const auto ray = [&](double degrees) {
        const double a = degrees * kDegToRad;
        return QPoint(Trunc(c.x() + radius * std::cos(a)), Trunc(c.y() + radius * std::sin(a)));
    };
    for (int i = 0; i <= u; ++i) {
        const QPoint one[4] = {c, ray(angle + (i - 0.5) * s), ray(angle + (i + 0.5) * s), c};
        target.FillPolygon(one, 4, bands[size_t(i)]);
        const QPoint other[4] = {c, ray(angle + 360 - (i - 0.5) * s), ray(angle + 360 - (i + 0.5) * s), c};
        target.FillPolygon(other, 4, bands[size_t(i)]);
    }
}

void DrawRectGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, int minBand,
                      double margin, double angle, double offsetY, double offsetX) {
    angle = Finite(angle);
    minBand = std::max(1, minBand);
    const int w = rect.width(), h = rect.height();
    QPoint c = GradientCentre(rect, offsetY, offsetX);
    TPointRotator rot;

    std::array<QPoint, 4> p = Corners(0, 0, w, h);
    for (QPoint& q : p)
        q = rot.Rotate(q, c, -angle);
    const Box box = GrownBounds(p);
    // The corners are turned back around the centre and boxed, and outer is the largest distance
    // from the centre to a side of that box.
    const int outer = std::max({c.x() - box.left, box.right - c.x(), c.y() - box.top, box.bottom - c.y()});

    const int n = std::min(palette.Steps(), outer / minBand);
    if (n <= 0) return;
    // i = 0 gives the full square, and each later square's half side is step pixels smaller.
    const double step = double(outer) / n;
    const auto bands = palette.BandColors(n, margin);
    // The centre moves into target coordinates only after outer has been measured from the local
    // corners.
    c += rect.topLeft();
    for (int i = 0; i < n; ++i) {
        const double d = i * step;
        std::array<QPoint, 4> sq = Corners(Trunc(c.x() - outer + d), Trunc(c.y() - outer + d), Trunc(c.x() + outer - d),
                                           Trunc(c.y() + outer - d));
        QPoint poly[5];
        for (int k = 0; k < 4; ++k)
            poly[k] = rot.Rotate(sq[size_t(k)], c, angle);
        poly[4] = poly[0];
        target.FillPolygon(poly, 5, bands[size_t(i)]);
    }
}
