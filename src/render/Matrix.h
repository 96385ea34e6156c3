#pragma once

#include <QPoint>
#include <QPointF>

// A 3 x 3 affine matrix of singles, row-major, applied to column vectors:
// x' = m0*x + m1*y + m2, y' = m3*x + m4*y + m5. The modifiers pre-multiply, so each new step
// acts after the ones already in the matrix.
struct TMatrix {
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static TMatrix Identity() { return TMatrix(); }
    // C := A * B (B acts first).
    static TMatrix Multiply(const TMatrix& a, const TMatrix& b);

    void Scale(float sx, float sy);
    void Translate(float tx, float ty);
    void Rotate(float angle); // degrees, clockwise on the page
    // Rotation about (cx, cy): translate (-cx, -cy), rotate, translate (cx, cy).
    void RotateAt(float cx, float cy, float angle);

    QPointF Map(double x, double y) const;
    QPoint MapRounded(double x, double y) const; // halves to even
};
