#pragma once

#include "platform/TCanvas.h"
#include "render/stock/StockKind.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The look of one label of a stock: a plain rounded rectangle, or for special stock the die-cut
// shape of the whole sheet (CD rings, inserts with folds, business cards, folding cards, round and
// star labels, T-shirt print areas), built from the kind's entry in the stock catalogue. The shape
// lives in a frame of tenths of a millimetre with the origin top-left and is drawn into any device
// rectangle, turned, mirrored or in landscape as the sheet is shown.
class TWasserzeichen {
public:
    static constexpr int kMaxPoints = 201;
    static constexpr int kMaxPolygons = 21;

    TWasserzeichen();

    // The first catalogue kind whose code occurs in the text, or none; also sets AreaColor.
    const StockKind* ResolveKind(const QString& text);
    // Resolves the kind and builds its shape.
    void SetKind(const QString& text);
    // The plain rounded rectangle of a label without special kind (millimetres).
    void SetPlainShape(double width, double height, double radius);

    const QString& Code() const { return code_; }
    // The catalogue entry of the kind; nullptr for none.
    const StockKind* Stock() const { return stock_; }
    int32_t FrameWidth() const { return frameWidth_; }
    int32_t FrameHeight() const { return frameHeight_; }
    int32_t PointCount() const { return pointCount_; }
    int32_t PolyCount() const { return polyCount_; }
    int32_t PolyCounts(int index) const { return polyCounts_.at(size_t(index)); }
    std::span<const QPoint> Points() const { return std::span<const QPoint>(points_).first(size_t(pointCount_)); }
    QColor AreaColor() const { return areaColor_; }
    bool Plain() const { return plain_; }
    int32_t CornerRadius() const { return cornerRadius_; }
    // Shapes drawn in all three passes (filled in the shadow and fill passes).
    std::span<const TShapeStep> Bodies() const { return bodies_; }
    // The kind's own guides, drawn in the outline pass after the outline polygons.
    std::span<const TShapeStep> Guides() const { return guides_; }

    // The sheet's display state, set before every drawing call.
    bool ShowReverse = false;
    bool ShowTurned = false;
    bool Landscape = false;

    // The three passes into a device rectangle. The shadow pass draws with the caller's pen and
    // brush; the fill pass is white with a black outline; the outline pass draws the outline and
    // the kind's guides over whatever the caller drew in between.
    void DrawShadow(TCanvas& canvas, const TRect& rect) const;
    void DrawFill(TCanvas& canvas, const TRect& rect) const;
    void DrawOutline(TCanvas& canvas, const TRect& rect) const;
    // The shape as a device region; none for kinds without outline polygons (no clipping).
    std::optional<TRegion> OutlineRegion(const TRect& rect) const;

    // Frame point to device point for the device rectangle `rect`.
    QPoint MapPoint(const TRect& rect, double x, double y) const;
    // A frame length in device units: the horizontal distance between the images of (l, l) and (0, 0).
    int32_t MapLength(const TRect& rect, double length) const;

private:
    void SetFrameRect(int32_t width, int32_t height);
    void SetNoPolygon();
    void SetPolygon(std::span<const QPoint> points);
    void AddFoldBand(bool vertical);
    void BuildShape();
    // Adds the drawing steps of table step `index`, moved by `offset`, to `out`; returns the index
    // of the table step after it.
    size_t AddSteps(std::span<const TShapeStep> steps, size_t index, QPoint offset, std::vector<TShapeStep>& out);
    // Rounded labels fill their rounded frame in the shadow and fill passes.
    bool FillsFrame() const { return plain_ || cornerRadius_ > 0; }

    std::vector<QPoint> MappedPoints(const TRect& rect) const;
    void DrawPolygons(TCanvas& canvas, const std::vector<QPoint>& points) const;
    void DrawPolylines(TCanvas& canvas, const std::vector<QPoint>& points) const;
    // The plain or star label's rounded frame, filled.
    void FillFrame(TCanvas& canvas, const TRect& rect) const;
    // A body shape filled (shadow pass) or stroked and filled (fill pass).
    void FillBody(TCanvas& canvas, const TRect& rect, const TShapeStep& step, bool stroke) const;
    void DrawStep(TCanvas& canvas, const TRect& rect, const TShapeStep& step, const std::vector<QPoint>& points) const;
    void EllipseOutline(TCanvas& canvas, const TRect& rect, int32_t x, int32_t y, int32_t w, int32_t h,
                        bool circle) const;
    // The outline of an Ellipse or Ring step.
    void RoundOutline(TCanvas& canvas, const TRect& rect, const TShapeStep& step) const;
    void RoundRectOutline(TCanvas& canvas, const TRect& rect, const std::array<int32_t, 5>& a) const;

    QString code_;
    const StockKind* stock_ = nullptr;
    int32_t frameWidth_ = 1000, frameHeight_ = 1000;
    std::array<QPoint, kMaxPoints> points_{};
    std::array<int32_t, kMaxPolygons> polyCounts_{};
    int32_t polyCount_ = 0, pointCount_ = 0;
    QColor areaColor_ = Qt::white;
    bool plain_ = false;
    int32_t cornerRadius_ = 0;
    std::vector<TShapeStep> bodies_, guides_;
};
