#pragma once

#include <QSizeF>

class TFigureList;

// Aligns and distributes figures on their visual boxes. Horizontal and vertical are one routine
// each, run over a table of the axis's edges, centre and size.
class TSelectionAligner {
public:
    // Switch bits: at most one align and one distribute mode per axis is used (the lowest bit set).
    enum Switch : int {
        AlignLeft = 0x1,
        AlignHCenter = 0x2,
        AlignRight = 0x4,
        AlignTop = 0x8,
        AlignVCenter = 0x10,
        AlignBottom = 0x20,
        DistributeLeft = 0x40,
        DistributeHCenter = 0x80,
        DistributeRight = 0x100,
        DistributeHGaps = 0x200,
        DistributeTop = 0x400,
        DistributeVCenter = 0x800,
        DistributeBottom = 0x1000,
        DistributeVGaps = 0x2000,
        RelativeToSelection = 0x4000,
        RelativeToLabel = 0x8000,
        RelativeToLast = 0x10000,
        DistributeOnLabel = 0x20000,
    };

    // The label (millimetres) is the reference without RelativeToSelection or RelativeToLast, and
    // for DistributeOnLabel. The figures are moved, nothing else: no step, no repaint.
    TSelectionAligner(const TFigureList& figures, QSizeF label) : figures_(figures), label_(label) {}
    void Apply(int switches) const;

private:
    struct Axis;
    void AlignAxis(const Axis& a, int switches) const;
    void DistributeAxis(const Axis& a, int switches) const;

    const TFigureList& figures_;
    QSizeF label_;
};
