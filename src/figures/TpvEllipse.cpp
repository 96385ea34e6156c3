/*
 * Draws the ellipse as a polygon: each point is placed on the unturned ellipse, rotated about the
 * centre, then converted to device units.
 */
#include "figures/TpvEllipse.h"

#include "render/TScaleCanvas.h"
#include "render/TTransform.h"

#include <cmath>
#include <numbers>

void TpvEllipse::Draw(TScaleCanvas& canvas) const {
    TTransform turn;
    turn.Rotate(Angle());
    turn.SetCenter(CenterX(), CenterY());
    QPoint points[kPoints];
    // 72 points at 0, 5, ..., 355 degrees; i = 18 gives 90 degrees, the point (CenterX, CenterY +
    // Height/2) before turning. The last slot repeats the first to close the outline.
    for (int i = 0; i < kPoints - 1; ++i) {
        const double t = i * 5 * std::numbers::pi / 180;
        const QPointF p = turn.Transform(CenterX() + Width() / 2 * std::cos(t), CenterY() + Height() / 2 * std::sin(t));
        points[i] = canvas.PointToDev(p.x(), p.y());
    }
    points[kPoints - 1] = points[0];
    FillAndStroke(canvas, points, kPoints);
}
