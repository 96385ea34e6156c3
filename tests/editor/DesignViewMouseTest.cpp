/*
 * Drives the design view with mouse events through the DesignViewTest fixture. It covers drawing
 * figures from tool defaults, with snapping, click-size defaults and Ctrl/Shift shapes, and moving
 * with edge snapping, axis locking and a threshold. It also covers rubber-band and Shift-click
 * selection, Escape cancelling a drag, and input ignored until the drag ends. The zoom tool,
 * rulers following zoom and mouse, and field drops passed to the host are tested too. Device
 * points are converted to millimetres with the canvas's DevToX/DevToY, so most checks allow a
 * pixel-sized tolerance.
 */
#include "ViewTestSupport.h"

#include "editor/TFieldPanel.h"
#include "figures/TEllipse.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"

#include <QRectF>
#include <cmath>

namespace {

// One pixel at zoom 1 is about 0.26 mm; snapping to 0.1 mm keeps the pixel.
constexpr double kPixelMM = 0.27;

} // namespace

// A finished drawing takes pen and fill from host.defaults, becomes the only selection, and is one
// undo step. It reports a single change back to the arrow tool and leaves the status text empty.
TEST_F(DesignViewTest, DrawingARectangleCreatesItWithTheToolDefaultsAndReturnsToTheArrow) {
    host.defaults.PenColor = 0x0000FF;
    host.defaults.PenWidth = 0.5f;
    host.defaults.FillColor = 0x00FF00;
    ASSERT_TRUE(view.SetTool(ToolRectangle));
    Drag({100, 90}, {220, 150});

    ASSERT_EQ(design().FigureCount(), 1);
    auto* rect = dynamic_cast<TRechteck*>(design().FigureAt(0));
    ASSERT_NE(rect, nullptr);
    // Corners are compared in millimetres after converting the device points of the drag; 0.06 mm
    // covers the 0.1 mm snapping.
    EXPECT_NEAR(rect->GetLeft(), canvas().DevToX(100), 0.06);
    EXPECT_NEAR(rect->GetTop(), canvas().DevToY(90), 0.06);
    EXPECT_NEAR(rect->GetRight(), canvas().DevToX(220), 0.06);
    EXPECT_NEAR(rect->GetBottom(), canvas().DevToY(150), 0.06);
    EXPECT_EQ(rect->PenColor(), 0x0000FFu);
    EXPECT_DOUBLE_EQ(rect->PenWidth(), 0.5);
    EXPECT_EQ(rect->Fill().FillKind(), TFillData::KindSolid);

    EXPECT_EQ(design().SelectedCount(), 1);
    EXPECT_EQ(design().SelectedAt(0), rect);
    EXPECT_EQ(design().LastStepName(), LocText(QStringLiteral("IDS_UNDONEWELEMENT")));
    EXPECT_GT(host.modifiedMarks, 0);
    EXPECT_EQ(view.Tool(), ToolArrow);
    EXPECT_EQ(host.toolChanges, std::vector<int>{ToolArrow});
    EXPECT_FALSE(view.Dragging());
    EXPECT_TRUE(host.status.isEmpty());
}

// With a 5 mm grid each drag point snaps on its own axis: 11.2→10, 9.1→10, 33.9→35, 21.7→20. The
// tolerance is one pixel because Dev rounds to whole pixels.
TEST_F(DesignViewTest, DrawingSnapsBothPointsToTheGrid) {
    SetGridStep(5);
    view.SetTool(ToolEllipse);
    Drag(Dev(11.2, 9.1), Dev(33.9, 21.7));
    ASSERT_EQ(design().FigureCount(), 1);
    const TFigure& f = design().Figure(0);
    EXPECT_NE(dynamic_cast<const TEllipse*>(&f), nullptr);
    EXPECT_NEAR(f.GetLeft(), 10, kPixelMM);
    EXPECT_NEAR(f.GetTop(), 10, kPixelMM);
    EXPECT_NEAR(f.GetRight(), 35, kPixelMM);
    EXPECT_NEAR(f.GetBottom(), 20, kPixelMM);
}

// A drawing drag that moves too little stands for a click and draws the default size.
TEST_F(DesignViewTest, ShortDrawingDragsDrawTheDefaultSize) {
    // A rectangle counts as a click when either axis moves less than 4 pixels. It is then drawn
    // 100 pixels on each side (110 → 210). A line counts as a click only when both axes move less
    // than 4. It then defaults to 100 pixels horizontal.
    const struct {
        int tool;
        QPoint from, to;
        QPoint expectedEnd; // device point the figure reaches
    } cases[] = {
        {ToolRectangle, {110, 110}, {112, 150}, {210, 210}}, // x moved less than 4
        {ToolRectangle, {110, 110}, {150, 113}, {210, 210}}, // y moved less than 4
        {ToolRectangle, {110, 110}, {150, 150}, {150, 150}},
        {ToolLine, {110, 110}, {112, 150}, {112, 150}}, // one axis is enough for a line
        {ToolLine, {110, 110}, {113, 112}, {210, 110}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " to " << c.to.x() << "," << c.to.y());
        design().ClearSelection();
        // Every figure is deleted first, so the new one is always at index 0.
        while (design().FigureCount() > 0) {
            design().SelectFigure(0);
            design().DeleteSelection();
        }
        ASSERT_TRUE(view.SetTool(c.tool));
        Drag(c.from, c.to);
        ASSERT_EQ(design().FigureCount(), 1);
        const TFigure& f = design().Figure(0);
        // Sizes use absolute differences, so drags in either direction compare alike.
        EXPECT_NEAR(f.Width(), std::abs(canvas().DevToX(c.expectedEnd.x()) - canvas().DevToX(c.from.x())), 0.06);
        EXPECT_NEAR(f.Height(), std::abs(canvas().DevToY(c.expectedEnd.y()) - canvas().DevToY(c.from.y())), 0.06);
        // The left edge is the smaller of the two because a line's ends may be in either order.
        EXPECT_NEAR(std::min(f.GetLeft(), f.GetRight()), canvas().DevToX(c.from.x()), 0.06);
    }
}

// The drag runs from 100,100 to 130,180, so dx is 30 and dy 80. Ctrl makes a square of the larger
// side (80) → 180,180. Shift treats the start as the centre → 70..130, 20..180. Both together give
// an 80 half-side square about the centre → 20..180.
TEST_F(DesignViewTest, CtrlDrawsASquareAndShiftDrawsFromTheCentre) {
    const struct {
        Qt::KeyboardModifiers mods;
        QRect expected; // device corners
        // The first three cases take this default end point; only the last sets its own.
        QPoint to = {130, 180};
    } cases[] = {
        {Qt::ControlModifier, QRect(QPoint(100, 100), QPoint(180, 180))},
        {Qt::ShiftModifier, QRect(QPoint(70, 20), QPoint(130, 180))},
        {Qt::ControlModifier | Qt::ShiftModifier, QRect(QPoint(20, 20), QPoint(180, 180))},
        // Whether it was a click is judged on the square: 2 across and 50 down is a 50-pixel square.
        {Qt::ControlModifier, QRect(QPoint(100, 100), QPoint(150, 150)), {102, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.mods));
        view.SetTool(ToolRectangle);
        // Figures from earlier cases stay, so the new one is looked up at the old count.
        const int before = design().FigureCount();
        Drag({100, 100}, c.to, c.mods);
        ASSERT_EQ(design().FigureCount(), before + 1);
        const TFigure& f = *design().FigureAt(before);
        EXPECT_NEAR(f.GetLeft(), canvas().DevToX(c.expected.left()), 0.06);
        EXPECT_NEAR(f.GetTop(), canvas().DevToY(c.expected.top()), 0.06);
        EXPECT_NEAR(f.GetRight(), canvas().DevToX(c.expected.right()), 0.06);
        EXPECT_NEAR(f.GetBottom(), canvas().DevToY(c.expected.bottom()), 0.06);
    }
}

// A refused tool leaves the current tool and the selection as they were. Accepting a drawing tool
// clears the selection.
TEST_F(DesignViewTest, ChoosingADrawingToolClearsTheSelectionAndUnavailableToolsAreRefused) {
    Add<TRechteck>(20, 20, 10, 10);
    design().SelectFigure(0);
    EXPECT_FALSE(view.SetTool(ToolIndexPrint)); // no figure kind for it yet
    EXPECT_FALSE(view.SetTool(99));
    EXPECT_EQ(view.Tool(), ToolArrow);
    EXPECT_EQ(design().SelectedCount(), 1);
    EXPECT_TRUE(view.SetTool(ToolLine));
    EXPECT_EQ(design().SelectedCount(), 0);
}

// 20 pixels are about 5.3 mm. Of the two edges the one nearer to the grid after the move snaps;
// the left (top) one unless the other is nearer by more than a pixel.
TEST_F(DesignViewTest, MovingSnapsTheNearerEdgeAndUndoPutsItBack) {
    // A 20-pixel move is about 5.3 mm. In the first case the edges 15/25 become 20.3/30.3, both
    // 0.3 off the grid, and the tie goes to the left, which lands on 20. In the second, 13.5/24.9
    // become 18.8/30.2. The right edge is 0.2 off against the left's 1.2, nearer by more than a
    // pixel, so it lands on 30.
    SetGridStep(5);
    const struct {
        double cx, w; // left and right edge: 15 and 25, or 13.5 and 24.9
        bool right;   // the right edge snaps
        double edge;  // where it lands
    } cases[] = {
        {20, 10, false, 20},
        {19.2, 11.4, true, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cx);
        TRechteck& r = Add<TRechteck>(c.cx, 13, c.w, 5); // top 10.5, bottom 15.5
        const QPoint grab = Dev(c.cx, 13);
        Press(grab);
        MoveTo(grab + QPoint(10, 0));
        // The one pixel down shifts top and bottom equally from the grid, so the top snaps.
        MoveTo(grab + QPoint(20, 1));
        Release(grab + QPoint(20, 1));

        // Compared in device pixels because snapping is only pixel-exact.
        EXPECT_EQ(canvas().XToDev(c.right ? r.GetRight() : r.GetLeft()), canvas().XToDev(c.edge));
        EXPECT_EQ(canvas().YToDev(r.GetTop()), canvas().YToDev(10)); // both half a millimetre off: the top
        EXPECT_EQ(design().LastStepName(), LocText(QStringLiteral("IDS_UNDOPOSITION")));
        EXPECT_EQ(design().SelectedCount(), 1);

        // Undo must restore the exact centre, not a snapped one.
        design().Undo();
        EXPECT_DOUBLE_EQ(r.CenterX(), c.cx);
        EXPECT_DOUBLE_EQ(r.CenterY(), 13);
        // The figure is deleted so that the next case's press hits only its own rectangle.
        design().ClearSelection();
        design().SelectFigure(design().IndexOf(&r));
        design().DeleteSelection();
    }
}

// With Ctrl the movement keeps to the axis of the larger component: 40 across beats 12 down, so
// only x changes.
TEST_F(DesignViewTest, MovingWithCtrlKeepsToTheAxisOfTheLargerMovement) {
    TRechteck& r = Add<TRechteck>(30, 30, 10, 10);
    const QPoint grab = Dev(30, 30);
    Drag(grab, grab + QPoint(40, 12), Qt::ControlModifier);
    EXPECT_NEAR(r.CenterX(), 30 + canvas().DevToLen(40), 0.06);
    EXPECT_DOUBLE_EQ(r.CenterY(), 30);
}

// A 3-pixel move is under the threshold, so it acts as a plain click: it selects without moving or
// adding an undo step.
TEST_F(DesignViewTest, AMovementBelowTheThresholdLeavesTheFigureWhereItWas) {
    TRechteck& r = Add<TRechteck>(30, 30, 10, 10);
    const QPoint grab = Dev(30, 30);
    Drag(grab, grab + QPoint(3, -3));
    EXPECT_DOUBLE_EQ(r.CenterX(), 30);
    EXPECT_DOUBLE_EQ(r.CenterY(), 30);
    EXPECT_EQ(design().UndoCount(), 0);
    EXPECT_EQ(design().SelectedCount(), 1); // the click still selected it
}

TEST_F(DesignViewTest, RubberBandSelectsTheFiguresInside) {
    Add<TRechteck>(20, 20, 10, 10);
    Add<TEllipse>(40, 20, 10, 10);
    Add<TRechteck>(70, 20, 10, 10);
    // The band from 12,12 to 48,28 encloses the first two figures (15..25 and 35..45) but not the
    // third (65..75).
    Drag(Dev(12, 12), Dev(48, 28));
    ASSERT_EQ(design().SelectedCount(), 2);
    // Selected figures are listed in figure order.
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(0));
    EXPECT_EQ(design().SelectedAt(1), design().FigureAt(1));
    EXPECT_TRUE(design().TrackersShown());

    // Clicking empty space clears the selection.
    Click(Dev(50, 60));
    EXPECT_EQ(design().SelectedCount(), 0);
}

TEST_F(DesignViewTest, ShiftClickTogglesFiguresInTheSelection) {
    Add<TRechteck>(20, 20, 10, 10);
    Add<TRechteck>(40, 20, 10, 10);
    // A plain click selects the first figure. Shift-click adds the second, and a second
    // Shift-click on the first removes it.
    Click(Dev(20, 20));
    Click(Dev(40, 20), Qt::ShiftModifier);
    EXPECT_EQ(design().SelectedCount(), 2);
    Click(Dev(20, 20), Qt::ShiftModifier);
    ASSERT_EQ(design().SelectedCount(), 1);
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(1));
    // Without Shift, a click on another figure selects it alone.
    Click(Dev(20, 20));
    ASSERT_EQ(design().SelectedCount(), 1);
    EXPECT_EQ(design().SelectedAt(0), design().FigureAt(0));
}

TEST_F(DesignViewTest, EscapeCancelsAMoveAndADrawingLeavingEverythingAsBefore) {
    TRechteck& r = Add<TRechteck>(30, 30, 10, 10);
    const QPoint grab = Dev(30, 30);
    Press(grab);
    MoveTo(grab + QPoint(30, 30));
    // Escape ends the drag at once, so the later release neither moves the figure nor records a
    // step.
    Key(Qt::Key_Escape);
    EXPECT_FALSE(view.Dragging());
    Release(grab + QPoint(30, 30));
    EXPECT_DOUBLE_EQ(r.CenterX(), 30);
    EXPECT_EQ(design().UndoCount(), 0);

    view.SetTool(ToolRectangle);
    Press({100, 100});
    MoveTo({200, 200});
    // The status text is shown only while a drawing drag is in progress.
    EXPECT_FALSE(host.status.isEmpty());
    Key(Qt::Key_Escape);
    Release({200, 200});
    EXPECT_EQ(design().FigureCount(), 1);
    // Unlike a finished drawing, a cancelled one keeps the drawing tool and adds no figure.
    EXPECT_EQ(view.Tool(), ToolRectangle);
    EXPECT_TRUE(host.status.isEmpty());
}

TEST_F(DesignViewTest, RubberBandEscapeSelectsNothing) {
    Add<TRechteck>(20, 20, 10, 10);
    // Escape during a rubber-band drag selects nothing, even though the band covers the figure.
    Press(Dev(10, 10));
    MoveTo(Dev(35, 35));
    Key(Qt::Key_Escape);
    Release(Dev(35, 35));
    EXPECT_EQ(design().SelectedCount(), 0);
}

TEST_F(DesignViewTest, ToolAndEditingKeysAndTheWheelWaitForTheDragToEnd) {
    TRechteck& r = Add<TRechteck>(30, 30, 10, 10);
    const QPoint grab = Dev(30, 30);
    const float zoom = view.Zoom();
    Press(grab);
    MoveTo(grab + QPoint(20, 0));
    // During the move, F2, Delete, an arrow and a Ctrl wheel notch must all be ignored: the tool,
    // figure count and zoom stay the same.
    Key(Qt::Key_F2);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Right);
    QWheelEvent wheel(QPointF(grab), QPointF(viewport()->mapToGlobal(grab)), QPoint(), QPoint(0, 120), Qt::LeftButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &wheel);
    EXPECT_EQ(view.Tool(), ToolArrow);
    EXPECT_EQ(design().FigureCount(), 1);
    EXPECT_EQ(view.Zoom(), zoom);
    // On release only the drag itself applies, as one undo step.
    Release(grab + QPoint(20, 0));
    EXPECT_NEAR(r.CenterX(), 30 + canvas().DevToLen(20), 0.06);
    EXPECT_EQ(design().UndoCount(), 1);

    // Afterwards they work again.
    Key(Qt::Key_F2);
    EXPECT_EQ(view.Tool(), ToolZoom);
    Key(Qt::Key_Space);
    EXPECT_EQ(view.Tool(), ToolArrow);
}

TEST_F(DesignViewTest, ZoomToolClicksAndDrags) {
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
        float expected;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1 / 0.7f},
        {Qt::LeftButton, Qt::ControlModifier, 0.7f},
        {Qt::RightButton, Qt::NoModifier, 0.7f}, // zoom - 0.3
    };
    // A left click divides the zoom by 0.7. Ctrl+left and a right click both multiply it by 0.7.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << int(c.mods));
        view.SetZoom(1);
        ASSERT_TRUE(view.SetTool(ToolZoom));
        // Press and release at the same point make a click, not a drag.
        Mouse(QEvent::MouseButtonPress, {200, 200}, c.button, c.button, c.mods);
        Mouse(QEvent::MouseButtonRelease, {200, 200}, c.button, Qt::NoButton, c.mods);
        EXPECT_NEAR(view.Zoom(), c.expected, 1e-4);
    }
    // Dragging fits the dragged rectangle.
    view.SetZoom(1);
    view.SetTool(ToolZoom);
    // The dragged rectangle is 20 × 10 mm.
    const QPoint a = Dev(10, 10), b = Dev(30, 20);
    Drag(a, b);
    // The fit is the smaller of the two ratios of client size, less 110 pixels, to the rectangle's
    // size in pixels at zoom 1.
    const float fit = std::min((view.MMWin().ClientWidth() - 110) / (canvas().PixelsPerMMX() * 20.0f),
                               (view.MMWin().ClientHeight() - 110) / (canvas().PixelsPerMMY() * 10.0f));
    EXPECT_NEAR(view.Zoom(), fit, fit * 0.02f); // the corners are whole pixels
    // Like a drawing tool, the zoom tool returns to the arrow after a drag.
    EXPECT_EQ(view.Tool(), ToolArrow);
}

TEST_F(DesignViewTest, RulersFollowZoomAndScroll) {
    // At zoom 2 each ruler's scale is 2 × pixels per mm × 100 per decimetre. Its zero point is the
    // device position of 0 mm.
    view.SetZoom(2);
    EXPECT_NEAR(view.LinHori().PixelsPerDecimetre(), 2 * canvas().PixelsPerMMX() * 100, 1e-3);
    EXPECT_NEAR(view.LinVert().PixelsPerDecimetre(), 2 * canvas().PixelsPerMMY() * 100, 1e-3);
    EXPECT_EQ(view.LinHori().ZeroPoint(), canvas().XToDev(0));
    EXPECT_EQ(view.LinVert().ZeroPoint(), canvas().YToDev(0));
    // The rulers' pixels are the view's: the view starts where the horizontal ruler starts.
    EXPECT_EQ(view.LinHori().x(), view.MMWin().x());
    EXPECT_EQ(view.LinVert().y(), view.MMWin().y());

    // The ruler markers follow the mouse's viewport coordinates, not millimetres.
    Mouse(QEvent::MouseMove, {123, 77}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(view.LinHori().Marker(), 123);
    EXPECT_EQ(view.LinVert().Marker(), 77);
}

TEST_F(DesignViewTest, AFieldDroppedOnTheViewGoesToTheHost) {
    // Only mime data from TFieldPanel::MakeMimeData reaches the host, with its index (3) and the
    // drop point. Plain text saying "3" is ignored.
    std::unique_ptr<QMimeData> mime(TFieldPanel::MakeMimeData(3));
    const QPoint at(150, 120);
    QDropEvent drop(QPointF(at), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    // Without a drag in progress Qt delivers no drop: the view's handler takes it directly.
    view.MMWin().OnDragDrop(&drop);
    ASSERT_EQ(host.drops.size(), 1u);
    EXPECT_EQ(host.drops[0].first, 3);
    EXPECT_EQ(host.drops[0].second, at);

    QMimeData other;
    other.setText(QStringLiteral("3"));
    QDropEvent ignored(QPointF(at), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    view.MMWin().OnDragDrop(&ignored);
    EXPECT_EQ(host.drops.size(), 1u);
}
