/*
 * Tests TMMWindow, a scrolling view that maps millimetres to client pixels through a TScaleCanvas.
 * The view keeps two canvases in step. DirectCanvas serves outside painting. PaintBuffer is a
 * bitmap canvas that paint events draw into before the image is copied to the viewport.
 * ExpectInStep compares their zoom, scroll, page offset and resolution with the scroll bars after
 * each change. The fixture shows a view whose client area is 500 x 400. The tests cover scroll
 * ranges, zoom limits, fit modes, painting, routing of wheel, mouse and key events to the owner's
 * callbacks, and auto-scroll while a button is held near or beyond an edge.
 */
#include "controls/TMMWindow.h"

#include "render/TBmpScaleCanvas.h"
#include "render/TScaleCanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// An uncommon colour, so a pixel check can tell the view's background apart from white and from
// the red test fills.
const QColor kBackground(0xEF, 0xFB, 0xFB);

// Runs a nested event loop for ms milliseconds, so that timers such as the auto-scroll one can
// fire during the test.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Events go straight to the viewport, which receives the view's mouse input. The global position
// is derived from pos so that the two agree.
void SendMouse(TMMWindow& view, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* vp = view.viewport();
    QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(vp, &event);
}

// Sends a wheel event at client point 50,50 with only an angle delta; the pixel delta is left
// empty.
void SendWheel(TMMWindow& view, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWidget* vp = view.viewport();
    const QPoint pos(50, 50);
    QWheelEvent event(QPointF(pos), QPointF(vp->mapToGlobal(pos)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &event);
}

// The paint buffer and the widget's canvas must agree on everything that places a point.
void ExpectInStep(const TMMWindow& view) {
    const TScaleCanvas& a = view.PaintBuffer();
    const TScaleCanvas& b = view.DirectCanvas();
    EXPECT_EQ(a.Zoom(), b.Zoom());
    EXPECT_EQ(a.ScrollX(), b.ScrollX());
    EXPECT_EQ(a.ScrollY(), b.ScrollY());
    EXPECT_EQ(a.PageOffsetX(), b.PageOffsetX());
    EXPECT_EQ(a.PageOffsetY(), b.PageOffsetY());
    EXPECT_EQ(a.PixelsPerMMX(), b.PixelsPerMMX());
    EXPECT_EQ(a.PixelsPerMMY(), b.PixelsPerMMY());
    // The scroll position is the scroll bar's value itself, counted in client pixels.
    EXPECT_EQ(a.ScrollX(), view.horizontalScrollBar()->value());
    EXPECT_EQ(a.ScrollY(), view.verticalScrollBar()->value());
}

class MMWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sized before it is shown, the view starts centred on the template.
        const int bars = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
        view.resize(500 + bars, 400 + bars);
        view.show();
        // The expected numbers in the tests below rely on this 500 x 400 client.
        ASSERT_EQ(view.viewport()->size(), QSize(500, 400));
    }

    // Resizes the shown view so that the client area comes out as asked.
    void SetClientSize(int w, int h) {
        // The frame and the scroll bars account for the difference between widget and viewport
        // sizes, and that difference is kept across the resize.
        const QSize bars = view.size() - view.viewport()->size();
        view.resize(QSize(w, h) + bars);
        ASSERT_EQ(view.viewport()->size(), QSize(w, h));
    }

    TScaleCanvas& sc() { return view.DirectCanvas(); }
    int cw() { return view.ClientWidth(); }
    int ch() { return view.ClientHeight(); }

    // The millimetre point under the middle of the client area.
    QPointF Centre() { return QPointF(sc().DevToX(cw() / 2), sc().DevToY(ch() / 2)); }

    TMMWindow view;
};

// --- scroll ranges

TEST_F(MMWindowTest, ScrollRangesFollowTheWorldAndCentreTheTemplate) {
    struct Case {
        float worldW, worldH, templW, templH, zoom;
    };
    // In the second case the 50 mm world is narrower than the client, so the range uses the client
    // width plus 100 pixels instead.
    const Case cases[] = {
        {600, 600, 100, 100, 1},   // the defaults
        {50, 30, 40, 20, 1},       // world smaller than the client: client + 100 pixels
        {600, 600, 100, 100, 2.5}, // zoom widens the world in pixels
        {400, 250, 300, 200, 0.5}, // wide template
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.worldW << "x" << c.worldH << " zoom " << c.zoom);
        view.SetZoom(c.zoom);
        view.SetWorldWidth(c.worldW);
        view.SetWorldHeight(c.worldH);
        view.SetTemplateWidth(c.templW);
        view.SetTemplateHeight(c.templH);

        // The pixel world is at least the client plus 100, so there is always something to scroll.
        // For example, a 500-pixel client with a smaller world gives a width of 600, a maximum of
        // 100 and a starting value of 50.
        const int worldX = std::max(sc().LenToDev(c.worldW), cw() + 100);
        const int worldY = std::max(sc().LenToDev(c.worldH), ch() + 100);
        const QScrollBar* h = view.horizontalScrollBar();
        const QScrollBar* v = view.verticalScrollBar();
        EXPECT_EQ(h->minimum(), 0);
        EXPECT_EQ(h->maximum(), worldX - cw());
        EXPECT_EQ(v->maximum(), worldY - ch());
        EXPECT_EQ(h->value(), h->maximum() / 2);
        EXPECT_EQ(v->value(), v->maximum() / 2);
        // The page offset centres the template in the world. It is half of template pixels minus
        // world pixels, so it is negative whenever the world is larger.
        EXPECT_EQ(sc().PageOffsetX(), (sc().LenToDev(c.templW) - worldX) / 2);
        EXPECT_EQ(sc().PageOffsetY(), (sc().LenToDev(c.templH) - worldY) / 2);
        EXPECT_EQ(h->singleStep(), 20);
        // The page step is a sixth of the range, at most a fifth of the client width and never
        // below 60. The vertical bar also uses the width. For example, a range of 100 gives
        // min(16, 100) = 16, which is raised to 60.
        EXPECT_EQ(h->pageStep(), std::max(std::min(h->maximum() / 6, cw() / 5), 60));
        EXPECT_EQ(v->pageStep(), std::max(std::min(v->maximum() / 6, cw() / 5), 60));
        // Centred bars show the template's centre in the middle of the client area.
        EXPECT_NEAR(sc().XToDev(c.templW / 2), cw() / 2, 1);
        EXPECT_NEAR(sc().YToDev(c.templH / 2), ch() / 2, 1);
        ExpectInStep(view);
    }
}

// Negative, NaN and infinite extents leave the old values in place. A huge finite one is clamped
// to MaxExtent.
TEST_F(MMWindowTest, InvalidExtentsAreIgnored) {
    view.SetTemplateWidth(80);
    view.SetWorldHeight(300);
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        view.SetTemplateWidth(bad);
        view.SetWorldHeight(bad);
    }
    EXPECT_EQ(view.TemplateWidth(), 80);
    EXPECT_EQ(view.WorldHeight(), 300);
    view.SetWorldWidth(1e30f); // limited, and the pixel arithmetic stays in range
    EXPECT_EQ(view.WorldWidth(), TMMWindow::MaxExtent);
    // A positive range shows that the clamped world still converts to pixels without overflow.
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_NEAR(sc().XToDev(view.TemplateWidth() / 2), cw() / 2, 1);
}

// --- scrolling

TEST_F(MMWindowTest, ScrollBarsMoveBothCanvasesAndReportOnce) {
    int scrolls = 0;
    // OnScroll is called once for each real change of position.
    view.OnScroll = [&] { ++scrolls; };
    QScrollBar* h = view.horizontalScrollBar();
    QScrollBar* v = view.verticalScrollBar();
    const float leftMM = sc().DevToX(0);

    h->setValue(h->value() + 37);
    EXPECT_EQ(scrolls, 1);
    // Scrolling by 37 pixels moves the left edge by 37 / ScaleX millimetres.
    EXPECT_NEAR(sc().DevToX(0), leftMM + 37 / sc().ScaleX(), 1e-3);
    ExpectInStep(view);

    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    v->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(scrolls, 3);
    // Both bars started centred at half their maximum. The single step added 20 horizontally, and
    // the page step took one vertical page step away.
    EXPECT_EQ(sc().ScrollX(), h->maximum() / 2 + 37 + 20);
    EXPECT_EQ(sc().ScrollY(), v->maximum() / 2 - v->pageStep());
    ExpectInStep(view);

    h->setValue(h->maximum() + 500); // clamped to the range
    v->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(sc().ScrollX(), h->maximum());
    EXPECT_EQ(sc().ScrollY(), 0);
    const int before = scrolls;
    h->setValue(h->value()); // no movement, no event
    EXPECT_EQ(scrolls, before);
    ExpectInStep(view);
}

// --- zoom

TEST_F(MMWindowTest, ZoomKeepsThePointUnderTheCentre) {
    view.horizontalScrollBar()->setValue(300); // somewhere off the template's centre
    view.verticalScrollBar()->setValue(700);
    int scrolls = 0;
    view.OnScroll = [&] { ++scrolls; };
    int expectedScrolls = 0;
    // After each zoom, the millimetre point that was under the middle of the client must still be
    // there within one pixel. Each zoom change reports exactly one scroll.
    for (float zoom : {0.5f, 1.7f, 3.0f, 8.0f, 1.0f}) {
        SCOPED_TRACE(zoom);
        const QPointF centre = Centre();
        view.SetZoom(zoom);
        EXPECT_FLOAT_EQ(view.Zoom(), zoom);
        EXPECT_EQ(scrolls, ++expectedScrolls);
        EXPECT_NEAR(sc().XToDev(centre.x()), cw() / 2, 1);
        EXPECT_NEAR(sc().YToDev(centre.y()), ch() / 2, 1);
        ExpectInStep(view);
    }
}

TEST_F(MMWindowTest, ZoomAtCentresThePointWithinTheRanges) {
    // ZoomAt sets the zoom, then scrolls so that the given millimetre point lies at the client's
    // centre.
    view.ZoomAt(70, 20, 2);
    EXPECT_FLOAT_EQ(view.Zoom(), 2);
    EXPECT_NEAR(sc().XToDev(70), cw() / 2, 1);
    EXPECT_NEAR(sc().YToDev(20), ch() / 2, 1);

    // Points beyond the world stop at the ends of the ranges.
    view.ZoomAt(-5000, 1e30f, 1);
    // -5000 mm lies left of the world, so the horizontal bar stops at 0. 1e30 lies below it, so
    // the vertical bar stops at its maximum.
    EXPECT_EQ(view.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    ExpectInStep(view);
}

TEST_F(MMWindowTest, ZoomIsLimited) {
    struct Case {
        float asked, result;
    };
    // The zoom is clamped to 0.2 through 8, and infinity clamps to 8. NaN is ignored, as the last
    // step checks.
    const Case cases[] = {{0.05f, 0.2f}, {-3, 0.2f}, {0.2f, 0.2f},
                          {8, 8},        {20, 8},    {std::numeric_limits<float>::infinity(), 8}};
    for (const Case& c : cases) {
        view.SetZoom(c.asked);
        EXPECT_FLOAT_EQ(view.Zoom(), c.result) << c.asked;
        // The paint buffer receives the clamped value, not the one that was asked for.
        EXPECT_FLOAT_EQ(view.PaintBuffer().Zoom(), c.result);
    }
    view.SetZoom(1.5f);
    view.SetZoom(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(view.Zoom(), 1.5f);
}

// --- fitting

TEST_F(MMWindowTest, FitModesGiveTheZoomForTheClientSize) {
    // Pixels per millimetre come from the canvas, so the expected zooms do not depend on the
    // screen's resolution.
    const double ppmx = sc().PixelsPerMMX(), ppmy = sc().PixelsPerMMY();
    struct Case {
        int mode;
        float templW, templH;
        double zoom; // expected for a 500 x 400 client
    };
    // Each fit leaves 55 pixels on both sides, which gives 500 - 110 = 390 across and 400 - 110 =
    // 290 down. Mode 1 fits the whole template and takes the smaller of the two zooms. Mode 2 fits
    // the width and mode 3 fits the height.
    const Case cases[] = {
        {1, 100, 50, std::min(390 / (ppmx * 100), 290 / (ppmy * 50))}, // the width limits
        {1, 80, 120, std::min(390 / (ppmx * 80), 290 / (ppmy * 120))}, // the height limits
        {2, 80, 120, 390 / (ppmx * 80)},
        {3, 100, 50, 290 / (ppmy * 50)},
        {1, 1, 1, 8},      // tiny template: largest zoom
        {2, 5000, 1, 0.2}, // huge template: smallest zoom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " template " << c.templW << "x" << c.templH);
        view.SetTemplateWidth(c.templW);
        view.SetTemplateHeight(c.templH);
        view.SetFitMode(c.mode);
        EXPECT_EQ(view.FitMode(), c.mode);
        EXPECT_NEAR(view.Zoom(), c.zoom, 1e-5);
        ExpectInStep(view);
        // The checks below assume the template fills the fitted space exactly, which a zoom
        // clamped to a limit does not give.
        if (c.zoom == 8 || c.zoom == 0.2) continue;
        // The template is centred, 55 pixels clear of the fitted sides.
        EXPECT_NEAR(sc().XToDev(c.templW / 2), cw() / 2, 1);
        EXPECT_NEAR(sc().YToDev(c.templH / 2), ch() / 2, 1);
        // The axis that is not fitted may overflow the client, so its margin goes unchecked: mode
        // 3 skips x and mode 2 skips y.
        if (c.mode != 3) {
            EXPECT_GE(sc().XToDev(0), 54);
        }
        if (c.mode != 2) {
            EXPECT_GE(sc().YToDev(0), 54);
        }
    }
    // The named operations set their modes as well.
    view.FitTemplateWidth();
    EXPECT_EQ(view.FitMode(), 2);
    view.FitTemplateHeight();
    EXPECT_EQ(view.FitMode(), 3);
    view.FitTemplate();
    EXPECT_EQ(view.FitMode(), 1);
}

TEST_F(MMWindowTest, ResizeRefitsOrKeepsTheScrollPosition) {
    view.SetTemplateWidth(100);
    view.SetTemplateHeight(50);
    view.FitTemplate();
    // With a fit mode on, a resize recomputes the zoom. A 700 x 300 client gives 590 and 190
    // pixels to fit into.
    SetClientSize(700, 300);
    const double ppmx = sc().PixelsPerMMX(), ppmy = sc().PixelsPerMMY();
    EXPECT_EQ(view.FitMode(), 1);
    EXPECT_NEAR(view.Zoom(), std::min(590 / (ppmx * 100), 190 / (ppmy * 50)), 1e-5);
    EXPECT_NEAR(sc().XToDev(50), cw() / 2, 1);

    // Any zoom ends the fit; a resize then keeps the scroll position (and so the top-left point).
    view.SetZoom(1.3f);
    EXPECT_EQ(view.FitMode(), 0);
    const int scrollX = sc().ScrollX(), scrollY = sc().ScrollY();
    SetClientSize(450, 350);
    EXPECT_FLOAT_EQ(view.Zoom(), 1.3f);
    EXPECT_EQ(sc().ScrollX(), scrollX);
    EXPECT_EQ(sc().ScrollY(), scrollY);
    // The direct canvas's bounds follow the new client size.
    EXPECT_EQ(view.ScaleCanvas().BoundsRect(), TRect(0, 0, 450, 350));
    ExpectInStep(view);
}

TEST_F(MMWindowTest, ZoomToRectangleFitsAndCentresIt) {
    const double ppmx = sc().PixelsPerMMX(), ppmy = sc().PixelsPerMMY();
    struct Case {
        float l, t, r, b;
        double zoom;
    };
    // The same 55-pixel margins apply, and swapped corners give the same result. An axis with no
    // extent allows up to zoom 5, and the other axis can only lower that.
    const Case cases[] = {
        {10, 20, 50, 30, std::min(390 / (ppmx * 40), 290 / (ppmy * 10))},
        {50, 30, 10, 20, std::min(390 / (ppmx * 40), 290 / (ppmy * 10))}, // corners swapped
        {10, 10, 10, 60, std::min(5.0, 290 / (ppmy * 50))},               // no width: 5 for that axis
        {10, 10, 10, 10, 5},
    };
    view.FitTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "," << c.t << "," << c.r << "," << c.b);
        view.ZoomToRect(c.l, c.t, c.r, c.b);
        EXPECT_NEAR(view.Zoom(), c.zoom, 1e-5);
        // Zooming to a rectangle ends any fit mode.
        EXPECT_EQ(view.FitMode(), 0);
        EXPECT_NEAR(sc().XToDev((c.l + c.r) / 2), cw() / 2, 1);
        EXPECT_NEAR(sc().YToDev((c.t + c.b) / 2), ch() / 2, 1);
    }

    // A rectangle in client pixels is the millimetre rectangle it shows.
    view.SetZoom(1);
    // The device rectangle is taken at zoom 1. Converting it back can lose up to a pixel, hence
    // the looser tolerances.
    const TRect device = sc().RectToDev(10, 20, 50, 30);
    view.ZoomToDeviceRect(device);
    EXPECT_NEAR(view.Zoom(), cases[0].zoom, 0.01);
    EXPECT_NEAR(sc().XToDev(30), cw() / 2, 2);
    EXPECT_NEAR(sc().YToDev(25), ch() / 2, 2);
    ExpectInStep(view);
}

// --- painting

TEST_F(MMWindowTest, PaintingGoesThroughTheBufferIntoTheWidget) {
    view.SetColor(kBackground);
    const TScaleCanvas* painted = nullptr;
    bool inPaint = false;
    TRect bounds;
    // The callback records which canvas it was given and whether the view reported painting while
    // it ran.
    view.OnPaint = [&](TScaleCanvas& canvas) {
        painted = &canvas;
        inPaint = view.InPaint() && &view.ScaleCanvas() == &canvas;
        bounds = canvas.BoundsRect();
        TBrush red;
        red.Color = Qt::red;
        canvas.SetBrush(red);
        canvas.FillRect(0, 0, 20, 10); // the template's top-left corner
    };
    // grab() paints the viewport before it returns, so the callback has already run.
    const QImage shot = view.viewport()->grab().toImage();
    // While painting, ScaleCanvas is the buffer; afterwards it is the direct canvas again.
    EXPECT_EQ(painted, &view.PaintBuffer());
    EXPECT_TRUE(inPaint);
    EXPECT_EQ(bounds, TRect(0, 0, cw(), ch()));
    EXPECT_EQ(&view.ScaleCanvas(), &view.DirectCanvas());
    EXPECT_FALSE(view.InPaint());

    // Positions come from the direct canvas, which matches the shot because both canvases are in
    // step.
    const QPoint inside(sc().XToDev(10), sc().YToDev(5));
    const QPoint outside(sc().XToDev(-5), sc().YToDev(5));
    EXPECT_EQ(shot.pixelColor(inside), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(outside), kBackground);
    // The right and bottom edges of the filled rectangle are excluded.
    EXPECT_EQ(shot.pixelColor(sc().XToDev(20) - 1, sc().YToDev(5)), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(sc().XToDev(20), sc().YToDev(5)), kBackground);
}

// The first paint leaves a small clip and a green brush on the buffer. The second paint must still
// fill the whole client with the new blue, and the buffer's brush must be back to its default.
TEST_F(MMWindowTest, StateLeftByOnePaintDoesNotReachTheNext) {
    bool first = true;
    view.OnPaint = [&](TScaleCanvas& canvas) {
        if (!first) return;
        first = false;
        TRegion small = TRegion::Rect(0, 0, 10, 10);
        canvas.Canvas()->SelectClipRegion(&small);
        TBrush brush;
        brush.Color = Qt::green;
        canvas.SetBrush(brush);
    };
    view.SetColor(Qt::white);
    view.viewport()->grab();
    view.SetColor(Qt::blue);
    const QImage shot = view.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::blue));
    EXPECT_EQ(view.PaintBuffer().Brush(), TBrush());
}

// With optimised scrolling, a 20-pixel step to the right keeps the old content and paints only the
// new 20-pixel strip at the right edge. Without it, the whole client is repainted.
TEST_F(MMWindowTest, OptimizedScrollPaintsOnlyTheUncoveredStrip) {
    std::vector<TRect> painted;
    view.OnPaint = [&](TScaleCanvas& canvas) {
        painted.push_back(canvas.BoundsRect());
        TBrush red;
        red.Color = Qt::red;
        canvas.SetBrush(red);
        canvas.FillRect(0, 0, 10, 10);
    };
    view.SetColor(Qt::white);
    QApplication::processEvents();
    ASSERT_FALSE(painted.empty());

    struct Case {
        bool optimized;
        TRect expected;
    };
    const Case cases[] = {{true, TRect(cw() - 20, 0, cw(), ch())}, {false, TRect(0, 0, cw(), ch())}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.optimized);
        view.SetOptimizedScroll(c.optimized);
        painted.clear();
        view.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QApplication::processEvents();
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_EQ(painted[0], c.expected);
        // What the screen shows: the square moved left with the content.
        const QImage screen = view.screen()->grabWindow(view.winId()).toImage();
        const int left = sc().XToDev(0);
        // Red at the square's new left edge, and white just left of it and at its excluded right
        // edge, show that the content moved by exactly one step.
        EXPECT_EQ(screen.pixelColor(left, sc().YToDev(5)), QColor(Qt::red));
        EXPECT_EQ(screen.pixelColor(left - 1, sc().YToDev(5)), QColor(Qt::white));
        EXPECT_EQ(screen.pixelColor(sc().XToDev(10), sc().YToDev(5)), QColor(Qt::white));
    }
}

// A client wider than the screen needs a buffer at least as wide, or its rightmost columns would
// not be painted.
TEST_F(MMWindowTest, BufferGrowsForAClientLargerThanTheScreen) {
    const QSize screen = view.screen()->size();
    view.SetColor(kBackground);
    SetClientSize(screen.width() + 100, 200);
    EXPECT_GE(view.PaintBuffer().Width(), cw());
    const QImage shot = view.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(cw() - 1, 100), kBackground);
}

// Outside painting, ScaleCanvas is the direct canvas. Given the same font and zoom, it must
// measure text exactly as the buffer does.
TEST_F(MMWindowTest, OutsidePaintingTheCanvasMeasuresLikeTheBuffer) {
    TFont font;
    font.Name = QStringLiteral("DejaVu Sans");
    font.Height = -20;
    view.ScaleCanvas().SetFont(font);
    view.PaintBuffer().SetFont(font);
    view.SetZoom(2);
    const float width = view.ScaleCanvas().TextWidth(QStringLiteral("Kartello"));
    EXPECT_GT(width, 0);
    EXPECT_FLOAT_EQ(width, view.PaintBuffer().TextWidth(QStringLiteral("Kartello")));
    // Drawing outside painting has no surface to reach and is harmless.
    view.ScaleCanvas().FillRect(0, 0, 10, 10);
    view.ScaleCanvas().TextOut(0, 0, QStringLiteral("x"));
}

// --- wheel, mouse and keys

TEST_F(MMWindowTest, WheelZoomsWithCtrlAndScrollsALineOtherwise) {
    struct Case {
        const char* name;
        std::vector<QPoint> angles;
        Qt::KeyboardModifiers modifiers;
        double zoomFactor;
        int dx, dy;
    };
    // One notch is 120 units of angle and scrolls one 20-pixel step. Positive angles scroll back,
    // and Shift turns vertical into horizontal. With Ctrl, each notch zooms by a factor of 1.2
    // instead.
    const Case cases[] = {
        {"down", {{0, -120}}, Qt::NoModifier, 1, 0, 20},
        {"up", {{0, 120}}, Qt::NoModifier, 1, 0, -20},
        {"two notches", {{0, -240}}, Qt::NoModifier, 1, 0, 40},
        {"half notches add up", {{0, -60}, {0, -60}, {0, -60}}, Qt::NoModifier, 1, 0, 20},
        {"direction change drops the part", {{0, -60}, {0, 60}, {0, -60}}, Qt::NoModifier, 1, 0, 0},
        {"ctrl up enlarges", {{0, 120}}, Qt::ControlModifier, 1.2, 0, 0},
        {"ctrl down reduces", {{0, -120}}, Qt::ControlModifier, 1 / 1.2, 0, 0},
        {"ctrl, two notches", {{0, 240}}, Qt::ControlModifier, 1.2 * 1.2, 0, 0},
        {"shift scrolls sideways", {{0, -120}}, Qt::ShiftModifier, 1, 20, 0},
        {"tilt", {{120, 0}}, Qt::NoModifier, 1, -20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMMWindow fresh; // no partial notches left from the case before
        fresh.resize(400, 300);
        fresh.show();
        fresh.SetZoom(1.5f);
        const int x = fresh.DirectCanvas().ScrollX(), y = fresh.DirectCanvas().ScrollY();
        // The millimetre point under the pointer, which a zoom keeps there.
        const float mmX = fresh.DirectCanvas().DevToX(50), mmY = fresh.DirectCanvas().DevToY(50);
        for (QPoint a : c.angles)
            SendWheel(fresh, a, c.modifiers);
        EXPECT_NEAR(fresh.Zoom(), 1.5 * c.zoomFactor, 1e-5);
        // Scroll cases compare positions. Zoom cases check that the point under the pointer at
        // 50,50 stays there.
        if (c.zoomFactor == 1) {
            EXPECT_EQ(fresh.DirectCanvas().ScrollX(), x + c.dx);
            EXPECT_EQ(fresh.DirectCanvas().ScrollY(), y + c.dy);
        } else {
            EXPECT_NEAR(fresh.DirectCanvas().XToDev(mmX), 50, 1);
            EXPECT_NEAR(fresh.DirectCanvas().YToDev(mmY), 50, 1);
        }
        ExpectInStep(fresh);
    }
}

// The owner's handler is called once per notch, so -240 gives two calls. Setting handled to true
// stops the view's own zoom even with Ctrl held.
TEST_F(MMWindowTest, OwnerCanSwallowWheelNotches) {
    int downs = 0, ups = 0;
    view.OnMouseWheelDown = [&](Qt::KeyboardModifiers, QPoint pos, bool& handled) {
        ++downs;
        EXPECT_EQ(pos, QPoint(50, 50));
        handled = true;
    };
    view.OnMouseWheelUp = [&](Qt::KeyboardModifiers, QPoint, bool&) { ++ups; };
    const int y = sc().ScrollY();
    SendWheel(view, QPoint(0, -240), Qt::ControlModifier);
    EXPECT_EQ(downs, 2);
    EXPECT_FLOAT_EQ(view.Zoom(), 1);
    EXPECT_EQ(sc().ScrollY(), y);
    SendWheel(view, QPoint(0, 120), Qt::NoModifier); // not handled: the view scrolls
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(sc().ScrollY(), y - 20);
}

TEST_F(MMWindowTest, MouseAndKeysReachTheOwner) {
    std::vector<QPoint> downs, moves, ups;
    std::vector<int> keys;
    // The view has to be in the active window for a click to give it focus.
    QApplication::setActiveWindow(&view);
    view.clearFocus();
    ASSERT_FALSE(view.hasFocus());
    view.OnMouseDown = [&](QMouseEvent* e) { downs.push_back(e->position().toPoint()); };
    view.OnMouseMove = [&](QMouseEvent* e) { moves.push_back(e->position().toPoint()); };
    view.OnMouseUp = [&](QMouseEvent* e) { ups.push_back(e->position().toPoint()); };
    SendMouse(view, QEvent::MouseButtonPress, QPoint(10, 20), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(view.hasFocus()); // a click focuses the view
    SendMouse(view, QEvent::MouseMove, QPoint(30, 40), Qt::NoButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(31, 41), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(downs, std::vector<QPoint>{QPoint(10, 20)});
    EXPECT_EQ(moves, std::vector<QPoint>{QPoint(30, 40)});
    EXPECT_EQ(ups, std::vector<QPoint>{QPoint(31, 41)});

    // Without a key handler the keys scroll; with one the owner gets them instead.
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    const int y = sc().ScrollY();
    // With no OnKeyDown set, PageDown moves down by one page step.
    QApplication::sendEvent(&view, &pageDown);
    EXPECT_EQ(sc().ScrollY(), y + view.verticalScrollBar()->pageStep());
    view.OnKeyDown = [&](QKeyEvent* e) { keys.push_back(e->key()); };
    // Now the owner receives the key, and the scroll position stays where it was.
    QApplication::sendEvent(&view, &pageDown);
    EXPECT_EQ(keys, std::vector<int>{Qt::Key_PageDown});
    EXPECT_EQ(sc().ScrollY(), y + view.verticalScrollBar()->pageStep());
}

// --- auto-scroll

TEST_F(MMWindowTest, AutoScrollRunsWhileTheButtonIsHeldOutside) {
    struct Case {
        QPoint pointer;
        int sx, sy;  // scroll direction per tick
        TRect strip; // what each tick paints before OnAfterAutoScroll
    };
    // A pointer inside the 20-pixel band at an edge, or outside the client, scrolls 20 pixels per
    // tick toward that side. A corner scrolls both axes, so the painted region is the union of two
    // strips, here the whole client.
    const Case cases[] = {
        {{495, 200}, 1, 0, {480, 0, 500, 400}}, // right border
        {{5, 200}, -1, 0, {0, 0, 20, 400}},     // left border
        {{5, 395}, -1, 1, {0, 0, 500, 400}},    // bottom-left corner: two strips
        {{250, -60}, 0, -1, {0, 0, 500, 20}},   // above the view
        {{480, 200}, 1, 0, {480, 0, 500, 400}}, // the border band is 20 pixels wide
    };
    int before = 0, after = 0;
    std::vector<TRect> painted;
    size_t paintedBefore = 0;
    const Case* current = nullptr;
    view.OnPaint = [&](TScaleCanvas& canvas) { painted.push_back(canvas.BoundsRect()); };
    view.OnBeforeAutoScroll = [&] {
        ++before;
        paintedBefore = painted.size();
    };
    view.OnAfterAutoScroll = [&] {
        ++after;
        EXPECT_EQ(before, after);
        // The uncovered strips are already painted when the owner redraws its feedback.
        ASSERT_EQ(painted.size(), paintedBefore + 1);
        EXPECT_EQ(painted.back(), current->strip);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pointer.x() << "," << c.pointer.y());
        current = &c;
        // Both bars start at 500 so that every direction has room to move.
        view.horizontalScrollBar()->setValue(500);
        view.verticalScrollBar()->setValue(500);
        QApplication::processEvents();
        before = after = 0;
        SendMouse(view, QEvent::MouseButtonPress, QPoint(250, 200), Qt::LeftButton, Qt::LeftButton);
        EXPECT_FALSE(view.AutoScrolling());
        SendMouse(view, QEvent::MouseMove, c.pointer, Qt::NoButton, Qt::LeftButton);
        EXPECT_TRUE(view.AutoScrolling());
        // 180 ms lets the timer fire at least once. The scroll must then equal 20 pixels for each
        // tick counted in OnAfterAutoScroll.
        Wait(180);
        EXPECT_GE(after, 1);
        EXPECT_EQ(sc().ScrollX(), 500 + c.sx * 20 * after);
        EXPECT_EQ(sc().ScrollY(), 500 + c.sy * 20 * after);
        ExpectInStep(view);
        // Back inside, the scrolling stops.
        SendMouse(view, QEvent::MouseMove, QPoint(250, 200), Qt::NoButton, Qt::LeftButton);
        EXPECT_FALSE(view.AutoScrolling());
        const int ticks = after;
        // Waiting 80 ms with no new tick shows that the timer has stopped.
        Wait(80);
        EXPECT_EQ(after, ticks);
        SendMouse(view, QEvent::MouseButtonRelease, QPoint(250, 200), Qt::LeftButton, Qt::NoButton);
    }
}

TEST_F(MMWindowTest, AutoScrollStopsOrNeverStarts) {
    // Releasing the button stops it.
    SendMouse(view, QEvent::MouseButtonPress, QPoint(250, 200), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(499, 200), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(view.AutoScrolling());
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(499, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view.AutoScrolling());

    // Inside the border band, without the left button, or switched off: no timer.
    SendMouse(view, QEvent::MouseButtonPress, QPoint(250, 200), Qt::LeftButton, Qt::LeftButton);
    // 479,379 lies just outside the 20-pixel band of the 500 x 400 client, because the band starts
    // at 480 and 380.
    SendMouse(view, QEvent::MouseMove, QPoint(479, 379), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(view.AutoScrolling());
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(479, 379), Qt::LeftButton, Qt::NoButton);

    // Only the left button starts auto-scroll.
    SendMouse(view, QEvent::MouseButtonPress, QPoint(250, 200), Qt::RightButton, Qt::RightButton);
    SendMouse(view, QEvent::MouseMove, QPoint(499, 200), Qt::NoButton, Qt::RightButton);
    EXPECT_FALSE(view.AutoScrolling());
    SendMouse(view, QEvent::MouseButtonRelease, QPoint(499, 200), Qt::RightButton, Qt::NoButton);

    // Once switched off, auto-scroll does not start even with the left button held at the edge,
    // and the position does not move.
    view.SetAutoScroll(false);
    const int x = sc().ScrollX();
    SendMouse(view, QEvent::MouseButtonPress, QPoint(250, 200), Qt::LeftButton, Qt::LeftButton);
    SendMouse(view, QEvent::MouseMove, QPoint(499, 200), Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(view.AutoScrolling());
    Wait(80);
    EXPECT_EQ(sc().ScrollX(), x);
}

} // namespace
