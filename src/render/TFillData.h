#pragma once

#include "render/TGradientpalette.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>

class TCanvas;
class TRegion;
class TValueStream;
struct TRect;

// The interior of a closed figure: nothing, a solid colour, a gradient or a bitmap.
//
// Only what files hold is kept per fill; the gradient raster the screen paints is built on first
// drawing and kept until the fill changes, so loading many figures computes nothing. The palette
// itself is created on first use (most fills are solid or empty).
class TFillData {
public:
    enum Kind : uint8_t { KindNone = 0, KindSolid = 1, KindGradient = 2, KindBitmap = 3 };
    enum BitmapMode : uint8_t { BitmapStretch = 0, BitmapTile = 1 };

    static constexpr int32_t kStreamVersion = 101;
    // Bounds for what a file may ask for.
    static constexpr int32_t kMaxBitmapBytes = 256 * 1024 * 1024;

    TFillData() = default;
    TFillData(const TFillData& other) { Assign(other); }
    TFillData& operator=(const TFillData& other) {
        Assign(other);
        return *this;
    }

    // Copies every field, palette and bitmap included; the raster is rebuilt on next use.
    void Assign(const TFillData& other);
    // Compares what files keep (every field, whatever the kind).
    bool operator==(const TFillData& other) const;

    uint8_t FillKind() const { return kind_; }
    void SetKind(uint8_t kind); // 0 to 3; others are ignored. 0 and 1 drop the bitmap.
    uint32_t Color() const { return color_; }
    void SetColor(uint32_t color) { color_ = color; }
    TGradienttyp GradientType() const { return gradientType_; }
    void SetGradientType(TGradienttyp type);

    // The palette; changing it marks the raster stale.
    const TGradientpalette& Palette() const;
    TGradientpalette& Palette();
    void SetPalette(const TGradientpalette& palette); // copies the stops and Steps

    float AbstandX() const { return abstandX_; }
    void SetAbstandX(float x);
    float AbstandY() const { return abstandY_; }
    void SetAbstandY(float y);
    float Winkel() const { return winkel_; }
    void SetWinkel(float angle); // brought into [0, 360]
    float Randabstand() const { return randabstand_; }
    void SetRandabstand(float margin);

    uint8_t BitmapMode() const { return bitmapMode_; }
    void SetBitmapMode(uint8_t mode);
    // The bitmap of a bitmap fill as BMP file bytes, kept as read so it saves back unchanged.
    const QByteArray& BitmapBytes() const { return bitmapBytes_; }
    void SetBitmapBytes(QByteArray bmp);

    // The fill block of figure records (and of undo snapshots): untagged 4-byte values. Reading is
    // strict: a damaged block raises EStreamError and leaves the fill as it was.
    void SaveToStream(TValueStream& stream) const;
    void LoadFromStream(TValueStream& stream);

    // The gradient rendered into a w × h raster with bands of at least `minBand` pixels.
    QImage RenderGradient(QSize size, int minBand) const;
    // The raster the screen stretches onto a target of the given size: 512 (linear) or 256 pixels
    // on the longer side, the target's aspect kept. Rebuilt when stale or of another size.
    const QImage& ScreenRaster(QSize target) const;
    bool Dirty() const { return dirty_; }

    // Painting in device units (the canvas's logical units), clipped to the shape. Solid fills fill
    // the shape; gradients stretch the screen raster (a fresh raster of at most 1000 × 1000 pixels
    // on the printer) over the shape's bounding box inside a clip of the shape. Empty and bitmap
    // fills paint nothing.
    //
    // FillPolygon takes n + 1 points (n is the highest index); FillPolyPolygon several closed
    // outlines with alternate filling and their bounding box; FillRegion a region in device units.
    void FillPolygon(TCanvas& canvas, const QPoint* points, int n) const;
    void FillPolyPolygon(TCanvas& canvas, const QPoint* points, const int* counts, int polygons,
                         const TRect& bounds) const;
    void FillRegion(TCanvas& canvas, const TRegion& region) const;
    // The darker faces of three-dimensional shapes: the fill's main colour, dimmed.
    void ShadePolygon(TCanvas& canvas, const QPoint* points, int n) const;
    void ShadePolygonLight(TCanvas& canvas, const QPoint* points, int n) const;

    // Row-by-row output of gradients on the printer and into metafiles, for printer drivers that
    // cannot take large bitmaps. One flag for the whole program, set by the print dialogs.
    static bool UseBMPScanlines();
    static void SetUseBMPScanlines(bool on);

private:
    void Changed() { dirty_ = true; }
    void HookPalette();
    void FillGradient(TCanvas& canvas, const TRegion& deviceRegion, const TRect& bounds) const;
    void DrawGradientRect(TCanvas& canvas, const TRect& rect) const;
    void DrawGradientStrips(TCanvas& canvas, const TRegion& deviceRegion) const;
    void Shade(TCanvas& canvas, const QPoint* points, int n, double maxSaturation, double lightness) const;

    mutable bool dirty_ = true;
    uint8_t kind_ = KindNone;
    TGradienttyp gradientType_ = gtLinear;
    uint8_t bitmapMode_ = BitmapStretch;
    uint32_t color_ = 0x00FF0000;
    float abstandX_ = 0, abstandY_ = 0, winkel_ = 0, randabstand_ = 0;
    std::unique_ptr<TGradientpalette> palette_;
    QByteArray bitmapBytes_;
    mutable QImage raster_;
};
