/*
 * Keeps a white premultiplied-ARGB bitmap with a painter surface bound to it, and the scale canvas
 * draws through that surface. Resizing ends painting, replaces the bitmap with a new white one,
 * begins painting again on it, and resets the bounds to the new extent.
 */
#include "render/TBmpScaleCanvas.h"

#include <algorithm>

namespace {
QImage WhiteImage(int width, int height) {
    // Negative sizes are clamped to 0. A zero-sized image is null and is not filled.
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) image.fill(Qt::white);
    return image;
}
} // namespace

TBmpScaleCanvasTarget::TBmpScaleCanvasTarget(int width, int height) : image(WhiteImage(width, height)), target(&image) {
    target.SetKeepStretches(true);
}

TBmpScaleCanvas::TBmpScaleCanvas(int width, int height) : TBmpScaleCanvasTarget(width, height), TScaleCanvas(&target) {
    SetBoundsRect(TRect(0, 0, Width(), Height()));
}

void TBmpScaleCanvas::SetSize(int w, int h) {
    target.End();
    image = WhiteImage(w, h);
    target.Begin(&image);
    SetBoundsRect(TRect(0, 0, Width(), Height()));
}

const QImage& TBmpScaleCanvas::Bitmap() {
    // The raster painter draws straight into the buffer, and copies detach from it on write.
    return image;
}

uint32_t* TBmpScaleCanvas::ScanLine(int row) {
    if (row < 0 || row >= image.height()) return nullptr;
    return reinterpret_cast<uint32_t*>(image.scanLine(row));
}
