/*
 * Outlines the box as five points, the last closing on the first, turned by the shape's angle.
 */
#include "shapes/TDefaultShape.h"

#include "shapes/TFloatKontur.h"

void TDefaultShape::BuildOutline() {
    TFloatKontur k(CenterX(), CenterY(), Width(), Height());
    k.MoveTo(LeftF(), TopF());
    k.LineTo(RightF(), TopF());
    k.LineTo(RightF(), BottomF());
    k.LineTo(LeftF(), BottomF());
    k.LineTo(LeftF(), TopF());
    Points() = k.ToPoints(Angle());
}
