/*
 * Keeps regions as QPainterPath outlines whose coordinates are pixel edges, so pixel (x, y)
 * belongs to a region when the point (x + 0.5, y + 0.5) lies inside. The factories order or check
 * their input, CombineWith applies the path set operations, and the queries test pixel centres or
 * round the outline's bounds outward.
 */
#include "platform/TRegion.h"

#include <cmath>

namespace {
Qt::FillRule Rule(bool winding) {
    return winding ? Qt::WindingFill : Qt::OddEvenFill;
}
} // namespace

TRegion TRegion::Rect(int left, int top, int right, int bottom) {
    TRegion r;
    // Inverted corners are ordered first; a box of zero width or height adds nothing and leaves
    // the region empty.
    const TRect n = TRect(left, top, right, bottom).Normalized();
    if (!n.IsEmpty()) r.path_.addRect(n.Left, n.Top, n.Width(), n.Height());
    return r;
}

TRegion TRegion::Ellipse(int left, int top, int right, int bottom) {
    TRegion r;
    const TRect n = TRect(left, top, right, bottom).Normalized();
    if (!n.IsEmpty()) r.path_.addEllipse(n.Left, n.Top, n.Width(), n.Height());
    return r;
}

TRegion TRegion::Polygon(const QPoint* points, int count, bool winding) {
    return PolyPolygon(points, &count, 1, winding);
}

TRegion TRegion::PolyPolygon(const QPoint* points, const int* counts, int polygons, bool winding) {
    TRegion r;
    r.path_.setFillRule(Rule(winding));
    if (!points || !counts) return r;
    int at = 0;
    for (int p = 0; p < polygons; ++p) {
        const int n = counts[p];
        // A negative count ends the list, and counts below 3 add no polygon but still use up their
        // points: with counts {3, 2, 4} the triangle takes points 0..2, points 3..4 are passed
        // over and the quadrangle takes 5..8.
        if (n < 0) break;
        if (n >= 3) {
            QPolygonF poly;
            poly.reserve(n + 1);
            for (int i = 0; i < n; ++i)
                poly << QPointF(points[at + i]);
            poly << QPointF(points[at]);
            r.path_.addPolygon(poly);
            r.path_.closeSubpath();
        }
        at += n;
    }
    return r;
}

TRegion TRegion::FromPath(const QPainterPath& path) {
    TRegion r;
    r.path_ = path;
    return r;
}

void TRegion::CombineWith(const TRegion& other, Combine op) {
    switch (op) {
    case Combine::And:
        path_ = path_.intersected(other.path_);
        break;
    case Combine::Or:
        path_ = path_.united(other.path_);
        break;
    case Combine::Xor:
        // Both operands are computed before the assignment, so the right side still sees the old
        // path_.
        path_ = path_.subtracted(other.path_).united(other.path_.subtracted(path_));
        break;
    case Combine::Diff:
        path_ = path_.subtracted(other.path_);
        break;
    case Combine::Copy:
        path_ = other.path_;
        break;
    }
}

TRegion TRegion::Combined(const TRegion& other, Combine op) const {
    TRegion r = *this;
    r.CombineWith(other, op);
    return r;
}

bool TRegion::IsEmpty() const {
    // A path that has elements but no area, such as a single line, also counts as empty.
    return path_.isEmpty() || path_.boundingRect().isEmpty();
}

bool TRegion::Contains(int x, int y) const {
    return path_.contains(QPointF(x + 0.5, y + 0.5));
}

bool TRegion::Encloses(int x, int y) const {
    if (Contains(x, y)) return true;
    const QPointF p(x + 0.5, y + 0.5);
    if (!path_.boundingRect().contains(p)) return false;
    // Each subpath is tested on its own with even-odd, so a pixel in a ring's hole lies inside the
    // outer subpath and counts.
    for (const QPolygonF& outline : path_.toSubpathPolygons())
        if (outline.containsPoint(p, Qt::OddEvenFill)) return true;
    return false;
}

TRect TRegion::BoundingBox() const {
    if (IsEmpty()) return TRect();
    const QRectF b = path_.boundingRect();
    // The bounds are rounded outward so the box holds every partly covered pixel: an outline
    // spanning 2.3..7.6 gives 2..8.
    return TRect(int(std::floor(b.left())), int(std::floor(b.top())), int(std::ceil(b.right())),
                 int(std::ceil(b.bottom())));
}

void TRegion::Offset(int dx, int dy) {
    path_.translate(dx, dy);
}
