/*
 * Implements three export targets. Each subclass creates its own target canvas, over a
 * caller-owned image or metafile or over an internal QPicture, and then calls Init, which wraps
 * TargetCanvas() in a TScaleCanvas set up for the screen. SetSize clamps negative sizes to zero
 * and resizes the target. SaveToFile finishes and writes the drawing; the metafile and SVG targets
 * then start a new recording, so the same object can be drawn into and saved again. Each
 * destructor frees the scale canvas before the canvas it wraps.
 */
#include "render/TExportCanvas.h"

#include <QSvgGenerator>

TExportCanvas::~TExportCanvas() = default;

void TExportCanvas::Init() {
    // Init runs at the end of each subclass constructor, so TargetCanvas() already dispatches to
    // the subclass and returns the canvas it just created.
    scaleCanvas_ = std::make_unique<TScaleCanvas>(TargetCanvas());
    scaleCanvas_->Init(TCustomScaler::InitScreen);
}

// --- bitmap

TExportBMPCanvas::TExportBMPCanvas(QImage* bitmap) : bitmap_(bitmap) {
    // A null or empty image gives the painter canvas no device; SetSize later replaces the image
    // and starts painting on it.
    canvas_ = std::make_unique<TPainterCanvas>(bitmap_ && !bitmap_->isNull() ? bitmap_ : nullptr);
    if (bitmap_) {
        width_ = bitmap_->width();
        height_ = bitmap_->height();
    }
    Init();
}

TExportBMPCanvas::~TExportBMPCanvas() {
    // Derived members are destroyed before base ones, so without this reset canvas_ would be freed
    // while scaleCanvas_ still refers to it.
    scaleCanvas_.reset();
    canvas_.reset();
}

TCanvas* TExportBMPCanvas::TargetCanvas() {
    return canvas_.get();
}

void TExportBMPCanvas::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    if (!bitmap_) return;
    // Painting on the old image must end before that image is overwritten.
    canvas_->End();
    *bitmap_ = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    // A 0 × 0 size or a failed allocation leaves a null image. Painting is not restarted in that
    // case, and SaveToFile returns false.
    if (!bitmap_->isNull()) {
        bitmap_->fill(Qt::white);
        canvas_->Begin(bitmap_);
    }
}

bool TExportBMPCanvas::SaveToFile(const QString& fileName) {
    if (!bitmap_ || bitmap_->isNull()) return false;
    return bitmap_->save(fileName);
}

// --- metafile

TExportWMFCanvas::TExportWMFCanvas(TWmfMetafile* metafile) : metafile_(metafile) {
    recorder_ = std::make_unique<TWmfCanvas>(metafile_);
    Init();
}

TExportWMFCanvas::~TExportWMFCanvas() {
    scaleCanvas_.reset();
    recorder_.reset();
}

void TExportWMFCanvas::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    metafile_->SetSize(width_, height_);
}

bool TExportWMFCanvas::SaveToFile(const QString& fileName) {
    recorder_->Close();
    const bool ok = metafile_->SaveToFile(fileName);
    auto next = std::make_unique<TWmfCanvas>(metafile_);
    // The scale canvas is pointed at the new recorder before the move assignment frees the old
    // one, so it never refers to a freed canvas.
    scaleCanvas_->SetCanvas(next.get());
    recorder_ = std::move(next);
    return ok;
}

// --- SVG

TExportSVGCanvas::TExportSVGCanvas() {
    Restart();
    Init();
}

TExportSVGCanvas::~TExportSVGCanvas() {
    scaleCanvas_.reset();
    canvas_.reset();
}

void TExportSVGCanvas::Restart() {
    TDeviceCaps caps;
    caps.DpiX = TCustomScaler::ScreenDpiX();
    caps.DpiY = TCustomScaler::ScreenDpiY();
    // The size comes from width_ and height_, so a recording started after a save keeps the last
    // size set.
    caps.Size = QSize(width_, height_);
    picture_ = QPicture();
    if (canvas_) {
        // On a restart the existing painter canvas is reused, so the scale canvas that points at
        // it stays valid.
        canvas_->Begin(&picture_);
        canvas_->SetCaps(caps);
    } else {
        canvas_ = std::make_unique<TPainterCanvas>(&picture_, caps);
    }
}

TCanvas* TExportSVGCanvas::TargetCanvas() {
    return canvas_.get();
}

void TExportSVGCanvas::SetSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    TDeviceCaps caps = canvas_->Caps();
    caps.Size = QSize(width_, height_);
    canvas_->SetCaps(caps);
}

bool TExportSVGCanvas::SaveToFile(const QString& fileName) {
    // The QPicture must be ended before it can be replayed.
    canvas_->End();
    QSvgGenerator generator;
    generator.setFileName(fileName);
    generator.setSize(QSize(width_, height_));
    // A view box equal to the size maps one SVG unit to one pixel.
    generator.setViewBox(QRect(0, 0, width_, height_));
    generator.setResolution(TCustomScaler::ScreenDpiY());
    QPainter painter;
    bool ok = painter.begin(&generator);
    if (ok) {
        painter.drawPicture(0, 0, picture_);
        ok = painter.end();
    }
    // Restarts whether or not the write succeeded, so drawing can continue on an empty picture.
    Restart();
    return ok;
}
