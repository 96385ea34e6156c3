#pragma once

#include "platform/TDeviceContextCanvas.h"
#include "platform/TStretchCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <memory>
#include <optional>

class QPaintDevice;

// The canvas over a QPainter: QImage, QPdfWriter, QPrinter, QPicture, QSvgGenerator and widgets.
// Shapes are drawn without antialiasing by default so that pixels come out as a device context
// draws them (pen centred on the outline pixels, right/bottom edges excluded).
class TPainterCanvas : public TDeviceContextCanvas {
public:
    // Opens its own painter on the device. Capabilities are read from the device (its logical
    // resolution and size) unless given.
    explicit TPainterCanvas(QPaintDevice* device, const std::optional<TDeviceCaps>& caps = std::nullopt);
    // Draws through a painter that stays the caller's (it must outlive this canvas).
    TPainterCanvas(QPainter* painter, const TDeviceCaps& caps);
    ~TPainterCanvas() override;

    // Ends the owned painter (a PDF or picture is complete only then); later calls draw nothing.
    void End();
    // Opens the own painter on a (new) device, keeping pen, brush, font, modes, mapping and clip;
    // the size in the capabilities follows the device. False when the device cannot be painted.
    bool Begin(QPaintDevice* device);
    bool IsActive() const;
    QPainter* Painter() const { return painter_; }
    void SetAntialiasing(bool on) { antialias_ = on; }
    void SetCaps(const TDeviceCaps& caps) { MutableCaps() = caps; }
    // For image surfaces drawn again and again (a view's buffer): opaque pictures stretched onto
    // them are kept as they came out, and the same stretch again is a copy (see TStretchCache),
    // within twice the surface's own memory.
    void SetKeepStretches(bool on);

    void FillRect(const TRect& rect) override;
    void FillRegion(const TRegion& region) override;
    void StretchImage(const TRect& dest, const QImage& image, const TRect& source = TRect()) override;

protected:
    // Every shape is drawn as its outline.
    void DrawPath(const QPainterPath& path, bool fill, bool stroke) override;
    void DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) override;
    void DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) override;
    void MappingChanged() override { ApplyState(); }
    void ClipChanged() override { ApplyState(); }
    void Restored(const State&) override { ApplyState(); }

private:
    // Text with advances as one run of glyphs (PDF only); false when drawText must do it.
    bool DrawGlyphRun(const QString& text, const int* advances, const TextPlacement& at);
    void ApplyState(); // world transform and clip onto the painter
    QPen MakeQPen() const;
    QBrush MakeQBrush() const;
    bool PenVisible() const;
    // Draws an outline given in pixel positions: filled with the brush and stroked with the pen
    // when `pen` (else only filled one unit smaller, as a device context does).
    void FillShape(const QPainterPath& outline, bool pen);
    void StrokeOnly(const QPainterPath& outline);
    void SetCompositionForRop();
    // The image surface whose stretches of the picture are kept, or nullptr when none are.
    const QImage* StretchSurface(const QImage& picture, QPainter::CompositionMode mode) const;
    void UpdateStretchBudget();

    std::unique_ptr<QPainter> ownPainter_;
    // The raw font of the last glyph run and the font it was made for.
    std::optional<QRawFont> rawFont_;
    QFont rawFontKey_;
    QPainter* painter_ = nullptr;
    bool antialias_ = false;
    std::unique_ptr<TStretchCache> stretches_;
};
