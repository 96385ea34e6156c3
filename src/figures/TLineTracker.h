#pragma once

#include "figures/TCustomTracker.h"

#include <QPoint>
#include <QPointF>
#include <functional>

// A line's two end points in millimetres; Handle is the end that was dragged when a drag hands
// them out.
struct TTrackLine {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int Handle = -1;
    bool operator==(const TTrackLine&) const = default;
};

// The handles of a line: one at each end. Dragging an end moves it with the mouse and snaps it to
// the grid step; the other end stays.
class TLineTracker : public TCustomTracker {
public:
    enum : int { HandleFirst = 0, HandleSecond = 1 };

    explicit TLineTracker(TFigureHost* host);

    const TTrackLine& Geometry() const { return geometry_; }
    void SetGeometry(const TTrackLine& geometry);
    // During a drag: the ends when it began, and where the drag has taken them.
    const TTrackLine& StartGeometry() const { return start_; }
    const TTrackLine& TrackGeometry() const { return track_; }
    // An end's device position on the owner's view (as last placed).
    QPoint HandlePoint(int index) const { return index == HandleSecond ? second_ : first_; }

    // The final end points on release, Handle set to the end dragged.
    std::function<void(TLineTracker&, const TTrackLine&)> OnTracked;
    // Draws the outline of the line onto the canvas instead of the plain segment; set handled so.
    std::function<void(TLineTracker&, TScaleCanvas&, const TTrackLine&, bool& handled)> OnDrawRubber;

    // --- TFigureTracker and TCustomTracker
    bool RotationMode() const override { return false; }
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
    void MouseCancel() override { track_ = start_; }
    std::vector<QPoint> HandlePoints() const override { return {first_, second_}; }
    TRect HandlesBounds() const override;

private:
    TTrackLine geometry_;
    TTrackLine start_;
    TTrackLine track_;
    QPoint first_, second_;
    QPoint mouseStart_;
};
