#pragma once

#include "editor/DesignTools.h"
#include "editor/PrinterMargins.h"
#include "platform/TRect.h"
#include "platform/TRegion.h"

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QWidget>
#include <memory>
#include <vector>

class IDesignViewHost;
class QKeyEvent;
class QMouseEvent;
class TAbstractAutoShape;
class TDesignPopupMenu;
enum class TFigureCommand;
class TEinzelEtikett;
class TFigureTracker;
class TLWLineal;
class TMMWindow;
class TScaleCanvas;

// The drawing surface of a document window: the zoomable view (MMWin) with its two rulers
// (LinHori along the top, LinVert along the left) and its context menu (mnuPopUp). It paints the
// label, the grid, the figures of the current design, the printer-margin overlay and the handles,
// and turns mouse and keys into the design's editing commands: choosing, moving and creating
// figures with the tools, handle drags, zooming.
//
// A drag is a state kept between the mouse events (no event loop of its own). Everything that
// follows the mouse while it runs (the rubber band, the outlines of moved figures, the shape being
// drawn, a handle drag's outline) is painted over the picture by the paint event; each step
// repaints the area the outline left and the area it reaches.
class TDesignView : public QWidget {
    Q_OBJECT
public:
    enum class DragMode { None, RubberBand, Move, Tracker, Drawing };

    // Pixels the mouse travels before a press on a figure becomes a move, or a drawing drag
    // becomes more than a click.
    static constexpr int kDragThreshold = 4;
    // The size of a figure drawn by a mere click.
    static constexpr int kClickSize = 100;

    explicit TDesignView(IDesignViewHost& host, QWidget* parent = nullptr);
    ~TDesignView() override;

    TMMWindow& MMWin() const { return *view_; }
    TLWLineal& LinHori() const { return *rulerH_; }
    TLWLineal& LinVert() const { return *rulerV_; }
    TDesignPopupMenu& PopupMenu() const { return *popup_; }

    // --- tools
    int Tool() const { return tool_; }
    // Chooses the tool of a tag; false (nothing changes) for an unavailable tool or while a drag
    // runs. A drawing tool clears the selection; the arrow and the zoom show its handles again.
    bool SetTool(int tag);
    const QString& AutoShapeClass() const { return autoShapeClass_; }
    void SetAutoShapeClass(const QString& name) { autoShapeClass_ = name; }
    bool Dragging() const { return dragging_; }
    DragMode CurrentDragMode() const { return mode_; }
    // Abandons a running drag, leaving everything as it was (Escape; also before switching designs).
    void CancelDrag();

    // --- sheet and display options
    // The label's size, the printer-margin overlay and the rulers follow the sheet.
    void SheetChanged();
    // Recomputes how far the printer's margins reach into the label (on activation, new sheet).
    void UpdatePrinterMargins();
    const TMarginDistances& MarginDistances() const { return margins_; }
    bool ClipToLabels() const { return clipToLabels_; }
    void SetClipToLabels(bool on);
    QColor GridColor() const { return gridColor_; }
    void SetGridColor(const QColor& color);
    // Repaints everything (also after the grid or margin buttons or a resize of the main window).
    void Redraw();

    // --- zoom
    float Zoom() const;
    void SetZoom(float zoom);
    void ZoomIn();  // + 0.3
    void ZoomOut(); // - 0.3
    void ZoomWholeLabel();
    void ZoomLabelWidth();
    void ZoomLabelHeight();
    // The bounds of all figures; the whole label when there are none.
    void ZoomAllObjects();
    // The selection's bounds; nothing without a selection.
    void ZoomSelection();
    void ZoomToMM(const QRectF& rect);

    // --- what the document's figures need of their window
    TScaleCanvas* ViewCanvas() const;
    void InvalidateDeviceRect(const TRect& rect);
    TRect RepaintRect() const;
    // The device regions of the label areas that clip, plus one for everything outside them.
    std::vector<TRegion> AreaClipRegions() const;
    bool ShowsAreaClipping() const { return clipToLabels_; }
    void Beep();

    // --- keys: the document window hands its keys here first. True when the key was used.
    bool KeyDown(QKeyEvent* event);
    bool KeyUp(QKeyEvent* event);

    // Opens mnuPopUp at a screen point in a mode of TDesignPopupMenu.
    void ShowContextMenu(const QPoint& globalPos, int mode);
    // Sets the menu's items up for the mode, as ShowContextMenu does before opening it.
    void PrepareContextMenu(int mode);

    // --- commands on the selection (the context menu's)
    // Hands a figure command to the document window when figures are selected.
    void RunFigureCommand(TFigureCommand command);
    // The size and position dialog of the one selected figure, as one undo step.
    void EditSelectionPosition();
    void RotateSelection(double degrees);
    // Ring 1 to 3 of CD stock.
    void CopySelectionToRing(int ring);
    void MoveSelectionToRing(int ring);
    void CenterSelectionOnRing(int ring);

    // The millimetre area being painted (also for figures that skip what lies outside it).
    QRectF PaintAreaMM() const { return paintAreaMM_; }

    // The mime type of a field dragged from the field panel; its data is the field index in
    // decimal digits.

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TEinzelEtikett* Design() const;
    const DesignToolInfo& ToolInfo() const;
    void ChangeTool(int tag, bool notify);
    QPoint Snapped(const QPoint& p) const;

    // view events
    void Paint(TScaleCanvas& canvas);
    void MouseDown(QMouseEvent* event);
    void MouseMove(QMouseEvent* event);
    void MouseUp(QMouseEvent* event);
    void Scrolled();
    bool HandleKey(QKeyEvent* event, bool inView);
    void ModifiersChanged(Qt::KeyboardModifiers modifiers);

    // the arrow tool
    void ArrowDown(const QPoint& p, Qt::KeyboardModifiers modifiers);
    void StartMove();
    void StartRubberBand();
    QPoint MoveDisplacement() const;
    // the drawing tools
    void StartDrawing(const QPoint& p);
    void DrawingPoints(QPoint& a, QPoint& b) const;
    TRect DrawingBox() const;
    void FinishDrawing();
    void FinishZoom(const QPoint& a, const QPoint& b);
    void RightClick(const QPoint& p);

    void UpdateDrag();
    void EndDrag();
    void SetOverlayArea(const TRect& area);
    void PaintOverlay(TScaleCanvas& canvas);
    void InvalidateSelectionArea();
    void UpdateCursor(const QPoint& p, Qt::KeyboardModifiers modifiers);
    void UpdateRulers();
    void ContextMenuAtSelection();
    void ZoomAtDevice(const QPoint& p, float zoom);

    IDesignViewHost& host_;
    TMMWindow* view_;
    TLWLineal* rulerH_;
    TLWLineal* rulerV_;
    TDesignPopupMenu* popup_;

    int tool_ = ToolArrow;
    QString autoShapeClass_ = QStringLiteral("TPfeilShape");
    QColor gridColor_;
    bool clipToLabels_ = true;
    TMarginDistances margins_;

    // the drag
    bool dragging_ = false;
    DragMode mode_ = DragMode::None;
    QPoint start_, current_;
    Qt::KeyboardModifiers modifiers_;
    TRect startBounds_;      // the selection's device bounds when a move began
    TRect startPaintBounds_; // ... and what its outlines may cover
    bool moved_ = false;     // the move has passed the threshold
    TFigureTracker* tracker_ = nullptr;
    std::unique_ptr<TAbstractAutoShape> rubberShape_;
    TRect overlayArea_; // where the drag's outline was last painted
    int lastScrollX_ = 0, lastScrollY_ = 0;
    float shownZoom_ = 0;         // the zoom the rulers (and the host) were last told of
    bool keypadPlusDown_ = false; // keypad "+" was pressed on its own: its release duplicates

    // painting
    bool painting_ = false;
    std::vector<TRegion> paintRegions_;
    QRectF paintAreaMM_;
};
