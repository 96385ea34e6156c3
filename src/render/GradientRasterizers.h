#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>

class QPainter;
class TGradientpalette;

// Where the gradient rasterisers put their bands: flat-coloured shapes without outline, in device
// units. Colours are colour references (0x00BBGGRR).
class TGradientTarget {
public:
    virtual ~TGradientTarget() = default;
    // A closed outline, filled with alternate filling.
    virtual void FillPolygon(const QPoint* points, int count, uint32_t color) = 0;
    // The ellipse of a box given as left, top and the exclusive right and bottom (box.width() and
    // box.height() are the extents).
    virtual void FillEllipse(const QRect& box, uint32_t color) = 0;
};

// Bands drawn with an aliased QPainter (rasters for the screen, the printer and previews).
class TPainterGradientTarget : public TGradientTarget {
public:
    explicit TPainterGradientTarget(QPainter& painter);
    ~TPainterGradientTarget() override;
    void FillPolygon(const QPoint* points, int count, uint32_t color) override;
    void FillEllipse(const QRect& box, uint32_t color) override;

private:
    QPainter& painter_;
};

// The four gradient geometries. `rect` is the target in device units (width and height as the
// extents); `minBand` is the narrowest band in device units and caps the number of bands. None of
// them changes the palette: the band count and margin they use are passed to BandColors. A band
// count that comes out 0 draws nothing.
//
// Linear: at angle 0 the colours run from left to right; positive angles turn clockwise.
void DrawLinearGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, int minBand,
                        double margin, double angle);
// Radial: circles about a centre moved by the offsets (fractions of the width, held to ±0.5),
// band 0 outermost.
void DrawRadialGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, int minBand,
                        double margin, double offsetY, double offsetX);
// Conical: up to 91 wedges from the angle's direction (colour 0) round both sides to the opposite
// direction; uses the palette's own margin.
void DrawConicalGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, double angle,
                         double offsetY, double offsetX);
// Concentric squares turned by the angle about the moved centre, band 0 outermost.
void DrawRectGradient(TGradientTarget& target, const QRect& rect, const TGradientpalette& palette, int minBand,
                      double margin, double angle, double offsetY, double offsetX);

// A point turned about a centre by the program's rotation (clockwise for positive angles with y
// downward), both results rounded. Keeps the sine and cosine of the last angle.
class TPointRotator {
public:
    QPoint Rotate(QPoint p, QPoint centre, double angle);

private:
    double angle_ = 0, sin_ = 0, cos_ = 1;
};
