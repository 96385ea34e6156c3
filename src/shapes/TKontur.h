#pragma once

#include "shapes/TStroke.h"

#include <QRectF>
#include <vector>

class TValueStream;

// One closed outline: a move followed by lines and quadratic or cubic curves, y growing downward.
class TKontur {
public:
    void MoveTo(float x, float y) { strokes_.push_back({TStroke::Move, x, y}); }
    void LineTo(float x, float y) { strokes_.push_back({TStroke::Line, x, y}); }
    void QuadTo(float cx, float cy, float x, float y) { strokes_.push_back({TStroke::Quad, cx, cy, x, y}); }
    void CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
        strokes_.push_back({TStroke::Cubic, c1x, c1y, c2x, c2y, x, y});
    }
    void Add(const TStroke& stroke) { strokes_.push_back(stroke); }

    void Clear() { strokes_.clear(); }
    int Count() const { return int(strokes_.size()); }
    const TStroke& Items(int index) const { return strokes_.at(size_t(index)); }
    TStroke& Items(int index) { return strokes_.at(size_t(index)); }
    const std::vector<TStroke>& Strokes() const { return strokes_; }

    // Least and greatest x and y over every point, control points included, as (left, top) and
    // (right, bottom); all 0 when empty.
    QRectF Bounds() const;
    void Assign(const TKontur& other) { strokes_ = other.strokes_; }

    // Raw little-endian: stroke count, then per stroke the kind (int32) and six float32.
    void SaveToStream(TValueStream& stream) const;
    // Raises EStreamError when the counts do not fit the bytes left; the contour is then unchanged.
    void LoadFromStream(TValueStream& stream);

    bool operator==(const TKontur&) const = default;

private:
    std::vector<TStroke> strokes_;
};
