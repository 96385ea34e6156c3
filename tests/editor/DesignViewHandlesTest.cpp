#include "ViewTestSupport.h"

// The view with the figures' real trackers: sizing and turning a rectangle at its handles with
// the mouse, each drag one undo step.

namespace {

TEST_F(DesignViewTest, ARectangleIsSizedAndTurnedAtItsHandles) {
    TRechteck& box = Add<TRechteck>(50, 40, 40, 20);
    design().SelectFigure(0);
    design().ShowTrackers(true);
    QApplication::processEvents();

    // The right edge's handle sits 7 pixels outside the edge; dragging it 10 mm to the right
    // widens the box with its left edge kept.
    const QPoint rightHandle = Dev(70, 40) + QPoint(7, 0);
    Drag(rightHandle, rightHandle + (Dev(80, 40) - Dev(70, 40)));
    EXPECT_NEAR(box.Width(), 50, 0.3); // within a pixel
    EXPECT_NEAR(box.Height(), 20, 1e-9);
    EXPECT_NEAR(box.GetLeft(), 30, 1e-4); // the tracker works in single precision
    EXPECT_EQ(design().LastStepName(), LocText(QStringLiteral("IDS_UNDOSIZE")));

    // The rotation handle, 18 pixels right of the right edge's handle, dragged straight below the
    // centre turns the box a quarter clockwise.
    const QPoint rotationHandle = Dev(box.GetRight(), 40) + QPoint(7 + 18, 0);
    Drag(rotationHandle, Dev(box.CenterX(), 40) + QPoint(0, 150));
    EXPECT_NEAR(box.Angle(), 90, 1e-6);
    EXPECT_EQ(design().LastStepName(), LocText(QStringLiteral("IDS_UNDOANGLE")));

    design().Undo();
    EXPECT_NEAR(box.Angle(), 0, 1e-9);
    design().Undo();
    EXPECT_NEAR(box.Width(), 40, 1e-9);
    EXPECT_NEAR(box.CenterX(), 50, 1e-9);
}

TEST_F(DesignViewTest, EscapeDuringAHandleDragLeavesTheFigureAndTheHistory) {
    TRechteck& box = Add<TRechteck>(50, 40, 40, 20);
    design().SelectFigure(0);
    design().ShowTrackers(true);
    const QPoint rightHandle = Dev(70, 40) + QPoint(7, 0);
    Press(rightHandle);
    MoveTo(rightHandle + QPoint(60, 0));
    Key(Qt::Key_Escape);
    Release(rightHandle + QPoint(60, 0));
    EXPECT_NEAR(box.Width(), 40, 1e-9);
    EXPECT_FALSE(design().CanUndo());
}

} // namespace
