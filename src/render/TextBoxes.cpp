#include "render/TextBoxes.h"

#include "platform/Rounding.h"
#include "platform/TPainterCanvas.h"
#include "render/TTransform.h"

#include <QImage>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxLines = 10000;

bool IsWordEnd(QChar c) {
    return c == QChar(0) || c == QChar('\r') || c == QChar(' ');
}

// Whether text[start, start + count) fits into width. Long runs are probed by growing prefixes
// first, so that a huge word costs about as much as the part of it that fits.
bool Fits(const TCanvas& canvas, const QString& text, int start, int count, int width) {
    for (int probe = 64; probe < count; probe *= 2)
        if (canvas.TextWidth(text.mid(start, probe)) > width) return false;
    return canvas.TextWidth(text.mid(start, count)) <= width;
}

// The longest prefix of text[start, start + count) that fits into width, at least one character
// so that every line makes progress.
int FittingPrefix(const TCanvas& canvas, const QString& text, int start, int count, int width) {
    int lo = 1, hi = 1;
    while (hi < count && canvas.TextWidth(text.mid(start, hi)) <= width) {
        lo = hi;
        hi = std::min(count, hi * 2);
    }
    if (canvas.TextWidth(text.mid(start, hi)) <= width) return hi;
    // Now prefix lo fits (or lo is 1) and prefix hi does not.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (canvas.TextWidth(text.mid(start, mid)) <= width)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Per-character advances of the line with the free width spread over its spaces: each space gets
// free div spaces, and one unit more whenever the accumulated remainders reach spaces div 2.
std::vector<int> JustifiedAdvances(const TCanvas& canvas, const QString& line, int freeWidth) {
    std::vector<int> adv(static_cast<size_t>(line.size()));
    int spaces = 0;
    for (QChar c : line)
        if (c == QChar(' ')) ++spaces;
    int previous = 0, acc = 0;
    for (int i = 0; i < line.size(); ++i) {
        const int extent = canvas.TextWidth(line.left(i + 1));
        int a = extent - previous;
        previous = extent;
        if (line[i] == QChar(' ') && spaces > 0) {
            a += freeWidth / spaces;
            acc += freeWidth % spaces;
            // acc > 0: with a single space there is no remainder to hand out.
            if (acc > 0 && acc >= spaces / 2) {
                ++a;
                acc -= spaces;
            }
        }
        adv[size_t(i)] = a;
    }
    return adv;
}

void HollowBrush(TCanvas& canvas) {
    TBrush b = canvas.Brush();
    b.Style = TBrushStyle::Clear;
    canvas.SetBrush(b);
}

// For every position, where the word starting there ends (the next NUL, CR or space, or the end),
// so that long words are not scanned again for every line they are cut into.
std::vector<int> WordEnds(const QString& text) {
    std::vector<int> ends(static_cast<size_t>(text.size()) + 1);
    int end = int(text.size());
    ends[size_t(end)] = end;
    for (int i = end - 1; i >= 0; --i) {
        if (IsWordEnd(text[i])) end = i;
        ends[size_t(i)] = end;
    }
    return ends;
}

struct Line {
    int start = 0;
    int length = 0;
    bool paragraphEnd = false;
};

} // namespace

int JustifiedTextBox(TCanvas& canvas, const QString& text, const TRect& rect, int valign, int halign) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return 0;
    const int w = rect.Width();
    const int n = int(text.size());
    const std::vector<int> wordEnd = WordEnds(text);

    std::vector<Line> lines;
    if (text.isEmpty()) lines.push_back({0, 0, true});
    int pos = 0;
    bool done = text.isEmpty();
    while (!done && pos < n && int(lines.size()) < kMaxLines) {
        const int start = pos;
        int lastBreak = -1;
        int scan = pos;
        for (;;) {
            const int e = wordEnd[size_t(scan)];
            if (Fits(canvas, text, start, e - start, w)) {
                if (e < n && text[e] == QChar(' ')) {
                    lastBreak = e;
                    scan = e + 1;
                    continue;
                }
                lines.push_back({start, e - start, true});
                if (e < n && text[e] == QChar('\r')) {
                    pos = std::min(n, e + 2);
                } else {
                    done = true; // end of text (or a NUL ends it)
                }
                break;
            }
            if (lastBreak >= 0) {
                lines.push_back({start, lastBreak - start, false});
                pos = lastBreak + 1;
            } else {
                // One word wider than the box: cut it after the last character that fits.
                const int keep = FittingPrefix(canvas, text, start, std::max(1, e - start), w);
                lines.push_back({start, keep, false});
                pos = start + keep;
            }
            break;
        }
    }

    HollowBrush(canvas);
    const int lineHeight = canvas.TextHeight(QStringLiteral("Yy"));
    const int total = int(lines.size()) * lineHeight;
    int y = rect.Top;
    if (valign == 1)
        y = (rect.Top + rect.Bottom - total) / 2;
    else if (valign == 2)
        y = rect.Bottom - total;
    const int result = std::min(total + y - rect.Top, rect.Bottom - rect.Top);
    y = std::max(y, rect.Top);

    const unsigned oldAlign = canvas.TextAlign();
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    for (const Line& line : lines) {
        const QString s = text.mid(line.start, line.length);
        const int width = canvas.TextWidth(s);
        int x = rect.Left;
        if (halign == 1)
            x = (rect.Right + rect.Left - width) / 2;
        else if (halign == 2)
            x = rect.Right - width;
        if (halign == 3 && !line.paragraphEnd && s.contains(QChar(' '))) {
            const std::vector<int> adv = JustifiedAdvances(canvas, s, w - width);
            canvas.ExtTextOut(x, y, s, &rect, adv.data());
        } else {
            canvas.ExtTextOut(x, y, s, &rect, nullptr);
        }
        y += lineHeight;
        if (y > rect.Bottom || lineHeight <= 0) break;
    }
    canvas.SetTextAlign(oldAlign);
    return result;
}

int RotatedTextBox(TCanvas& canvas, const QString& text, const TRect& rect, TRect& bounds, unsigned flags, double angle,
                   bool* allFitted) {
    const int left = rect.Left, right = rect.Right, bottom = rect.Bottom;
    int top = rect.Top;
    const QPoint c((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2);

    if (!(flags & RTB_MEASURE) && (flags & (RTB_VCENTER | RTB_BOTTOM))) {
        TRect ignored;
        const int a = RotatedTextBox(canvas, text, rect, ignored, RTB_MEASURE, angle, nullptr);
        if (flags & RTB_VCENTER)
            top = top + (bottom - top - a) / 2;
        else
            top = bottom - a;
    }

    TFont font = canvas.Font();
    font.Escapement = angle == 0 ? 0 : RoundHalfEven(-10.0 * angle);
    canvas.SetFont(font);

    bounds = TRect(c.x(), c.y(), c.x(), c.y());
    if (flags & (RTB_LEFT | RTB_JUSTIFY)) bounds.Left = bounds.Right = left + 1;
    if (flags & RTB_RIGHT) bounds.Left = bounds.Right = right - 1;
    if (flags & RTB_TOP) bounds.Top = bounds.Bottom = top + 1;
    if (flags & RTB_BOTTOM) bounds.Top = bounds.Bottom = bottom - 1;
    bool fitted = true;

    // A recording surface may not measure; then a bitmap surface with the same font does.
    std::unique_ptr<QImage> scratch;
    std::unique_ptr<TPainterCanvas> scratchCanvas;
    const TCanvas* measure = &canvas;
    if (canvas.TextWidth(QStringLiteral("Xy")) == 0) {
        scratch = std::make_unique<QImage>(1, 1, QImage::Format_ARGB32_Premultiplied);
        scratchCanvas = std::make_unique<TPainterCanvas>(scratch.get());
        TFont flat = canvas.Font();
        flat.Escapement = 0;
        scratchCanvas->SetFont(flat);
        measure = scratchCanvas.get();
    }

    const int w = right - left;
    const int n = int(text.size());
    const std::vector<int> wordEnd = WordEnds(text);
    const int lineHeight = measure->TextHeight(QStringLiteral("Yy"));
    const unsigned oldAlign = canvas.TextAlign();
    int y = top;
    int pos = 0;
    for (int lines = 0; pos < n && lines < kMaxLines; ++lines) {
        const int start = pos;
        int lastBreak = -1;
        int scan = pos;
        int lineEnd = pos;
        for (;;) {
            const int e = wordEnd[size_t(scan)];
            if (!Fits(*measure, text, start, e - start, w)) {
                // A single word wider than the box is cut (at least one character stays).
                lineEnd =
                    lastBreak < 0 ? start + FittingPrefix(*measure, text, start, std::max(1, e - start), w) : lastBreak;
                break;
            }
            if (e < n && text[e] == QChar(' ')) {
                lastBreak = e;
                scan = e + 1;
                continue;
            }
            lineEnd = e;
            break;
        }
        QString s = text.mid(start, lineEnd - start);
        pos = lineEnd;
        while (!s.isEmpty() && s.back() == QChar(' '))
            s.chop(1);
        if (s.size() > 1 && !Fits(*measure, s, 0, int(s.size()), w)) {
            s = s.left(FittingPrefix(*measure, s, 0, int(s.size()), w));
            pos = start + int(s.size());
        }
        const int width = measure->TextWidth(s);
        int x = left;
        if (flags & RTB_RIGHT) x = right - width;
        if (flags & RTB_CENTER) x = (right + left - width) / 2;
        const bool endsAtCr = pos < n && text[pos] == QChar('\r');
        const bool justify = (flags & RTB_JUSTIFY) && !endsAtCr && pos < n && s.contains(QChar(' '));

        if (!(flags & RTB_MEASURE)) {
            bounds = bounds.United(TRect(x, y, x + width, y + lineHeight));
            if (justify) {
                bounds.Left = left;
                bounds.Right = right;
            }
            HollowBrush(canvas);
            canvas.SetTextAlign(TA_LEFT | TA_TOP);
            const QPoint p = RotatePoint(x, y, c.x(), c.y(), angle);
            if (justify) {
                const std::vector<int> adv = JustifiedAdvances(*measure, s, w - width);
                canvas.ExtTextOut(p.x(), p.y(), s, nullptr, adv.data());
            } else {
                canvas.ExtTextOut(p.x(), p.y(), s, nullptr, nullptr);
            }
        }

        y += lineHeight;
        const bool full = y + lineHeight > bottom;
        // Past the line: one space, one CR, one LF; every further CR LF is an empty line.
        if (pos < n && text[pos] == QChar(' ')) ++pos;
        if (pos < n && text[pos] == QChar('\r')) ++pos;
        if (pos < n && text[pos] == QChar('\n')) ++pos;
        while (pos + 1 < n && text[pos] == QChar('\r') && text[pos + 1] == QChar('\n')) {
            pos += 2;
            y += lineHeight;
        }
        if (full) {
            if (pos < n) fitted = false;
            break;
        }
        if (pos == start || lineHeight <= 0) break; // no progress
    }
    canvas.SetTextAlign(oldAlign);

    font = canvas.Font();
    font.Escapement = 0;
    canvas.SetFont(font);
    if (allFitted) *allFitted = fitted;
    return y - top;
}
