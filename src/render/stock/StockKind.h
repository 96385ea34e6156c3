#pragma once

#include "platform/TCanvas.h"
#include "render/TMMRgnList.h"

#include <QColor>
#include <QPoint>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

// The A4 page that most special stock is drawn on, in tenths of a millimetre and in millimetres.
constexpr int32_t kStockPageWidth = 2100, kStockPageHeight = 2970;
constexpr double kStockPageWidthMM = 210, kStockPageHeightMM = 297;

// The grey of guides on the screen.
inline constexpr QColor kGuideGrey{128, 128, 128};

// One drawing step of a label shape, in frame coordinates (tenths of a millimetre). The shapes of
// special stock are tables of these steps, so that every kind is data and one drawing routine
// serves them all.
struct TShapeStep {
    enum Op : uint8_t {
        OverlayPen,    // clear brush, solid pen, grey on screen and black on the printer; a[0] = pen width
        OverlayDotPen, // the same colour, dotted
        Pen,           // clear brush, a pen of `color`, `style`, width a[0]
        BlackPen,      // solid black pen of width 1 (what the outline pass started with)
        Ellipse,       // centre (a0, a1), size a2 x a3
        Ring,          // centre (a0, a1), outer and inner diameter a2, a3
        Rect,          // corners (a0, a1), (a2, a3); right and bottom edges included
        RoundRect,     // corners (a0, a1), (a2, a3), radius a4
        Line,          // (a0, a1) to (a2, a3)
        LineTo,        // on to (a0, a1)
        Star,          // centre (a0, a1), tip radius a2, valley radius a3, a4 tips
        FoldRect,      // a fold band: rectangle (a0, a1, a2, a3) in silver; then black pen, white brush
        FoldBand,      // the fold band polygon that follows the outline, then the outline again; in the
                       // table a0 = 1 puts the band down the middle of the frame, 0 across it
        // Table steps, replaced by the steps above when the shape is built:
        FrameRoundRect, // RoundRect of the whole frame with the kind's corner radius
        AreaRings,      // a Ring around the centre of each of a1 areas from area a0, hole a2 (0: the
                        // area's hole), outer diameter a3 (0: the area's width)
        AreaRects,      // a Rect on each of a1 areas from area a0
        CutLines,       // a Line on each of the kind's cut lines
        Repeat,         // the next step a0 times, moved by (a1, a2) each time
        TurnedAgain,    // the last a0 steps again, turned through the frame's centre
    };
    Op op;
    std::array<int32_t, 5> a{};
    QColor color{};
    TPenStyle style = TPenStyle::Solid;
};

// The name of a special area: fixed, or a text key of the language table and a fixed suffix.
struct StockAreaName {
    constexpr StockAreaName(const char* fixed) : text(fixed) {}
    constexpr StockAreaName(const char* key, const char* suffixText) : text(key), localized(true), suffix(suffixText) {}
    const char* text;
    bool localized = false;
    const char* suffix = "";
};

// A special area of the stock (page millimetres): a ring or small label that clips the figures
// whose centre lies in it, or a zoom target; flags are TMMRgn's.
struct StockArea {
    StockAreaName name;
    uint8_t kind; // TMMRgn::KindRect or KindEllipse
    uint8_t flags;
    double left, top, right, bottom;
    float margin;
    float hole = 0; // a ring's centre hole (diameter, mm), where nothing is drawn

    constexpr double CenterX() const { return (left + right) / 2; }
    constexpr double CenterY() const { return (top + bottom) / 2; }
};

inline constexpr uint8_t kClipAndZoom = TMMRgn::FlagClip | TMMRgn::FlagZoom;

// A round area of the given diameter about (x, y), with a centre hole of the diameter hole.
constexpr StockArea Circle(StockAreaName name, uint8_t flags, double x, double y, double diameter, float margin = 1,
                           float hole = 0) {
    return {name,   TMMRgn::KindEllipse, flags, x - diameter / 2, y - diameter / 2, x + diameter / 2, y + diameter / 2,
            margin, hole};
}

constexpr StockArea Box(StockAreaName name, uint8_t flags, double left, double top, double right, double bottom) {
    return {name, TMMRgn::KindRect, flags, left, top, right, bottom, 1};
}

// The reference point of a ring of CD stock (page millimetres), where selections move between
// rings; the rings are numbered from the top of the sheet ("Ring oben" is 1).
struct StockRing {
    int ring;
    double x, y;
};

// The ring's reference point is the centre of its area.
constexpr StockRing RingAt(int ring, const StockArea& area) {
    return {ring, area.CenterX(), area.CenterY()};
}

// Dotted cut lines printed on sheets that are cut apart after printing (page millimetres): a line
// from (x1, y1) to (x2, y2), or a rectangle at (x1, y1) of width x2 and height y2, repeated in
// `columns` x `rows` places (stepX, stepY) apart, row by row.
struct StockCut {
    enum Shape : uint8_t { Line, Rect };
    Shape shape;
    double x1, y1, x2, y2;
    int columns = 1, rows = 1;
    double stepX = 0, stepY = 0;
};

// `count` lines across the page from y on, `step` apart.
constexpr StockCut CutsAcross(double y, int count = 1, double step = 0) {
    return {StockCut::Line, 0, y, kStockPageWidthMM, y, 1, count, 0, step};
}

// `count` lines down the page from x on, `step` apart.
constexpr StockCut CutsDown(double x, int count = 1, double step = 0) {
    return {StockCut::Line, x, 0, x, kStockPageHeightMM, count, 1, step, 0};
}

constexpr StockCut CutLine(double x1, double y1, double x2, double y2) {
    return {StockCut::Line, x1, y1, x2, y2};
}

// Rectangles of width x height at (left, top), in columns x rows places (stepX, stepY) apart.
constexpr StockCut CutRects(double left, double top, double width, double height, int columns = 1, int rows = 1,
                            double stepX = 0, double stepY = 0) {
    return {StockCut::Rect, left, top, width, height, columns, rows, stepX, stepY};
}

// A short list kept in the entry itself, so that a kind's ring points and cut lines stand in its
// row. More items than fit do not compile.
template <typename T, size_t N> struct StockList {
    constexpr StockList() = default;
    constexpr StockList(std::initializer_list<T> list) {
        for (const T& item : list)
            items.at(count++) = item;
    }
    constexpr const T* begin() const { return items.data(); }
    constexpr const T* end() const { return items.data() + count; }
    constexpr size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }

    std::array<T, N> items{};
    size_t count = 0;
};

// One kind of special stock: everything the program knows about it, in one constant entry.
struct StockKind {
    // The sheet's display flags (TEtikett::KindFlags).
    enum : uint8_t { FixedOrientation = 1, MayShowTurned = 2, MayShowReverse = 4 };
    // Where the label's outline polygon comes from.
    enum Outline : uint8_t { FrameOutline, NoOutline, PolygonOutline };

    const char* code;
    // Found by its exact code only (a cut-mark name, a ring stock's article number), never from the
    // words of a sheet's name and description, so that its sheets keep the plain label shape.
    bool codeOnly = false;
    uint8_t flags = 0;
    // The frame the shape is drawn in, tenths of a millimetre. A kind with areas, ring points or
    // cut lines is drawn on the page, so that page millimetres times ten are frame units.
    int32_t width = kStockPageWidth, height = kStockPageHeight;
    Outline outline = FrameOutline;
    std::span<const QPoint> polygon = {};
    // A rounded label: the shadow and fill passes fill the frame with this corner radius.
    int32_t cornerRadius = 0;
    // Bodies are filled in the shadow and fill passes and stroked again in the outline pass,
    // before the guides.
    std::span<const TShapeStep> bodies = {};
    std::span<const TShapeStep> guides = {};
    std::span<const StockArea> areas = {};
    // Three at most: the design view offers the top, middle and bottom ring.
    StockList<StockRing, 3> rings = {};
    StockList<StockCut, 4> cuts = {};
};
