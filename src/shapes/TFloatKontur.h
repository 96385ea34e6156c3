#pragma once

#include <QPoint>
#include <QPointF>
#include <functional>
#include <span>
#include <vector>

// Builds an outline in floating device units around a centre and size, flattening curves into
// points, and hands it out rotated and rounded. Used by the auto-shapes and the text frames.
class TFloatKontur {
public:
    // The distance within which a flattened curve stays of the true curve, in device units.
    static constexpr double kFlatness = 0.7;
    // Curve intervals are split at most this deep; deeper ones are taken as they are.
    static constexpr int kMaxDepth = 16;
    // Places the control points of a quarter ellipse arc (4/3 · (√2 − 1)).
    static constexpr double kArcFactor = 0.552284;

    TFloatKontur();
    TFloatKontur(double centerX, double centerY, double width, double height);

    void SetFrame(double centerX, double centerY, double width, double height);
    double CenterX() const { return cx_; }
    double CenterY() const { return cy_; }
    double Width() const { return width_; }
    double Height() const { return height_; }

    void MoveTo(double x, double y);
    void MoveTo(QPointF p) { MoveTo(p.x(), p.y()); }
    void LineTo(double x, double y);
    void LineTo(QPointF p) { LineTo(p.x(), p.y()); }
    // Appends the point at the angle (degrees) and the radius given as a fraction of the size:
    // (cx + cos a · r · width, cy + sin a · r · height).
    void AddPolar(double angle, double radius);
    // A quarter-ellipse-like arc from the last point to `end`, bending towards `corner`.
    void CurveTo(QPointF corner, QPointF end);
    // A cubic Bézier curve from the last point.
    void CubicTo(QPointF c1, QPointF c2, QPointF end);
    // A Bézier curve of any degree through its control points; the first is the start point.
    void AddBezier(std::span<const QPointF> controls);
    // A parametric curve from t0 to t1.
    void AddCurve(const std::function<QPointF(double)>& curve, double t0, double t1);

    // The point mirrored about the vertical line through the centre.
    QPointF MirrorX(QPointF p) const { return {2 * cx_ - p.x(), p.y()}; }
    // The point reflected through the centre.
    QPointF MirrorXY(QPointF p) const { return {2 * cx_ - p.x(), 2 * cy_ - p.y()}; }

    void Clear() { points_.clear(); }
    int Count() const { return static_cast<int>(points_.size()); }
    const std::vector<QPointF>& Points() const { return points_; }

    // Every point turned by the angle (degrees, clockwise on the page) about the centre and
    // rounded into `out`, which must hold exactly Count() points (AppError otherwise).
    void ToPoints(std::span<QPoint> out, double angle) const;
    std::vector<QPoint> ToPoints(double angle) const;

private:
    // Appends the points of the curve over (t0, t1]; p0 and p1 are the curve's points there.
    void Flatten(const std::function<QPointF(double)>& curve, double t0, QPointF p0, double t1, QPointF p1, int depth);
    // Starts a curve at p unless the outline already ends there.
    void StartAt(QPointF p);

    double cx_ = 0, cy_ = 0, width_ = 0, height_ = 0;
    std::vector<QPointF> points_;
};
