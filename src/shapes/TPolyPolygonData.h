#pragma once

#include "platform/TRect.h"
#include "platform/TRegion.h"

#include <QPoint>
#include <vector>

class TCanvas;

// Polygons in integer device points, all points one after another plus the point count of each
// finished polygon, in the form the canvas's poly-polygon calls take.
class TPolyPolygonData {
public:
    void Clear();
    // Rounds halves to even.
    void AddPoint(double x, double y);
    // Finishes the polygon being built with the points added since the last one.
    void EndPolygon();

    const QPoint* Points() const { return points_.data(); }
    const int* Counts() const { return counts_.data(); }
    int PointCount() const { return int(points_.size()); }
    int PolygonCount() const { return int(counts_.size()); }

    // With the canvas's pen, brush and fill mode; nothing without polygons.
    void DrawPolygons(TCanvas& canvas) const;
    void DrawPolylines(TCanvas& canvas) const;
    // Alternate filling; empty without polygons.
    TRegion CreateRegion() const;
    // Each polygon as its own alternate region, the regions combined with OR.
    TRegion CreateUnionRegion() const;
    // Least and greatest of all points; (0, 0, 0, 0) without points.
    TRect Bounds() const;
    // outlineOnly: near a segment between consecutive points of a polygon (not the closing one).
    // Otherwise inside the region, or near the outline within the region's box grown by tolerance.
    bool HitTest(int x, int y, int tolerance, bool outlineOnly) const;

private:
    bool NearOutline(int x, int y, int tolerance) const;

    std::vector<QPoint> points_;
    std::vector<int> counts_;
    int pending_ = 0;
};
