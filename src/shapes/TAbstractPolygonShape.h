#pragma once

#include "shapes/TAbstractAutoShape.h"

#include <vector>

class TCanvas;

// A shape whose outline is one closed polygon, rebuilt whenever the geometry or a handle changed.
class TAbstractPolygonShape : public TAbstractAutoShape {
public:
    TRect GetBounds() override;
    // Outline only: near one of the outline's segments. Otherwise inside the polygon (alternate
    // filling).
    bool HitTest(int x, int y, int tolerance, bool outlineOnly) override;
    // The outline as a polyline with the canvas's current pen.
    void DrawOutline(TCanvas& canvas) override;
    // The fill inside the outline, then the outline. Fewer than two points draw nothing.
    void Draw(TCanvas& canvas, const TFillData& fill) override;

    // The outline in device units, rebuilt first when needed.
    const std::vector<QPoint>& Outline();

protected:
    // Fills Points() from the current geometry and handles.
    virtual void BuildOutline() = 0;
    std::vector<QPoint>& Points() { return points_; }
    // Rebuilds the outline when the dirty flag is set.
    void EnsureOutline();

private:
    std::vector<QPoint> points_;
};
