/*
 * Lays out measured rich text tokens into lines for a box width and draws them on a scale canvas,
 * optionally turned about the box centre. The layout is cached for the last width, and Draw lays
 * out again only when the width changes. Drawing first reads device font metrics for the lines
 * that can show so that baselines line up, then places each token at its millimetre position with
 * per-character advances taken from the measured positions. RotatedBounds works out the device
 * rectangle the turned box covers without touching the cached layout.
 */
#include "richtext/TRTFDrawer.h"

#include "platform/Rounding.h"
#include "render/TScaleCanvas.h"
#include "richtext/RTFFonts.h"

#include <algorithm>
#include <cmath>

namespace {

// The sine and cosine of the last angle drawn at; most drawings repeat it.
struct AngleCache {
    // Starts at zero degrees with the matching sine and cosine, so a first call at 0 does no work.
    double angle = 0, sin = 0, cos = 1;
    void Set(double a) {
        if (a == angle) return;
        angle = a;
        const double r = a * M_PI / 180.0;
        sin = std::sin(r);
        cos = std::cos(r);
    }
};

AngleCache& LastAngle() {
    static AngleCache cache;
    return cache;
}

bool Drawn(const TRTFToken& t) {
    return t.Kind == TRTFToken::Word || t.Kind == TRTFToken::Break || t.Kind == TRTFToken::Field;
}

// The token's font as the scale canvas's logical font, turned by angle degrees.
void ApplyFont(TScaleCanvas& canvas, const TRTFToken& token, double angle) {
    TFont font = canvas.Font();
    font.Name = RTFDrawingFontName(token.FontName);
    // At 72 pixels per inch one pixel is one point, so the height is the token's point size.
    font.PixelsPerInch = 72;
    font.Height = -token.FontSize;
    font.Bold = token.Style & TRTFToken::Bold;
    font.Italic = token.Style & TRTFToken::Italic;
    font.Underline = token.Style & TRTFToken::Underline;
    font.StrikeOut = token.Style & TRTFToken::StrikeOut;
    // An invalid colour draws in black.
    font.Color = token.Color.isValid() ? token.Color : QColor(Qt::black);
    font.Charset = token.Charset;
    // Escapement is in tenths of a degree with the opposite sign: 30 degrees gives -300.
    font.Escapement = RoundHalfEven(-10.0 * angle);
    canvas.SetFont(font);
}

} // namespace

TRTFDrawer::TRTFDrawer() : TRTFBasicDrawer(false) {}

void TRTFDrawer::LoadRTF(const QString& rtf) {
    // -1 marks no layout, so the next Draw lays out for its box width.
    layoutWidth_ = -1;
    lines_.clear();
    totalHeight_ = 0;
    TRTFBasicDrawer::LoadRTF(rtf);
}

void TRTFDrawer::Clear() {
    TRTFBasicDrawer::Clear();
    lines_.clear();
    totalHeight_ = 0;
    layoutWidth_ = -1;
}

void TRTFDrawer::Layout(double width) {
    MakeLines(width, lines_, totalHeight_);
    layoutWidth_ = width;
}

// Breaks greedily: a token that would pass the width ends the line at the last break seen, or
// before itself when there is none, and a break at a line end is dropped. The alignment stored is
// the one in force when the line closes. For width 50 with Word 30, Break 5, Word 20, the third
// token passes 50, so the first line holds Word 30 and the next starts at Word 20.
void TRTFDrawer::MakeLines(double width, std::vector<TRTFLine>& lines, float& total) const {
    lines.clear();
    total = 0;
    const int n = int(tokens_.size());
    uint8_t alignment = 0;
    // A line is kept when it holds more than alignment marks; a word wider than the box thus
    // stays alone on its line.
    auto close = [&](int first, int last, bool parEnd) {
        TRTFLine line;
        line.First = first;
        line.Last = last;
        line.ParEnd = parEnd;
        line.Alignment = alignment;
        bool content = false;
        for (int i = first; i <= last; ++i) {
            const TRTFToken& t = tokens_[size_t(i)];
            if (t.Kind == TRTFToken::AlignChange) continue;
            content = true;
            line.Height = std::max(line.Height, t.Height);
            line.Width += t.Width;
            if (t.Kind == TRTFToken::Break) ++line.Breaks;
        }
        // An empty range, or one of only alignment marks, adds no line; a paragraph end alone
        // still does, so empty paragraphs keep their height.
        if (!content) return;
        total += line.Height;
        lines.push_back(line);
    };

    int start = 0, lastBreak = -1;
    double running = 0;
    for (int i = 0; i < n; ++i) {
        const TRTFToken& t = tokens_[size_t(i)];
        switch (t.Kind) {
        case TRTFToken::ParEnd:
            close(start, i, true);
            start = i + 1;
            lastBreak = -1;
            running = 0;
            break;
        case TRTFToken::AlignChange:
            alignment = t.Alignment;
            break;
        case TRTFToken::Break:
            // A break that would pass the width ends the line before it and is dropped, so no line
            // starts with it.
            if (running + t.Width > width) {
                close(start, i - 1, false);
                start = i + 1;
                lastBreak = -1;
                running = 0;
            } else {
                lastBreak = i;
                running += t.Width;
            }
            break;
        default:
            if (running + t.Width > width) {
                // With no break since the line start the word begins a new line; if nothing but
                // marks came before it, close drops that empty line and the word stays where it
                // is.
                if (lastBreak < 0) {
                    close(start, i - 1, false);
                    start = i;
                    running = 0;
                } else {
                    close(start, lastBreak - 1, false);
                    start = lastBreak + 1;
                    lastBreak = -1;
                    running = 0;
                    // The words after the break move to the new line, so their widths are summed
                    // again.
                    for (int k = start; k < i; ++k)
                        running += tokens_[size_t(k)].Width;
                }
            }
            running += t.Width;
            break;
        }
    }
    // The last line counts as a paragraph end, so justification never spreads it; with no tokens
    // left it adds nothing.
    close(start, n - 1, true);
}

void TRTFDrawer::DrawInRect(TScaleCanvas& canvas, int halign, TRect& outRect, int valign, double angle,
                            double boxHeight, double boxWidth, double centerY, double centerX) {
    Draw(canvas, false, halign, outRect, valign, angle, boxHeight, boxWidth, centerY, centerX);
}

void TRTFDrawer::DrawCell(TScaleCanvas& canvas, TRect& outRect, double angle, double boxHeight, double boxWidth,
                          double centerY, double centerX) {
    // A cell ignores the given alignments: lines keep their own RTF alignment and start at the box
    // top.
    Draw(canvas, true, 0, outRect, 0, angle, boxHeight, boxWidth, centerY, centerX);
}

void TRTFDrawer::Draw(TScaleCanvas& canvas, bool cell, int halign, TRect& outRect, int valign, double angle,
                      double boxHeight, double boxWidth, double centerY, double centerX) {
    const double W = boxWidth, H = boxHeight, cx = centerX, cy = centerY;
    if (W != layoutWidth_) Layout(W);
    canvas.SetEscapement(0);
    canvas.SetEscapement(angle);
    TCanvas& dc = *canvas.Canvas();

    // Device sizes of the lines that can show.
    double accumulated = 0;
    // Device metrics are read only up to the first line that passes the box height; later lines
    // keep the values they had.
    for (TRTFLine& line : lines_) {
        line.MaxDevAscent = 0;
        for (int i = line.First; i <= line.Last; ++i) {
            TRTFToken& t = tokens_[size_t(i)];
            if (!Drawn(t)) continue;
            ApplyFont(canvas, t, angle);
            const TTextMetrics tm = dc.TextMetrics();
            t.DevHeight = tm.Height + tm.ExternalLeading;
            t.DevAscent = tm.Ascent;
            line.MaxDevAscent = std::max(line.MaxDevAscent, t.DevAscent);
        }
        accumulated += line.Height;
        if (accumulated > H) break;
    }

    // Text draws with a hollow brush and a transparent background, anchored at its top-left
    // corner; text align and background mode are set back at the end.
    const TBrush savedBrush = dc.Brush();
    const TBkMode savedBkMode = dc.BkMode();
    const unsigned savedAlign = dc.TextAlign();
    TBrush hollow = savedBrush;
    hollow.Style = TBrushStyle::Clear;
    dc.SetBrush(hollow);
    dc.SetBkMode(TBkMode::Transparent);
    dc.SetTextAlign(TA_LEFT | TA_TOP);

    const double boxTop = cy - H / 2, boxBottom = cy + H / 2, boxLeft = cx - W / 2, boxRight = cx + W / 2;
    double y = boxTop;
    // A cell always starts at the top; otherwise 1 centres and 2 bottom-aligns the whole text.
    if (!cell && valign == 1)
        y = cy - totalHeight_ / 2.0;
    else if (!cell && valign == 2)
        y = boxBottom - totalHeight_;
    // Text never starts above the box, so taller text is cut at the bottom instead.
    y = std::max(y, boxTop);
    // The reported rectangle is unturned and spans the box width from the first line down to the
    // text's end or the box bottom.
    outRect = TRect(canvas.XToDev(boxLeft), canvas.YToDev(y), canvas.XToDev(boxRight),
                    canvas.YToDev(std::min(boxBottom, y + double(totalHeight_))));

    AngleCache& rotation = LastAngle();
    rotation.Set(angle);
    // Token origins turn about the box centre in device units, while the escapement set in
    // ApplyFont turns the glyphs.
    const int pivotX = canvas.XToDev(cx), pivotY = canvas.YToDev(cy);
    const int cellRight = canvas.XToDev(boxRight);
    // A cell word is cut only once it reaches 0.1 mm plus 10 device units past the right edge;
    // then characters go until it ends within the edge.
    const int cellCheck = canvas.XToDev(boxRight + 0.1) + 10;
    std::vector<int> advances;

    double top = y;
    for (size_t l = 0; l < lines_.size(); ++l) {
        const TRTFLine& line = lines_[l];
        // The first line always draws; each later line must end within 0.05 of the box bottom.
        if (l > 0 && top + line.Height > boxBottom + 0.05) break;
        // 1 centres, 2 right-aligns and 3 justifies; any other value starts at the left edge.
        const int alignment = cell ? line.Alignment : halign;
        double x = boxLeft;
        if (alignment == 1)
            x = cx - line.Width / 2.0;
        else if (alignment == 2)
            x = boxRight - line.Width;
        // A line wider than the box starts at its left edge whatever the alignment.
        x = std::max(x, boxLeft);
        const double spread = alignment == 3 && !line.ParEnd && line.Breaks > 0 ? (W - line.Width) / line.Breaks : 0;

        int words = 0;
        for (int i = line.First; i <= line.Last; ++i) {
            const uint8_t kind = tokens_[size_t(i)].Kind;
            words += kind == TRTFToken::Word || kind == TRTFToken::Field;
        }
        // Outside a cell, a single word at least as wide as the box is cut by dropping the
        // characters that end past the box width.
        const bool alone = words < 2 && line.Width >= W;
        const int lineTop = canvas.YToDev(top);

        for (int i = line.First; i <= line.Last; ++i) {
            const TRTFToken& t = tokens_[size_t(i)];
            if (!Drawn(t)) continue;
            ApplyFont(canvas, t, angle);
            int n = int(t.Text.size());
            const bool word = t.Kind != TRTFToken::Break;
            if (word && !cell && alone) {
                while (n > 0 && t.CharPos[size_t(n - 1)] > W)
                    --n;
            }
            int devX = canvas.XToDev(x);
            // Baselines meet at the line top plus the largest ascent: with ascents 20 and 14 the
            // smaller font sits 6 units lower.
            int devY = lineTop + line.MaxDevAscent - t.DevAscent;
            advances.assign(size_t(n), 0);
            if (word) {
                const int origin = canvas.XToDev(0);
                int sum = 0;
                for (int k = 0; k < n; ++k) {
                    // Each advance is the step between rounded cumulative positions, so rounding
                    // does not add up along a word: device positions 0, 1 and 1 give advances 0, 1
                    // and 0.
                    advances[size_t(k)] = canvas.XToDev(t.CharPos[size_t(k)]) - origin - sum;
                    sum += advances[size_t(k)];
                }
                if (cell && t.Kind == TRTFToken::Word && devX + sum >= cellCheck) {
                    while (n > 0 && devX + sum > cellRight)
                        sum -= advances[size_t(--n)];
                }
            }
            if (angle != 0) {
                const double dx = devX - pivotX, dy = devY - pivotY;
                devX = RoundHalfEven(pivotX + dx * rotation.cos - dy * rotation.sin);
                devY = RoundHalfEven(pivotY + dx * rotation.sin + dy * rotation.cos);
            }
            // Breaks draw without advances, and the empty break after a hyphen draws nothing.
            if (n > 0 && !canvas.FontTooSmall()) {
                const QString text = t.Text.left(n);
                dc.ExtTextOut(devX, devY, text, nullptr, word ? advances.data() : nullptr);
            }
            // The pen moves in millimetres by the measured width, plus the justification share at
            // each break.
            x += t.Width;
            if (t.Kind == TRTFToken::Break) x += spread;
        }
        top += line.Height;
    }

    dc.SetTextAlign(savedAlign);
    dc.SetBkMode(savedBkMode);
    TFont font = canvas.Font();
    // The charset goes back to the default so that later plain text on the canvas does not keep
    // the last token's charset.
    font.Charset = TFont::DefaultCharset;
    canvas.SetFont(font);
}

// Uses the cached lines when the width matches, or else a temporary layout, leaving the drawer
// unchanged. The height counts the lines that fit by the same rule as Draw but is measured from
// the box top whatever the vertical alignment. The four corners of that area turn about the box
// centre, and the device rectangle bounds them.
void TRTFDrawer::RotatedBounds(const TCustomScaler& scaler, TRect& outRect, double angle, double boxHeight,
                               double boxWidth, double centerY, double centerX) const {
    std::vector<TRTFLine> other;
    float otherTotal = 0;
    const std::vector<TRTFLine>* lines = &lines_;
    if (boxWidth != layoutWidth_) {
        MakeLines(boxWidth, other, otherTotal);
        lines = &other;
    }
    double height = 0;
    for (size_t l = 0; l < lines->size(); ++l) {
        const double h = (*lines)[l].Height;
        if (l > 0 && height + h > boxHeight + 0.05) break;
        height += h;
    }
    const double left = centerX - boxWidth / 2, top = centerY - boxHeight / 2;
    const double r = angle * M_PI / 180.0, c = std::cos(r), s = std::sin(r);
    const double corners[4][2] = {
        {left, top}, {left + boxWidth, top}, {left + boxWidth, top + height}, {left, top + height}};
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int k = 0; k < 4; ++k) {
        const double dx = corners[k][0] - centerX, dy = corners[k][1] - centerY;
        const int px = scaler.XToDev(centerX + dx * c - dy * s), py = scaler.YToDev(centerY + dx * s + dy * c);
        if (k == 0 || px < minX) minX = px;
        if (k == 0 || px > maxX) maxX = px;
        if (k == 0 || py < minY) minY = py;
        if (k == 0 || py > maxY) maxY = py;
    }
    outRect = TRect(minX, minY, maxX, maxY);
}
