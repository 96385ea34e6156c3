#pragma once

#include "figures/TFigure.h"
#include "platform/PenStyleCodes.h"
#include "render/TTransform.h"

#include <QPointF>
#include <cstdint>
#include <functional>

class TValueStream;

// The pen that lines and every closed figure draw their outline with.
struct TLinePen {
    enum : int32_t {
        StyleSolid = kPenCodeSolid,
        StyleDash = kPenCodeDash,
        StyleDot = kPenCodeDot,
        StyleDashDot = kPenCodeDashDot,
        StyleDashDotDot = kPenCodeDashDotDot,
        StyleNone = kPenCodeNull
    };

    double Width = 0.1; // millimetres
    int32_t Style = StyleSolid;
    uint32_t Color = 0x00FF0000; // colour reference: pure blue

    bool operator==(const TLinePen&) const = default;
    // Sets the canvas pen: the width in millimetres through the canvas, at least minPenWidth
    // device units; style 0 to 5 (other values draw solid, 6 inside the frame); the colour.
    void Apply(TScaleCanvas& canvas, int minPenWidth = 0) const;
};

// The line fields of a record, shared by the full figure classes and the thumbnail reader.
struct TLinieRecord {
    bool Falling = false;
    TLinePen Pen;

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// A straight line between two diagonal corners of its box. A line never keeps a rotation:
// turning it turns its end points and leaves the box unrotated.
class TLinie : public TFigure {
public:
    explicit TLinie(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 4;
    static constexpr const char* kClassName = "TLinie";
    static constexpr uint8_t kKind = KindLinie;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    bool Falling() const { return falling_; }
    void SetFalling(bool falling) { falling_ = falling; }
    const TLinePen& Pen() const { return pen_; }
    void SetPen(const TLinePen& pen) { pen_ = pen; }
    double PenWidth() const { return pen_.Width; }
    int32_t PenStyle() const { return pen_.Style; }
    uint32_t PenColor() const { return pen_.Color; }

    // The end points in millimetres: top-left to bottom-right when falling, else top-right to
    // bottom-left.
    QPointF StartPoint() const;
    QPointF EndPoint() const;
    // Sets the canvas pen from the line's pen (width in millimetres), at least minPenWidth device
    // units wide.
    void ApplyPen(TScaleCanvas& canvas, int minPenWidth = 0) const;
    // Sets the line through two millimetre points (the line tracker's result).
    void SetEndPoints(QPointF a, QPointF b);

    // A line tracker on the two end points; a release sets the line through the new ends.
    std::unique_ptr<TFigureTracker> CreateTracker() override;
    void UpdateTracker() override;
    void GeometryChanged() override;
    void SetFromDeviceRect(int x1, int y1, int x2, int y2) override;
    TRect GetPaintRect() const override;
    void Invalidate() override;
    void Draw() override;
    void DrawToExport(TScaleCanvas& canvas) override;
    void Print(TRegionScaleCanvas& canvas, IFigureDesign* design) override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    bool SetLineColor(uint32_t color) override;
    bool SetLineWidth(float width) override;
    bool SetLineStyle(uint8_t style) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;
    void DrawOutline(TScaleCanvas& canvas) override;
    void PaintClipped(TScaleCanvas& canvas) override;
    TRect GetBoundsOn(TScaleCanvas& canvas) const override;

    // Sets the canvas pen's width back to 1, as every figure leaves it.
    static void ResetPenWidth(TScaleCanvas& canvas);
    // The pen width on the canvas in device units.
    static int DevicePenWidth(const TScaleCanvas& canvas, double widthMM);

protected:
    void DescribeFields(QJsonObject& o) const override;
    // The record's line fields, for classes that put their own after them.
    void WriteLineFields(TFigureStream& stream) const;
    void ReadLineFields(TFigureStream& stream);
    // Draws the figure with its pen (at least minPenWidth wide); the pen width goes back to 1.
    // Lines draw their segment.
    virtual void DrawShape(TScaleCanvas& canvas, int minPenWidth) const;
    // Draws a rubber band on the view: blue, 1 unit wide, in not-xor mode so that drawing it again
    // erases it; the canvas's pen and mode are restored afterwards.
    static void DrawRubberBand(TScaleCanvas& view, const std::function<void()>& draw);
    // The rotation by Angle about the centre, refreshed by GeometryChanged.
    const TTransform& Transform() const { return transform_; }
    void UpdateTransform();

    TLinePen pen_;

    // Set while a record is read: the line's own fields decide how a stored angle turns it.
    bool reading_ = false;

private:
    void StrokeSegment(TScaleCanvas& canvas) const;

    TTransform transform_;
    bool falling_ = false;
};
