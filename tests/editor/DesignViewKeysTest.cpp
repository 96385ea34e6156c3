/*
 * Drives the design view with key presses through the DesignViewTest fixture. It checks that arrow
 * keys move, turn or resize the selection by grid or angle steps, each as a named undo step, and
 * that keys change nothing without a selection. It also covers Tab and Backtab stepping through
 * figures, keypad plus duplicating on release, Delete removing the selection, and Ctrl with period
 * or comma zooming in quarter steps.
 */
#include "ViewTestSupport.h"

#include "figures/TRechteck.h"

TEST_F(DesignViewTest, KeysMoveTurnAndResizeTheSelection) {
    // Grid step 2 makes plain arrows move by 2 mm and Shift+arrows resize by 2 mm.
    SetGridStep(2);
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        double dx, dy, dw, dh, angle;
        const char* step;
    } cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 2, 0, 0, 0, 0, "IDS_UNDOPOSITION"},
        {Qt::Key_Up, Qt::NoModifier, 0, -2, 0, 0, 0, "IDS_UNDOPOSITION"},
        {Qt::Key_Left, Qt::ControlModifier, 0, 0, 0, 0, 345, "IDS_UNDOANGLE"}, // 15 whatever the angle step
        {Qt::Key_Right, Qt::ControlModifier, 0, 0, 0, 0, 15, "IDS_UNDOANGLE"},
        {Qt::Key_Up, Qt::ControlModifier, 0, 0, 0, 0, 355, "IDS_UNDOANGLE"}, // the angle step, 5
        {Qt::Key_Down, Qt::ControlModifier, 0, 0, 0, 0, 5, "IDS_UNDOANGLE"},
        {Qt::Key_Up, Qt::ShiftModifier, 0, 0, 0, 2, 0, "IDS_UNDOSIZE"},
        {Qt::Key_Down, Qt::ShiftModifier, 0, 0, 0, -2, 0, "IDS_UNDOSIZE"},
        {Qt::Key_Left, Qt::ShiftModifier, 0, 0, -2, 0, 0, "IDS_UNDOSIZE"},
        {Qt::Key_Right, Qt::ShiftModifier, 0, 0, 2, 0, 0, "IDS_UNDOSIZE"},
    };
    // Each case restores the rectangle to centre 30,30, size 10×10 and angle 0, and reselects it.
    // Every key is therefore measured from the same start, not from the previous case's result.
    TRechteck& r = Add<TRechteck>(30, 30, 10, 10);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " mods " << int(c.mods));
        design().ClearSelection();
        design().SelectFigure(0);
        r.SetCenterX(30);
        r.SetCenterY(30);
        r.SetWidth(10);
        r.SetHeight(10);
        r.SetAngle(0);
        Key(c.key, c.mods);
        EXPECT_DOUBLE_EQ(r.CenterX(), 30 + c.dx);
        // Key_Up gives dy −2, so y grows downwards. Shift+Up instead grows the height.
        EXPECT_DOUBLE_EQ(r.CenterY(), 30 + c.dy);
        EXPECT_DOUBLE_EQ(r.Width(), 10 + c.dw);
        EXPECT_DOUBLE_EQ(r.Height(), 10 + c.dh);
        // Angles are kept in 0..360: a 15° turn to the left reads 345, not −15.
        EXPECT_DOUBLE_EQ(r.Angle(), c.angle);
        EXPECT_EQ(design().LastStepName(), LocText(QString::fromLatin1(c.step)));
    }
}

// All six key and modifier combinations run with no selection, and must leave the figure unchanged
// and record no undo step.
TEST_F(DesignViewTest, KeysWithoutASelectionChangeNothing) {
    TRechteck& r = Add<TRechteck>(30, 30, 10, 10);
    for (int key : {Qt::Key_Left, Qt::Key_Up})
        for (Qt::KeyboardModifiers mods : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier})
            Key(key, mods);
    EXPECT_DOUBLE_EQ(r.CenterX(), 30);
    EXPECT_DOUBLE_EQ(r.Width(), 10);
    // A zero undo count also proves no empty step was pushed.
    EXPECT_EQ(design().UndoCount(), 0);
    // Delete with nothing selected only beeps.
    Key(Qt::Key_Delete);
    EXPECT_EQ(design().FigureCount(), 1);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(DesignViewTest, DeleteTabAndKeypadPlusWorkOnTheSelection) {
    Add<TRechteck>(20, 20, 10, 10);
    Add<TRechteck>(40, 20, 10, 10);
    Add<TRechteck>(60, 20, 10, 10);

    // The first Tab selects the first figure in order, the next Tab the second, and Shift+Backtab
    // goes back one.
    Key(Qt::Key_Tab);
    ASSERT_EQ(design().SelectedCount(), 1);
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(0));
    Key(Qt::Key_Tab);
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(1));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(0));

    // Keypad "+" duplicates once, when it is released.
    KeyPress(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(design().FigureCount(), 3);
    KeyRelease(Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(design().FigureCount(), 4);
    // The copy is appended as the fourth figure and becomes the selection.
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(3));
    // The "+" of the main keyboard does not.
    Key(Qt::Key_Plus);
    EXPECT_EQ(design().FigureCount(), 4);

    // Delete removes only the selected copy and leaves nothing selected.
    Key(Qt::Key_Delete);
    EXPECT_EQ(design().FigureCount(), 3);
    EXPECT_EQ(design().SelectedCount(), 0);
}

// Each key changes the zoom by 0.25: 1 → 1.25, then → 1.0 → 0.75.
TEST_F(DesignViewTest, CtrlPeriodAndCommaZoomInQuarterSteps) {
    view.SetZoom(1);
    Key(Qt::Key_Period, Qt::ControlModifier);
    EXPECT_NEAR(view.Zoom(), 1.25f, 1e-5);
    Key(Qt::Key_Comma, Qt::ControlModifier);
    Key(Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_NEAR(view.Zoom(), 0.75f, 1e-5);
}
