#include "render/stock/StockFamilies.h"

// Sheets cut apart after printing. The dotted cut lines are printed as the sheet's cut marks; the
// sheets named after a page size also show them as guides.

namespace {

using S = TShapeStep;

constexpr TShapeStep kNavyCuts[] = {{S::Pen, {0}, QColor(0, 0, 128), TPenStyle::Dot}, {S::CutLines}};
constexpr TShapeStep kLongCuts[] = {{S::Pen, {0}, QColor(0x40, 0x40, 0x80), TPenStyle::Dot}, {S::CutLines}};

constexpr StockKind kCutLineKinds[] = {
    {.code = "TA_DINA5", .guides = kNavyCuts, .cuts = {CutsAcross(148.5)}},
    {.code = "TA_DINA6", .guides = kNavyCuts, .cuts = {CutsAcross(148.5), CutsDown(105)}},
    // Two long envelope cards between a top and a bottom strip.
    {.code = "TA_DINLANG", .guides = kLongCuts, .cuts = {CutsAcross(43.5, 2, 210), CutLine(105, 43.5, 105, 253.5)}},
    // Known as cut marks only.
    {.code = "TA_DINA7", .codeOnly = true, .cuts = {CutsAcross(74, 4, 74), CutsDown(105)}},
    {.code = "TA_DINA8", .codeOnly = true, .cuts = {CutsAcross(74, 4, 74), CutsDown(1, 5, 52)}},
    {.code = "TA_DINA9", .codeOnly = true, .cuts = {CutsAcross(37, 8, 37), CutsDown(1, 5, 52)}},
    {.code = "TA_100x60", .codeOnly = true, .cuts = {CutRects(55, 15, 100, 120, 1, 2, 0, 148.5)}},
    {.code = "TA_95x42", .codeOnly = true, .cuts = {CutRects(20, 26.75, 85, 95, 2, 2, 85, 148.5)}},
    {.code = "TA_240x90", .codeOnly = true, .cuts = {CutRects(15, 28.5, 180, 240)}},
    {.code = "TA_190x60", .codeOnly = true, .cuts = {CutRects(10, 15, 190, 120, 1, 2, 0, 148.5)}},
    {.code = "TA_145x60", .codeOnly = true, .cuts = {CutRects(32.5, 15, 145, 120, 1, 2, 0, 148.5)}},
    {.code = "TA_60x90", .codeOnly = true, .cuts = {CutRects(15, 13.5, 60, 90, 3, 3, 60, 90)}},
};

} // namespace

std::span<const StockKind> CutLineStock() {
    return kCutLineKinds;
}
