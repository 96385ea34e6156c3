#pragma once

#include "platform/TDeviceContextCanvas.h"

#include <QByteArray>

// A canvas that writes SVG text straight away: fills and outlines as paths, text as text elements
// in the selected font (turned by its escapement), pictures as embedded PNG, the clip region as a
// clip path. Hatched brushes fill solid in their colour. Coordinates are device units; one device
// unit is one SVG user unit, and the picture's size in inches follows the resolution of the caps.
// Much faster than painting through QSvgGenerator for pictures of a few hundred shapes (barcodes).
class TSvgCanvas : public TDeviceContextCanvas {
public:
    explicit TSvgCanvas(const TDeviceCaps& caps);

    // The picture's extent in device units (the caps' size), which the document states.
    void SetSize(const QSize& size) { MutableCaps().Size = size; }
    // The complete document: what was drawn so far, closed.
    QByteArray Document() const;

    void FillRect(const TRect& rect) override;
    void FillRegion(const TRegion& region) override;
    void StretchImage(const TRect& dest, const QImage& image, const TRect& source = TRect()) override;

protected:
    void DrawPolyPolygon(const QPoint* points, const int* counts, int polygons) override;
    void DrawPath(const QPainterPath& path, bool fill, bool stroke) override;
    void DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) override;
    void ClipChanged() override;
    void Restored(const State& replaced) override;

private:
    // The attributes of a shape: fill by the brush and the poly fill mode, stroke by the pen, and
    // the current clip path.
    void AppendPaint(bool fill, bool stroke);
    void AppendClip();
    // The mapping as a transform from logical to device units.
    QTransform ToDevice() const;
    static void AppendNumber(QByteArray& out, double v);
    static void AppendColor(QByteArray& out, const QColor& c);

    QByteArray body_;
    int clipCount_ = 0;
    int clipId_ = 0; // 0: no clip
};
