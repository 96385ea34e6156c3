#pragma once

#include "platform/TDeviceContextCanvas.h"

#include <QByteArray>
#include <QRect>

#include <string>
#include <vector>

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
    // Forgets what was drawn and the clip, to start the next picture; fonts stay resolved.
    void Clear();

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
    void AppendPaint(std::string& out, bool fill, bool stroke) const;
    void AppendClip(std::string& out) const;
    // Writes the shapes held back for merging, in the order their paints were first used.
    void Flush();
    static void AppendPending(std::string& out, const std::string& attributes, const std::string& data);
    // The mapping as a transform from logical to device units.
    QTransform ToDevice() const;
    static void AppendNumber(std::string& out, double v);
    static void AppendColor(std::string& out, const QColor& c);

    std::string body_;
    // Filled shapes without an outline are held back and merged into one path per paint as long
    // as their boxes do not overlap the boxes of anything held back: then no shape covers another
    // and the order between them does not show. A barcode becomes two paths instead of a hundred.
    struct PendingPaint {
        std::string attributes;
        std::string data;
    };
    std::vector<PendingPaint> pending_;
    std::string attributes_; // the paint of the shape being drawn
    QRect pendingBounds_;    // device units, right and bottom exclusive; empty when nothing is held
    int clipCount_ = 0;
    int clipId_ = 0; // 0: no clip
};
