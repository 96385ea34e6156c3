/*
 * Implements the handle behaviour every tracker shares and leaves handle geometry, hit tests and
 * painting to the subclass's pure virtuals. A drag runs exactly while handleIndex_ is not
 * negative. BeginDrag sets it from HandleAt, and FinishDrag resets it and the drag cursor on both
 * the release path and the cancel path. On release, MouseUp decides the outcome: false turns the
 * end into a cancel with MouseCancel and OnCancelTrack, true sets LastDragChanged and fires
 * OnEndTrack.
 */
#include "figures/TCustomTracker.h"

#include "figures/TFigureHost.h"
#include "figures/TrackerCursors.h"
#include "render/TScaleCanvas.h"

TCustomTracker::TCustomTracker(TFigureHost* host) : host_(host) {}

TScaleCanvas* TCustomTracker::View() const {
    return host_ ? host_->ViewCanvas() : nullptr;
}

void TCustomTracker::InvalidateRect(const TRect& rect) const {
    if (host_ && host_->ViewCanvas()) host_->InvalidateDeviceRect(rect);
}

void TCustomTracker::InvalidateHandles() {
    if (!View()) return;
    // Each handle repaints a 10-unit square round its point; a handle at (100, 40) invalidates
    // (95, 35) to (105, 45).
    for (const QPoint& p : HandlePoints())
        InvalidateRect({p.x() - 5, p.y() - 5, p.x() + 5, p.y() + 5});
}

void TCustomTracker::ShowHandles() {
    visible_ = true;
    CalcHandles();
    InvalidateHandles();
}

void TCustomTracker::HideHandles() {
    // Only a shown tracker repaints its old handles, so hiding an already hidden tracker leaves
    // the view alone.
    if (visible_) InvalidateHandles();
    visible_ = false;
}

void TCustomTracker::SetVisible(bool visible) {
    if (visible)
        ShowHandles();
    else
        HideHandles();
}

void TCustomTracker::Draw(TScaleCanvas& canvas) {
    if (!visible_) return;
    TCanvas& c = *canvas.Canvas();
    c.SaveDC();
    // Copy mode makes the handles paint plainly even if the caller left the canvas inverting;
    // RestoreDC brings the caller's mode back.
    c.SetRop2(TRop2::Copy);
    PaintHandles(canvas);
    c.RestoreDC();
}

std::optional<QCursor> TCustomTracker::CursorAt(const QPoint& point) const {
    // During a drag the cursor stays the one chosen at the press, wherever the pointer goes.
    if (Dragging()) return DragCursor();
    if (!visible_ || !View()) return std::nullopt;
    const int number = CursorNumberAt(point);
    if (number == 0) return std::nullopt;
    return TrackerCursors::Cursor(number);
}

std::optional<QCursor> TCustomTracker::DragCursor() const {
    if (!Dragging() || dragCursor_ == 0) return std::nullopt;
    return TrackerCursors::Cursor(dragCursor_);
}

bool TCustomTracker::BeginDrag(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    if (Dragging() || !visible_ || !View()) return false;
    // The view may have been zoomed or scrolled since the handles were last placed.
    CalcHandles();
    const int index = HandleAt(point);
    if (index < 0) return false;
    handleIndex_ = index;
    // Cleared here and set only by a release whose MouseUp succeeds, so a cancelled drag reports
    // false.
    lastDragChanged_ = false;
    startBounds_ = HandlesBounds();
    lastPoint_ = point;
    lastModifiers_ = modifiers;
    dragCursor_ = CursorNumberAt(point);
    // The callback runs before MouseDown, so the figure records its undo step while its geometry
    // is still unchanged.
    if (OnBeginTrack) OnBeginTrack(*this);
    MouseDown(point, modifiers);
    return true;
}

void TCustomTracker::DragMove(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    if (!Dragging() || !View()) return;
    lastPoint_ = point;
    lastModifiers_ = modifiers;
    MouseMove(point, modifiers);
}

void TCustomTracker::EndDrag(const QPoint& point, Qt::KeyboardModifiers modifiers) {
    if (!Dragging()) return;
    if (!View()) {
        CancelDrag();
        return;
    }
    // A release away from the last move still counts where it happened.
    if (point != lastPoint_ || modifiers != lastModifiers_) DragMove(point, modifiers);
    // Invalidated before MouseUp so that the handles' old positions get repainted after the figure
    // takes the new geometry.
    InvalidateHandles();
    if (!MouseUp()) {
        CancelDrag();
        return;
    }
    lastDragChanged_ = true;
    FinishDrag();
    if (OnEndTrack) OnEndTrack(*this);
}

void TCustomTracker::CancelDrag() {
    if (!Dragging()) return;
    MouseCancel();
    FinishDrag();
    if (OnCancelTrack) OnCancelTrack(*this);
}

void TCustomTracker::FinishDrag() {
    handleIndex_ = -1;
    dragCursor_ = 0;
    // Showing again recomputes the handles from the possibly changed geometry.
    if (visible_) ShowHandles();
}

void TCustomTracker::DrawInverted(TScaleCanvas& canvas, const QColor& color, const std::function<void()>& draw) {
    TCanvas& c = *canvas.Canvas();
    c.SaveDC();
    // NotXor inverts what the pen covers, so drawing the same outline twice restores the pixels
    // under it.
    c.SetRop2(TRop2::NotXor);
    c.SetPen({color, 1, TPenStyle::Solid});
    c.SetBrush({Qt::white, TBrushStyle::Clear});
    draw();
    c.RestoreDC();
}
