#pragma once

#include "figures/TpvRechteck.h"

// The thumbnail's ellipse (class byte 6, the rectangle's record): a closed polygon through 73
// points, one every 5 degrees, on the ellipse inscribed in the box, turned by Angle, filled and
// outlined with the pen.
class TpvEllipse : public TpvRechteck {
public:
    static constexpr int kPoints = 73;

    void Draw(TScaleCanvas& canvas) const override;
};
