/*
 * Bounds-checked editing of the list's vector of figure pointers. Every indexed operation goes
 * through Check before touching the vector, so a bad index raises std::out_of_range and leaves the
 * list unchanged.
 */
#include "figures/TFigureList.h"

#include <algorithm>
#include <stdexcept>

void TFigureList::Check(int index, int limit) const {
    if (index < 0 || index >= limit) throw std::out_of_range("figure list index out of range");
}

void TFigureList::Delete(int index) {
    Check(index, Count());
    items_.erase(items_.begin() + index);
}

TFigure* TFigureList::Items(int index) const {
    Check(index, Count());
    return items_[size_t(index)];
}

int TFigureList::IndexOf(const TFigure* figure) const {
    const auto it = std::find(items_.begin(), items_.end(), figure);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void TFigureList::Insert(int index, TFigure* figure) {
    // The limit is Count() + 1 so that index == Count() appends: with three figures, 3 is accepted
    // and 4 raises.
    Check(index, Count() + 1);
    items_.insert(items_.begin() + index, figure);
}

void TFigureList::Move(int from, int to) {
    Check(from, Count());
    Check(to, Count());
    // After the erase, `to` indexes the shortened list, so Move(0, 2) on A B C gives B C A.
    TFigure* figure = items_[size_t(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, figure);
}

int TFigureList::Remove(const TFigure* figure) {
    const int index = IndexOf(figure);
    if (index >= 0) items_.erase(items_.begin() + index);
    return index;
}

void TFigureList::Sort(const std::function<int(const TFigure*, const TFigure*)>& compare) {
    // The three-way result becomes a less-than test; figures that compare equal keep their
    // relative order.
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const TFigure* a, const TFigure* b) { return compare(a, b) < 0; });
}
