#pragma once

#include "figures/TRechteck.h"

#include <memory>

class TAbstractAutoShape;

// An ellipse inscribed in the turned box. Its drawing and hit tests are done by an ellipse shape
// object in device units, placed for the canvas before every use.
class TEllipse : public TRechteck {
public:
    explicit TEllipse(TFigureHost* owner);
    ~TEllipse() override;

    static constexpr uint8_t kClassByte = 6;
    static constexpr const char* kClassName = "TEllipse";
    static constexpr uint8_t kKind = KindEllipse;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    // The ellipse of the proposed geometry as the rubber outline.
    void TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled) override;
    void Draw() override;
    void DrawToExport(TScaleCanvas& canvas) override;
    bool HitTest(const QPoint& point) const override;
    std::unique_ptr<TFigure> Clone() const override;
    void DrawOutline(TScaleCanvas& canvas) override;
    void PaintClipped(TScaleCanvas& canvas) override;

protected:
    void DrawShape(TScaleCanvas& canvas, int minPenWidth) const override;

private:
    // Places the shape at the figure's device centre, size and angle on the scaler.
    TAbstractAutoShape& PlacedShape(const TCustomScaler& scaler) const;
    void PlaceForView() const;

    std::unique_ptr<TAbstractAutoShape> shape_;
};
