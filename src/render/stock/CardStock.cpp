#include "render/stock/StockFamilies.h"

// Business and folding cards, shaped labels, envelope inserts and sheets folded after printing.

namespace {

using S = TShapeStep;
using K = StockKind;

// Business card with rounded corners.
constexpr QPoint kBusinessCard[] = {{0, 30},   {4, 14},   {14, 4},    {30, 0},    {830, 0},   {846, 4},
                                    {856, 14}, {860, 30}, {860, 510}, {856, 526}, {846, 536}, {830, 540},
                                    {30, 540}, {14, 536}, {4, 526},   {0, 510},   {0, 30}};

// Folding cards: the 1 mm fold across or down the middle.
constexpr TShapeStep kFoldAcross[] = {{S::FoldBand, {0}}};
constexpr TShapeStep kFoldDown[] = {{S::FoldBand, {1}}};

// Six labels for a CD case.
constexpr TShapeStep k7102Bodies[] = {
    {S::RoundRect, {0, 0, 1840, 210, 30}},     {S::RoundRect, {0, 230, 1480, 420, 30}},
    {S::RoundRect, {0, 440, 780, 900, 30}},    {S::RoundRect, {800, 440, 1480, 640, 30}},
    {S::RoundRect, {800, 690, 1780, 900, 30}}, {S::RoundRect, {1500, 220, 1840, 640, 30}},
};
constexpr TShapeStep kTestBody[] = {{S::RoundRect, {0, 0, 400, 400, 30}}};

// Star labels: six small stars (centre, tip and valley radius) and the same six turned through
// the label's centre, on a grey rounded outline.
constexpr TShapeStep kStarGuides[] = {
    {S::Pen, {1}, kGuideGrey},      {S::FrameRoundRect},
    {S::Star, {50, 50, 26, 10, 5}}, {S::Star, {40, 155, 16, 7, 5}},
    {S::Star, {95, 100, 16, 7, 5}}, {S::Star, {140, 35, 10, 4, 5}},
    {S::Star, {95, 175, 10, 4, 5}}, {S::Star, {40, 230, 10, 4, 5}},
    {S::TurnedAgain, {6}},          {S::BlackPen},
};

constexpr StockKind StarLabel(const char* code, int32_t width, int32_t height) {
    return {.code = code,
            .width = width,
            .height = height,
            .outline = K::NoOutline,
            .cornerRadius = 10,
            .guides = kStarGuides};
}

// The window of a long envelope.
constexpr TShapeStep kWindowGuides[] = {{S::Pen, {1}, kGuideGrey}, {S::RoundRect, {490, 1100, 940, 2000, 30}}};

// Sheets folded once or twice across, or up to three times down.
constexpr TShapeStep kFold1Across[] = {{S::FoldRect, {0, 1480, 2100, 1490}}};
constexpr TShapeStep kFold1Down[] = {{S::FoldRect, {1045, 0, 1055, 2970}}};
constexpr TShapeStep kFold2Across[] = {{S::Repeat, {2, 0, 990}}, {S::FoldRect, {0, 985, 2100, 995}}};
constexpr TShapeStep kFold2Down[] = {{S::Repeat, {2, 700, 0}}, {S::FoldRect, {699, 0, 701, 2970}}};
constexpr TShapeStep kFold3Down[] = {{S::Repeat, {3, 525, 0}}, {S::FoldRect, {524, 0, 526, 2970}}};

constexpr StockKind kCardKinds[] = {
    {.code = "VM-7201", .width = 860, .height = 540, .outline = K::PolygonOutline, .polygon = kBusinessCard},
    {.code = "VM-7202", .width = 860, .height = 1080, .guides = kFoldAcross},
    {.code = "VM-7203", .width = 1720, .height = 540, .guides = kFoldDown},
    {.code = "VM-7302", .width = 1700, .height = 2300, .guides = kFoldAcross},
    {.code = "VM-7102", .width = 1840, .height = 900, .outline = K::NoOutline, .bodies = k7102Bodies},
    {.code = "VM-TEST", .width = 400, .height = 400, .outline = K::NoOutline, .bodies = kTestBody},
    // Other makers' star labels.
    StarLabel("BORVIKSTERNE1", 991, 339),
    StarLabel("BORVIKSTERNE2", 991, 381),
    StarLabel("BORVIKSTERNE3", 635, 381),
    {.code = "DINLANGFENSTER", .width = 1100, .height = 2200, .guides = kWindowGuides},
    {.code = "1KNICKH", .guides = kFold1Across},
    {.code = "1KNICKV", .guides = kFold1Down},
    {.code = "2KNICKH", .guides = kFold2Across},
    {.code = "2KNICKV", .guides = kFold2Down},
    {.code = "3KNICKV", .guides = kFold3Down},
};

} // namespace

std::span<const StockKind> CardStock() {
    return kCardKinds;
}
