#pragma once

#include "figures/TCustomTracker.h"
#include "shapes/THandleBlock.h"

#include <QPoint>
#include <array>
#include <functional>

class TCustomScaler;

// A figure's box as the handles change it: millimetres, the angle in degrees clockwise on the
// page. Handle is the handle that produced it when a drag hands it out.
struct TTrackRect {
    float CenterX = 0, CenterY = 0, Width = 0, Height = 0, Angle = 0;
    int Handle = -1;
    bool operator==(const TTrackRect&) const = default;
};

// An adjustment handle of a shape: the record of the shape's handle block, shared byte for byte.
using TAdjustHandle = THandleRecord;

// The handles of every figure with a centre, a size and an angle: four corners, four edge
// midpoints and a rotation handle, 7 units outside the turned box, plus up to eight adjustment
// handles of a shape.
//
// Corners resize keeping the proportions, edges resize one side, each with the opposite corner or
// edge kept in place; with Shift the box grows on both sides about its centre. Sizes snap to the
// grid step. The rotation handle turns the box in steps that get finer the farther the mouse is
// from the centre (0.1 degrees with Ctrl); with Shift it also scales. Adjustment handles move
// within their ranges and report every move at once (OnHandleMove).
class TRectTracker : public TCustomTracker {
public:
    enum : int {
        HandleTopLeft = 0,
        HandleTopRight = 1,
        HandleBottomRight = 2,
        HandleBottomLeft = 3,
        HandleTop = 4,
        HandleRight = 5,
        HandleBottom = 6,
        HandleLeft = 7,
        HandleRotation = 8,
        HandleAdjust = 100, // + the index of the adjustment handle
    };
    // HandleFlags: which handles take part.
    enum : int { FlagCorners = 1, FlagEdges = 2, FlagRotation = 4, FlagsAll = 7 };

    explicit TRectTracker(TFigureHost* host);

    // The figure's geometry, and the handles placed from it.
    const TTrackRect& Geometry() const { return geometry_; }
    void SetGeometry(const TTrackRect& geometry);
    // During a drag: the geometry when it began, and the one the drag has reached.
    const TTrackRect& StartGeometry() const { return start_; }
    const TTrackRect& TrackGeometry() const { return track_; }
    int HandleFlags() const { return handleFlags_; }
    void SetHandleFlags(int flags);
    const THandleBlock& AdjustHandles() const { return adjust_; }
    void SetAdjustHandles(const THandleBlock& handles);
    // A handle's device position on the owner's view (as last placed); (0, 0) for no handle.
    QPoint HandlePoint(int index) const;
    QPoint DeviceCenter() const { return center_; }
    // The width of the screen the rotation steps are measured by; 0 (the start) asks the primary
    // screen.
    void SetScreenWidth(int pixels) { screenWidth_ = pixels; }
    int ScreenWidth() const;

    // The final geometry on release, Handle set to the handle dragged.
    std::function<void(TRectTracker&, const TTrackRect&)> OnTracked;
    // Draws the outline of the geometry onto the canvas instead of the plain box; set handled so.
    std::function<void(TRectTracker&, TScaleCanvas&, const TTrackRect&, bool& handled)> OnDrawRubber;
    // An adjustment handle (its index) took the record; and its drag ended.
    std::function<void(TRectTracker&, int, const TAdjustHandle&)> OnHandleMove;
    std::function<void(TRectTracker&, int, const TAdjustHandle&)> OnHandleUp;

    // --- TFigureTracker and TCustomTracker
    bool RotationMode() const override { return HandleIndex() == HandleRotation; }
    void DrawRubber(TScaleCanvas& canvas) override;
    TRect RubberBounds() const override;
    void CalcHandles() override;
    int HandleAt(const QPoint& point) const override;
    int CursorNumberAt(const QPoint& point) const override;
    void PaintHandles(TScaleCanvas& canvas) override;

protected:
    void MouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    void MouseMove(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    bool MouseUp() override;
    void MouseCancel() override;
    std::vector<QPoint> HandlePoints() const override;
    TRect HandlesBounds() const override { return bounds_; }

private:
    struct Placement {
        QPoint center;
        std::array<QPoint, 9> points; // corners, edges, rotation
        std::array<QPoint, THandleBlock::kMaxHandles> adjust;
        TRect bounds;
    };
    Placement Place(const TCustomScaler& scaler) const;
    void Store(const Placement& placement);
    void Resize(const QPoint& point, bool shift);
    void Rotate(const QPoint& point, bool shift, bool ctrl);
    void MoveAdjustHandle(const QPoint& point);
    // The rotation step for the distance of the mouse from the centre.
    double RotationStep(double distance) const;

    TTrackRect geometry_;
    TTrackRect start_;
    TTrackRect track_;
    int handleFlags_ = FlagsAll;
    THandleBlock adjust_;
    THandleBlock startAdjust_;
    int screenWidth_ = 0;

    QPoint center_;
    std::array<QPoint, 9> points_{};
    std::array<QPoint, THandleBlock::kMaxHandles> adjustPoints_{};
    TRect bounds_;

    // Drag state: the press point turned back into the box's own axes (millimetres), the point
    // reached, the grab offset from the handle's centre, and the rotation handle's distance from
    // the centre at the press.
    QPointF startTurned_;
    QPoint current_;
    QPoint grabOffset_;
    double startDistance_ = 0;
};
