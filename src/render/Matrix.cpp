/*
 * Implements the affine matrix used to map picture coordinates. Multiply forms the plain 3 x 3
 * product. Scale, Translate and Rotate each build an elementary matrix and pre-multiply it, so
 * every new step acts after the ones already held, and RotateAt chains three of them. Map applies
 * the top two rows to a point, and MapRounded rounds that result with halves to even.
 */
#include "render/Matrix.h"
#include "platform/Angles.h"

#include "platform/Rounding.h"

#include <cmath>

namespace {
}

TMatrix TMatrix::Multiply(const TMatrix& a, const TMatrix& b) {
    TMatrix c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            c.m[i * 3 + j] = a.m[i * 3] * b.m[j] + a.m[i * 3 + 1] * b.m[3 + j] + a.m[i * 3 + 2] * b.m[6 + j];
    return c;
}

void TMatrix::Scale(float sx, float sy) {
    TMatrix s;
    s.m[0] = sx;
    s.m[4] = sy;
    *this = Multiply(s, *this);
}

void TMatrix::Translate(float tx, float ty) {
    TMatrix t;
    t.m[2] = tx;
    t.m[5] = ty;
    *this = Multiply(t, *this);
}

void TMatrix::Rotate(float angle) {
    const double a = angle * kDegToRad;
    // Cosine and sine are computed in double and then narrowed, because the matrix holds singles.
    // At 90 degrees, (1, 0) maps to (0, 1), which is clockwise when y points down.
    const float c = float(std::cos(a)), s = float(std::sin(a));
    TMatrix r;
    r.m[0] = c;
    r.m[1] = -s;
    r.m[3] = s;
    r.m[4] = c;
    *this = Multiply(r, *this);
}

void TMatrix::RotateAt(float cx, float cy, float angle) {
    Translate(-cx, -cy);
    Rotate(angle);
    Translate(cx, cy);
}

QPointF TMatrix::Map(double x, double y) const {
    return QPointF(m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]);
}

QPoint TMatrix::MapRounded(double x, double y) const {
    const QPointF p = Map(x, y);
    return QPoint(RoundHalfEven(p.x()), RoundHalfEven(p.y()));
}
