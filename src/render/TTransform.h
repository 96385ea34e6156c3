#pragma once

#include <QPoint>
#include <QPointF>

// Rotation of a figure about its centre: a 3 x 3 matrix of doubles applied to column vectors
// about the centre (cx, cy). Figures use Reset, Rotate(angle), SetCenter(centre) and then
// Transform for each corner in millimetres; hit tests set the centre in device units and take
// the mouse point back with InverseTransform.
class TTransform {
public:
    TTransform() { Reset(); }

    void Reset();
    // Pre-multiplies the rotation by angle degrees (clockwise on the page, y down).
    void Rotate(double angle);
    void SetCenter(double cx, double cy) {
        cx_ = cx;
        cy_ = cy;
    }
    QPointF Transform(double x, double y) const;
    void Transform(double x, double y, double& outX, double& outY) const;
    // The inverse mapping for an integer device point, rounded (halves to even).
    QPoint InverseTransform(int px, int py);

    double M(int row, int col) const { return m_[row][col]; }
    double CenterX() const { return cx_; }
    double CenterY() const { return cy_; }

private:
    double m_[3][3];
    double adj_[3][3];
    double cx_ = 0, cy_ = 0;
};

// Point rotation used throughout the drawing code (positive angles turn clockwise on the page).
// Millimetre points: the angle is brought into [-360, 360] and converted with pi/180 cut to
// 0.017453292. Integer points about an integer centre: full precision, both results rounded.
QPointF RotatePointMM(double x, double y, double cx, double cy, double angle);
QPoint RotatePoint(int x, int y, int cx, int cy, double angle);
// The distance from p to the segment from a to b.
double DistanceToSegment(QPointF p, QPointF a, QPointF b);
