#pragma once

#include "render/TBmpScaleCanvas.h"

#include <QRgb>

// The view figures draw into in tests: a white bitmap canvas of width x height device units at 10
// units per millimetre, which the host (any host with a `view` member) hands to its figures.
template <class Host> struct FigureView {
    TBmpScaleCanvas canvas;
    Host host;

    FigureView(int width, int height) : canvas(width, height) {
        canvas.Init(TScaler::InitCalculation);
        canvas.SetZoom(10);
        host.view = &canvas;
    }
    // The pixel at a point in millimetres, as 0xRRGGBB.
    QRgb Pixel(double xMM, double yMM) {
        return canvas.Bitmap().pixel(canvas.XToDev(xMM), canvas.YToDev(yMM)) & 0xFFFFFF;
    }
};
