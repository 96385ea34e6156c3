/*
 * Test helpers: a white ARGB image behind a counting canvas and a scale canvas, plus scans that
 * find where dark pixels landed. Tests draw through scale, which forwards to canvas, then call
 * Image(), which ends the canvas before the pixels are read. The surface is set up either as a 96
 * dpi screen or as a 600 dpi printer.
 */
#pragma once

#include "platform/TPainterCanvas.h"
#include "render/TScaleCanvas.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

// A white bitmap behind a scale canvas that counts the text calls reaching it, at screen resolution
// (96 dpi) or as a 600 dpi printer.
class CountingCanvas : public TPainterCanvas {
public:
    using TPainterCanvas::TPainterCanvas;
    void ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) override {
        ++texts;
        TPainterCanvas::ExtTextOut(x, y, text, clip, advances);
    }
    int texts = 0;
};

struct DrawingSurface {
    QImage image;
    std::unique_ptr<CountingCanvas> canvas;
    std::unique_ptr<TScaleCanvas> scale;

    // canvas is built before scale, which keeps its raw pointer; being declared later, scale is
    // also destroyed first.
    DrawingSurface(int width, int height, bool printer = false) : image(width, height, QImage::Format_ARGB32) {
        image.fill(Qt::white);
        TDeviceCaps caps;
        caps.DpiX = caps.DpiY = printer ? 600 : 96;
        caps.Printer = printer;
        caps.Size = QSize(width, height);
        canvas = std::make_unique<CountingCanvas>(&image, caps);
        scale = std::make_unique<TScaleCanvas>(canvas.get());
        scale->Init(printer ? TScaler::InitPrinter : TScaler::InitCalculation);
        if (!printer) {
            // Screen mode gives 96 / 25.4, about 3.78 pixels per millimetre; printer mode leaves
            // this to InitPrinter.
            scale->SetPixelsPerMMX(float(96 / 25.4));
            scale->SetPixelsPerMMY(float(96 / 25.4));
        }
        scale->SetBoundsRect(TRect(0, 0, width, height));
    }
    const QImage& Image() {
        canvas->End();
        return image;
    }
};

inline bool Ink(QRgb p) {
    // A gray value below 170 counts as ink, so faint anti-aliased edges do not widen boxes.
    return qGray(p) < 170;
}

// The bounding box of the pixels that pass, within the area (the whole image when empty).
inline QRect InkBox(const QImage& image, const QRect& area = QRect(), const std::function<bool(QRgb)>& pass = Ink) {
    // The area is clipped to the image, and an empty area means the whole image.
    const QRect r = area.isEmpty() ? image.rect() : area.intersected(image.rect());
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pass(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

inline int CountPixels(const QImage& image, const std::function<bool(QRgb)>& pass) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += pass(image.pixel(x, y));
    return n;
}
