#pragma once

#include "figures/TFigureList.h"

#include <memory>
#include <vector>

class IFigureDesign;
class TFigure;

// The one owner of the figures of a design or a group, in drawing order. Figures come in and go
// back out as std::unique_ptr, so each figure has exactly one owner at any time; List() is the
// non-owning view that everything else reads.
class TFigureStore {
public:
    TFigureStore() = default;
    ~TFigureStore();
    TFigureStore(const TFigureStore&) = delete;
    TFigureStore& operator=(const TFigureStore&) = delete;

    const TFigureList& List() const { return list_; }
    int Count() const { return list_.Count(); }
    TFigure* Items(int index) const { return list_.Items(index); }
    int IndexOf(const TFigure* figure) const { return list_.IndexOf(figure); }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    // Puts the figure on top. A null figure raises std::invalid_argument.
    TFigure& Add(std::unique_ptr<TFigure> figure);
    // 0 <= index <= Count(); out of range the figure is freed and std::out_of_range raised.
    TFigure& Insert(int index, std::unique_ptr<TFigure> figure);
    // Hands the figure back to the caller (raises std::out_of_range for a bad index).
    std::unique_ptr<TFigure> Take(int index);
    // The same by figure; none when the store does not hold it.
    std::unique_ptr<TFigure> Take(const TFigure* figure);
    // Puts the same figures into a new order. An order that names other figures, or misses or
    // repeats one, would lose or free a figure twice: it raises std::invalid_argument.
    void Reorder(const std::vector<TFigure*>& order);
    // Frees every figure.
    void Clear();
    // The design the figures of this store belong to: figures coming in are told, and so are
    // those already held. Figures taken out keep it (their undo step belongs to the same design).
    void SetDesign(IFigureDesign* design);

private:
    TFigureList list_;
    IFigureDesign* design_ = nullptr;
};
