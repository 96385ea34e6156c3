/*
 * Reads the rectangle record after the line record and draws the turned box, filled and outlined;
 * the other closed light figures use TurnedBox and FillAndStroke too.
 */
#include "figures/TpvRechteck.h"

#include "figures/TRechteck.h"
#include "render/TScaleCanvas.h"

void TpvRechteck::ReadFields(TThumbnailRecordReader& reader) {
    TpvLinie::ReadFields(reader);
    rect_.Read(reader.Stream());
}

void TpvRechteck::TurnedBox(const TScaleCanvas& canvas, QPoint points[5]) const {
    TRect bounds;
    // TurnedCorners also computes bounds, which is not used here.
    TRechteck::TurnedCorners(CenterX(), CenterY(), Width(), Height(), Angle(), canvas, points, bounds);
}

void TpvRechteck::FillAndStroke(TScaleCanvas& canvas, const QPoint* points, int count) const {
    // The fill gets count - 1 points because the last repeats the first; the stroke gets all of
    // them so that the outline closes.
    rect_.Fill.FillPolygon(*canvas.Canvas(), points, count - 1);
    StrokeWithPen(canvas, points, count);
}

void TpvRechteck::Draw(TScaleCanvas& canvas) const {
    QPoint points[5];
    TurnedBox(canvas, points);
    FillAndStroke(canvas, points, 5);
}
