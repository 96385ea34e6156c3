/*
 * Draws, bounds and hit-tests a polygon shape from one cached point list; each public method calls
 * EnsureOutline first, so the subclass's BuildOutline runs only after a geometry or handle change
 * set the dirty flag.
 */
#include "shapes/TAbstractPolygonShape.h"

#include "platform/TCanvas.h"
#include "render/TFillData.h"

#include <QPolygon>

void TAbstractPolygonShape::EnsureOutline() {
    if (!IsDirty()) return;
    // Emptied first, so a builder that appends starts from nothing.
    points_.clear();
    BuildOutline();
    ClearDirty();
}

const std::vector<QPoint>& TAbstractPolygonShape::Outline() {
    EnsureOutline();
    return points_;
}

TRect TAbstractPolygonShape::GetBounds() {
    EnsureOutline();
    return PointsBounds(points_);
}

bool TAbstractPolygonShape::HitTest(int x, int y, int tolerance, bool outlineOnly) {
    EnsureOutline();
    if (outlineOnly) return NearPolyline(points_, tolerance, QPoint(x, y));
    // Fewer than three points enclose no area.
    if (points_.size() < 3) return false;
    const QPolygon polygon(QList<QPoint>(points_.begin(), points_.end()));
    return polygon.containsPoint(QPoint(x, y), Qt::OddEvenFill);
}

void TAbstractPolygonShape::DrawOutline(TCanvas& canvas) {
    EnsureOutline();
    if (points_.size() < 2) return;
    canvas.Polyline(points_.data(), static_cast<int>(points_.size()));
}

void TAbstractPolygonShape::Draw(TCanvas& canvas, const TFillData& fill) {
    EnsureOutline();
    if (points_.size() < 2) return;
    // One point fewer is filled: the outlines built here end on their start point.
    fill.FillPolygon(canvas, points_.data(), static_cast<int>(points_.size()) - 1);
    DrawOutline(canvas);
}
