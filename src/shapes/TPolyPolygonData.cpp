/*
 * Collects the rounded device points of flattened contours in one flat array, with the point count
 * of each finished polygon in a second array. Polygon k starts right after the points of polygons
 * 0 to k-1, so the loops advance a pointer by each count. Points added since the last EndPolygon
 * are counted only in pending_: drawing and regions ignore them, while Bounds still includes them.
 */
#include "shapes/TPolyPolygonData.h"

#include "platform/Rounding.h"
#include "platform/TCanvas.h"

#include <algorithm>
#include <cmath>

void TPolyPolygonData::Clear() {
    points_.clear();
    counts_.clear();
    pending_ = 0;
}

void TPolyPolygonData::AddPoint(double x, double y) {
    // Clamped so that damaged contours cannot overflow later sums of coordinates.
    points_.emplace_back(ToDeviceUnits(x), ToDeviceUnits(y));
    ++pending_;
}

void TPolyPolygonData::EndPolygon() {
    counts_.push_back(pending_);
    pending_ = 0;
}

void TPolyPolygonData::DrawPolygons(TCanvas& canvas) const {
    if (counts_.empty()) return;
    if (counts_.size() == 1)
        canvas.Polygon(points_.data(), counts_[0]);
    else
        canvas.PolyPolygon(points_.data(), counts_.data(), PolygonCount());
}

void TPolyPolygonData::DrawPolylines(TCanvas& canvas) const {
    const QPoint* p = points_.data();
    for (int count : counts_) {
        canvas.Polyline(p, count);
        p += count;
    }
}

TRegion TPolyPolygonData::CreateRegion() const {
    if (counts_.empty()) return TRegion();
    if (counts_.size() == 1) return TRegion::Polygon(points_.data(), counts_[0]);
    return TRegion::PolyPolygon(points_.data(), counts_.data(), PolygonCount());
}

TRegion TPolyPolygonData::CreateUnionRegion() const {
    TRegion all;
    const QPoint* p = points_.data();
    // Unlike CreateRegion's single alternate-filled region, the polygons here are not cut out of
    // each other, so an inner contour such as a letter's hole ends up filled.
    for (int count : counts_) {
        all.CombineWith(TRegion::Polygon(p, count), TRegion::Combine::Or);
        p += count;
    }
    return all;
}

TRect TPolyPolygonData::Bounds() const {
    if (points_.empty()) return TRect();
    TRect r(points_[0].x(), points_[0].y(), points_[0].x(), points_[0].y());
    for (const QPoint& p : points_) {
        r.Left = std::min(r.Left, p.x());
        r.Top = std::min(r.Top, p.y());
        r.Right = std::max(r.Right, p.x());
        r.Bottom = std::max(r.Bottom, p.y());
    }
    return r;
}

bool TPolyPolygonData::NearOutline(int x, int y, int tolerance) const {
    const QPoint* p = points_.data();
    for (int count : counts_) {
        for (int i = 0; i + 1 < count; ++i) {
            const QPoint a = p[i], b = p[i + 1];
            const TRect box(std::min(a.x(), b.x()) - tolerance, std::min(a.y(), b.y()) - tolerance,
                            std::max(a.x(), b.x()) + tolerance, std::max(a.y(), b.y()) + tolerance);
            if (!box.Contains(x, y)) continue;
            // A zero-length segment whose tolerance box holds the point counts as near.
            if (a == b) return true;
            const double dx = double(b.x()) - a.x(), dy = double(b.y()) - a.y();
            const double cross = dx * (double(y) - a.y()) - dy * (double(x) - a.x());
            // cross divided by the segment length is the point's distance from the segment's line,
            // and the box above limits this to the segment's neighbourhood. Example: a = (0, 0), b
            // = (10, 0), point (5, 2), tolerance 3: cross = 20, length 10, distance 2 < 3.
            if (std::abs(cross) / std::hypot(dx, dy) < tolerance) return true;
        }
        p += count;
    }
    return false;
}

bool TPolyPolygonData::HitTest(int x, int y, int tolerance, bool outlineOnly) const {
    if (outlineOnly) return NearOutline(x, y, tolerance);
    const TRegion region = CreateRegion();
    if (region.Contains(x, y)) return true;
    const TRect box = region.BoundingBox();
    if (region.IsEmpty()) return false;
    const TRect grown(box.Left - tolerance, box.Top - tolerance, box.Right + tolerance, box.Bottom + tolerance);
    // The grown box rejects far points cheaply. The segment test then catches points just outside
    // the fill.
    return grown.Contains(x, y) && NearOutline(x, y, tolerance);
}
