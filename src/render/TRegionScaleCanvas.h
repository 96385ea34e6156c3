#pragma once

#include "platform/TRegion.h"
#include "render/TScaleCanvas.h"

#include <vector>

// The printer's scale canvas: keeps the clip regions of the special areas built for the current
// sheet, and whether the sheet is printed turned by 90 degrees.
class TRegionScaleCanvas : public TScaleCanvas {
public:
    explicit TRegionScaleCanvas(TCanvas* canvas) : TScaleCanvas(canvas) {}
    ~TRegionScaleCanvas() override { ClearRegions(); }

    std::vector<TRegion>& Regions() { return regions_; }
    const std::vector<TRegion>& Regions() const { return regions_; }
    void ClearRegions() { regions_.clear(); }

    bool Turned() const { return turned_; }
    void SetTurned(bool turned) { turned_ = turned; }

private:
    std::vector<TRegion> regions_;
    bool turned_ = false;
};
