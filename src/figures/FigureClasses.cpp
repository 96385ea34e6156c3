#include "figures/FigureClasses.h"

#include "figures/TEllipse.h"
#include "figures/TFigure.h"
#include "figures/TFigureGroup.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"

namespace {

template <typename T> std::unique_ptr<TFigure> Create(TFigureHost* owner) {
    return std::make_unique<T>(owner);
}

// Class byte 2 is the empty record: it is read like a figure and then dropped.
const FigureClassInfo kFigureClasses[] = {
    {2, "TFigure", &Create<TFigure>},           {4, "TLinie", &Create<TLinie>},
    {5, "TRechteck", &Create<TRechteck>},       {6, "TEllipse", &Create<TEllipse>},
    {9, "TFigureGroup", &Create<TFigureGroup>},
};

} // namespace

std::span<const FigureClassInfo> FigureClassTable() {
    return kFigureClasses;
}

const FigureClassInfo* FindFigureClass(std::span<const FigureClassInfo> table, uint8_t classByte) {
    for (const FigureClassInfo& info : table)
        if (info.classByte == classByte) return &info;
    return nullptr;
}
