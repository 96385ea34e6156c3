#pragma once

#include "shapes/TKontur.h"

#include <QRectF>
#include <memory>
#include <vector>

class TValueStream;

// The outlines of a whole text or glyph.
class TKonturList {
public:
    TKonturList() = default;
    TKonturList(const TKonturList& other) { Assign(other); }
    TKonturList& operator=(const TKonturList& other) {
        Assign(other);
        return *this;
    }

    // Appends a new empty contour.
    TKontur& Add();
    void Delete(int index);
    void DeleteLast();
    void Clear() { items_.clear(); }
    int Count() const { return int(items_.size()); }
    const TKontur& Items(int index) const { return *items_.at(size_t(index)); }
    TKontur& Items(int index) { return *items_.at(size_t(index)); }

    // The union of the contours' bounds (each as TKontur::Bounds); all 0 when empty.
    QRectF Bounds() const;
    // Moves every point into the unit square: (x - left) / width, (y - top) / height, where a
    // width or height of 0 counts as 1.
    void Normalize();
    void Assign(const TKonturList& other);

    // Raw little-endian: contour count, then each contour as TKontur writes it.
    void SaveToStream(TValueStream& stream) const;
    // Replaces the list; raises EStreamError on damaged data and then leaves the list unchanged.
    void LoadFromStream(TValueStream& stream);

    bool operator==(const TKonturList& other) const;

private:
    std::vector<std::unique_ptr<TKontur>> items_;
};
