/*
 * Defines the T-shirt transfer kinds as constant StockKind entries whose only shape is a table of
 * dotted green guide steps, and TransferStock hands them all out as one span.
 */
#include "render/stock/StockFamilies.h"

// T-shirt transfer sheets: dotted green print areas on A4, or on A5 for the larger numbers.

namespace {

using S = TShapeStep;

constexpr QColor kGuideGreen{0, 128, 0};

constexpr TShapeStep kQuarters[] = {
    {S::Pen, {1}, kGuideGreen, TPenStyle::Dot},
    {S::Rect, {50, 50, 2050, 2250}},
    {S::Line, {1050, 50, 1050, 2250}},
    {S::Line, {50, 1150, 2050, 1150}},
};
constexpr TShapeStep kOneArea[] = {{S::Pen, {1}, kGuideGreen, TPenStyle::Dot}, {S::Rect, {300, 300, 1800, 2670}}};
// Each Repeat applies to the one Line after it: three vertical lines at x 550, 1050 and 1550 and
// three horizontal ones at y 650, 1250 and 1850 cut the 2000 by 2400 rectangle into sixteen 500 by
// 600 cells.
constexpr TShapeStep kSixteenths[] = {
    {S::Pen, {1}, kGuideGreen, TPenStyle::Dot},
    {S::Rect, {50, 50, 2050, 2450}},
    {S::Repeat, {3, 500, 0}},
    {S::Line, {550, 50, 550, 2450}},
    {S::Repeat, {3, 0, 600}},
    {S::Line, {50, 650, 2050, 650}},
};
constexpr TShapeStep kHalvesA5[] = {
    {S::Pen, {1}, kGuideGreen, TPenStyle::Dot},
    {S::Rect, {193, 50, 1293, 2050}},
    {S::Line, {193, 1050, 1293, 1050}},
};
constexpr TShapeStep kEighthsA5[] = {
    {S::Pen, {1}, kGuideGreen, TPenStyle::Dot}, {S::Rect, {143, 50, 1343, 2050}}, {S::Repeat, {3, 0, 500}},
    {S::Line, {143, 550, 1343, 550}},           {S::Line, {743, 50, 743, 2050}},
};

// Kinds without a size keep the default A4 frame of 2100 by 2970; 1485 by 2100 is A5 in tenths of
// a millimetre. WZ3 and WZ4 share the same single-area guide.
constexpr StockKind kTransferKinds[] = {
    {.code = "TShirtWZ2", .guides = kQuarters},
    {.code = "TShirtWZ3", .guides = kOneArea},
    {.code = "TShirtWZ4", .guides = kOneArea},
    {.code = "TShirtWZ5", .guides = kSixteenths},
    {.code = "TShirtWZ12", .width = 1485, .height = 2100, .guides = kHalvesA5},
    {.code = "TShirtWZ15", .width = 1485, .height = 2100, .guides = kEighthsA5},
};

} // namespace

std::span<const StockKind> TransferStock() {
    return kTransferKinds;
}
