#pragma once

#include "platform/TCanvas.h"
#include "platform/TPathBracket.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainterPath>
#include <QPointF>
#include <QTransform>
#include <array>
#include <memory>
#include <optional>
#include <vector>

// What every canvas keeps as a device context does: the selected pen, brush and font with the
// modes, the SaveDC stack, the font as Qt resolves it and its metrics, the mapping, the clip
// region and the path bracket. The shape and text calls come here first: inside a path bracket
// their outlines go into the path (text as glyph outlines placed by the text alignment); outside
// one they go on to the back end's Draw functions. A back end only draws, or records, what
// arrives there; anything that all canvases should do with text or outlines belongs here.
class TDeviceContextCanvas : public TCanvas {
public:
    TDeviceContextCanvas(const TDeviceContextCanvas&) = delete;
    TDeviceContextCanvas& operator=(const TDeviceContextCanvas&) = delete;

    const TDeviceCaps& Caps() const final { return caps_; }
    const TPen& Pen() const final { return st_.pen; }
    void SetPen(const TPen& pen) final { st_.pen = pen; }
    const TBrush& Brush() const final { return st_.brush; }
    void SetBrush(const TBrush& brush) final { st_.brush = brush; }
    const TFont& Font() const final { return st_.font; }
    void SetFont(const TFont& font) final { SelectFont(font); }
    unsigned TextAlign() const final { return st_.textAlign; }
    void SetTextAlign(unsigned align) final { st_.textAlign = align; }
    TBkMode BkMode() const final { return st_.bkMode; }
    void SetBkMode(TBkMode mode) final { st_.bkMode = mode; }
    QColor BkColor() const final { return st_.bkColor; }
    void SetBkColor(const QColor& color) final { st_.bkColor = color; }
    TPolyFillMode PolyFillMode() const final { return st_.fillMode; }
    void SetPolyFillMode(TPolyFillMode mode) final { st_.fillMode = mode; }
    TRop2 Rop2() const final { return st_.rop2; }
    void SetRop2(TRop2 rop) final { st_.rop2 = rop; }
    TCopyMode CopyMode() const final { return st_.copyMode; }
    void SetCopyMode(TCopyMode mode) final { st_.copyMode = mode; }

    void SetAnisotropicMapping(const QSize& windowExt, const QSize& viewportExt) final;
    void ResetMapping() final;
    bool HasMapping() const final { return st_.mapping.mapped; }
    QPoint LogicalToDevice(const QPoint& p) const final { return st_.mapping.ToDevice(p); }
    QPoint DeviceToLogical(const QPoint& p) const final { return st_.mapping.ToLogical(p); }

    QPoint PenPos() const final { return st_.penPos; }
    void MoveTo(int x, int y) final;
    void LineTo(int x, int y) final;
    void Polyline(const QPoint* points, int count) final;
    void Polygon(const QPoint* points, int count) final;
    void PolyPolygon(const QPoint* points, const int* counts, int polygons) final;
    void PolyBezier(const QPoint* points, int count) final;
    void PolyBezierTo(const QPoint* points, int count) final;
    void Rectangle(int left, int top, int right, int bottom) final {
        Box(BoxKind::Rectangle, left, top, right, bottom, 0, 0);
    }
    void Ellipse(int left, int top, int right, int bottom) final {
        Box(BoxKind::Ellipse, left, top, right, bottom, 0, 0);
    }
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) final {
        Box(BoxKind::RoundRect, left, top, right, bottom, cornerWidth, cornerHeight);
    }
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) final {
        ArcShape(ArcKind::Arc, left, top, right, bottom, x1, y1, x2, y2);
    }
    void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) final {
        ArcShape(ArcKind::Pie, left, top, right, bottom, x1, y1, x2, y2);
    }
    void Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) final {
        ArcShape(ArcKind::Chord, left, top, right, bottom, x1, y1, x2, y2);
    }

    void BeginPath() final { bracket_.Begin(); }
    void EndPath() final { bracket_.End(); }
    void CloseFigure() final { bracket_.CloseFigure(); }
    void AbortPath() final { bracket_.Abort(); }
    void StrokePath() final;
    void FillPath() final;
    void StrokeAndFillPath() final;
    TRegion PathToRegion() final;

    // Open to wrappers that note the text they pass on.
    void ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) override;
    // The width of text in the selected font, in device units.
    int TextAdvance(const QString& text) const;
    QSize TextExtent(const QString& text) const final;
    TTextMetrics TextMetrics() const final;

    void SelectClipRegion(const TRegion* region) final;
    void IntersectClipRegion(const TRegion& region) final;
    void IntersectClipRect(const TRect& logicalRect) final;
    bool GetClipRegion(TRegion& region) const final;
    TRect ClipBox() const final;

    void SaveDC() final { saved_.push_back(st_); }
    void RestoreDC() final;

    // The QFont a TFont selects on a canvas (pixel size in logical units, never rescaled).
    static QFont MakeQFont(const TFont& font);

protected:
    explicit TDeviceContextCanvas(const TDeviceCaps& caps);

    // The state SaveDC keeps and RestoreDC brings back.
    struct State {
        TPen pen;
        TBrush brush;
        TFont font;
        unsigned textAlign = TA_LEFT | TA_TOP;
        TBkMode bkMode = TBkMode::Opaque;
        QColor bkColor = Qt::white;
        TPolyFillMode fillMode = TPolyFillMode::Alternate;
        TRop2 rop2 = TRop2::Copy;
        TCopyMode copyMode = TCopyMode::SrcCopy;
        QPoint penPos;
        TMapping mapping;
        std::optional<TRegion> clip; // device units
    };
    const State& DC() const { return st_; }
    TDeviceCaps& MutableCaps() { return caps_; }

    enum class BoxKind : uint8_t { Rectangle, Ellipse, RoundRect };
    enum class ArcKind : uint8_t { Arc, Pie, Chord };

    // --- what a back end draws; all of it outside a path bracket, in logical units
    // A finished path or a shape's outline (pixel positions): filled by the poly fill mode and/or
    // stroked with the pen.
    virtual void DrawPath(const QPainterPath& path, bool fill, bool stroke) = 0;
    virtual void DrawText(int x, int y, const QString& text, const TRect* clip, const int* advances) = 0;
    // The shapes; by default each one is drawn as the outline it adds to a path, closed shapes
    // filled and stroked, open ones stroked. A back end with shapes of its own overrides them.
    virtual void DrawLine(QPoint from, QPoint to);
    virtual void DrawPolyline(const QPoint* points, int count);
    virtual void DrawPolyPolygon(const QPoint* points, const int* counts, int polygons);
    virtual void DrawBox(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    virtual void DrawArc(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);

    // --- told to the back end after the state changed
    virtual void MappingChanged() {}
    virtual void ClipChanged() {}
    // After RestoreDC, with the state it replaced.
    virtual void Restored(const State& /*replaced*/) {}
    // The drawable extent in device units for ClipBox (empty when unknown).
    virtual QSize DeviceSize() const { return caps_.Size; }
    // A back end that can only clip to rectangles keeps the bounding box of every clip region.
    virtual bool ClipsToRectangles() const { return false; }

    // --- text
    const QFont& SelectedQFont() const { return font_->qfont; }
    // Where a line of text goes by the text alignment: its width, the start of the line and its
    // baseline relative to the reference point, and the turn of the escapement about that point.
    struct TextPlacement {
        int width = 0;
        int ascent = 0;
        int descent = 0;
        double dx = 0;
        double baseline = 0;
        QTransform local;
    };
    TextPlacement PlaceText(int x, int y, const QString& text, const int* advances) const;
    // Hands put(position, piece) the whole text at (dx, baseline), or with advances each character
    // at its own position.
    template <typename Put>
    static void LayOutText(const QString& text, const int* advances, const TextPlacement& at, Put put) {
        if (!advances) {
            put(QPointF(at.dx, at.baseline), text);
            return;
        }
        double pos = at.dx;
        for (int i = 0; i < text.size(); ++i) {
            put(QPointF(pos, at.baseline), QString(text[i]));
            pos += advances[i];
        }
    }

private:
    // A shape in a box into the path bracket, or on to the back end.
    void Box(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void ArcShape(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    // The outlines of the shape calls in pixel positions, as they go into a path.
    static QPainterPath LineOutline(QPoint from, QPoint to);
    static QPainterPath PolylineOutline(const QPoint* points, int count);
    // The closed polygons; none when a count is negative.
    static std::optional<QPainterPath> PolyPolygonOutline(const QPoint* points, const int* counts, int polygons);
    QPainterPath BoxOutline(BoxKind kind, int left, int top, int right, int bottom, int cornerWidth,
                            int cornerHeight) const;
    QPainterPath ArcOutline(ArcKind kind, int left, int top, int right, int bottom, int x1, int y1, int x2,
                            int y2) const;

    void SelectFont(const TFont& font);
    TRegion KeptClip(const TRegion& region) const;

    TDeviceCaps caps_;
    State st_;
    std::vector<State> saved_;
    // A font as Qt resolves it, kept because resolving is slow next to measuring; drawing often
    // switches between a few fonts (a barcode's text and its add-on, a text and its field name),
    // so the last few are kept.
    static constexpr char16_t kFirstPlain = u' ', kLastPlain = u'~';
    struct FontEntry {
        TFont key;
        QFont qfont;
        QFontMetrics metrics;
        // The advances of the printable ASCII characters in 1/64 pixels (each measured on first
        // use, -1 before):
        // labels measure numbers and codes far more than anything else, and such text is not
        // shaped (no kerning, no ligatures), so its width is the sum of its characters' advances.
        std::array<int, kLastPlain - kFirstPlain + 1> plain;
        // The last other text measured and its advance.
        QString lastText;
        int lastAdvance = 0;
    };
    static constexpr size_t kFontCacheSize = 8;
    std::vector<std::shared_ptr<FontEntry>> fonts_; // most recently selected first
    std::shared_ptr<FontEntry> font_;               // the selected one
    TPathBracket bracket_;
};
