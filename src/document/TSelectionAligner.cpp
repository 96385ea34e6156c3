/*
 * Moves the figures of a list so that their visual boxes line up, or spread evenly, along each
 * axis. Apply builds one Axis table of member pointers per direction and hands it to AlignAxis and
 * DistributeAxis, so the same code serves left/right and top/bottom. Figures change only through
 * their setters. Both axes are aligned before either is distributed, so the spreading starts from
 * the aligned positions.
 */
#include "document/TSelectionAligner.h"

#include "figures/TFigure.h"
#include "figures/TFigureList.h"

#include <algorithm>
#include <limits>
#include <vector>

// One axis of alignment and distribution, on the visual boxes of the figures.
struct TSelectionAligner::Axis {
    double (TFigure::*low)() const;
    double (TFigure::*center)() const;
    double (TFigure::*high)() const;
    void (TFigure::*setLow)(double);
    void (TFigure::*setCenter)(double);
    void (TFigure::*setHigh)(double);
    double (TFigure::*size)() const;
    int alignBits;      // the three align switches (low, centre, high)
    int distributeBits; // the four distribute switches (low, centre, high, gaps)
    double labelExtent;
};

void TSelectionAligner::Apply(int switches) const {
    const Axis horizontal{&TFigure::VisualLeft,  &TFigure::CenterX,
                          &TFigure::VisualRight, &TFigure::SetVisualLeft,
                          &TFigure::SetCenterX,  &TFigure::SetVisualRight,
                          &TFigure::VisualWidth, AlignLeft,
                          DistributeLeft,        label_.width()};
    const Axis vertical{&TFigure::VisualTop,    &TFigure::CenterY,
                        &TFigure::VisualBottom, &TFigure::SetVisualTop,
                        &TFigure::SetCenterY,   &TFigure::SetVisualBottom,
                        &TFigure::VisualHeight, AlignTop,
                        DistributeTop,          label_.height()};
    AlignAxis(horizontal, switches);
    AlignAxis(vertical, switches);
    DistributeAxis(horizontal, switches);
    DistributeAxis(vertical, switches);
}

void TSelectionAligner::AlignAxis(const Axis& a, int switches) const {
    // The first align bit tells the axes apart. Horizontal reads bits 0 to 2 and vertical bits 3
    // to 5, so AlignVCenter (0x10, bit 4) gives mode 1.
    const int alignShift = a.alignBits == AlignLeft ? 0 : 3;
    int mode = -1;
    for (int m = 0; m < 3 && mode < 0; ++m)
        if (switches & (1 << (alignShift + m))) mode = m;
    if (mode < 0 || figures_.Count() == 0) return;

    double target;
    // The reference bits are tested in a fixed order: selection, then the last figure, then the
    // label. When several are set, the first in that order wins.
    if (switches & RelativeToSelection) {
        double low = std::numeric_limits<double>::max(), high = std::numeric_limits<double>::lowest();
        for (TFigure* f : figures_) {
            low = std::min(low, (f->*a.low)());
            high = std::max(high, (f->*a.high)());
        }
        // Example: lows 5 and 12 and highs 20 and 30 in centre mode give a target of (5 + 30) / 2
        // = 17.5, and every centre is set to 17.5.
        target = mode == 0 ? low : mode == 1 ? (low + high) / 2 : high;
    } else if (switches & RelativeToLast) {
        TFigure* last = figures_.Items(figures_.Count() - 1);
        target = mode == 0 ? (last->*a.low)() : mode == 1 ? (last->*a.center)() : (last->*a.high)();
    } else if (switches & RelativeToLabel) {
        target = mode == 0 ? 0 : mode == 1 ? a.labelExtent / 2 : a.labelExtent;
    } else {
        // Without any reference bit, the target is the label extent for the high edge and 0 for
        // the other modes.
        target = mode == 2 ? a.labelExtent : 0;
    }
    for (TFigure* f : figures_)
        (f->*(mode == 0 ? a.setLow : mode == 1 ? a.setCenter : a.setHigh))(target);
}

void TSelectionAligner::DistributeAxis(const Axis& a, int switches) const {
    // Distribute bits start at bit 6 for horizontal (0x40 to 0x200) and at bit 10 for vertical
    // (0x400 to 0x2000). Mode 3 is even gaps.
    const int shift = a.distributeBits == DistributeLeft ? 6 : 10;
    int mode = -1;
    for (int m = 0; m < 4 && mode < 0; ++m)
        if (switches & (1 << (shift + m))) mode = m;
    const int n = figures_.Count();
    if (mode < 0 || n < 2) return;

    // Gap mode (3) falls through to the low edge, so it sorts by the low edge too.
    double (TFigure::*value)() const = mode == 1 ? a.center : mode == 2 ? a.high : a.low;
    void (TFigure::*setValue)(double) = mode == 1 ? a.setCenter : mode == 2 ? a.setHigh : a.setLow;
    std::vector<TFigure*> sorted(figures_.begin(), figures_.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [value](TFigure* x, TFigure* y) { return (x->*value)() < (y->*value)(); });
    // The outer figures are pinned to the label edges before the spacing is read, so the inner
    // ones spread across the whole label.
    if (switches & DistributeOnLabel) {
        (sorted.front()->*a.setLow)(0);
        (sorted.back()->*a.setHigh)(a.labelExtent);
    }
    if (mode < 3) {
        const double first = (sorted.front()->*value)();
        // The ends stay put and the inner figures get equal steps. Centres 0, 7 and 30 give a step
        // of 15, and the middle centre moves to 15.
        const double step = ((sorted.back()->*value)() - first) / (n - 1);
        for (int i = 1; i <= n - 2; ++i)
            (sorted[size_t(i)]->*setValue)(first + i * step);
    } else {
        double sizes = 0;
        for (TFigure* f : sorted)
            sizes += (f->*a.size)();
        // Example: front low 0, back high 100 and sizes 20, 10 and 30 give a gap of (100 - 0 - 60)
        // / 2 = 20, so the middle figure starts at 40. Sizes larger than the span give a negative
        // gap, and the figures overlap.
        const double gap = ((sorted.back()->*a.high)() - (sorted.front()->*a.low)() - sizes) / (n - 1);
        for (int i = 1; i <= n - 2; ++i)
            (sorted[size_t(i)]->*a.setLow)((sorted[size_t(i) - 1]->*a.high)() + gap);
    }
}
