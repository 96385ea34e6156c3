/*
 * Stores, per picture key, the one stretch last made of that picture and the pixels it left, in a
 * QCache whose costs and budget are both counted in kilobytes. Find returns pixels only when the
 * stored stretch equals the requested one in every field, and Keep replaces the picture's earlier
 * entry.
 */
#include "platform/TStretchCache.h"

#include <algorithm>

namespace {

// Exact equality: QPainterPath's own comparison allows a small difference, and a clip that
// differs at all may cover other pixels.
bool SameClipPath(const QPainterPath& a, const QPainterPath& b) {
    if (a.fillRule() != b.fillRule() || a.elementCount() != b.elementCount()) return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element& p = a.elementAt(i);
        const QPainterPath::Element& q = b.elementAt(i);
        if (p.type != q.type || p.x != q.x || p.y != q.y) return false;
    }
    return true;
}

qsizetype KilobytesOf(const QImage& image) {
    // At least one kilobyte, so even a tiny image counts against the budget.
    return std::max<qsizetype>(1, image.sizeInBytes() / 1024);
}

} // namespace

bool TStretchCache::Stretch::operator==(const Stretch& other) const {
    return picture == other.picture && dest == other.dest && source == other.source && surface == other.surface &&
           clipped == other.clipped && (!clipped || SameClipPath(clip, other.clip));
}

void TStretchCache::SetBudget(qsizetype bytes) {
    // A negative budget counts as zero, and bytes become kilobytes to match the entry costs.
    entries_.setMaxCost(std::max<qsizetype>(0, bytes / 1024));
}

const QImage* TStretchCache::Find(const Stretch& stretch) {
    const Entry* entry = entries_.object(stretch.picture);
    return entry && entry->stretch == stretch ? &entry->pixels : nullptr;
}

void TStretchCache::Keep(const Stretch& stretch, QImage pixels) {
    if (pixels.isNull()) return;
    const qsizetype cost = KilobytesOf(pixels);
    entries_.insert(stretch.picture, new Entry{stretch, std::move(pixels)}, cost);
}
