/*
 * Reads the common values plus the line record and draws the segment across the box, turned about
 * its centre; the closed light figures share StrokeWithPen for their outlines.
 */
#include "figures/TpvLinie.h"

#include "render/TScaleCanvas.h"
#include "render/TTransform.h"

void TpvLinie::ReadFields(TThumbnailRecordReader& reader) {
    TpvFigure::ReadFields(reader);
    line_.Read(reader.Stream());
}

void TpvLinie::StrokeWithPen(TScaleCanvas& canvas, const QPoint* points, int count) const {
    // Resetting the width afterwards keeps the record's pen width out of later drawing on the same
    // canvas.
    line_.Pen.Apply(canvas);
    canvas.Canvas()->Polyline(points, count);
    TLinie::ResetPenWidth(canvas);
}

void TpvLinie::Draw(TScaleCanvas& canvas) const {
    const double l = CenterX() - Width() / 2, r = CenterX() + Width() / 2;
    const double t = CenterY() - Height() / 2, b = CenterY() + Height() / 2;
    // A stored angle turns the end points, as the full line does when it reads one.
    TTransform turn;
    turn.Rotate(Angle());
    turn.SetCenter(CenterX(), CenterY());
    // Falling joins top-left to bottom-right, otherwise top-right to bottom-left: centre (10, 10),
    // width 4, height 2 and Falling give (8, 9) to (12, 11) before turning.
    const QPointF a = line_.Falling ? turn.Transform(l, t) : turn.Transform(r, t);
    const QPointF z = line_.Falling ? turn.Transform(r, b) : turn.Transform(l, b);
    const QPoint ends[2] = {canvas.PointToDev(a.x(), a.y()), canvas.PointToDev(z.x(), z.y())};
    StrokeWithPen(canvas, ends, 2);
}
