#include "shapes/TEllipseShape.h"

#include "shapes/TFloatKontur.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TEllipseShape::TEllipseShape() {
    AddPolarHandle(0.5, 0.5, 0.5, 0, 0, 360);
    AddPolarHandle(0.5, 0.5, 0.5, 0, 0, 360);
}

bool TEllipseShape::IsPie() const {
    return std::abs(Handles().At(0).Angle() - Handles().At(1).Angle()) >= 1.0;
}

void TEllipseShape::BuildOutline() {
    const double cx = CenterX();
    const double cy = CenterY();
    const double w = Width();
    const double h = Height();
    TFloatKontur k(cx, cy, w, h);
    if (IsPie()) {
        const double start = Handles().At(0).Angle();
        double end = Handles().At(1).Angle();
        // The end is raised by whole turns until it is not below the start; in closed form, so
        // that angles far out of range cannot keep a loop going, and never more than one turn.
        if (end < start) end += 360.0 * std::ceil((start - end) / 360.0);
        end = std::min(end, start + 360.0);
        k.MoveTo(cx, cy);
        k.AddCurve(
            [cx, cy, w, h](double t) {
                const double a = t * std::numbers::pi / 180.0;
                return QPointF(cx + std::cos(a) * 0.5 * w, cy + std::sin(a) * 0.5 * h);
            },
            start, end);
        k.LineTo(cx, cy);
    } else {
        const double l = LeftF(), t = TopF(), r = RightF(), b = BottomF();
        k.MoveTo(r, cy);
        k.CurveTo({r, b}, {cx, b});
        k.CurveTo({l, b}, {l, cy});
        k.CurveTo({l, t}, {cx, t});
        k.CurveTo({r, t}, {r, cy});
    }
    Points() = k.ToPoints(Angle());
}
