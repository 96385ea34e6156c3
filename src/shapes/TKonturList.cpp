/*
 * Holds the contours of a text as separately allocated TKontur objects, so a reference returned by
 * Add stays valid while the list grows. Normalize uses the union box from Bounds to map every
 * point into the unit square. Saving writes a count and then each contour. Loading fills a fresh
 * vector that replaces the old one only after every contour has been read.
 */
#include "shapes/TKonturList.h"

#include "platform/TValueStream.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <stdexcept>

TKontur& TKonturList::Add() {
    items_.push_back(std::make_unique<TKontur>());
    return *items_.back();
}

void TKonturList::Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("TKonturList::Delete");
    items_.erase(items_.begin() + index);
}

void TKonturList::DeleteLast() {
    if (!items_.empty()) items_.pop_back();
}

QRectF TKonturList::Bounds() const {
    // Empty contours are skipped because their own bounds are all 0. With one contour bounded by
    // (5, 5)-(10, 10) and one empty contour, the union stays (5, 5)-(10, 10) instead of stretching
    // to the origin.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const auto& k : items_) {
        if (k->Count() == 0) continue; // no points, nothing to bound
        const QRectF b = k->Bounds();
        if (!any) {
            left = b.left(), top = b.top(), right = b.right(), bottom = b.bottom();
            any = true;
            continue;
        }
        left = std::min(left, b.left());
        top = std::min(top, b.top());
        right = std::max(right, b.right());
        bottom = std::max(bottom, b.bottom());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void TKonturList::Normalize() {
    const QRectF b = Bounds();
    double width = std::abs(b.right() - b.left());
    double height = std::abs(b.bottom() - b.top());
    // Example: a vertical stroke from (3, 0) to (3, 4) has width 0, so x becomes (3 - 3) / 1 = 0
    // while y runs from 0 to 1.
    if (width == 0) width = 1;
    if (height == 0) height = 1;
    auto fit = [&](float& x, float& y) {
        x = float((x - b.left()) / width);
        y = float((y - b.top()) / height);
    };
    for (auto& k : items_)
        for (int i = 0; i < k->Count(); ++i) {
            TStroke& s = k->Items(i);
            fit(s.P1x, s.P1y);
            // Only the points a stroke kind uses are mapped; the unused fields of moves and lines
            // keep their values.
            if (s.Kind == TStroke::Quad || s.Kind == TStroke::Cubic) fit(s.P2x, s.P2y);
            if (s.Kind == TStroke::Cubic) fit(s.P3x, s.P3y);
        }
}

void TKonturList::Assign(const TKonturList& other) {
    if (&other == this) return;
    // The copy is built aside and moved in last, so a failure while copying leaves this list as it
    // was.
    std::vector<std::unique_ptr<TKontur>> copy;
    copy.reserve(other.items_.size());
    for (const auto& k : other.items_)
        copy.push_back(std::make_unique<TKontur>(*k));
    items_ = std::move(copy);
}

void TKonturList::SaveToStream(TValueStream& stream) const {
    const int32_t count = qToLittleEndian(int32_t(items_.size()));
    stream.WriteRaw(reinterpret_cast<const char*>(&count), 4);
    for (const auto& k : items_)
        k->SaveToStream(stream);
}

void TKonturList::LoadFromStream(TValueStream& stream) {
    const int32_t count = qFromLittleEndian<int32_t>(stream.ReadRaw(4).constData());
    // Every contour takes at least its stroke count.
    if (count < 0 || count > stream.BytesLeft() / 4) throw EStreamError("Damaged contour list: contour count");
    // Contours are read into a separate vector, so a contour that throws midway leaves items_
    // untouched.
    std::vector<std::unique_ptr<TKontur>> read;
    read.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        read.push_back(std::make_unique<TKontur>());
        read.back()->LoadFromStream(stream);
    }
    items_ = std::move(read);
}

bool TKonturList::operator==(const TKonturList& other) const {
    // The four-iterator std::equal also requires equal lengths, and it compares contours by
    // content, not by pointer.
    return std::equal(items_.begin(), items_.end(), other.items_.begin(), other.items_.end(),
                      [](const auto& a, const auto& b) { return *a == *b; });
}
