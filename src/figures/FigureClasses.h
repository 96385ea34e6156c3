#pragma once

#include <cstdint>
#include <memory>
#include <span>

class TFigure;
class TFigureHost;
class TpvFigure;

// What a figure kind offers the commands that act on the selection.
enum FigureAbility : unsigned {
    AbilityPen = 1u << 0,
    AbilityFill = 1u << 1,
    AbilityFont = 1u << 2,
    AbilityEditText = 1u << 3,
    AbilityAlignText = 1u << 4,
    AbilityProperties = 1u << 5,        // a properties dialog for exactly one selected figure
    AbilityPropertiesForMany = 1u << 6, // ... that also serves several at once
    AbilityEditBitmap = 1u << 7,        // picture effects, when the figure holds pixel data
};

// One figure kind as the program knows it: its class byte and name in label files, its in-memory
// kind, what it offers the selection commands, how to create it, how to create the light class of
// the thumbnail reader (none ends the thumbnail's drawing), and, for the legacy classes that later
// versions replace, how to turn a read figure into its successor.
struct FigureClassInfo {
    uint8_t classByte;
    const char* className;
    uint8_t kind;
    unsigned abilities;
    std::unique_ptr<TFigure> (*create)(TFigureHost* owner);
    std::unique_ptr<TpvFigure> (*createLight)() = nullptr;
    std::unique_ptr<TFigure> (*upgrade)(std::unique_ptr<TFigure> legacy) = nullptr;
};

template <class T> std::unique_ptr<TFigure> CreateFigureOf(TFigureHost* owner) {
    return std::make_unique<T>(owner);
}

template <class T> std::unique_ptr<TpvFigure> CreateLightFigureOf() {
    return std::make_unique<T>();
}

// The row of a figure class and its light class, from the constants the class states.
template <class Full, class Light>
constexpr FigureClassInfo FigureClassRow(unsigned abilities,
                                         std::unique_ptr<TFigure> (*upgrade)(std::unique_ptr<TFigure>) = nullptr) {
    return {Full::kClassByte, Full::kClassName,      Full::kKind,
            abilities,        &CreateFigureOf<Full>, &CreateLightFigureOf<Light>,
            upgrade};
}

// The registry of figure kinds, one row each: the one place where a figure kind is made known to
// the file reader, the thumbnail reader and the selection commands.
std::span<const FigureClassInfo> FigureClassTable();

// The entry for a class byte in the given table, or nullptr.
const FigureClassInfo* FindFigureClass(std::span<const FigureClassInfo> table, uint8_t classByte);
