#pragma once

#include "platform/TPainterCanvas.h"
#include "platform/TWmfCanvas.h"
#include "render/TScaleCanvas.h"

#include <QImage>
#include <QPicture>
#include <QString>
#include <memory>

// A target for exporting the selection: a scale canvas (initialised for the screen) over the
// thing being written. Callers size it to the selection's device box, move the page offsets to
// its top-left corner, draw, and save.
class TExportCanvas {
public:
    virtual ~TExportCanvas();
    TExportCanvas(const TExportCanvas&) = delete;
    TExportCanvas& operator=(const TExportCanvas&) = delete;

    TScaleCanvas* ScaleCanvas() const { return scaleCanvas_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    virtual TCanvas* TargetCanvas() { return nullptr; }
    // Writes the file; false when it could not be written.
    virtual bool SaveToFile(const QString& fileName) = 0;
    virtual void SetSize(int width, int height) = 0;

protected:
    TExportCanvas() = default;
    // Creates the scale canvas on TargetCanvas() and initialises it for the screen.
    virtual void Init();

    std::unique_ptr<TScaleCanvas> scaleCanvas_;
    int width_ = 0;
    int height_ = 0;
};

// Export into a bitmap the caller owns; saved in the format the file name asks for (PNG, BMP...).
class TExportBMPCanvas : public TExportCanvas {
public:
    explicit TExportBMPCanvas(QImage* bitmap);
    ~TExportBMPCanvas() override;
    TCanvas* TargetCanvas() override;
    bool SaveToFile(const QString& fileName) override;
    void SetSize(int width, int height) override; // the bitmap becomes that size, white

private:
    QImage* bitmap_;
    std::unique_ptr<TPainterCanvas> canvas_;
};

// Export into a placeable Windows metafile the caller owns.
class TExportWMFCanvas : public TExportCanvas {
public:
    explicit TExportWMFCanvas(TWmfMetafile* metafile);
    ~TExportWMFCanvas() override;
    TCanvas* TargetCanvas() override { return recorder_.get(); }
    // Completes the recording, saves it and starts a new recording on the same metafile.
    bool SaveToFile(const QString& fileName) override;
    void SetSize(int width, int height) override;

private:
    TWmfMetafile* metafile_;
    std::unique_ptr<TWmfCanvas> recorder_;
};

// Export as SVG: the drawing is recorded and written through QSvgGenerator when saved.
class TExportSVGCanvas : public TExportCanvas {
public:
    TExportSVGCanvas();
    ~TExportSVGCanvas() override;
    TCanvas* TargetCanvas() override;
    bool SaveToFile(const QString& fileName) override;
    void SetSize(int width, int height) override;

private:
    void Restart();

    QPicture picture_;
    std::unique_ptr<TPainterCanvas> canvas_;
};
