/*
 * Draws the design view's layers around the figures: the background colour, a grid clipped to the
 * label's outline, the sheet's description under the label, and the printer's margins as lines
 * ending in printer symbols. Millimetre positions pass through the scale canvas's XToDev and
 * YToDev, so each layer follows the zoom. GridPositions supplies the grid's positions, and
 * WrapLines is used only when the description is too wide. Each painter sets its own pen, brush or
 * font first, and PaintGrid removes its clip before returning.
 */
#include "editor/DesignPainting.h"

#include "document/TEtikett.h"
#include "platform/ColorRef.h"
#include "render/TScaleCanvas.h"

#include <QStringList>
#include <cmath>

namespace {

constexpr int kDescriptionGap = 10;    // pixels between label and description
constexpr int kDescriptionMargin = 30; // pixels the wrapped description leaves free
// How far below the description's top, in pixels, wrapped lines may reach; a line whose bottom
// would pass it is left out.
constexpr int kDescriptionHeight = 200;
constexpr int kSymbolDistance = 10; // printer symbols, pixels outside the label

// Breaks the text into lines no wider than the width, at blanks; a word wider than the width
// keeps a line of its own.
QStringList WrapLines(const TCanvas& canvas, const QString& text, int width) {
    QStringList lines;
    QString line;
    // Empty parts are skipped, so runs of blanks count as one and a text of only blanks gives no
    // lines. Example: with width 100, "aa bb" 90 wide and "aa bb cc" 130 wide, the lines are "aa
    // bb" and "cc".
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && canvas.TextWidth(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

} // namespace

QColor DesignBackgroundColor() {
    return ColorFromRef(0xEFFBFB);
}

std::vector<double> GridPositions(double extent, double step) {
    std::vector<double> positions;
    // NaN, infinite or negative extents give no positions, as does a zero, negative or NaN step;
    // the negated comparison is what catches NaN.
    if (!std::isfinite(extent) || extent < 0 || !(step > 0)) return positions;
    // A tolerance for sizes such as 49.99999 that are meant to end on a grid line.
    const long count = long(std::floor(extent / step + 1e-6));
    // More than 100000 lines give no grid at all rather than a huge vector. Example: extent 52,
    // step 5 gives count 10 and positions 0, 5, …, 50; an extent below the step gives only 0.
    if (count > 100000) return positions;
    for (long i = 0; i <= count; ++i)
        positions.push_back(double(i) * step);
    return positions;
}

void PaintLabelDescription(TScaleCanvas& canvas, const TEtikett& sheet, int clientWidth) {
    const QString text = sheet.DescriptionText();
    if (text.isEmpty()) return;
    TCanvas& c = *canvas.Canvas();
    TFont font;
    font.Name = QStringLiteral("Arial");
    font.PixelsPerInch = TCustomScaler::ScreenDpiY();
    font.SetSize(8);
    font.Color = QColor(0x80, 0x80, 0x80);
    c.SetFont(font);
    c.SetBkMode(TBkMode::Transparent);
    // The x passed to TextOut is the centre of each line and the y is its top.
    c.SetTextAlign(TA_CENTER | TA_TOP);
    const TRect label = sheet.LabelRect(canvas);
    const int x = (label.Left + label.Right) / 2;
    const int top = label.Bottom + kDescriptionGap;
    // With a client width under 30 pixels this is zero or negative; the wrap is then given a width
    // of 1, so each word takes a line of its own.
    const int width = clientWidth - kDescriptionMargin;
    if (c.TextWidth(text) <= width) {
        c.TextOut(x, top, text);
        return;
    }
    // At least 1, so y always moves down.
    const int lineHeight = std::max(1, c.TextMetrics().Height);
    int y = top;
    for (const QString& line : WrapLines(c, text, std::max(width, 1))) {
        // Example: with 14-pixel lines, the line at top + 182 still ends at 196; the next would
        // end at 210 and stops the loop, so 14 lines at most are drawn.
        if (y + lineHeight > top + kDescriptionHeight) break;
        c.TextOut(x, y, line);
        y += lineHeight;
    }
}

void PaintGrid(TScaleCanvas& canvas, const TEtikett& sheet, const QColor& color) {
    TCanvas& c = *canvas.Canvas();
    const std::optional<TRegion> shape = sheet.OutlineRegion(canvas);
    // The clip is set only when the sheet has an outline, but it is cleared at the end in either
    // case.
    if (shape) c.SelectClipRegion(&*shape);
    c.SetPen(TPen{color, 1, TPenStyle::Solid});
    const QSizeF size = sheet.ShownLabelSize();
    const int top = canvas.YToDev(0), bottom = canvas.YToDev(size.height());
    const int left = canvas.XToDev(0), right = canvas.XToDev(size.width());
    // Lines leave out their end point: one pixel more reaches the far edge.
    for (double x : GridPositions(size.width())) {
        const int dx = canvas.XToDev(x);
        c.MoveTo(dx, top);
        c.LineTo(dx, bottom + 1);
    }
    for (double y : GridPositions(size.height())) {
        const int dy = canvas.YToDev(y);
        c.MoveTo(left, dy);
        c.LineTo(right + 1, dy);
    }
    c.SelectClipRegion(nullptr);
}

// Later rectangles cover earlier ones: the body overlaps the incoming sheet's bottom row, and the
// outgoing sheet covers the body's lower rows. The red stroke is drawn last. The pen is left red
// and the brush white afterwards.
void PaintPrinterSymbol(TCanvas& c, QPoint p) {
    const int x = p.x(), y = p.y();
    c.SetPen(TPen{QColor(64, 64, 64), 1, TPenStyle::Solid});
    // Paper going in, the printer's body, paper coming out.
    c.SetBrush(TBrush{Qt::white, TBrushStyle::Solid});
    c.Rectangle(x - 3, y - 6, x + 4, y - 1);
    c.SetBrush(TBrush{QColor(192, 192, 192), TBrushStyle::Solid});
    c.Rectangle(x - 6, y - 2, x + 7, y + 4);
    c.SetBrush(TBrush{Qt::white, TBrushStyle::Solid});
    c.Rectangle(x - 3, y + 2, x + 4, y + 6);
    c.SetPen(TPen{QColor(255, 0, 0), 1, TPenStyle::Solid});
    c.MoveTo(x - 4, y);
    c.LineTo(x + 5, y);
}

void PaintPrinterMargins(TScaleCanvas& canvas, const TEtikett& sheet, const TMarginDistances& d) {
    TCanvas& c = *canvas.Canvas();
    const QSizeF size = sheet.ShownLabelSize();
    // Normalized so Top lies above Bottom and Left left of Right; the symbols then land outside
    // the label.
    const TRect label = sheet.LabelRect(canvas).Normalized();
    const TPen line{ColorFromRef(0xFFC0C0), 1, TPenStyle::Solid};
    const auto vertical = [&](double x) {
        const int dx = canvas.XToDev(x);
        // Set again for each line because PaintPrinterSymbol leaves a red pen behind.
        c.SetPen(line);
        c.MoveTo(dx, label.Top);
        c.LineTo(dx, label.Bottom);
        PaintPrinterSymbol(c, {dx, label.Top - kSymbolDistance});
        PaintPrinterSymbol(c, {dx, label.Bottom + kSymbolDistance});
    };
    const auto horizontal = [&](double y) {
        const int dy = canvas.YToDev(y);
        c.SetPen(line);
        c.MoveTo(label.Left, dy);
        c.LineTo(label.Right, dy);
        PaintPrinterSymbol(c, {label.Left - kSymbolDistance, dy});
        PaintPrinterSymbol(c, {label.Right + kSymbolDistance, dy});
    };
    // Left and Top count from the label's left and top edges, while Right and Bottom are negative
    // values taken from the far edges. A line shows only when its distance passes kMarginShowLimit
    // into the label. Example: width 100 and Right -4 put the vertical line at 96 mm.
    if (d.Left > kMarginShowLimit) vertical(d.Left);
    if (d.Top > kMarginShowLimit) horizontal(d.Top);
    if (d.Right < -kMarginShowLimit) vertical(size.width() + d.Right);
    if (d.Bottom < -kMarginShowLimit) horizontal(size.height() + d.Bottom);
}
