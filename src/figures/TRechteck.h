#pragma once

#include "figures/TLinie.h"
#include "render/TFillData.h"
#include "render/TScaler.h"

#include <array>

// The rectangle fields of a record after the line fields, shared by the full figure classes and
// the thumbnail reader. Current records carry the marker -100, the fill block and four margins;
// older ones a fill colour and a "no fill" flag instead.
struct TRechteckRecord {
    static constexpr int32_t kLayoutMarker = -100;

    TFillData Fill;
    std::array<double, 4> Margins{1.0, 1.0, 1.0, 1.0}; // left, top, right, bottom
    bool OldLayout = false;                            // set by Read

    void Write(TValueStream& stream) const;
    void Read(TValueStream& stream);
};

// A box turned about its centre, with a fill and four text margins. Every other closed figure
// kind builds on its corners, its record and its tracker.
class TRechteck : public TLinie {
public:
    explicit TRechteck(TFigureHost* owner);

    static constexpr uint8_t kClassByte = 5;
    static constexpr const char* kClassName = "TRechteck";
    static constexpr uint8_t kKind = KindRechteck;
    const char* ClassName() const override { return kClassName; }
    uint8_t ClassByte() const override { return kClassByte; }

    const TFillData& Fill() const { return fill_; }
    double RandLinks() const { return margins_[0]; }
    double RandOben() const { return margins_[1]; }
    double RandRechts() const { return margins_[2]; }
    double RandUnten() const { return margins_[3]; }
    void SetRandLinks(double v) { margins_[0] = v; }
    void SetRandOben(double v) { margins_[1] = v; }
    void SetRandRechts(double v) { margins_[2] = v; }
    void SetRandUnten(double v) { margins_[3] = v; }

    // The turned corners in device units (top-left, top-right, bottom-right, bottom-left and the
    // first again) and their bounding box with right and bottom one beyond.
    void GetCorners(const TCustomScaler& scaler, QPoint points[5], TRect& bounds) const;
    // The same for any box turned by angle degrees about its centre.
    static void TurnedCorners(double cx, double cy, double w, double h, double angle, const TCustomScaler& scaler,
                              QPoint points[5], TRect& bounds);
    // The rectangle tracker's results: the geometry the user dragged to, and the outline of a
    // geometry proposed during the drag, drawn onto the canvas (the view, while it paints) without
    // changing the figure; handled = false leaves the outline to the tracker.
    virtual void SetGeometry(const TPositionValues& geometry);
    virtual void TrackPreview(TScaleCanvas& canvas, const TPositionValues& geometry, bool& handled);

    // A rectangle tracker with the class's handles (TrackerHandleFlags).
    std::unique_ptr<TFigureTracker> CreateTracker() override;
    void UpdateTracker() override;
    void GeometryChanged() override;
    void SetAngle(double a) override;
    void SetFromDeviceRect(int x1, int y1, int x2, int y2) override;
    TRect GetPaintRect() const override;
    void Invalidate() override;
    void Draw() override;
    bool HitTest(const QPoint& point) const override;
    void WriteFields(TFigureStream& stream) const override;
    void ReadFields(TFigureStream& stream) override;
    bool SetFillColor(uint32_t color) override;
    bool SetFillStyle(uint8_t style) override;
    bool SetFill(const TFillData& fill) override;
    std::unique_ptr<TFigure> Clone() const override;
    void Assign(const TFigure& source) override;
    void SaveState(TQDUndoStream& stream) const override;
    void LoadState(TQDUndoStream& stream) override;
    void DrawOutline(TScaleCanvas& canvas) override;
    TRect GetBoundsOn(TScaleCanvas& canvas) const override;

protected:
    // Which handles the tracker offers (TRectTracker flags); all of them for a box.
    virtual int TrackerHandleFlags() const;
    void DescribeFields(QJsonObject& o) const override;
    double PositionLimit() const override { return 5000; }
    // Fill, then outline with the pen.
    void DrawShape(TScaleCanvas& canvas, int minPenWidth) const override;
    // The record fields of the rectangle level, after the line fields.
    void WriteRectFields(TFigureStream& stream) const;
    void ReadRectFields(TFigureStream& stream);

    TFillData fill_;
    std::array<double, 4> margins_{1.0, 1.0, 1.0, 1.0};
};
