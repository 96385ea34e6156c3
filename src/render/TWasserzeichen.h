#pragma once

#include "platform/TCanvas.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One drawing step of a label shape, in frame coordinates (tenths of a millimetre). The shapes of
// special stock are tables of these steps, so that every kind is data and one drawing routine
// serves them all.
struct TShapeStep {
    enum Op : uint8_t {
        OverlayPen,    // clear brush, solid pen, grey on screen and black on the printer; a[0] = pen width
        OverlayDotPen, // the same colour, dotted
        Pen,           // clear brush, a pen of `color`, `style`, width a[0]
        BlackPen,      // solid black pen of width 1 (what the outline pass started with)
        Ellipse,       // centre (a0, a1), size a2 x a3
        Ring,          // centre (a0, a1), outer and inner diameter a2, a3
        Rect,          // corners (a0, a1), (a2, a3); right and bottom edges included
        RoundRect,     // corners (a0, a1), (a2, a3), radius a4
        Line,          // (a0, a1) to (a2, a3)
        LineTo,        // on to (a0, a1)
        Star,          // centre (a0, a1), tip radius a2, valley radius a3, a4 tips
        FoldRect,      // a fold band: rectangle (a0, a1, a2, a3) in silver; then black pen, white brush
        FoldBand,      // the fold band polygon that follows the outline, then the outline again
    };
    Op op;
    std::array<int32_t, 5> a{};
    QColor color{};
    TPenStyle style = TPenStyle::Solid;
};

// The look of one label of a stock: a plain rounded rectangle, or for special stock the die-cut
// shape of the whole sheet (CD rings, inserts with folds, business cards, folding cards, round and
// star labels, T-shirt print areas). The shape lives in a frame of tenths of a millimetre with the
// origin top-left and is drawn into any device rectangle, turned, mirrored or in landscape as the
// sheet is shown.
class TWasserzeichen {
public:
    static constexpr int kMaxPoints = 201;
    static constexpr int kMaxPolygons = 21;

    TWasserzeichen();

    // The first catalogue code occurring in the text, or "none"; also sets AreaColor.
    QString ResolveKind(const QString& text);
    // Resolves the kind and builds its shape.
    void SetKind(const QString& text);
    // The plain rounded rectangle of a label without special kind (millimetres).
    void SetPlainShape(double width, double height, double radius);

    const QString& Code() const { return code_; }
    int32_t FrameWidth() const { return frameWidth_; }
    int32_t FrameHeight() const { return frameHeight_; }
    int32_t PointCount() const { return pointCount_; }
    int32_t PolyCount() const { return polyCount_; }
    int32_t PolyCounts(int index) const { return polyCounts_.at(size_t(index)); }
    std::span<const QPoint> Points() const { return std::span<const QPoint>(points_).first(size_t(pointCount_)); }
    QColor AreaColor() const { return areaColor_; }
    bool Plain() const { return plain_; }
    int32_t CornerRadius() const { return cornerRadius_; }
    bool IsStarLabel() const;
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
    void SetPage();
    void SetFrameRect(int32_t width, int32_t height);
    void SetNoPolygon();
    void SetPolygon(std::span<const QPoint> points);
    void AddFoldBand(bool vertical);
    void AddGuide(TShapeStep::Op op, std::array<int32_t, 5> a = {}, QColor color = {},
                  TPenStyle style = TPenStyle::Solid);
    void AddBody(TShapeStep::Op op, std::array<int32_t, 5> a);
    void BuildShape();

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
    void RoundRectOutline(TCanvas& canvas, const TRect& rect, const std::array<int32_t, 5>& a) const;

    QString code_;
    int32_t frameWidth_ = 1000, frameHeight_ = 1000;
    std::array<QPoint, kMaxPoints> points_{};
    std::array<int32_t, kMaxPolygons> polyCounts_{};
    int32_t polyCount_ = 0, pointCount_ = 0;
    QColor areaColor_ = Qt::white;
    bool plain_ = false;
    int32_t cornerRadius_ = 0;
    std::vector<TShapeStep> bodies_, guides_;
};
