#pragma once

#include "render/Matrix.h"

#include <QPointF>

class TKonturList;
class TPolyPolygonData;

// A distortion of the unit square (the word-art effects), applied before the placement.
class IPointEffect {
public:
    virtual ~IPointEffect() = default;
    virtual QPointF MapPoint(double x, double y) const = 0;
};

// Places normalised contours on a rotated device rectangle and flattens them into polygons:
// curves (and, under an effect, lines) are subdivided until each piece lies within 0.7 device
// units of its chord.
class TRenderMan {
public:
    // The placement in device units; the angle in degrees.
    float CenterX = 0, CenterY = 0, Width = 0, Height = 0, Angle = 0;

    // Replaces the polygons with the contours placed by the fields above, through the effect when
    // there is one.
    void Render(const TKonturList& contours, TPolyPolygonData& polygons, const IPointEffect* effect = nullptr);
    // The same with the given matrix in place of the placement, without an effect.
    void RenderWithMatrix(const TKonturList& contours, TPolyPolygonData& polygons, const TMatrix& matrix);

    // Deeper subdivisions add the interval end as it is.
    static constexpr int kMaxDepth = 16;
    static constexpr double kTolerance = 0.7;

private:
    void Run(const TKonturList& contours, TPolyPolygonData& polygons);
    QPointF Map(double x, double y) const;
    // A line (2 points) or a Bezier curve (3 or 4 points) of unit points at t.
    static QPointF Evaluate(const QPointF* points, int count, double t);
    void Flatten(const QPointF* points, int count);
    void Subdivide(const QPointF* points, int count, double t0, double t1, QPointF m0, QPointF m1);

    const TKonturList* contours_ = nullptr;
    TPolyPolygonData* polygons_ = nullptr;
    const IPointEffect* effect_ = nullptr;
    int depth_ = 0;
    TMatrix matrix_;
};
