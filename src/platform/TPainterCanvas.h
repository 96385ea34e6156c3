#pragma once

#include "platform/TCanvas.h"
#include "platform/TPathBracket.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <memory>
#include <optional>
#include <vector>

class QPaintDevice;

// The canvas over a QPainter: QImage, QPdfWriter, QPrinter, QPicture, QSvgGenerator and widgets.
// Shapes are drawn without antialiasing by default so that pixels come out as a device context
// draws them (pen centred on the outline pixels, right/bottom edges excluded).
class TPainterCanvas : public TCanvas {
public:
    // Opens its own painter on the device. Capabilities are read from the device (its logical
    // resolution and size) unless given.
    explicit TPainterCanvas(QPaintDevice* device, const std::optional<TDeviceCaps>& caps = std::nullopt);
    // Draws through a painter that stays the caller's (it must outlive this canvas).
    TPainterCanvas(QPainter* painter, const TDeviceCaps& caps);
    ~TPainterCanvas() override;
    TPainterCanvas(const TPainterCanvas&) = delete;
    TPainterCanvas& operator=(const TPainterCanvas&) = delete;

    // Ends the owned painter (a PDF or picture is complete only then); later calls draw nothing.
    void End();
    // Opens the own painter on a (new) device, keeping pen, brush, font, modes, mapping and clip;
    // the size in the capabilities follows the device. False when the device cannot be painted.
    bool Begin(QPaintDevice* device);
    bool IsActive() const;
    QPainter* Painter() const { return painter_; }
    void SetAntialiasing(bool on) { antialias_ = on; }
    void SetCaps(const TDeviceCaps& caps) { caps_ = caps; }

    const TDeviceCaps& Caps() const override { return caps_; }
    const TPen& Pen() const override { return st_.pen; }
    void SetPen(const TPen& pen) override { st_.pen = pen; }
    const TBrush& Brush() const override { return st_.brush; }
    void SetBrush(const TBrush& brush) override { st_.brush = brush; }
    const TFont& Font() const override { return st_.font; }
    void SetFont(const TFont& font) override;
    unsigned TextAlign() const override { return st_.textAlign; }
    void SetTextAlign(unsigned align) override { st_.textAlign = align; }
    TBkMode BkMode() const override { return st_.bkMode; }
    void SetBkMode(TBkMode mode) override { st_.bkMode = mode; }
    QColor BkColor() const override { return st_.bkColor; }
    void SetBkColor(const QColor& color) override { st_.bkColor = color; }
    TPolyFillMode PolyFillMode() const override { return st_.fillMode; }
    void SetPolyFillMode(TPolyFillMode mode) override { st_.fillMode = mode; }
    TRop2 Rop2() const override { return st_.rop2; }
    void SetRop2(TRop2 rop) override { st_.rop2 = rop; }
    TCopyMode CopyMode() const override { return st_.copyMode; }
    void SetCopyMode(TCopyMode mode) override { st_.copyMode = mode; }

    void SetAnisotropicMapping(const QSize& windowExt, const QSize& viewportExt) override;
    void ResetMapping() override;
    bool HasMapping() const override { return st_.mapping.mapped; }
    QPoint LogicalToDevice(const QPoint& p) const override;
    QPoint DeviceToLogical(const QPoint& p) const override;

    QPoint PenPos() const override { return st_.penPos; }
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const QPoint* points, int count) override;
    void Polygon(const QPoint* points, int count) override;
    void PolyPolygon(const QPoint* points, const int* counts, int polygons) override;
    void PolyBezier(const QPoint* points, int count) override;
    void PolyBezierTo(const QPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& rect) override;
    void FillRegion(const TRegion& region) override;

    void BeginPath() override;
    void EndPath() override;
    void CloseFigure() override;
    void AbortPath() override;
    void StrokePath() override;
    void FillPath() override;
    void StrokeAndFillPath() override;
    TRegion PathToRegion() override;

    void ExtTextOut(int x, int y, const QString& text, const TRect* clip, const int* advances) override;
    QSize TextExtent(const QString& text) const override;
    TTextMetrics TextMetrics() const override;

    void SelectClipRegion(const TRegion* region) override;
    void IntersectClipRegion(const TRegion& region) override;
    void IntersectClipRect(const TRect& logicalRect) override;
    bool GetClipRegion(TRegion& region) const override;
    TRect ClipBox() const override;

    void SaveDC() override;
    void RestoreDC() override;

    void StretchImage(const TRect& dest, const QImage& image, const TRect& source = TRect()) override;

    // The QFont a TFont selects on this surface (pixel size in logical units, never rescaled).
    static QFont MakeQFont(const TFont& font);

private:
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

    void ApplyState(); // world transform and clip onto the painter
    QPen MakeQPen() const;
    QBrush MakeQBrush() const;
    bool PenVisible() const;
    // Draws an outline given in pixel positions: filled with the brush and stroked with the pen
    // when the pen is visible, else only filled one unit smaller, as a device context does.
    void DrawShape(const QPainterPath& outline, bool fill);
    void StrokeOnly(const QPainterPath& outline);
    QPainterPath ArcPath(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2, int kind) const;
    void SetCompositionForRop();

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    TDeviceCaps caps_;
    State st_;
    std::vector<State> saved_;
    // The selected font as Qt resolves it, kept because resolving is slow next to measuring.
    QFont qfont_;
    std::optional<QFontMetrics> metrics_;
    bool antialias_ = false;
    // Path recording
    TPathBracket bracket_;
};
