/*
 * Turns normalised contours into device polygons. Each point passes through the optional effect
 * and then matrix_. Curves are evaluated in unit coordinates and split according to how far their
 * mapped midpoints lie from the mapped chord. Render and RenderWithMatrix set matrix_ and effect_
 * and share Run, which walks each contour stroke by stroke and ends one polygon per contour.
 */
#include "shapes/TRenderMan.h"

#include "shapes/TKonturList.h"
#include "shapes/TPolyPolygonData.h"

#include <cmath>

void TRenderMan::Render(const TKonturList& contours, TPolyPolygonData& polygons, const IPointEffect* effect) {
    // The matrix is rebuilt from the identity on each call, so an earlier render leaves no
    // placement behind.
    matrix_ = TMatrix::Identity();
    matrix_.Translate(-0.5f, -0.5f);
    matrix_.Scale(Width, Height);
    matrix_.Rotate(Angle);
    matrix_.Translate(CenterX, CenterY);
    effect_ = effect;
    Run(contours, polygons);
}

void TRenderMan::RenderWithMatrix(const TKonturList& contours, TPolyPolygonData& polygons, const TMatrix& matrix) {
    matrix_ = matrix;
    effect_ = nullptr;
    Run(contours, polygons);
}

void TRenderMan::Run(const TKonturList& contours, TPolyPolygonData& polygons) {
    contours_ = &contours;
    polygons_ = &polygons;
    polygons.Clear();
    for (int k = 0; k < contours.Count(); ++k) {
        const TKontur& contour = contours.Items(k);
        QPointF c;
        for (const TStroke& s : contour.Strokes()) {
            switch (s.Kind) {
            case TStroke::Move: {
                const QPointF m = Map(s.P1x, s.P1y);
                polygons.AddPoint(m.x(), m.y());
                // The current point is kept unmapped, in unit coordinates, because curves are
                // evaluated before mapping.
                c = QPointF(s.P1x, s.P1y);
                break;
            }
            case TStroke::Line: {
                const QPointF end(s.P1x, s.P1y);
                // An effect can bend straight lines, so they are flattened like curves; without an
                // effect, the mapped end point is enough.
                if (effect_) {
                    const QPointF line[] = {c, end};
                    Flatten(line, 2);
                } else {
                    const QPointF m = Map(end.x(), end.y());
                    polygons.AddPoint(m.x(), m.y());
                }
                c = end;
                break;
            }
            case TStroke::Quad: {
                const QPointF curve[] = {c, {s.P1x, s.P1y}, {s.P2x, s.P2y}};
                Flatten(curve, 3);
                c = curve[2];
                break;
            }
            case TStroke::Cubic: {
                const QPointF curve[] = {c, {s.P1x, s.P1y}, {s.P2x, s.P2y}, {s.P3x, s.P3y}};
                Flatten(curve, 4);
                c = curve[3];
                break;
            }
            default: // a kind this program does not draw
                break;
            }
        }
        // Every contour ends a polygon, including an empty contour, whose count is then 0.
        polygons.EndPolygon();
    }
    // Borrowed for this call only.
    contours_ = nullptr;
    polygons_ = nullptr;
    effect_ = nullptr;
}

QPointF TRenderMan::Map(double x, double y) const {
    if (effect_) {
        const QPointF e = effect_->MapPoint(x, y);
        return matrix_.Map(e.x(), e.y());
    }
    return matrix_.Map(x, y);
}

QPointF TRenderMan::Evaluate(const QPointF* points, int count, double t) {
    if (count == 2) return points[0] + (points[1] - points[0]) * t;
    const int n = count - 1;
    double x = 0, y = 0, coefficient = 1;
    for (int k = 0; k <= n; ++k) {
        // The binomial coefficients are built step by step: for a cubic (n = 3) they come out as
        // 1, 3, 3, 1, and rounding removes drift from the division.
        if (k > 0) coefficient = std::round(coefficient * (n - k + 1) / k);
        const double weight = coefficient * std::pow(t, k) * std::pow(1 - t, n - k);
        x += weight * points[k].x();
        y += weight * points[k].y();
    }
    return QPointF(x, y);
}

void TRenderMan::Flatten(const QPointF* points, int count) {
    const QPointF p0 = Evaluate(points, count, 0), p1 = Evaluate(points, count, 1);
    depth_ = 0;
    // Subdivide adds only the end points of pieces; the start point was already added by the
    // stroke before.
    Subdivide(points, count, 0, 1, Map(p0.x(), p0.y()), Map(p1.x(), p1.y()));
}

void TRenderMan::Subdivide(const QPointF* points, int count, double t0, double t1, QPointF m0, QPointF m1) {
    ++depth_;
    double t = t0 + (t1 - t0) * 0.5;
    if (t == 0.5) t = t0 + (t1 - t0) * 0.4; // the first split is off-centre
    const QPointF mid = Evaluate(points, count, t);
    const QPointF m = Map(mid.x(), mid.y());

    const double dx = m1.x() - m0.x(), dy = m1.y() - m0.y();
    bool flat;
    // A chord shorter than 0.0001 has no direction, so the midpoint is compared with the start on
    // each axis instead.
    if (std::abs(dx) < 0.0001 && std::abs(dy) < 0.0001) {
        flat = !(std::abs(m.x() - m0.x()) > kTolerance) && !(std::abs(m.y() - m0.y()) > kTolerance);
    } else {
        // cross squared over the chord length squared is the squared distance of the midpoint from
        // the chord, and 0.49 is kTolerance squared.
        const double cross = dx * (m.y() - m0.y()) - dy * (m.x() - m0.x());
        // Written so that a NaN distance counts as flat: damaged contours must not recurse fully.
        flat = !(cross * cross / (dx * dx + dy * dy) > 0.49);
    }
    // The top call is depth 1 and calls deeper than kMaxDepth stop, so a curve yields at most 2^16
    // pieces.
    if (flat || depth_ > kMaxDepth) {
        polygons_->AddPoint(m1.x(), m1.y());
    } else {
        Subdivide(points, count, t0, t, m0, m);
        Subdivide(points, count, t, t1, m, m1);
    }
    --depth_;
}
