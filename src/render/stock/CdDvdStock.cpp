/*
 * Defines the CD and DVD family of the stock catalogue as constant tables. Each kind joins a code
 * with guide drawing steps, named areas and ring reference points. RingAt takes ring points from
 * given areas, so those areas and the rings stay in step. Table order is match order within the
 * family, and the catalogue searches this family before the others.
 */
#include "render/stock/StockFamilies.h"

// Round labels, CD and DVD labels and their inserts.

namespace {

using S = TShapeStep;
using K = StockKind;

constexpr TShapeStep kRoundBody[] = {{S::Ellipse, {500, 500, 1000, 1000}}};

// CD labels with three rings and three small labels.
constexpr StockArea k7101Areas[] = {
    Circle("Ring 1", kClipAndZoom, 62, 67, 113, 2, 37),  Circle("Ring 2", kClipAndZoom, 146, 148.5, 113, 2, 37),
    Circle("Ring 3", kClipAndZoom, 62, 230, 113, 2, 37), Box("Etikett 1", kClipAndZoom, 132.5, 10.5, 202.5, 62.5),
    Box("Etikett 2", kClipAndZoom, 5.5, 136, 75.5, 161), Box("Etikett 3", kClipAndZoom, 132.5, 234.5, 202.5, 286.5),
};
// Read against k7101Areas, the three rings sit at indices 0 to 2 and the three small labels at 3
// to 5. Reordering that table would break these pairs and the RingAt calls below.
constexpr TShapeStep k7101Guides[] = {{S::OverlayPen, {1}}, {S::AreaRings, {0, 3}}, {S::AreaRects, {3, 3}}};

// Two CD labels, each between two pairs of spine labels.
constexpr StockArea k7105Areas[] = {
    Box({"IDS_CHILDZoom5", " 1"}, TMMRgn::FlagZoom, 46, 20, 164, 137),
    Box({"IDS_CHILDZoom5", " 2"}, TMMRgn::FlagZoom, 46, 160, 164, 277),
    Box({"IDS_CHILDZoom6", " 1-2"}, TMMRgn::FlagZoom, 6, 20, 43, 137),
    Box({"IDS_CHILDZoom6", " 3-4"}, TMMRgn::FlagZoom, 167, 20, 204, 137),
    Box({"IDS_CHILDZoom6", " 5-6"}, TMMRgn::FlagZoom, 6, 160, 43, 277),
    Box({"IDS_CHILDZoom6", " 7-8"}, TMMRgn::FlagZoom, 167, 160, 204, 277),
};
// Guide numbers run ten to the millimetre of the area boxes. The rectangle 60 to 430 across and
// 200 to 723 down lies in box " 1-2" (6 to 43 and 20 to 137 mm). Offsets of 1610 across give 1670
// to 2040, the right boxes at 167 to 204 mm. Offsets of 1400 down give 1600, the lower boxes at
// 160 mm.
constexpr TShapeStep k7105Guides[] = {
    {S::OverlayPen, {1}},     {S::AreaRings, {0, 2, 300, 1170}}, {S::Repeat, {2, 0, 1400}},
    {S::Repeat, {2, 0, 647}}, {S::Repeat, {2, 1610, 0}},         {S::Rect, {60, 200, 430, 723}},
};

// CD insert: front with spine above, back with its two spines below.
constexpr StockArea k730XAreas[] = {
    Box({"IDS_CHILDZoom3", ""}, TMMRgn::FlagZoom, 29, 24, 181, 145),
    Box({"IDS_CHILDZoom4", ""}, TMMRgn::FlagZoom, 29, 155, 181, 273),
};
// The outer rectangle 295 to 1805 matches the areas' 29 to 181 mm. The steps after OverlayDotPen
// draw the back's spine lines dotted.
constexpr TShapeStep k730XGuides[] = {
    {S::OverlayPen, {1}},
    {S::Rect, {295, 240, 1805, 2730}},
    {S::Repeat, {2, 0, 100}},
    {S::Line, {295, 1450, 1805, 1450}},
    {S::Line, {595, 240, 595, 1450}},
    {S::OverlayDotPen, {1}},
    {S::Repeat, {2, 1370, 0}},
    {S::Line, {365, 1550, 365, 2730}},
};

// DVD cover insert with its flaps.
constexpr TShapeStep k7301Guides[] = {
    {S::OverlayPen, {1}},
    {S::Rect, {430, 265, 1670, 2765}},
    {S::Line, {445, 70, 1655, 70}},
    {S::Line, {431, 250, 1669, 250}},
    {S::Line, {430, 1505, 1670, 1505}},
    {S::Line, {430, 1525, 1670, 1525}},
    {S::Line, {430, 265, 450, 0}},
    {S::Line, {1670, 265, 1650, 0}},
    {S::Line, {430, 1525, 110, 1555}},
    {S::LineTo, {110, 2735}},
    {S::LineTo, {430, 2765}},
    {S::Line, {415, 1527, 415, 2763}},
    {S::Line, {1670, 1525, 1990, 1555}},
    {S::LineTo, {1990, 2735}},
    {S::LineTo, {1670, 2765}},
    {S::Line, {1685, 1527, 1685, 2763}},
    {S::Line, {430, 2765, 450, 2970}},
    {S::Line, {1670, 2765, 1650, 2970}},
    {S::OverlayPen, {2}},
    {S::Line, {300, 1735, 300, 2565}},
    {S::Line, {1800, 1735, 1800, 2565}},
    {S::OverlayPen, {1}},
};

// The front box, 43 to 167 mm, matches the guide rectangle's 430 to 1670. The back box reaches out
// over the flaps to 11 and 199 mm.
constexpr StockArea k7301Areas[] = {
    Box({"IDS_CHILDZoom3", ""}, TMMRgn::FlagZoom, 43, 25, 167, 151),
    Box({"IDS_CHILDZoom4", ""}, TMMRgn::FlagZoom, 11, 150, 199, 277),
};

// One mini CD label, and a sheet of twenty.
constexpr TShapeStep kMiniRingBody[] = {{S::Ring, {200, 200, 400, 170}}};
// The Repeat counts 5 and 4 multiply to the sheet's twenty rings, with steps of 550 and 500.
constexpr TShapeStep k7103Guides[] = {
    {S::OverlayPen, {1}}, {S::Repeat, {5, 0, 550}}, {S::Repeat, {4, 500, 0}}, {S::Ring, {300, 385, 400, 170}}};

// Three CD labels and seven mini CD labels.
constexpr StockArea k7104Areas[] = {
    Circle("Ring 1", kClipAndZoom, 62.5, 62.5, 115, 1, 30),
    Circle("Ring 2", kClipAndZoom, 147.5, 142, 115, 1, 30),
    Circle("Ring 3", kClipAndZoom, 62.5, 221.5, 115, 1, 30),
    Circle("Ring", TMMRgn::FlagClip, 140, 25, 40, 1, 17),
    Circle("Ring", TMMRgn::FlagClip, 185, 25, 40, 1, 17),
    Circle("Ring", TMMRgn::FlagClip, 185, 70, 40, 1, 17),
    Circle("Ring", TMMRgn::FlagClip, 62.5, 142, 40, 1, 17),
    Circle("Ring", TMMRgn::FlagClip, 185, 214, 40, 1, 17),
    Circle("Ring", TMMRgn::FlagClip, 140, 259, 40, 1, 17),
    Circle("Ring", TMMRgn::FlagClip, 185, 259, 40, 1, 17),
    Box("Miniringe oben", TMMRgn::FlagZoom, 119, 4, 206, 91),
    Box("Miniring Mitte", TMMRgn::FlagZoom, 41, 121, 83, 163),
    Box("Miniringe unten", TMMRgn::FlagZoom, 119, 193, 206, 280),
};
// The pairs {0, 3} and {3, 7} match the three CD rings at indices 0 to 2 and the seven mini rings
// at 3 to 9 of k7104Areas.
constexpr TShapeStep k7104Guides[] = {{S::OverlayPen, {1}}, {S::AreaRings, {0, 3}}, {S::AreaRings, {3, 7}}};

// The three BORVIK kinds are codeOnly, so ResolveStockKind passes them over. They are reached only
// by exact code or through FindRingStock, with ring points given in millimetres.
constexpr StockKind kCdDvdKinds[] = {
    // A name holding "Kreis" is a round label whatever else it holds.
    {.code = "Kreis", .width = 1000, .height = 1000, .outline = K::NoOutline, .bodies = kRoundBody},
    {.code = "VM-7101",
     .flags = K::FixedOrientation | K::MayShowTurned,
     .guides = k7101Guides,
     .areas = k7101Areas,
     .rings = {RingAt(1, k7101Areas[0]), RingAt(2, k7101Areas[1]), RingAt(3, k7101Areas[2])}},
    // The second ring of this stock is ring 3, the bottom one.
    {.code = "VM-7105",
     .flags = K::FixedOrientation,
     .guides = k7105Guides,
     .areas = k7105Areas,
     .rings = {RingAt(1, k7105Areas[0]), RingAt(3, k7105Areas[1])}},
    {.code = "VM-730X", .flags = K::FixedOrientation | K::MayShowReverse, .guides = k730XGuides, .areas = k730XAreas},
    {.code = "VM-7301", .flags = K::FixedOrientation, .guides = k7301Guides, .areas = k7301Areas},
    {.code = "VM-7103EX", .width = 400, .height = 400, .outline = K::NoOutline, .bodies = kMiniRingBody},
    {.code = "VM-7103", .flags = K::FixedOrientation, .guides = k7103Guides},
    {.code = "VM-7104",
     .flags = K::FixedOrientation,
     .guides = k7104Guides,
     .areas = k7104Areas,
     .rings = {RingAt(1, k7104Areas[0]), RingAt(2, k7104Areas[1]), RingAt(3, k7104Areas[2])}},
    // Other makers' CD sheets with two rings, known by their article numbers.
    {.code = "BORVIKRING", .codeOnly = true, .rings = {{1, 105, 74.5}, {3, 105, 222.5}}},
    {.code = "BORVIKCDFULLSIZE", .codeOnly = true, .rings = {{1, 105, 80}, {3, 105, 217}}},
    {.code = "BORVIKCDCLASSICSIZE", .codeOnly = true, .rings = {{1, 105, 80}, {3, 105, 217}}},
};

} // namespace

// The span views a static table, so kind pointers taken from it stay valid.
std::span<const StockKind> CdDvdStock() {
    return kCdDvdKinds;
}
