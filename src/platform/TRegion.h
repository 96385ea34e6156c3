#pragma once

#include "platform/TRect.h"

#include <QPainterPath>
#include <QPoint>
#include <QRect>

// An area in device units, as a device-context region: boxes exclude their right and bottom edge,
// so a rectangle region (0, 0, 10, 10) covers the pixels 0..9. Polygon vertices are pixel
// positions. A region is a value; copying is cheap.
class TRegion {
public:
    enum class Combine { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

    TRegion() = default; // empty

    static TRegion Rect(int left, int top, int right, int bottom);
    static TRegion Rect(const TRect& r) { return Rect(r.Left, r.Top, r.Right, r.Bottom); }
    static TRegion Ellipse(int left, int top, int right, int bottom);
    // A polygon filled in alternate (even-odd) or winding mode.
    static TRegion Polygon(const QPoint* points, int count, bool winding = false);
    static TRegion PolyPolygon(const QPoint* points, const int* counts, int polygons, bool winding = false);
    // Takes an outline as is (coordinates are pixel edges, not pixel positions).
    static TRegion FromPath(const QPainterPath& path);

    // this := this <op> other (Copy takes other).
    void CombineWith(const TRegion& other, Combine op);
    TRegion Combined(const TRegion& other, Combine op) const;

    bool IsEmpty() const;
    bool Contains(int x, int y) const; // the pixel (x, y)
    // Whether the pixel (x, y) lies in the region or in a hole of it (the hole of a ring).
    bool Encloses(int x, int y) const;
    // The smallest box holding every pixel of the region ((0, 0, 0, 0) when empty).
    TRect BoundingBox() const;
    void Offset(int dx, int dy);
    // The outline with pixel edges as coordinates: pixel (x, y) is the square (x, y)-(x+1, y+1).
    const QPainterPath& Path() const { return path_; }

private:
    QPainterPath path_;
};
