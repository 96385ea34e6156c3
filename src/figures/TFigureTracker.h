#pragma once

#include "platform/TRect.h"

#include <QCursor>
#include <QPoint>
#include <Qt>
#include <optional>

class TScaleCanvas;

// The handles a selected figure shows. Each figure class creates its own kind (CreateTracker);
// the figure base only switches it on and off, draws it and asks it about the cursor and the drag.
//
// A drag is driven by the design view's own mouse handlers, one event at a time (no loop of its
// own): BeginDrag on the press, DragMove on every move and on every change of Shift, Ctrl or Alt,
// EndDrag on the release, CancelDrag on Escape or a lost mouse grab. While a drag runs the view
// invalidates RubberBounds() before and after each step and calls DrawRubber from its paint event,
// after the figures, so the outline is an overlay of the painted picture.
class TFigureTracker {
public:
    virtual ~TFigureTracker() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    // The handles, when visible.
    virtual void Draw(TScaleCanvas& canvas) = 0;
    // True while the rotation handle is being dragged.
    virtual bool RotationMode() const = 0;
    // The cursor over one of the handles at the device point, or none; while a drag runs, the
    // drag's cursor wherever the point is.
    virtual std::optional<QCursor> CursorAt(const QPoint& point) const = 0;

    // --- the drag
    // Starts a drag when the device point hits a handle (the figure records its undo step);
    // false, and nothing happens, when it hits none.
    virtual bool BeginDrag(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual bool Dragging() const = 0;
    // The mouse moved, or the modifiers changed at the same point.
    virtual void DragMove(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    // The button was released: the figure takes the final geometry.
    virtual void EndDrag(const QPoint& point, Qt::KeyboardModifiers modifiers) = 0;
    // The drag is abandoned: the figure keeps the state it had before, and its undo step is dropped.
    virtual void CancelDrag() = 0;
    // The outline of the drag so far onto the view's canvas (inside its paint event).
    virtual void DrawRubber(TScaleCanvas& canvas) = 0;
    // The device rectangle the outline and its handles cover, to invalidate around each step.
    virtual TRect RubberBounds() const = 0;
    // The cursor the drag wants shown now (the rotation handle shows its angle step); none when
    // no drag runs or the drag keeps the cursor it started with.
    virtual std::optional<QCursor> DragCursor() const { return std::nullopt; }
    // Whether the drag that ended last handed a change to the figure (the document is modified);
    // false after CancelDrag and after a release that changed nothing.
    virtual bool LastDragChanged() const { return false; }
};
