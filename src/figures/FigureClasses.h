#pragma once

#include <cstdint>
#include <memory>
#include <span>

class TFigure;
class TFigureHost;

// One figure class as label files know it: its class byte, its name, how to create it, and, for
// the legacy classes that later versions replace, how to turn a read figure into its successor.
struct FigureClassInfo {
    uint8_t classByte;
    const char* className;
    std::unique_ptr<TFigure> (*create)(TFigureHost* owner);
    std::unique_ptr<TFigure> (*upgrade)(std::unique_ptr<TFigure> legacy) = nullptr;
};

// The table of figure classes, keyed by class byte: the one place where a figure kind is made
// known to the file reader.
std::span<const FigureClassInfo> FigureClassTable();

// The entry for a class byte in the given table, or nullptr.
const FigureClassInfo* FindFigureClass(std::span<const FigureClassInfo> table, uint8_t classByte);
