#pragma once

#include <functional>
#include <vector>

class TFigure;

// An ordered list of figure references. It never owns them: a figure store (TFigureStore) or an
// undo step holding a std::unique_ptr does. Indices out of range raise std::out_of_range.
class TFigureList {
public:
    void Add(TFigure* figure) { items_.push_back(figure); }
    // Clears, then appends all of the other list's entries.
    void Assign(const TFigureList& other) { items_ = other.items_; }
    void Clear() { items_.clear(); }
    void Delete(int index);
    int Count() const { return int(items_.size()); }
    TFigure* Items(int index) const;
    int IndexOf(const TFigure* figure) const; // -1 when absent
    // 0 <= index <= Count().
    void Insert(int index, TFigure* figure);
    void Move(int from, int to);
    // Removes the first occurrence; returns its former index or -1.
    int Remove(const TFigure* figure);
    // A stable sort; compare(a, b) < 0 puts a before b.
    void Sort(const std::function<int(const TFigure*, const TFigure*)>& compare);

    bool operator==(const TFigureList& other) const { return items_ == other.items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    void Check(int index, int limit) const;
    std::vector<TFigure*> items_;
};
