#pragma once

#include "figures/TRechteck.h"
#include "figures/TpvLinie.h"

// The thumbnail's rectangle (class byte 5), and the base of every other light class: the box
// turned by Angle about its centre, filled, then outlined with the pen. The margins are read and
// not used.
class TpvRechteck : public TpvLinie {
public:
    void ReadFields(TThumbnailRecordReader& reader) override;
    void Draw(TScaleCanvas& canvas) const override;

    const TRechteckRecord& Rect() const { return rect_; }

protected:
    // The turned box's corners in device units: top-left, top-right, bottom-right, bottom-left and
    // the first again.
    void TurnedBox(const TScaleCanvas& canvas, QPoint points[5]) const;
    // Fills the closed device outline (count points, the last equal to the first) and strokes it.
    void FillAndStroke(TScaleCanvas& canvas, const QPoint* points, int count) const;

private:
    TRechteckRecord rect_;
};
