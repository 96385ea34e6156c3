/*
 * Shows a millimetre world in a scroll area through two scale canvases, a bitmap buffer and a
 * canvas without a device, which ForBoth keeps at the same zoom, page offset and scroll. Geometry
 * setters and zooms rebuild the bar ranges in UpdateScrollRanges, which recentres, and ZoomPlacing
 * then scrolls a chosen millimetre point to a client point. paintEvent makes the buffer current,
 * fills the background, calls OnPaint and copies the damaged region to the viewport. Input mostly
 * goes to the On handlers; wheel notches accumulate, and a timer auto-scrolls while the left
 * button is held near an edge.
 */
#include "controls/TMMWindow.h"

#include "platform/BusyIndicator.h"
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TScaleCanvas.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// One standard notch in angleDelta units, which are eighths of a degree.
constexpr int kWheelNotch = 120; // angle delta of one wheel notch

// Pixel sums are computed in 64 bits and saturated, not wrapped, into int.
int ClampToInt(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Both bars page by the same amount, taken from the client width.
int PageStep(int range, int clientWidth) {
    // Example: range 3000 and client width 800 give min(500, 160) = 160; range 100 gives 16,
    // raised to 60.
    return std::max(std::min(range / 6, clientWidth / 5), 60);
}

// Runs its callable once on destruction, so paintEvent's restore steps also run when OnPaint
// throws.
template <class F> class ScopeExit {
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ~ScopeExit() { f_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F f_;
};

QSize ScreenSize(const QWidget* widget) {
    // Falls back to the primary screen, then to 1024 x 768 when Qt reports no screen at all.
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

// Zero is accepted; NaN, infinities and negatives are not.
bool ValidExtent(float mm) {
    return std::isfinite(mm) && mm >= 0;
}

} // namespace

template <class F> void TMMWindow::ForBoth(F&& f) {
    // The buffer first, then the direct canvas; every zoom, offset and scroll change in this file
    // goes through here, so the two never disagree.
    f(static_cast<TScaleCanvas&>(*buffer_));
    f(*direct_);
}

TMMWindow::TMMWindow(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The world is always at least 100 pixels larger than the client area, so both bars always
    // have something to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    QWidget* vp = viewport();
    // Every pixel comes from the paint buffer: no background erase, no flicker.
    vp->setAutoFillBackground(false);
    vp->setAttribute(Qt::WA_OpaquePaintEvent);
    vp->setAttribute(Qt::WA_NoSystemBackground);
    vp->setMouseTracking(true);
    vp->setAcceptDrops(true);

    const QSize screen = ScreenSize(this);
    // Screen-sized so most views fit without reallocating; EnsureBufferSize grows it for larger
    // viewports.
    buffer_ = std::make_unique<TBmpScaleCanvas>(screen.width(), screen.height());
    buffer_->Init(TCustomScaler::InitScreen);

    TDeviceCaps caps;
    caps.DpiX = TCustomScaler::ScreenDpiX();
    caps.DpiY = TCustomScaler::ScreenDpiY();
    caps.Size = vp->size();
    // No device: the widget can only be painted from paintEvent, which draws through the buffer.
    directTarget_ = std::make_unique<TPainterCanvas>(static_cast<QPaintDevice*>(nullptr), caps);
    direct_ = std::make_unique<TScaleCanvas>(directTarget_.get());
    direct_->Init(TCustomScaler::InitScreen);
    current_ = direct_.get();

    autoScrollTimer_.setInterval(AutoScrollInterval);
    // Started by mouseMoveEvent; each timeout runs one AutoScrollTick until StopAutoScroll.
    connect(&autoScrollTimer_, &QTimer::timeout, this, [this] { AutoScrollTick(); });

    // Recorded so that resize and show events only rebuild the ranges when the viewport size
    // really differs.
    clientSize_ = vp->size();
    updateRect_ = ClientRect();
    current_->SetBoundsRect(updateRect_);
    // Needs the client size and the direct canvas's zoom, so it comes last.
    UpdateScrollRanges();
}

TMMWindow::~TMMWindow() = default;

// --- geometry

void TMMWindow::SetTemplateWidth(float mm) {
    if (!ValidExtent(mm)) return;
    templateWidth_ = std::min(mm, MaxExtent);
    UpdateScrollRanges();
    Invalidate();
}

void TMMWindow::SetTemplateHeight(float mm) {
    if (!ValidExtent(mm)) return;
    templateHeight_ = std::min(mm, MaxExtent);
    UpdateScrollRanges();
    Invalidate();
}

void TMMWindow::SetWorldWidth(float mm) {
    if (!ValidExtent(mm)) return;
    worldWidth_ = std::min(mm, MaxExtent);
    UpdateScrollRanges();
    Invalidate();
}

void TMMWindow::SetWorldHeight(float mm) {
    if (!ValidExtent(mm)) return;
    worldHeight_ = std::min(mm, MaxExtent);
    UpdateScrollRanges();
    Invalidate();
}

int TMMWindow::ClientWidth() const {
    return viewport()->width();
}

int TMMWindow::ClientHeight() const {
    return viewport()->height();
}

// The world in pixels is at least the client area plus 100, the bars start in the middle, and the
// page offset centres the template in the world.
void TMMWindow::UpdateScrollRanges() {
    const int cw = ClientWidth(), ch = ClientHeight();
    // Example: a client 800 wide, with LenToDev giving 2268 pixels for the world and 378 for the
    // template, yields rangeX 1468 and offsetX (378 - 2268) / 2 = -945.
    const int64_t worldX = std::max<int64_t>(direct_->LenToDev(worldWidth_), int64_t(cw) + 100);
    const int64_t worldY = std::max<int64_t>(direct_->LenToDev(worldHeight_), int64_t(ch) + 100);
    const int rangeX = ClampToInt(std::max<int64_t>(0, worldX - cw));
    const int rangeY = ClampToInt(std::max<int64_t>(0, worldY - ch));
    const int offsetX = ClampToInt((int64_t(direct_->LenToDev(templateWidth_)) - worldX) / 2);
    const int offsetY = ClampToInt((int64_t(direct_->LenToDev(templateHeight_)) - worldY) / 2);

    // scrollContentsBy ignores bar changes while syncingBars_ is set; the old value is restored
    // rather than cleared, so a caller that had already set it keeps it.
    const bool wasSyncing = std::exchange(syncingBars_, true);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, rangeX);
    v->setRange(0, rangeY);
    h->setSingleStep(LineStep);
    v->setSingleStep(LineStep);
    h->setPageStep(PageStep(rangeX, cw));
    v->setPageStep(PageStep(rangeY, cw));
    // Both bars go to the middle, so every range rebuild recentres the view.
    h->setValue(rangeX / 2);
    v->setValue(rangeY / 2);
    syncingBars_ = wasSyncing;

    ForBoth([&](TScaleCanvas& c) {
        c.SetPageOffsetX(offsetX);
        c.SetPageOffsetY(offsetY);
        // Bar values are read back because the bars may have clamped them.
        c.SetScrollX(h->value());
        c.SetScrollY(v->value());
    });
}

void TMMWindow::SetScrollPositions(int x, int y) {
    const bool wasSyncing = std::exchange(syncingBars_, true);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setValue(x); // the bars clamp to their ranges
    v->setValue(y);
    syncingBars_ = wasSyncing;
    // No repaint here; callers invalidate.
    ForBoth([&](TScaleCanvas& c) {
        c.SetScrollX(h->value());
        c.SetScrollY(v->value());
    });
}

// --- zoom

float TMMWindow::Zoom() const {
    return current_->Zoom();
}

void TMMWindow::SetZoom(float zoom) {
    // The centre is converted to millimetres at the old zoom, before ZoomPlacing changes it.
    ZoomAt(direct_->DevToX(ClientWidth() / 2), direct_->DevToY(ClientHeight() / 2), zoom);
}

void TMMWindow::ZoomAt(float x, float y, float zoom) {
    ZoomPlacing(x, y, QPoint(ClientWidth() / 2, ClientHeight() / 2), zoom);
}

void TMMWindow::ZoomAbout(QPoint clientPoint, float zoom) {
    ZoomPlacing(direct_->DevToX(clientPoint.x()), direct_->DevToY(clientPoint.y()), clientPoint, zoom);
}

void TMMWindow::ZoomPlacing(float x, float y, QPoint clientPoint, float zoom) {
    // NaN keeps the current zoom; the clamp maps infinities to the limits.
    if (std::isnan(zoom)) zoom = Zoom();
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    {
        // Zooming can take a while with many figures.
        BusyScope busy;
        ForBoth([&](TScaleCanvas& c) { c.SetZoom(zoom); });
        UpdateScrollRanges();
        // The scroll that puts x at clientPoint: e.g. LenToDevX 1000, page offset -945 and client
        // x 400 give 1000 + 945 - 400 = 1545, which the bar then clamps to its range.
        const int64_t sx = int64_t(direct_->LenToDevX(x)) - direct_->PageOffsetX() - clientPoint.x();
        const int64_t sy = int64_t(direct_->LenToDevY(y)) - direct_->PageOffsetY() - clientPoint.y();
        SetScrollPositions(ClampToInt(sx), ClampToInt(sy));
        Invalidate();
    }
    // Cleared after every zoom, so the Fit methods must set their mode after calling ZoomAt.
    fitMode_ = FitNone;
    if (OnScroll) OnScroll();
}

float TMMWindow::FitZoomX(float mm) const {
    // Zoom at which mm fills the client width less FitMargin: 800 - 110 = 690 pixels over 3.78
    // pixels per mm times 100 mm gives about 1.83. Zero mm yields infinity and a client under 110
    // pixels a negative zoom; ZoomPlacing clamps both.
    return float((ClientWidth() - FitMargin) / (double(direct_->PixelsPerMMX()) * mm));
}

float TMMWindow::FitZoomY(float mm) const {
    return float((ClientHeight() - FitMargin) / (double(direct_->PixelsPerMMY()) * mm));
}

void TMMWindow::FitTemplate() {
    // The smaller zoom makes both sides fit, centred on the template's middle.
    ZoomAt(templateWidth_ / 2, templateHeight_ / 2, std::min(FitZoomX(templateWidth_), FitZoomY(templateHeight_)));
    fitMode_ = FitWhole;
}

void TMMWindow::FitTemplateWidth() {
    ZoomAt(templateWidth_ / 2, templateHeight_ / 2, FitZoomX(templateWidth_));
    fitMode_ = FitWidth;
}

void TMMWindow::FitTemplateHeight() {
    ZoomAt(templateWidth_ / 2, templateHeight_ / 2, FitZoomY(templateHeight_));
    fitMode_ = FitHeight;
}

void TMMWindow::ZoomToRect(float left, float top, float right, float bottom) {
    const float w = std::fabs(right - left), h = std::fabs(bottom - top);
    // An axis without extent does not limit the zoom beyond 5.
    const float zx = w == 0 ? 5.0f : FitZoomX(w);
    const float zy = h == 0 ? 5.0f : FitZoomY(h);
    ZoomAt((left + right) / 2, (top + bottom) / 2, std::min(zx, zy));
}

void TMMWindow::ZoomToDeviceRect(const TRect& rect) {
    // Corners are converted at the current zoom, before ZoomToRect changes it.
    ZoomToRect(direct_->DevToX(rect.Left), direct_->DevToY(rect.Top), direct_->DevToX(rect.Right),
               direct_->DevToY(rect.Bottom));
}

void TMMWindow::SetFitMode(int mode) {
    // FitNone only ends the mode and keeps the zoom; unknown values change nothing.
    if (mode == FitNone)
        fitMode_ = FitNone;
    else
        ApplyFit(mode);
}

void TMMWindow::ApplyFit(int mode) {
    switch (mode) {
    case FitWhole:
        FitTemplate();
        break;
    case FitWidth:
        FitTemplateWidth();
        break;
    case FitHeight:
        FitTemplateHeight();
        break;
    default:
        break;
    }
}

// --- options

void TMMWindow::SetAutoScroll(bool on) {
    autoScroll_ = on;
    // Switching off also ends a running auto-scroll.
    if (!on) StopAutoScroll();
}

void TMMWindow::SetColor(const QColor& color) {
    color_ = color;
    Invalidate();
}

void TMMWindow::SetTabStop(bool on) {
    tabStop_ = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void TMMWindow::Invalidate() {
    viewport()->update();
}

void TMMWindow::InvalidateRect(const TRect& rect) {
    // Normalized first, so a rectangle given with swapped corners still marks the right area.
    viewport()->update(rect.Normalized().ToQRect());
}

// --- size

void TMMWindow::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Called for the frame and for the viewport; only a new client size matters.
    if (viewport()->size() != clientSize_) ClientResized();
}

void TMMWindow::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // The first show may bring the viewport's real size.
    if (viewport()->size() != clientSize_) ClientResized();
    // From now on a resize keeps the scroll position; before, the view just starts centred.
    shown_ = true;
}

void TMMWindow::hideEvent(QHideEvent* event) {
    // A hidden view gets no button release.
    leftDown_ = false;
    StopAutoScroll();
    QAbstractScrollArea::hideEvent(event);
}

void TMMWindow::EnsureBufferSize() {
    // The buffer is screen-sized; a view spanning several screens needs more.
    const QSize need = viewport()->size();
    if (need.width() <= buffer_->Width() && need.height() <= buffer_->Height()) return;
    // Each side only grows, so the buffer never shrinks below its screen size.
    buffer_->SetSize(std::max(need.width(), buffer_->Width()), std::max(need.height(), buffer_->Height()));
}

void TMMWindow::ClientResized() {
    clientSize_ = viewport()->size();
    // The direct canvas's device size follows the client area.
    TDeviceCaps caps = directTarget_->Caps();
    caps.Size = clientSize_;
    directTarget_->SetCaps(caps);
    EnsureBufferSize();
    updateRect_ = ClientRect();
    current_->SetBoundsRect(updateRect_);

    // Read before UpdateScrollRanges recentres the bars, to be restored below.
    const int scrollX = direct_->ScrollX(), scrollY = direct_->ScrollY();
    UpdateScrollRanges();
    // An active fit zooms again for the new size.
    if (fitMode_ != FitNone)
        ApplyFit(fitMode_);
    else if (shown_)
        SetScrollPositions(scrollX, scrollY);
    Invalidate();
    if (OnResize) OnResize();
}

// --- scrolling

// Every change of a bar's value lands here; changes made by the view itself are not requests.
void TMMWindow::scrollContentsBy(int, int) {
    if (syncingBars_) return;
    const int x = horizontalScrollBar()->value(), y = verticalScrollBar()->value();
    // Measured against the canvases' last scroll, so a bar value that did not change does nothing.
    const int dx = x - direct_->ScrollX(), dy = y - direct_->ScrollY();
    if (dx == 0 && dy == 0) return;
    ForBoth([&](TScaleCanvas& c) {
        c.SetScrollX(x);
        c.SetScrollY(y);
    });
    ScrollContent(dx, dy);
    if (OnScroll) OnScroll();
}

void TMMWindow::ScrollContent(int dx, int dy) {
    QWidget* vp = viewport();
    const QRect r = vp->rect();
    // Example: dx 30 moves the pixels 30 left and queues the 30-pixel strip on the right; shifts
    // as large as the viewport repaint everything instead. exposed_ remembers the strips so
    // AutoScrollTick can paint them at once.
    if (optimizedScroll_ && std::abs(dx) < r.width() && std::abs(dy) < r.height()) {
        // Move what is on screen and repaint only the uncovered strips.
        vp->scroll(-dx, -dy);
        if (dx > 0) exposed_ += QRect(r.width() - dx, 0, dx, r.height());
        if (dx < 0) exposed_ += QRect(0, 0, -dx, r.height());
        if (dy > 0) exposed_ += QRect(0, r.height() - dy, r.width(), dy);
        if (dy < 0) exposed_ += QRect(0, 0, r.width(), -dy);
    } else {
        vp->update();
        exposed_ += r;
    }
}

// --- painting

void TMMWindow::paintEvent(QPaintEvent* event) {
    QWidget* vp = viewport();
    // The region painted now is no longer pending.
    exposed_ -= event->region();
    const QRect area = event->rect().intersected(vp->rect());
    if (area.isEmpty()) return;
    EnsureBufferSize();

    {
        TCanvas* canvas = buffer_->Canvas();
        inPaint_ = true;
        // The bounding rectangle of the damage; OnPaint reads it through UpdateRect.
        updateRect_ = TRect::FromQRect(area);
        // ScaleCanvas() returns the buffer while OnPaint runs.
        current_ = buffer_.get();
        buffer_->SetBoundsRect(updateRect_);
        // Whatever OnPaint leaves selected (clip, modes, pen) must not reach the next paint.
        canvas->SaveDC();
        // Runs on leaving the block, also when OnPaint throws: the buffer's state is restored and
        // the direct canvas becomes current again.
        ScopeExit restore([&] {
            canvas->RestoreDC();
            current_ = direct_.get();
            updateRect_ = ClientRect();
            direct_->SetBoundsRect(updateRect_);
            inPaint_ = false;
        });
        // No clip and plain copy mode, so the fill covers the whole update rectangle.
        canvas->SelectClipRegion(nullptr);
        canvas->SetRop2(TRop2::Copy);
        TBrush background;
        background.Color = color_;
        background.Style = TBrushStyle::Solid;
        canvas->SetBrush(background);
        canvas->FillRect(updateRect_);
        if (OnPaint) OnPaint(*buffer_);
    }

    QPainter painter(vp);
    // Source copies the buffer's pixels, alpha included, instead of blending them over the old
    // ones.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QImage& bitmap = buffer_->Bitmap();
    // Buffer and viewport share pixel coordinates; copying rectangle by rectangle leaves the parts
    // of the bounding rectangle outside the region untouched.
    for (const QRect& r : event->region())
        painter.drawImage(r, bitmap, r);
}

// --- mouse

void TMMWindow::mousePressEvent(QMouseEvent* event) {
    // Only a tab-stop view takes focus on a click.
    if (tabStop_) setFocus(Qt::MouseFocusReason);
    // Kept for AutoScrollTick, which has no event of its own.
    lastMouse_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton) leftDown_ = true;
    if (OnMouseDown) OnMouseDown(event);
}

void TMMWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TMMWindow::mouseMoveEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
    // A release outside the application is not always reported.
    if (!(event->buttons() & Qt::LeftButton)) leftDown_ = false;
    // A running timer is not restarted, so further moves do not delay the next tick.
    if (autoScroll_ && leftDown_ && OutsideAutoScrollArea(lastMouse_)) {
        if (!autoScrollTimer_.isActive()) autoScrollTimer_.start();
    } else {
        StopAutoScroll();
    }
    if (OnMouseMove) OnMouseMove(event);
}

void TMMWindow::mouseReleaseEvent(QMouseEvent* event) {
    lastMouse_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        leftDown_ = false;
        StopAutoScroll();
    }
    if (OnMouseUp) OnMouseUp(event);
}

bool TMMWindow::OutsideAutoScrollArea(QPoint p) const {
    // Example: an 800 x 600 client and border 20 give the inner rectangle (20, 20, 760, 560); x
    // below 20 or from 780 on is outside.
    const QRect inner(AutoScrollBorder, AutoScrollBorder, ClientWidth() - 2 * AutoScrollBorder,
                      ClientHeight() - 2 * AutoScrollBorder);
    return !inner.contains(p);
}

void TMMWindow::AutoScrollTick() {
    // Checked again each tick, since the button or the pointer may have changed since the last
    // move.
    if (!autoScroll_ || !leftDown_ || !OutsideAutoScrollArea(lastMouse_)) {
        StopAutoScroll();
        return;
    }
    if (OnBeforeAutoScroll) OnBeforeAutoScroll();
    const int right = ClientWidth() - AutoScrollBorder, bottom = ClientHeight() - AutoScrollBorder;
    // One single step per axis per tick; the bar's change reaches scrollContentsBy, which queues
    // the uncovered strips in exposed_.
    if (lastMouse_.x() < AutoScrollBorder)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (lastMouse_.x() >= right)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (lastMouse_.y() < AutoScrollBorder)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (lastMouse_.y() >= bottom)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The owner redraws its drag feedback after this, so the uncovered strips must be painted now.
    if (!exposed_.isEmpty()) {
        // Cleared before repainting so the strips are not painted twice; repaint paints at once,
        // where update would wait.
        const QRegion region = std::exchange(exposed_, QRegion());
        viewport()->repaint(region);
    }
    if (OnAfterAutoScroll) OnAfterAutoScroll();
}

void TMMWindow::StopAutoScroll() {
    autoScrollTimer_.stop();
}

// --- wheel and keys

void TMMWindow::wheelEvent(QWheelEvent* event) {
    // Accepted even when no whole notch is reached, so the wheel never goes on to a parent.
    event->accept();
    const QPoint delta = event->angleDelta();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const QPoint pos = event->position().toPoint();
    // Fine-grained wheels and touchpads send parts of a notch; a change of direction starts anew.
    if ((wheelY_ > 0 && delta.y() < 0) || (wheelY_ < 0 && delta.y() > 0)) wheelY_ = 0;
    if ((wheelX_ > 0 && delta.x() < 0) || (wheelX_ < 0 && delta.x() > 0)) wheelX_ = 0;
    wheelY_ += delta.y();
    wheelX_ += delta.x();
    // Example: a touchpad sending 40 three times steps once, on the third; one event of 240 steps
    // twice.
    while (wheelY_ >= kWheelNotch) {
        wheelY_ -= kWheelNotch;
        WheelStep(true, modifiers, pos);
    }
    while (wheelY_ <= -kWheelNotch) {
        wheelY_ += kWheelNotch;
        WheelStep(false, modifiers, pos);
    }
    // Tilt wheels and sideways swipes scroll sideways, a line per notch.
    while (wheelX_ >= kWheelNotch) {
        wheelX_ -= kWheelNotch;
        // A positive x delta scrolls left.
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    while (wheelX_ <= -kWheelNotch) {
        wheelX_ += kWheelNotch;
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
}

void TMMWindow::WheelStep(bool up, Qt::KeyboardModifiers modifiers, QPoint pos) {
    bool handled = false;
    const auto& handler = up ? OnMouseWheelUp : OnMouseWheelDown;
    // The handler for the direction gets the notch first; handled starts false.
    if (handler) handler(modifiers, pos, handled);
    if (handled) return;
    if (modifiers & Qt::ControlModifier) {
        // Turning the wheel away from the user enlarges, as everywhere on the desktop; the point
        // under the pointer stays where it is.
        ZoomAbout(pos, up ? Zoom() * 1.2f : Zoom() / 1.2f);
        return;
    }
    // Shift turns the wheel sideways, as elsewhere on the desktop.
    QScrollBar* bar = (modifiers & Qt::ShiftModifier) ? horizontalScrollBar() : verticalScrollBar();
    bar->triggerAction(up ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
}

void TMMWindow::keyPressEvent(QKeyEvent* event) {
    // A key handler replaces the default keys completely; they do not scroll while one is set.
    if (OnKeyDown)
        OnKeyDown(event);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void TMMWindow::keyReleaseEvent(QKeyEvent* event) {
    if (OnKeyUp)
        OnKeyUp(event);
    else
        QAbstractScrollArea::keyReleaseEvent(event);
}

void TMMWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (OnContextPopup)
        OnContextPopup(event);
    else
        event->ignore();
}

void TMMWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (OnDragOver)
        OnDragOver(event);
    else
        event->ignore();
}

void TMMWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (OnDragOver)
        OnDragOver(event);
    else
        event->ignore();
}

void TMMWindow::dropEvent(QDropEvent* event) {
    if (OnDragDrop)
        OnDragDrop(event);
    else
        event->ignore();
}
