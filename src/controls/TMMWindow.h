#pragma once

#include "platform/TRect.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QRegion>
#include <QTimer>
#include <functional>
#include <memory>

class QContextMenuEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;
class TBmpScaleCanvas;
class TPainterCanvas;
class TScaleCanvas;

// The zoomable, scrollable view of a label or page in millimetres. It owns two scale canvases that
// always carry the same zoom, scroll position and offsets: a screen-sized bitmap that all painting
// goes through (the current canvas inside paintEvent, handed to OnPaint), and a canvas standing for
// the widget itself, which is the current canvas otherwise. Qt only lets a widget be painted from
// its paint event, so that second canvas never draws: outside painting it serves conversions
// between millimetres and pixels and text measurement, and owners repaint by invalidating.
//
// The world (WorldWidth x WorldHeight millimetres, at least the client area plus 100 pixels) is
// the scrollable area, with the template (the label or page) centred in it. The client area is the
// viewport; all event positions are in its pixels.
class TMMWindow : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr float MinZoom = 0.2f;
    static constexpr float MaxZoom = 8.0f;
    static constexpr int LineStep = 20;         // device units per scroll line
    static constexpr int FitMargin = 110;       // device units left free per axis by the fits
    static constexpr int AutoScrollBorder = 20; // pointer this close to the edge scrolls
    static constexpr int AutoScrollInterval = 50;
    // Largest template or world side accepted, in millimetres; keeps the pixel arithmetic in range.
    static constexpr float MaxExtent = 100000.0f;

    enum FitModes { FitNone = 0, FitWhole = 1, FitWidth = 2, FitHeight = 3 };

    explicit TMMWindow(QWidget* parent = nullptr);
    ~TMMWindow() override;

    // --- geometry in millimetres. Invalid values (negative, not finite) are ignored; sides are
    // limited to MaxExtent. Every change recomputes the scroll ranges (the view recentres).
    float TemplateWidth() const { return templateWidth_; }
    float TemplateHeight() const { return templateHeight_; }
    float WorldWidth() const { return worldWidth_; }
    float WorldHeight() const { return worldHeight_; }
    void SetTemplateWidth(float mm);
    void SetTemplateHeight(float mm);
    void SetWorldWidth(float mm);
    void SetWorldHeight(float mm);

    // --- zoom
    float Zoom() const;
    // Zooms about the millimetre point under the middle of the client area.
    void SetZoom(float zoom);
    // Zoom (clamped to MinZoom..MaxZoom) with the millimetre point (x, y) in the middle of the
    // client area as far as the scroll ranges allow. Ends any fit mode, then OnScroll.
    void ZoomAt(float x, float y, float zoom);
    // The same, keeping the millimetre point under the client point where it is (the wheel zooms
    // about the mouse pointer).
    void ZoomAbout(QPoint clientPoint, float zoom);
    void FitTemplate();       // whole template, FitMode 1
    void FitTemplateWidth();  // FitMode 2
    void FitTemplateHeight(); // FitMode 3
    // Fits the millimetre rectangle into the client area, centred (FitMode 0).
    void ZoomToRect(float left, float top, float right, float bottom);
    // The same for a rectangle in client pixels.
    void ZoomToDeviceRect(const TRect& rect);
    // 0 none, 1 whole template, 2 its width, 3 its height. A fit mode is re-applied on every
    // resize; setting 1..3 fits at once.
    int FitMode() const { return fitMode_; }
    void SetFitMode(int mode);

    // --- options
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool on);
    // Scrolling moves the pixels on screen and repaints only the uncovered strip; off, the
    // whole client area is repainted.
    bool OptimizedScroll() const { return optimizedScroll_; }
    void SetOptimizedScroll(bool on) { optimizedScroll_ = on; }
    // Background filled into the update area before OnPaint.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color);
    // Whether the view takes keyboard focus by Tab and by any mouse click.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool on);

    // --- canvases
    // The paint buffer inside paintEvent, the widget's own canvas otherwise.
    TScaleCanvas& ScaleCanvas() const { return *current_; }
    TBmpScaleCanvas& PaintBuffer() const { return *buffer_; }
    TScaleCanvas& DirectCanvas() const { return *direct_; }
    bool InPaint() const { return inPaint_; }
    // The area being painted (client pixels); the client rectangle outside painting.
    TRect UpdateRect() const { return updateRect_; }

    int ClientWidth() const;
    int ClientHeight() const;
    TRect ClientRect() const { return TRect(0, 0, ClientWidth(), ClientHeight()); }
    void Invalidate();
    void InvalidateRect(const TRect& rect);

    bool AutoScrolling() const { return autoScrollTimer_.isActive(); }

    // --- events. Mouse and key events carry client positions; a mouse-down with
    // QEvent::MouseButtonDblClick as its type is the second press of a double click.
    std::function<void(TScaleCanvas& canvas)> OnPaint;
    std::function<void()> OnScroll;
    std::function<void()> OnBeforeAutoScroll;
    std::function<void()> OnAfterAutoScroll;
    std::function<void()> OnResize;
    std::function<void(QMouseEvent* event)> OnMouseDown;
    std::function<void(QMouseEvent* event)> OnMouseMove;
    std::function<void(QMouseEvent* event)> OnMouseUp;
    // One call per wheel notch; set handled to keep the view from zooming (Ctrl) or scrolling.
    std::function<void(Qt::KeyboardModifiers modifiers, QPoint pos, bool& handled)> OnMouseWheelDown;
    std::function<void(Qt::KeyboardModifiers modifiers, QPoint pos, bool& handled)> OnMouseWheelUp;
    // Without a handler the keys scroll as in any scroll area.
    std::function<void(QKeyEvent* event)> OnKeyDown;
    std::function<void(QKeyEvent* event)> OnKeyUp;
    std::function<void(QContextMenuEvent* event)> OnContextPopup;
    // Drag enter and drag move; accept the event to take the drop.
    std::function<void(QDragMoveEvent* event)> OnDragOver;
    std::function<void(QDropEvent* event)> OnDragDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    template <class F> void ForBoth(F&& f);
    void UpdateScrollRanges();
    void SetScrollPositions(int x, int y); // clamped bar positions, both canvases, no repaint
    void ClientResized();
    void EnsureBufferSize();
    void ApplyFit(int mode);
    // The zoom with the millimetre point (x, y) at the client point.
    void ZoomPlacing(float x, float y, QPoint clientPoint, float zoom);
    float FitZoomX(float mm) const;
    float FitZoomY(float mm) const;
    void ScrollContent(int dx, int dy);
    void WheelStep(bool up, Qt::KeyboardModifiers modifiers, QPoint pos);
    bool OutsideAutoScrollArea(QPoint p) const;
    void AutoScrollTick();
    void StopAutoScroll();

    std::unique_ptr<TBmpScaleCanvas> buffer_;
    std::unique_ptr<TPainterCanvas> directTarget_;
    std::unique_ptr<TScaleCanvas> direct_;
    TScaleCanvas* current_ = nullptr;

    float templateWidth_ = 100.0f, templateHeight_ = 100.0f;
    float worldWidth_ = 600.0f, worldHeight_ = 600.0f;
    int fitMode_ = FitNone;
    bool autoScroll_ = true;
    bool optimizedScroll_ = true;
    bool tabStop_ = true;
    QColor color_ = Qt::white;

    bool inPaint_ = false;
    TRect updateRect_;
    QSize clientSize_{-1, -1}; // the size the ranges were last computed for
    bool shown_ = false;
    bool syncingBars_ = false; // bar changes made here are not scroll requests
    QRegion exposed_;          // uncovered by scrolling, not yet repainted

    bool leftDown_ = false;
    QPoint lastMouse_;
    QTimer autoScrollTimer_;
    int wheelX_ = 0, wheelY_ = 0; // partial wheel notches
};
