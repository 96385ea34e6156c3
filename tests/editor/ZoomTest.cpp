#include "MasterTestSupport.h"
#include "ViewTestSupport.h"

#include "controls/TMMWindow.h"

#include <QWheelEvent>

// Zooming as on any desktop: the wheel with Ctrl enlarges when turned away from the user and
// keeps the point under the pointer; the keypad's "+" duplicates on its own and zooms with Ctrl;
// Ctrl+0 fits the label.

namespace {

void CtrlWheel(QWidget* viewport, QPoint at, int notches) {
    QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

TEST_F(DesignViewTest, CtrlWheelZoomsAboutThePointUnderThePointer) {
    struct Case {
        const char* what;
        double x, y; // the label point under the pointer, millimetres
        int notches; // away from the user is positive
        double zoom;
    } const cases[] = {
        {"up enlarges", 20, 15, 1, 1.2},
        {"two notches up", 80, 60, 2, 1.44},
        {"down reduces", 20, 15, -1, 1 / 1.2},
        {"down near the far corner", 95, 75, -1, 1 / 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.SetZoom(1);
        const QPoint at = Dev(c.x, c.y);
        CtrlWheel(viewport(), at, c.notches);
        EXPECT_NEAR(view.Zoom(), c.zoom, 1e-4);
        EXPECT_NEAR(canvas().XToDev(c.x), at.x(), 1);
        EXPECT_NEAR(canvas().YToDev(c.y), at.y(), 1);
    }
    // The rulers follow: their zero is the label's left and top edge, and their scale the zoom.
    EXPECT_EQ(view.LinHori().ZeroPoint(), canvas().XToDev(0));
    EXPECT_EQ(view.LinVert().ZeroPoint(), canvas().YToDev(0));
    EXPECT_NEAR(view.LinHori().PixelsPerDecimetre(), canvas().ScaleX() * 100, 1e-3);
}

TEST_F(ShownMasterTest, KeypadPlusDuplicatesOnItsOwnAndZoomsWithCtrl) {
    TChild* child = master->NewDocument();
    TDesignView& view = *child->View();
    AddBox();
    master->RefreshNow();
    ASSERT_EQ(QApplication::focusWidget(), ViewOf(child));
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        int added;
        float zoom;
    } const cases[] = {
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, 1, 1},
        {"Ctrl + keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 0, 1.3f},
        {"Ctrl + keypad -", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 0, 0.7f},
        {"+ of the main keys", Qt::Key_Plus, Qt::NoModifier, 0, 1},
        {"Ctrl + + of the main keys", Qt::Key_Plus, Qt::ControlModifier, 0, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.SetZoom(1);
        const int figures = Design().FigureCount();
        Type(c.key, c.modifiers);
        EXPECT_EQ(Design().FigureCount(), figures + c.added);
        EXPECT_NEAR(view.Zoom(), c.zoom, 1e-5);
    }

    // Ctrl let go before the "+": the release of "+" alone does not duplicate.
    view.SetZoom(1);
    const int figures = Design().FigureCount();
    QWidget* target = ViewOf(child);
    QTest::keyPress(target, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(target, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    QTest::keyRelease(target, Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(target, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(Design().FigureCount(), figures);
    EXPECT_NEAR(view.Zoom(), 1.3f, 1e-5);
}

TEST_F(ShownMasterTest, CtrlZeroFitsTheLabel) {
    TChild* child = master->NewDocument();
    TMMWindow& window = child->View()->MMWin();
    master->RefreshNow();
    window.FitTemplate();
    const float whole = window.Zoom();
    const Qt::KeyboardModifiers withCtrl[] = {Qt::ControlModifier, Qt::ControlModifier | Qt::KeypadModifier};
    for (Qt::KeyboardModifiers modifiers : withCtrl) {
        child->View()->SetZoom(3);
        ASSERT_EQ(window.FitMode(), TMMWindow::FitNone);
        Type(Qt::Key_0, modifiers);
        EXPECT_EQ(window.FitMode(), TMMWindow::FitWhole);
        EXPECT_FLOAT_EQ(window.Zoom(), whole);
    }
}

} // namespace
