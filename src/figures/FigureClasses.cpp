#include "figures/FigureClasses.h"

#include "figures/TFigure.h"

namespace {

std::unique_ptr<TFigure> CreatePlainFigure(TFigureHost* owner) {
    return std::make_unique<TFigure>(owner);
}

// Class byte 2 is the empty record: it is read like a figure and then dropped.
const FigureClassInfo kFigureClasses[] = {
    {2, "TFigure", &CreatePlainFigure},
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
