#pragma once

#include "platform/TPainterCanvas.h"
#include "render/TScaleCanvas.h"

#include <QImage>
#include <cstdint>

// The bitmap and its surface exist before the scale canvas that binds to them.
struct TBmpScaleCanvasTarget {
    explicit TBmpScaleCanvasTarget(int width, int height);
    QImage image;
    TPainterCanvas target;
};

// A scale canvas drawing into its own 32-bit bitmap (QImage::Format_ARGB32_Premultiplied, which
// is laid out as blue, green, red, alpha bytes like a 32-bit device-independent bitmap). A new
// or resized bitmap is white. BoundsRect follows the bitmap's extent. Being mostly a view's buffer,
// drawn again for every change, it keeps what stretched pictures left on it
// (TPainterCanvas::SetKeepStretches).
class TBmpScaleCanvas : private TBmpScaleCanvasTarget, public TScaleCanvas {
public:
    explicit TBmpScaleCanvas(int width = 0, int height = 0);
    ~TBmpScaleCanvas() override = default;

    void SetWidth(int w) { SetSize(w, Height()); }
    void SetHeight(int h) { SetSize(Width(), h); }
    // Resizes (the content becomes white) and resets BoundsRect to (0, 0, w, h).
    void SetSize(int w, int h);
    int Width() const { return image.width(); }
    int Height() const { return image.height(); }

    // The bitmap with everything drawn so far; drawing may continue afterwards.
    const QImage& Bitmap();
    // A row's pixels (0xAARRGGBB words, premultiplied), or nullptr outside the bitmap.
    uint32_t* ScanLine(int row);
};
