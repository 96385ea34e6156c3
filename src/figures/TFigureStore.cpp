/*
 * Owning storage for figures: pointers sit in a TFigureList while the store is responsible for
 * deleting them. Figures enter through Insert, leave through Take with ownership handed back, and
 * are deleted by Clear or the destructor. The design pointer is passed to each figure on entry and
 * again on SetDesign.
 */
#include "figures/TFigureStore.h"

#include "figures/TFigure.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

TFigureStore::~TFigureStore() {
    Clear();
}

TFigure& TFigureStore::Add(std::unique_ptr<TFigure> figure) {
    return Insert(Count(), std::move(figure));
}

TFigure& TFigureStore::Insert(int index, std::unique_ptr<TFigure> figure) {
    if (!figure) throw std::invalid_argument("no figure to store");
    // Listed before release: if the index is rejected, the unique_ptr still owns the figure and
    // frees it as the exception leaves.
    list_.Insert(index, figure.get());
    if (design_) figure->SetDesign(design_);
    return *figure.release();
}

void TFigureStore::SetDesign(IFigureDesign* design) {
    design_ = design;
    for (TFigure* figure : list_)
        figure->SetDesign(design);
}

std::unique_ptr<TFigure> TFigureStore::Take(int index) {
    std::unique_ptr<TFigure> figure(list_.Items(index));
    list_.Delete(index);
    return figure;
}

std::unique_ptr<TFigure> TFigureStore::Take(const TFigure* figure) {
    const int index = list_.IndexOf(figure);
    return index < 0 ? nullptr : Take(index);
}

void TFigureStore::Reorder(const std::vector<TFigure*>& order) {
    std::vector<TFigure*> held(list_.begin(), list_.end());
    std::vector<TFigure*> given(order);
    // Sorting copies of both lists by address compares them as multisets: same figures, each the
    // same number of times.
    std::sort(held.begin(), held.end(), std::less<TFigure*>());
    std::sort(given.begin(), given.end(), std::less<TFigure*>());
    if (given != held) throw std::invalid_argument("a new figure order must hold the same figures");
    list_.Clear();
    for (TFigure* figure : order)
        list_.Add(figure);
}

void TFigureStore::Clear() {
    // Emptied before the figures go, so the list never names a freed figure.
    const std::vector<TFigure*> doomed(list_.begin(), list_.end());
    list_.Clear();
    for (TFigure* figure : doomed)
        delete figure;
}
