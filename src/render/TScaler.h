#pragma once

#include "platform/TRect.h"

#include <cstdint>

class TCanvas;

// The arithmetic between design millimetres and device units: zoom, scrolling and device offsets.
// Device = Round((mm + Origin) * PixelsPerMM * Zoom) - (Scroll + PageOffset), rounding halves to
// even. Every setter recomputes the derived values at once.
class TCustomScaler {
public:
    enum InitKind { InitCalculation = 0, InitScreen = 1, InitPrinter = 2 };

    TCustomScaler();
    virtual ~TCustomScaler() = default;
    TCustomScaler(const TCustomScaler&) = default;
    TCustomScaler& operator=(const TCustomScaler&) = default;

    virtual void Recalculate();
    // Kept within kMinZoom..kMaxZoom; a value that is not finite becomes 1.
    virtual void SetZoom(float zoom);
    static constexpr float kMinZoom = 1e-4f;
    static constexpr float kMaxZoom = 1e4f;
    // Resets zoom, origin, scroll and offsets, then sets the resolution by kind: 0 one unit per
    // mm, 1 the screen, 2 the printer (the resolution and physical offsets of Device()).
    virtual void Init(int kind);

    int32_t ScrollX() const { return scrollX_; }
    int32_t ScrollY() const { return scrollY_; }
    float OriginX() const { return originX_; }
    float OriginY() const { return originY_; }
    int32_t PageOffsetX() const { return pageOffsetX_; }
    int32_t PageOffsetY() const { return pageOffsetY_; }
    float PixelsPerMMX() const { return pixelsPerMMX_; }
    float PixelsPerMMY() const { return pixelsPerMMY_; }
    float Zoom() const { return zoom_; }
    int32_t DevOffsetX() const { return devOffsetX_; }
    int32_t DevOffsetY() const { return devOffsetY_; }
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }

    void SetScrollX(int32_t v);
    void SetScrollY(int32_t v);
    void SetOriginX(float v);
    void SetOriginY(float v);
    void SetPageOffsetX(int32_t v);
    void SetPageOffsetY(int32_t v);
    void SetPixelsPerMMX(float v);
    void SetPixelsPerMMY(float v);

    int32_t XToDev(double x) const;
    int32_t YToDev(double y) const;
    int32_t LenToDev(double l) const; // through the vertical scale
    int32_t LenToDevX(double l) const;
    int32_t LenToDevY(double l) const;
    float DevToX(int32_t px) const;
    float DevToY(int32_t py) const;
    float DevToLen(int32_t n) const;
    float DevToLen(double n) const;
    TRect RectToDev(double left, double top, double right, double bottom) const; // corners as given
    // Copies every settable and derived value (then recomputes, which refreshes a device font).
    void Assign(const TCustomScaler& other);

    // Round(value * steps) / steps; steps 0 counts as 1.
    static float SnapToGrid(double value, int steps);
    // Logical resolution of the primary screen (96 without a GUI application).
    static int ScreenDpiX();
    static int ScreenDpiY();

    // The surface this scaler draws on; none for pure arithmetic (Init(2) then uses the screen).
    virtual const TCanvas* Device() const { return nullptr; }

private:
    int32_t scrollX_ = 0, scrollY_ = 0;
    float originX_ = 0, originY_ = 0;
    int32_t pageOffsetX_ = 0, pageOffsetY_ = 0;
    float pixelsPerMMY_ = 1, pixelsPerMMX_ = 1;
    float zoom_ = 1;
    int32_t devOffsetX_ = 0, devOffsetY_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
};

class TScaler : public TCustomScaler {
public:
    using TCustomScaler::TCustomScaler;
};
