#pragma once

#include "figures/TFigureTracker.h"
#include "platform/TRect.h"

#include <QColor>
#include <QPoint>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

class TFigureHost;
class TScaleCanvas;

// What every kind of handles shares: showing and hiding them in the owner's view, the cursor over
// them, and the drag that the view drives one event at a time. A drag begins when the press hits
// a handle (OnBeginTrack fires, and the figure records its undo step), follows every move, and
// either hands the final geometry to the figure on release or is abandoned (OnCancelTrack).
// Positions are device units of the owner's view; the drag converts them to millimetres there.
class TCustomTracker : public TFigureTracker {
public:
    // The owner's view is asked for on every use; without an owner or a view nothing is shown and
    // no drag starts.
    explicit TCustomTracker(TFigureHost* host);
    ~TCustomTracker() override = default;
    TCustomTracker(const TCustomTracker&) = delete;
    TCustomTracker& operator=(const TCustomTracker&) = delete;

    // --- TFigureTracker
    void SetVisible(bool visible) override;
    bool Visible() const override { return visible_; }
    void Draw(TScaleCanvas& canvas) override;
    std::optional<QCursor> CursorAt(const QPoint& point) const override;
    bool BeginDrag(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    bool Dragging() const override { return handleIndex_ >= 0; }
    void DragMove(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    void EndDrag(const QPoint& point, Qt::KeyboardModifiers modifiers) override;
    void CancelDrag() override;
    std::optional<QCursor> DragCursor() const override;
    bool LastDragChanged() const override { return lastDragChanged_; }

    // The handle being dragged, -1 while no drag runs.
    int HandleIndex() const { return handleIndex_; }
    // The device rectangle of the handles when the drag began.
    const TRect& StartBounds() const { return startBounds_; }
    // Showing recomputes the positions and repaints the handles; hiding repaints where they were.
    void ShowHandles();
    void HideHandles();
    // The handle positions on the owner's view, from the geometry.
    virtual void CalcHandles() = 0;
    // The handle at the device point, -1 when none is hit.
    virtual int HandleAt(const QPoint& point) const = 0;
    // The number of the cursor over the device point (TrackerCursors), 0 when no handle is hit.
    virtual int CursorNumberAt(const QPoint& point) const = 0;
    // The number of the cursor the running drag shows, 0 when none runs.
    int DragCursorNumber() const { return Dragging() ? dragCursor_ : 0; }
    // Marks every handle (its point and 5 units round it) for repainting in the owner's view.
    void InvalidateHandles();
    // Draws the handles onto the canvas (the owner's view).
    virtual void PaintHandles(TScaleCanvas& canvas) = 0;

    // Fired with the handle index set, before the drag changes anything.
    std::function<void(TCustomTracker&)> OnBeginTrack;
    // Fired after the figure took the result of a drag.
    std::function<void(TCustomTracker&)> OnEndTrack;
    // Fired when a drag ends without a result (abandoned, or released where it began).
    std::function<void(TCustomTracker&)> OnCancelTrack;

    // Runs draw with a 1-unit pen of the colour that inverts what it covers (drawing the same again
    // restores it) and no fill; the canvas's pen, brush and mode are as before afterwards.
    static void DrawInverted(TScaleCanvas& canvas, const QColor& color, const std::function<void()>& draw);
    // A tracked value back in the figure's double precision: a value the drag left as it was keeps
    // the figure's own, so that handles carried in single precision change nothing they did not move.
    static double Precise(float tracked, double current) { return tracked == Single(current) ? current : tracked; }
    // A figure's value in the trackers' single precision; beyond its range (a damaged file) it
    // saturates, and what is not a number becomes 0.
    static float Single(double v) {
        return std::isnan(v) ? 0.0f : float(std::clamp(v, double(-FLT_MAX), double(FLT_MAX)));
    }

protected:
    TFigureHost* Host() const { return host_; }
    // The owner's view, none without one.
    TScaleCanvas* View() const;
    // The drag: the press on handle HandleIndex(), a move (or a change of the modifiers), the release.
    virtual void MouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual void MouseMove(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    // Hands the result over; false when the drag changed nothing, so that it ends as abandoned.
    virtual bool MouseUp() = 0;
    // Undoes what the drag did to the tracker itself (adjustment values) before it is abandoned.
    virtual void MouseCancel() {}
    // Every handle point for InvalidateHandles, and their bounding rectangle.
    virtual std::vector<QPoint> HandlePoints() const = 0;
    virtual TRect HandlesBounds() const = 0;
    void SetDragCursor(int number) { dragCursor_ = number; }
    // Invalidates a device rectangle of the owner's view.
    void InvalidateRect(const TRect& rect) const;

private:
    void FinishDrag();

    TFigureHost* host_;
    bool visible_ = false;
    int handleIndex_ = -1;
    TRect startBounds_;
    QPoint lastPoint_;
    Qt::KeyboardModifiers lastModifiers_;
    int dragCursor_ = 0;
    bool lastDragChanged_ = false;
};
