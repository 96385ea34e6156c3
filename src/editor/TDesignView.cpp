/*
 * Shows one design of the host's label document in a scaled window between two rulers. It turns
 * that window's paint, mouse, key, scroll and drop callbacks into work on the host's active
 * design. A left press starts a single drag whose mode (handle tracker, move, rubber band or
 * drawing) follows the tool and what lies under the point. Moves update the drag, and a release,
 * Escape or a zoom change ends it through EndDrag. While a drag runs, its outline is painted
 * inverted over the figures, and only the area it covers is invalidated. Changes reach the host
 * through MarkModified, RefreshCommandStates and ToolChanged.
 */
#include "editor/TDesignView.h"

#include "base/SettingsKeys.h"
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "controls/TLWLineal.h"
#include "controls/TMMWindow.h"
#include "document/TEinzelEtikett.h"
#include "document/TLabelDocument.h"
#include "editor/DesignPainting.h"
#include "editor/IDesignViewHost.h"
#include "editor/TDesignPopupMenu.h"
#include "editor/TFieldPanel.h"
#include "editor/ToolCursors.h"
#include "figures/SnapService.h"
#include "figures/TFigureTracker.h"
#include "platform/ColorRef.h"
#include "platform/PictureFilter.h"
#include "render/TScaleCanvas.h"
#include "shapes/TAutoShapeFactory.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUrl>
#include <cmath>
#include <utility>

namespace {

constexpr float kZoomStep = 0.3f;     // zoom buttons, right click with the zoom tool
constexpr float kKeyZoomStep = 0.25f; // Ctrl + "." and Ctrl + ","
// A zoom-tool click zooms in by dividing by this factor, and Ctrl + click zooms out by
// multiplying: 1.0 becomes about 1.43 or 0.7.
constexpr float kZoomToolFactor = 0.7f;
constexpr int kHandleReach = 30; // how far handles reach beyond a figure's paint rectangle

// An empty rectangle stays empty, so erasing an empty overlay area invalidates nothing; otherwise
// (10,10,20,20) grown by 3 is (7,7,23,23).
TRect Grown(const TRect& r, int by) {
    return r.IsEmpty() ? r : TRect(r.Left - by, r.Top - by, r.Right + by, r.Bottom + by);
}

// Normalized, so a drag up and to the left gives the same rectangle as one down and to the right.
TRect Span(const QPoint& a, const QPoint& b) {
    return TRect(a.x(), a.y(), b.x(), b.y()).Normalized();
}

// True when the focus widget takes typed text: a line edit, spin box, text edit or editable combo
// box; a combo box that is not editable does not count. Keys then stay with that widget.
bool FocusInEditBox() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    if (auto* combo = qobject_cast<QComboBox*>(focus)) return combo->isEditable();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
           qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
}

// HandleKey adds this flag to the event's modifiers and KeyUp removes it, so the stored state
// matches the key's new state whichever way the event reports it.
Qt::KeyboardModifier ModifierOfKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_Meta:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

// The keys of the view's own key table, which go to it before any shortcut of the main window.
bool IsViewKey(const QKeyEvent* e) {
    // The keypad bit is dropped, so keys on the keypad count like the main ones.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Ctrl + Tab walks through the document windows.
        return !(mods & ~Qt::ShiftModifier);
    case Qt::Key_Space:
    case Qt::Key_F2:
        // Space and F2 switch tools only when pressed alone.
        return mods == Qt::NoModifier;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return mods == Qt::ControlModifier;
    case Qt::Key_Plus:
        // Ctrl + keypad "+" is the zoom command's key.
        return (e->modifiers() & Qt::KeypadModifier) && mods == Qt::NoModifier;
    default:
        return false;
    }
}

// The index of a field label dragged from the field panel, -1 for any other drag.
int FieldIndexOf(const QMimeData* mime) {
    return TFieldPanel::FieldIndexFromMime(mime).value_or(-1);
}

// The local picture files of a drag (by their extension), none for any other drag.
QStringList PictureFilesOf(const QMimeData* mime) {
    QStringList files;
    // A null payload or one without URLs gives an empty list.
    if (!mime || !mime->hasUrls()) return files;
    for (const QUrl& url : mime->urls()) {
        // Only local files are taken.
        if (!url.isLocalFile()) continue;
        const QString file = url.toLocalFile();
        if (IsPictureFileName(file)) files << file;
    }
    return files;
}

} // namespace

TDesignView::TDesignView(IDesignViewHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    view_ = new TMMWindow(this);
    view_->setObjectName(QStringLiteral("MMWin"));
    view_->SetColor(DesignBackgroundColor());
    rulerH_ = new TLWLineal(Qt::Horizontal, this);
    rulerH_->setObjectName(QStringLiteral("LinHori"));
    rulerV_ = new TLWLineal(Qt::Vertical, this);
    rulerV_->setObjectName(QStringLiteral("LinVert"));
    auto* corner = new QWidget(this);
    // The corner square has the rulers' thickness, so the horizontal ruler starts at the view's
    // left edge and the vertical one at its top.
    corner->setFixedSize(TLWLineal::Thickness, TLWLineal::Thickness);

    // The rulers' pixels line up with the view's: the horizontal one starts where the view starts.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(corner, 0, 0);
    grid->addWidget(rulerH_, 0, 1);
    grid->addWidget(rulerV_, 1, 0);
    grid->addWidget(view_, 1, 1);

    popup_ = new TDesignPopupMenu(this);
    // A chosen item runs its row's handler with this view, the active design and the action. The
    // host then refreshes the command states, which the command may have changed.
    popup_->OnCommand = [this](const CommandRow& row, QAction* action) {
        row.handler(CommandContext{.view = this, .design = Design(), .action = action});
        host_.RefreshCommandStates();
    };

    // The grid colour is stored as a colour reference number and converted with ColorFromRef;
    // SetGridColor replaces it later.
    const uint32_t grid_color =
        uint32_t(Settings().ReadInteger(SettingsKeys::kGeneral, SettingsKeys::kGridColour, 0xF0F0F0));
    gridColor_ = ColorFromRef(grid_color);

    view_->OnPaint = [this](TScaleCanvas& canvas) { Paint(canvas); };
    view_->OnMouseDown = [this](QMouseEvent* e) { MouseDown(e); };
    view_->OnMouseMove = [this](QMouseEvent* e) { MouseMove(e); };
    view_->OnMouseUp = [this](QMouseEvent* e) { MouseUp(e); };
    view_->OnScroll = [this] { Scrolled(); };
    view_->OnResize = [this] { UpdateRulers(); };
    // The wheel neither scrolls nor zooms while a drag runs.
    view_->OnMouseWheelDown = [this](Qt::KeyboardModifiers, QPoint, bool& handled) { handled = dragging_; };
    view_->OnMouseWheelUp = [this](Qt::KeyboardModifiers, QPoint, bool& handled) { handled = dragging_; };
    // Keys the view does not take are ignored, so they go on to the parent widgets.
    view_->OnKeyDown = [this](QKeyEvent* e) {
        if (!HandleKey(e, true)) e->ignore();
    };
    view_->OnKeyUp = [this](QKeyEvent* e) {
        if (!KeyUp(e)) e->ignore();
    };
    view_->OnContextPopup = [this](QContextMenuEvent* e) {
        // A right click has opened the menu in the mouse handler already.
        if (e->reason() == QContextMenuEvent::Keyboard) ContextMenuAtSelection();
        e->accept();
    };
    // Only a field label from the field panel or local picture files may be dropped.
    view_->OnDragOver = [](QDragMoveEvent* e) {
        if (FieldIndexOf(e->mimeData()) >= 0 || !PictureFilesOf(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            e->ignore();
    };
    // Picture files win over a field label, and either is refused while a mouse drag runs in the
    // view. After a drop the focus returns to the view so its keys work at once, and the host
    // refreshes the command states.
    view_->OnDragDrop = [this](QDropEvent* e) {
        const QStringList pictures = PictureFilesOf(e->mimeData());
        if (!pictures.isEmpty() && !dragging_) {
            e->acceptProposedAction();
            host_.DropPictureFiles(pictures, e->position().toPoint());
            view_->setFocus(Qt::OtherFocusReason);
            host_.RefreshCommandStates();
            return;
        }
        const int index = FieldIndexOf(e->mimeData());
        if (index < 0 || dragging_) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        host_.DropField(index, e->position().toPoint());
        view_->setFocus(Qt::OtherFocusReason);
        host_.RefreshCommandStates();
    };
    // The view gets ShortcutOverride and Tab presses and the viewport gets the Leave events;
    // eventFilter handles both.
    view_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);

    // Sizes the world and the rulers for the current sheet before the first paint.
    SheetChanged();
}

TDesignView::~TDesignView() {
    // The figures may outlive the view; none may call back into it.
    view_->OnPaint = nullptr;
}

// Null when the host has no active design. Most methods check for this; ArrowDown and StartMove
// assume a design because MouseDown starts a select drag only when it has one.
TEinzelEtikett* TDesignView::Design() const {
    return host_.ActiveDesign();
}

// An unknown tag falls back to the first tool of DesignTools.
const DesignToolInfo& TDesignView::ToolInfo() const {
    const DesignToolInfo* tool = FindDesignTool(tool_);
    return tool ? *tool : DesignTools().front();
}

// Each axis snaps on its own through the canvas's snap functions; callers skip this for the zoom
// tool.
QPoint TDesignView::Snapped(const QPoint& p) const {
    const TScaleCanvas& canvas = view_->DirectCanvas();
    return QPoint(SnapDeviceX(canvas, p.x()), SnapDeviceY(canvas, p.y()));
}

// --- tools

bool TDesignView::SetTool(int tag) {
    // Refused during a drag or for a tool that is not available. Unlike a tool key or a finished
    // drawing, this does not call ToolChanged.
    if (dragging_ || !ToolAvailable(tag)) return false;
    ChangeTool(tag, false);
    return true;
}

void TDesignView::ChangeTool(int tag, bool notify) {
    tool_ = tag;
    // The selection area is invalidated before and after, since showing or clearing the handles
    // changes what is drawn. A drawing tool clears the selection; the other kinds show the
    // handles.
    if (TEinzelEtikett* design = Design()) {
        InvalidateSelectionArea();
        if (ToolInfo().kind == ToolKind::Draw)
            design->ClearSelection();
        else
            design->ShowTrackers(true);
        InvalidateSelectionArea();
    }
    // The cursor changes at the pointer's present place without waiting for a mouse move.
    UpdateCursor(view_->viewport()->mapFromGlobal(QCursor::pos()), QApplication::keyboardModifiers());
    if (notify) host_.ToolChanged(tag);
}

void TDesignView::UpdateCursor(const QPoint& p, Qt::KeyboardModifiers modifiers) {
    const DesignToolInfo& tool = ToolInfo();
    QCursor cursor;
    if (tool.kind == ToolKind::Select) {
        const TEinzelEtikett* design = Design();
        // The selecting tool asks the design for the cursor at the point; without a design the
        // cursor is the arrow.
        cursor = design ? design->CursorAt(p) : QCursor(Qt::ArrowCursor);
    } else if (tool.kind == ToolKind::Zoom) {
        // Ctrl shows the zoom-out cursor, to match Ctrl + click zooming out in FinishDrawing.
        cursor = ToolCursors::Cursor(modifiers & Qt::ControlModifier ? kZoomOutCursor : tool.cursor);
    } else {
        cursor = ToolCursors::Cursor(tool.cursor);
    }
    view_->viewport()->setCursor(cursor);
}

// --- sheet and options

void TDesignView::SheetChanged() {
    const QSizeF size = host_.Document().Sheet().ShownLabelSize();
    // The world leaves room around the label to draw beside it.
    view_->SetWorldWidth(float(std::max(600.0, 3 * size.width())));
    view_->SetWorldHeight(float(std::max(600.0, 3 * size.height())));
    view_->SetTemplateWidth(float(size.width()));
    view_->SetTemplateHeight(float(size.height()));
    UpdatePrinterMargins();
    UpdateRulers();
    Redraw();
}

void TDesignView::UpdatePrinterMargins() {
    // The distances are recomputed even while hidden, so showing them later draws the current
    // ones; a repaint is needed only when they show.
    margins_ = ComputeMarginDistances(host_.Document().Sheet(), host_.PrinterMargins());
    if (host_.PrinterMarginsShown()) Redraw();
}

void TDesignView::SetClipToLabels(bool on) {
    clipToLabels_ = on;
    Redraw();
}

void TDesignView::SetGridColor(const QColor& color) {
    gridColor_ = color;
    Redraw();
}

void TDesignView::Redraw() {
    view_->Invalidate();
}

// --- zoom

float TDesignView::Zoom() const {
    return view_->Zoom();
}

void TDesignView::SetZoom(float zoom) {
    // Drag points are device pixels, which a zoom change would move off their label points, so any
    // drag is cancelled first.
    CancelDrag();
    view_->SetZoom(zoom);
}

void TDesignView::ZoomIn() {
    // The step is added, not multiplied: 1.0 becomes 1.3, and 1.3 becomes 1.6.
    SetZoom(Zoom() + kZoomStep);
}

void TDesignView::ZoomOut() {
    SetZoom(Zoom() - kZoomStep);
}

void TDesignView::ZoomWholeLabel() {
    CancelDrag();
    view_->FitTemplate();
}

void TDesignView::ZoomLabelWidth() {
    CancelDrag();
    view_->FitTemplateWidth();
}

void TDesignView::ZoomLabelHeight() {
    CancelDrag();
    view_->FitTemplateHeight();
}

void TDesignView::ZoomAllObjects() {
    const TEinzelEtikett* design = Design();
    const TMMBounds b = design ? design->FiguresBoundsMM() : TMMBounds();
    // With no design, no figures or default bounds, the whole label is shown instead.
    if (!design || design->FigureCount() == 0 || b == TMMBounds())
        ZoomWholeLabel();
    else
        ZoomToMM(QRectF(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom)));
}

void TDesignView::ZoomSelection() {
    const TEinzelEtikett* design = Design();
    // Without a selection the zoom stays as it is.
    if (!design || design->SelectedCount() == 0) return;
    const TMMBounds b = design->SelectionBoundsMM();
    ZoomToMM(QRectF(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom)));
}

void TDesignView::ZoomToMM(const QRectF& rect) {
    CancelDrag();
    view_->ZoomToRect(float(rect.left()), float(rect.top()), float(rect.right()), float(rect.bottom()));
}

void TDesignView::ZoomAtDevice(const QPoint& p, float zoom) {
    const TScaleCanvas& canvas = view_->DirectCanvas();
    // ZoomAt takes label coordinates, so the device point is converted first.
    view_->ZoomAt(canvas.DevToX(p.x()), canvas.DevToY(p.y()), zoom);
}

void TDesignView::UpdateRulers() {
    const TScaleCanvas& canvas = view_->DirectCanvas();
    // The host hears of a zoom only when it changed since the last call; shownZoom_ keeps the last
    // value.
    if (canvas.Zoom() != shownZoom_) {
        shownZoom_ = canvas.Zoom();
        host_.ZoomChanged();
    }
    // The rulers get the scale in percent and the device position of the label's zero point.
    rulerH_->SetScale(double(canvas.ScaleX()) * 100, canvas.XToDev(0));
    rulerV_->SetScale(double(canvas.ScaleY()) * 100, canvas.YToDev(0));
    // Kept for Scrolled, which works out how far the view has scrolled since.
    lastScrollX_ = canvas.ScrollX();
    lastScrollY_ = canvas.ScrollY();
}

void TDesignView::Scrolled() {
    const TScaleCanvas& canvas = view_->DirectCanvas();
    // A handle tracker drag is left as it is. The other drags keep their start point and bounds on
    // the same label points.
    if (dragging_ && mode_ != DragMode::Tracker) {
        // The points of the drag stay on the label while it scrolls under the mouse.
        const QPoint delta(canvas.ScrollX() - lastScrollX_, canvas.ScrollY() - lastScrollY_);
        // Example: when ScrollX grows by 20, start_ and both start bounds move by -20 in x on the
        // device.
        start_ -= delta;
        startBounds_ = startBounds_.Offset(-delta.x(), -delta.y());
        startPaintBounds_ = startPaintBounds_.Offset(-delta.x(), -delta.y());
        // The old overlay area is forgotten rather than erased, because the whole view is
        // invalidated next.
        overlayArea_ = TRect();
        view_->Invalidate();
        UpdateDrag();
    }
    UpdateRulers();
    // Another point of the label lies under the pointer now.
    if (view_->viewport()->underMouse()) {
        const QPoint p = view_->viewport()->mapFromGlobal(QCursor::pos());
        host_.PointerMoved(QPointF(canvas.DevToX(p.x()), canvas.DevToY(p.y())));
    }
}

// --- the figures' window

TScaleCanvas* TDesignView::ViewCanvas() const {
    return &view_->ScaleCanvas();
}

void TDesignView::InvalidateDeviceRect(const TRect& rect) {
    // A rectangle that is empty once normalized invalidates nothing.
    if (!rect.Normalized().IsEmpty()) view_->InvalidateRect(rect);
}

TRect TDesignView::RepaintRect() const {
    return view_->UpdateRect();
}

std::vector<TRegion> TDesignView::AreaClipRegions() const {
    // While painting, the regions computed at the start of Paint are returned, so every figure
    // clips against the same set.
    if (painting_) return paintRegions_;
    std::vector<TRegion> regions;
    const TScaleCanvas& canvas = view_->ScaleCanvas();
    host_.Document().Sheet().BuildClipRegions(canvas, regions);
    if (regions.empty()) return regions;
    // Figures outside every area are kept out of the areas.
    const TRect client = view_->ClientRect();
    // The outside region is the client rectangle widened by 5000 pixels minus every area, so
    // figures beside all areas still get a region. With two areas the list holds three regions,
    // the last one for everything outside. An empty list from the sheet is returned as it is.
    TRegion outside = TRegion::Rect(Grown(client, 5000));
    for (const TRegion& area : regions)
        outside.CombineWith(area, TRegion::Combine::Diff);
    regions.push_back(outside);
    return regions;
}

void TDesignView::Beep() {
    QApplication::beep();
}

// --- painting

void TDesignView::Paint(TScaleCanvas& canvas) {
    // The scope resets the painting state on every exit from Paint, also when drawing throws, and
    // leaves the paint area at ±1000 label units.
    struct PaintScope {
        TDesignView& view;
        ~PaintScope() {
            view.painting_ = false;
            view.paintRegions_.clear();
            view.paintAreaMM_ = QRectF(QPointF(-1000, -1000), QPointF(1000, 1000));
        }
    } scope{*this};

    const TRect update = view_->UpdateRect();
    // paintAreaMM_ holds the update rectangle in label coordinates for the length of the paint.
    paintAreaMM_ = QRectF(QPointF(canvas.DevToX(update.Left), canvas.DevToY(update.Top)),
                          QPointF(canvas.DevToX(update.Right), canvas.DevToY(update.Bottom)));
    const TEtikett& sheet = host_.Document().Sheet();
    TCanvas& c = *canvas.Canvas();

    // The view has filled the background already.
    sheet.DrawBackground(canvas, true);
    // Drawing order: background, usage hint, grid and outline, figures, the outline again over
    // them, printer margins, handles, and last the drag overlay so that it stays on top.
    if (host_.UsageHintShown()) PaintLabelDescription(canvas, sheet, view_->ClientWidth());
    if (host_.GridShown()) {
        PaintGrid(canvas, sheet, gridColor_);
        sheet.DrawOutline(canvas);
    }

    // The regions are stored before painting_ is set, because AreaClipRegions returns the stored
    // set once it is.
    paintRegions_ = AreaClipRegions();
    painting_ = true;
    TEinzelEtikett* design = Design();
    if (design) {
        // While the main window is being resized, the design draws only wireframes.
        if (host_.MainWindowSizing())
            design->DrawWireframe(canvas);
        else
            design->DrawAll();
    }
    // Clearing the clip lets the outline, margins, handles and overlay draw outside the areas.
    c.SelectClipRegion(nullptr);
    sheet.DrawOutline(canvas);

    if (host_.PrinterMarginsShown()) PaintPrinterMargins(canvas, sheet, margins_);
    if (design) design->DrawTrackers();
    PaintOverlay(canvas);
}

void TDesignView::PaintOverlay(TScaleCanvas& canvas) {
    // There is nothing to draw without a drag. The device context state is saved and restored
    // around the overlay.
    if (!dragging_) return;
    TCanvas& c = *canvas.Canvas();
    c.SaveDC();
    c.SelectClipRegion(nullptr);
    // Inverted, so that the outline shows on any colour.
    c.SetRop2(TRop2::NotXor);
    c.SetBrush(TBrush{Qt::white, TBrushStyle::Clear});
    const TPen blue{QColor(0, 0, 255), 1, TPenStyle::Solid};
    switch (mode_) {
    case DragMode::RubberBand: {
        c.SetPen(TPen{Qt::black, 1, TPenStyle::Dot});
        const TRect r = Span(start_, current_);
        c.Rectangle(r.Left, r.Top, r.Right + 1, r.Bottom + 1);
        break;
    }
    case DragMode::Move:
        // Nothing shows until the move passes the drag threshold. The outlines are drawn through a
        // copy of the canvas whose scroll is shifted by the displacement, so they appear where the
        // selection would land.
        if (moved_)
            if (TEinzelEtikett* design = Design()) {
                const QPoint d = MoveDisplacement();
                TScaleCanvas shifted(&c);
                shifted.Assign(canvas);
                shifted.SetScrollX(canvas.ScrollX() - d.x());
                shifted.SetScrollY(canvas.ScrollY() - d.y());
                c.SetPen(blue);
                design->DrawOutlines(shifted);
            }
        break;
    case DragMode::Tracker:
        if (tracker_) tracker_->DrawRubber(canvas);
        break;
    case DragMode::Drawing: {
        const DesignToolInfo& tool = ToolInfo();
        QPoint a, b;
        DrawingPoints(a, b);
        if (tool.rubber == ToolRubber::Line) {
            c.SetPen(blue);
            c.MoveTo(a.x(), a.y());
            c.LineTo(b.x(), b.y());
        } else if (rubberShape_) {
            // The zoom tool's box is dotted and a drawing tool's box is solid. The rubber shape
            // takes the box's centre and size with no rotation.
            c.SetPen(TPen{QColor(0, 0, 255), 1, tool.kind == ToolKind::Zoom ? TPenStyle::Dot : TPenStyle::Solid});
            const TRect box = DrawingBox();
            rubberShape_->SetGeometry((box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2, box.Width(), box.Height(),
                                      0);
            rubberShape_->DrawOutline(c);
        }
        break;
    }
    case DragMode::None:
        break;
    }
    c.RestoreDC();
}

void TDesignView::SetOverlayArea(const TRect& area) {
    // The old area is invalidated to erase the last outline and the new one to draw the next; an
    // empty rectangle invalidates nothing.
    InvalidateDeviceRect(overlayArea_);
    overlayArea_ = area;
    InvalidateDeviceRect(overlayArea_);
}

void TDesignView::InvalidateSelectionArea() {
    if (const TEinzelEtikett* design = Design())
        InvalidateDeviceRect(Grown(design->SelectionPaintBounds(), kHandleReach));
}

// --- mouse

void TDesignView::MouseDown(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    TEinzelEtikett* design = Design();
    // The middle button does nothing here.
    if (event->button() == Qt::MiddleButton) return;
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double click on exactly one selected figure edits its text if it can, and otherwise
        // opens its properties. A double click never starts a drag.
        if (event->button() != Qt::LeftButton || dragging_ || !design || design->SelectedCount() != 1) return;
        if (design->CanEditText())
            host_.RunFigureCommand(TFigureCommand::EditText);
        else if (design->HasProperties())
            host_.RunFigureCommand(TFigureCommand::Properties);
        return;
    }
    if (event->button() == Qt::RightButton) {
        // A right click during a drag is ignored.
        if (!dragging_) RightClick(p);
        return;
    }
    // Only one drag runs at a time. The modifiers of the press hold until a move or a key changes
    // them.
    if (event->button() != Qt::LeftButton || dragging_) return;

    modifiers_ = event->modifiers();
    const DesignToolInfo& tool = ToolInfo();
    if (tool.kind == ToolKind::Select) {
        if (!design) return;
        dragging_ = true;
        start_ = current_ = p;
        ArrowDown(p, modifiers_);
    } else {
        // Drawing needs a design to draw into; zooming does not.
        if (tool.kind == ToolKind::Draw && !design) return;
        dragging_ = true;
        StartDrawing(p);
    }
}

void TDesignView::RightClick(const QPoint& p) {
    // With the zoom tool, a right click zooms out by one step at the point: 1.0 becomes 0.7.
    if (tool_ == ToolZoom) {
        ZoomAtDevice(p, Zoom() - kZoomStep);
        return;
    }
    int mode = TDesignPopupMenu::ModeView;
    if (TEinzelEtikett* design = Design()) {
        // A click on the selection keeps it, and a click on another figure selects that figure
        // alone. A click on empty space keeps the selection but shows the view's commands only.
        if (design->SelectedFigureAtPoint(p) >= 0) {
            mode = TDesignPopupMenu::ModeSelection;
        } else if (const int index = design->FigureAtPoint(p); index >= 0) {
            InvalidateSelectionArea();
            design->ClearSelection();
            design->SelectFigure(index);
            design->ShowTrackers(true);
            InvalidateSelectionArea();
            mode = TDesignPopupMenu::ModeFigure;
        }
    }
    ShowContextMenu(view_->viewport()->mapToGlobal(p), mode);
}

void TDesignView::ArrowDown(const QPoint& p, Qt::KeyboardModifiers modifiers) {
    TEinzelEtikett& design = *Design();
    // A handle of the selection under the point wins over any figure and starts a tracker drag.
    if (TFigureTracker* tracker = design.TrackSelectedHandles(p, modifiers)) {
        mode_ = DragMode::Tracker;
        tracker_ = tracker;
        InvalidateDeviceRect(tracker->RubberBounds());
        return;
    }
    InvalidateSelectionArea();
    // Shift adds to or removes from a present selection. A figure under the point is toggled with
    // no drag mode: mode_ stays None, so the release only ends the drag. Empty space starts a
    // rubber band that keeps the selection.
    if (design.SelectedCount() > 0 && (modifiers & Qt::ShiftModifier)) {
        if (const int index = design.FigureAtPoint(p); index >= 0)
            design.ToggleFigure(index);
        else
            StartRubberBand();
    } else if (design.SelectedCount() > 0) {
        // Without Shift, pressing on a selected figure moves the whole selection, and pressing on
        // another figure replaces the selection with it.
        if (design.SelectedFigureAtPoint(p) >= 0) {
            StartMove();
        } else if (const int index = design.FigureAtPoint(p); index >= 0) {
            design.ClearSelection();
            design.SelectFigure(index);
            StartMove();
        } else {
            design.ClearSelection();
            StartRubberBand();
        }
    } else if (const int index = design.FigureAtPoint(p); index >= 0) {
        design.SelectFigure(index);
        StartMove();
    } else {
        design.ClearSelection();
        StartRubberBand();
    }
    InvalidateSelectionArea();
}

void TDesignView::StartMove() {
    const TEinzelEtikett& design = *Design();
    mode_ = DragMode::Move;
    moved_ = false;
    // The device bounds feed the snapping in MoveDisplacement; the paint bounds, united with them,
    // size the overlay area.
    startBounds_ = design.SelectionDeviceBounds();
    startPaintBounds_ = design.SelectionPaintBounds().United(startBounds_);
}

void TDesignView::StartRubberBand() {
    mode_ = DragMode::RubberBand;
}

void TDesignView::StartDrawing(const QPoint& p) {
    const DesignToolInfo& tool = ToolInfo();
    mode_ = DragMode::Drawing;
    // The zoom tool's box is not snapped; drawing tools start on a snapped point.
    start_ = current_ = tool.kind == ToolKind::Zoom ? p : Snapped(p);
    TAutoShapeFactory& shapes = TAutoShapeFactory::Instance();
    switch (tool.rubber) {
    case ToolRubber::Ellipse:
        // The rubber shapes come from the shape factory by class name and only draw outlines
        // during the drag.
        rubberShape_ = shapes.CreateShape(QStringLiteral("TEllipseShape"));
        break;
    case ToolRubber::AutoShape:
        // A class the program does not know would be reported: the rectangle stands in.
        if (shapes.IsRegistered(autoShapeClass_)) {
            rubberShape_ = shapes.CreateShape(autoShapeClass_);
            break;
        }
        [[fallthrough]];
    case ToolRubber::Rectangle:
        rubberShape_ = shapes.CreateShape(QStringLiteral("TRechteckShape"));
        break;
    case ToolRubber::Line:
    case ToolRubber::None:
        rubberShape_.reset();
        break;
    }
}

void TDesignView::MouseMove(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The markers and the pointer position follow the mouse also without a drag.
    rulerH_->SetMarker(p.x());
    rulerV_->SetMarker(p.y());
    const TScaleCanvas& canvas = view_->DirectCanvas();
    host_.PointerMoved(QPointF(canvas.DevToX(p.x()), canvas.DevToY(p.y())));
    if (!dragging_) {
        UpdateCursor(p, event->modifiers());
        return;
    }
    // The release happened where the view could not see it.
    if (!(event->buttons() & Qt::LeftButton)) {
        CancelDrag();
        return;
    }
    modifiers_ = event->modifiers();
    // Drawing tools follow snapped points. Move and rubber band take raw points; the move snaps
    // its displacement in MoveDisplacement.
    current_ = mode_ == DragMode::Drawing && tool_ != ToolZoom ? Snapped(p) : p;
    UpdateDrag();
}

QPoint TDesignView::MoveDisplacement() const {
    // Ctrl locks the move to its longer axis: (12,-5) becomes (12,0), and on a tie such as (5,-5)
    // the horizontal part is dropped.
    int dx = current_.x() - start_.x(), dy = current_.y() - start_.y();
    const bool locked = modifiers_ & Qt::ControlModifier;
    if (locked) {
        if (std::abs(dx) > std::abs(dy))
            dy = 0;
        else
            dx = 0;
    }
    // Of the two edges, the one that needs the smaller correction snaps; the left (top) one when
    // the two differ by a pixel or less.
    const TScaleCanvas& canvas = view_->DirectCanvas();
    // Example, if snap gives 110 for 107 and 160 for 156: with Left 100, Right - 1 at 149 and d 7,
    // toLow is 3 and toHigh is 4. Since 4 < 3 - 1 fails, d becomes 10.
    const auto snapAxis = [](int low, int high, int d, auto snap) {
        const int a = low + d, b = high + d;
        const int toLow = snap(a) - a, toHigh = snap(b) - b;
        return d + (std::abs(toHigh) < std::abs(toLow) - 1 ? toHigh : toLow);
    };
    // Right and bottom lie one beyond the last pixel of the figure.
    if (!locked || dx != 0)
        dx = snapAxis(startBounds_.Left, startBounds_.Right - 1, dx, [&](int x) { return SnapDeviceX(canvas, x); });
    if (!locked || dy != 0)
        dy = snapAxis(startBounds_.Top, startBounds_.Bottom - 1, dy, [&](int y) { return SnapDeviceY(canvas, y); });
    return QPoint(dx, dy);
}

// Shift mirrors the end point across the start: a (50,50) and b (70,60) give a (30,40), a box
// centred on (50,50).
void TDesignView::DrawingPoints(QPoint& a, QPoint& b) const {
    a = start_;
    b = current_;
    // Line tools keep the two points as they are.
    if (ToolInfo().rubber == ToolRubber::Line) return;
    // Ctrl makes a square on the larger side and keeps the drag's direction: from (0,0) to
    // (30,-10) the end becomes (30,-30).
    if (modifiers_ & Qt::ControlModifier) {
        const int dx = b.x() - a.x(), dy = b.y() - a.y();
        const int side = std::max(std::abs(dx), std::abs(dy));
        b = a + QPoint(dx < 0 ? -side : side, dy < 0 ? -side : side);
    }
    // The first point becomes the centre.
    if (modifiers_ & Qt::ShiftModifier) a = 2 * a - b;
}

TRect TDesignView::DrawingBox() const {
    QPoint a, b;
    DrawingPoints(a, b);
    TRect box = Span(a, b);
    // Even sides keep the outline's centre on a whole pixel.
    if (box.Width() % 2) ++box.Right;
    if (box.Height() % 2) ++box.Bottom;
    return box;
}

void TDesignView::UpdateDrag() {
    switch (mode_) {
    case DragMode::Tracker: {
        // Invalidating before and after the tracker moves erases the old rubber and draws the new
        // one.
        InvalidateDeviceRect(tracker_->RubberBounds());
        tracker_->DragMove(current_, modifiers_);
        InvalidateDeviceRect(tracker_->RubberBounds());
        break;
    }
    case DragMode::RubberBand:
        SetOverlayArea(Grown(Span(start_, current_), 2));
        break;
    case DragMode::Move: {
        if (!moved_) {
            const QPoint d = current_ - start_;
            // Until either axis reaches kDragThreshold, the press counts as a click and nothing
            // moves.
            if (std::abs(d.x()) < kDragThreshold && std::abs(d.y()) < kDragThreshold) return;
            moved_ = true;
            // The handles stay behind while the outlines follow the mouse.
            InvalidateSelectionArea();
            if (TEinzelEtikett* design = Design()) design->ShowTrackers(false);
        }
        const QPoint d = MoveDisplacement();
        // The overlay covers the selection's paint bounds at the present displacement, grown by 3.
        SetOverlayArea(Grown(startPaintBounds_.Offset(d.x(), d.y()), 3));
        break;
    }
    case DragMode::Drawing: {
        // The status line shows the drawing hint on each update; FinishDrawing and CancelDrag
        // clear it.
        host_.ShowStatusText(LocText(QStringLiteral("IDS_CHILDMSG7")));
        QPoint a, b;
        DrawingPoints(a, b);
        const TRect box = ToolInfo().rubber == ToolRubber::Line ? Span(a, b) : DrawingBox();
        SetOverlayArea(Grown(box, 3));
        break;
    }
    case DragMode::None:
        break;
    }
}

// Resets the drag state and erases the overlay but keeps start_ and current_, which MouseUp and
// FinishDrawing still read afterwards.
void TDesignView::EndDrag() {
    dragging_ = false;
    mode_ = DragMode::None;
    tracker_ = nullptr;
    moved_ = false;
    rubberShape_.reset();
    SetOverlayArea(TRect());
}

void TDesignView::MouseUp(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    const QPoint p = event->position().toPoint();
    modifiers_ = event->modifiers();
    TEinzelEtikett* design = Design();
    switch (mode_) {
    case DragMode::Tracker: {
        // The tracker is kept locally because EndDrag clears tracker_, and the drag state ends
        // before the tracker finishes. The document is marked modified whatever the tracker did.
        TFigureTracker* tracker = tracker_;
        InvalidateDeviceRect(tracker->RubberBounds());
        EndDrag();
        tracker->EndDrag(p, modifiers_);
        host_.MarkModified();
        break;
    }
    case DragMode::Move: {
        current_ = p;
        // moved_ and the displacement are read before EndDrag clears moved_. A press that never
        // passed the threshold changes nothing.
        const bool moved = moved_;
        const QPoint d = MoveDisplacement();
        EndDrag();
        if (moved && design) {
            InvalidateSelectionArea();
            // The selection moves from start_ to start_ plus the snapped displacement, in device
            // pixels.
            design->MoveSelectionByDevice(start_ + d, start_);
            host_.MarkModified();
        }
        break;
    }
    case DragMode::RubberBand: {
        current_ = p;
        EndDrag();
        // start_ survives EndDrag, so the band still spans from press to release.
        if (design) design->SelectInRect(Span(start_, current_));
        break;
    }
    case DragMode::Drawing:
        current_ = tool_ == ToolZoom ? p : Snapped(p);
        FinishDrawing();
        break;
    case DragMode::None:
        EndDrag();
        break;
    }
    // The design is asked for again, since a finished tool may have switched designs. Handles
    // hidden by a move show again.
    if ((design = Design())) {
        design->ShowTrackers(true);
        InvalidateSelectionArea();
    }
    host_.RefreshCommandStates();
}

void TDesignView::FinishDrawing() {
    const DesignToolInfo& tool = ToolInfo();
    host_.ShowStatusText(QString());
    QPoint a, b;
    DrawingPoints(a, b);
    const Qt::KeyboardModifiers modifiers = modifiers_;
    EndDrag();
    if (tool.kind == ToolKind::Zoom) {
        // Ctrl + click or drag zooms out around the start point. A box under 2 pixels on either
        // side counts as a click and zooms in, and a larger box is zoomed to.
        if (modifiers & Qt::ControlModifier)
            ZoomAtDevice(start_, Zoom() * kZoomToolFactor);
        else if (std::abs(b.x() - a.x()) < 2 || std::abs(b.y() - a.y()) < 2)
            ZoomAtDevice(start_, Zoom() / kZoomToolFactor);
        else
            view_->ZoomToDeviceRect(Span(a, b));
    } else {
        const int dx = std::abs(b.x() - a.x()), dy = std::abs(b.y() - a.y());
        const bool line = tool.rubber == ToolRubber::Line;
        // A mere click draws a figure of the default size from the point.
        const bool drag =
            line ? (dx >= kDragThreshold || dy >= kDragThreshold) : (dx >= kDragThreshold && dy >= kDragThreshold);
        if (!drag) {
            a = start_;
            // A click gives a horizontal line kClickSize long, or a shape kClickSize square, from
            // the point.
            b = start_ + QPoint(kClickSize, line ? 0 : kClickSize);
        }
        TEinzelEtikett* design = Design();
        if (design && tool.create) {
            TToolCreation creation;
            creation.owner = &host_.Document();
            creation.start = a;
            creation.end = b;
            creation.defaults = host_.ToolDefaults();
            creation.dialogParent = this;
            creation.autoShapeClass = autoShapeClass_;
            creation.clicked = !drag;
            // A tool that creates nothing leaves the design as it was.
            if (std::unique_ptr<TFigure> figure = tool.create(creation)) {
                // The tool's dialog may have switched designs.
                if ((design = Design())) {
                    InvalidateSelectionArea();
                    design->AddFigure(std::move(figure), true);
                    design->ShowTrackers(true);
                    InvalidateSelectionArea();
                    host_.MarkModified();
                }
            }
        }
    }
    // Every finished drawing, the zoom tool's too, returns to the arrow tool and tells the host.
    ChangeTool(ToolArrow, true);
}

void TDesignView::CancelDrag() {
    // Nothing happens without a drag, so zoom commands can call it at any time.
    if (!dragging_) return;
    const DragMode mode = mode_;
    TFigureTracker* tracker = tracker_;
    if (tracker) InvalidateDeviceRect(tracker->RubberBounds());
    EndDrag();
    // The tracker's own CancelDrag runs after the drag state has ended, and a drawing's hint is
    // cleared. Handles show again unless a drawing tool was active, since that tool had cleared
    // the selection.
    if (mode == DragMode::Tracker && tracker) tracker->CancelDrag();
    if (mode == DragMode::Drawing) host_.ShowStatusText(QString());
    if (TEinzelEtikett* design = Design(); design && mode != DragMode::Drawing) {
        design->ShowTrackers(true);
        InvalidateSelectionArea();
    }
    host_.RefreshCommandStates();
}

// --- keys

bool TDesignView::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the viewport hides the ruler markers and tells the host the pointer is gone.
    if (watched == view_->viewport() && event->type() == QEvent::Leave) {
        rulerH_->SetMarker(-1);
        rulerV_->SetMarker(-1);
        host_.PointerMoved(std::nullopt);
    } else if (watched == view_ && event->type() == QEvent::ShortcutOverride) {
        // The view's keys, and every key while a drag runs, are not shortcuts of the main window.
        auto* key = static_cast<QKeyEvent*>(event);
        if (dragging_ || IsViewKey(key)) key->accept();
    } else if (watched == view_ && event->type() == QEvent::KeyPress) {
        // Tab would move the focus before the view sees it.
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true swallows the Tab; during a drag it is swallowed whatever HandleKey did
        // with it.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return HandleKey(key, true) || dragging_;
    }
    return QWidget::eventFilter(watched, event);
}

bool TDesignView::KeyDown(QKeyEvent* event) {
    // Keys from outside the view are taken only when no edit box elsewhere has the focus. inView
    // limits Tab and the menu key to the view's own focus.
    const bool inView = view_->hasFocus();
    if (!inView && FocusInEditBox()) return false;
    return HandleKey(event, inView);
}

void TDesignView::ModifiersChanged(Qt::KeyboardModifiers modifiers) {
    // During a drag a new modifier state reshapes the rubber at once, so pressing Ctrl squares a
    // shape without a mouse move.
    if (dragging_) {
        if (modifiers == modifiers_) return;
        modifiers_ = modifiers;
        UpdateDrag();
    } else if (tool_ == ToolZoom) {
        // Outside a drag, only the zoom tool's cursor depends on the modifiers.
        UpdateCursor(view_->viewport()->mapFromGlobal(QCursor::pos()), modifiers);
    }
}

bool TDesignView::HandleKey(QKeyEvent* event, bool inView) {
    const int key = event->key();
    if (const Qt::KeyboardModifier m = ModifierOfKey(key); m != Qt::NoModifier) {
        ModifiersChanged(event->modifiers() | m);
        // Modifier keys are never consumed.
        return false;
    }
    if (key == Qt::Key_Escape) {
        // Escape is left to others unless it cancels a drag.
        if (!dragging_) return false;
        CancelDrag();
        return true;
    }
    // Tool and editing keys wait until the drag has ended.
    if (dragging_) return true;

    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    TEinzelEtikett* design = Design();
    const double grid = GridStep();
    bool done = true;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_F2:
        if (mods != Qt::NoModifier) return false;
        ChangeTool(key == Qt::Key_Space ? ToolArrow : ToolZoom, true);
        return true;
    case Qt::Key_Delete:
        if (!design) return false;
        InvalidateSelectionArea();
        design->DeleteSelection();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!design) return false;
        const int sx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int sy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        InvalidateSelectionArea();
        // Plain arrows move by the grid step. Ctrl + Left/Right rotates by 15 degrees and Ctrl +
        // Up/Down by AngleStep. Shift resizes: Up grows the height by one step and Down shrinks
        // it. Other combinations are not taken.
        if (mods == Qt::NoModifier)
            design->MoveSelectionBy(sx * grid, sy * grid);
        else if (mods == Qt::ControlModifier)
            design->RotateSelectionBy(sx != 0 ? sx * 15.0 : sy * AngleStep());
        else if (mods == Qt::ShiftModifier)
            design->ResizeSelectionBy(sx * grid, -sy * grid);
        else
            done = false;
        InvalidateSelectionArea();
        break;
    }
    case Qt::Key_Period:
    case Qt::Key_Comma:
        if (mods != Qt::ControlModifier) return false;
        SetZoom(Zoom() + (key == Qt::Key_Period ? kKeyZoomStep : -kKeyZoomStep));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!inView || !design || (mods & ~Qt::ShiftModifier)) return false;
        InvalidateSelectionArea();
        if (key == Qt::Key_Tab && !(mods & Qt::ShiftModifier))
            design->SelectNext();
        else
            design->SelectPrevious();
        InvalidateSelectionArea();
        break;
    case Qt::Key_Menu:
        if (!inView) return false;
        ContextMenuAtSelection();
        return true;
    case Qt::Key_Plus:
        // Duplicates on release.
        if (!(event->modifiers() & Qt::KeypadModifier) || mods != Qt::NoModifier || !design) return false;
        // Only the flag is set here; the duplicate is made in KeyUp.
        keypadPlusDown_ = true;
        return true;
    default:
        return false;
    }
    // Only handled keys refresh the command states.
    if (done) host_.RefreshCommandStates();
    return done;
}

bool TDesignView::KeyUp(QKeyEvent* event) {
    const int key = event->key();
    if (const Qt::KeyboardModifier m = ModifierOfKey(key); m != Qt::NoModifier) {
        ModifiersChanged(event->modifiers() & ~m);
        return false;
    }
    // Auto-repeated releases are skipped, so holding the key duplicates once.
    if (key != Qt::Key_Plus || !(event->modifiers() & Qt::KeypadModifier) || event->isAutoRepeat()) return false;
    // Only a "+" pressed on its own duplicates: Ctrl + "+" zoomed, whenever Ctrl is let go.
    if (!std::exchange(keypadPlusDown_, false)) return false;
    // The same edit-box rule as in KeyDown applies on release.
    if (!view_->hasFocus() && FocusInEditBox()) return false;
    TEinzelEtikett* design = Design();
    // During a drag the release is swallowed without duplicating.
    if (dragging_ || !design) return dragging_;
    design->DuplicateSelection();
    InvalidateSelectionArea();
    host_.RefreshCommandStates();
    return true;
}

// --- context menu

void TDesignView::PrepareContextMenu(int mode) {
    // Without a figure under the mouse only the view's own commands show.
    popup_->Prepare(CommandState{.view = this,
                                 .design = mode == TDesignPopupMenu::ModeView ? nullptr : Design(),
                                 .sheet = &host_.Document().Sheet()});
}

void TDesignView::ShowContextMenu(const QPoint& globalPos, int mode) {
    PrepareContextMenu(mode);
    // popup shows the menu without blocking; the command runs later through OnCommand.
    popup_->popup(globalPos);
}

void TDesignView::ContextMenuAtSelection() {
    if (dragging_) return;
    const TEinzelEtikett* design = Design();
    // The keyboard menu opens at the centre of the selection, or at the viewport's top left with
    // the view's commands only when nothing is selected.
    if (design && design->SelectedCount() > 0) {
        const TRect b = design->SelectionDeviceBounds();
        const QPoint centre((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
        ShowContextMenu(view_->viewport()->mapToGlobal(centre), TDesignPopupMenu::ModeSelection);
    } else {
        ShowContextMenu(view_->viewport()->mapToGlobal(QPoint(0, 0)), TDesignPopupMenu::ModeView);
    }
}

void TDesignView::RunFigureCommand(TFigureCommand command) {
    const TEinzelEtikett* design = Design();
    // Figure commands are passed on only while something is selected.
    if (design && design->SelectedCount() > 0) host_.RunFigureCommand(command);
}

void TDesignView::EditSelectionPosition() {
    TEinzelEtikett* design = Design();
    if (!design || design->SelectedCount() != 1) return;
    TFigure* figure = design->SelectedAt(0);
    InvalidateSelectionArea();
    // RunPropertyDialog gets the caption key and the figure's own position dialog. The area is
    // invalidated around it because the figure may move.
    design->RunPropertyDialog(QStringLiteral("IDS_UNDOPOSITION"), [figure] { return figure->EditPosition(); });
    InvalidateSelectionArea();
}

void TDesignView::RotateSelection(double degrees) {
    TEinzelEtikett* design = Design();
    if (!design) return;
    InvalidateSelectionArea();
    design->RotateSelectionBy(degrees);
    InvalidateSelectionArea();
}

void TDesignView::CopySelectionToRing(int ring) {
    TEinzelEtikett* design = Design();
    if (!design || design->SelectedCount() == 0) return;
    InvalidateSelectionArea();
    // Each ring method needs a selection and invalidates the selection area before and after the
    // change.
    design->CopySelectionToRing(ring);
    InvalidateSelectionArea();
}

void TDesignView::MoveSelectionToRing(int ring) {
    TEinzelEtikett* design = Design();
    if (!design || design->SelectedCount() == 0) return;
    InvalidateSelectionArea();
    design->MoveSelectionToRing(ring);
    InvalidateSelectionArea();
}

void TDesignView::CenterSelectionOnRing(int ring) {
    TEinzelEtikett* design = Design();
    if (!design || design->SelectedCount() == 0) return;
    InvalidateSelectionArea();
    QPointF point;
    // Centring happens only when the ring gives a reference point; the area is invalidated either
    // way.
    if (design->RingReferencePoint(ring, point)) design->CenterSelectionOn(point.x(), point.y());
    InvalidateSelectionArea();
}
