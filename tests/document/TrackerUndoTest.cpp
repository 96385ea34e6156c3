/*
 * Tests that dragging a selected rectangle's handles records undo history. A finished drag is one
 * step named for its kind. An abandoned drag leaves the figure and both the undo and redo
 * histories as they were. DragFixture connects the design to a view host and sets the grid step to
 * 1 while it lives; its destructor restores the earlier step.
 */
#include "DesignTestSupport.h"
#include "base/TLocalizer.h"
#include "common/FigureView.h"
#include "common/MakeFigure.h"
#include "figures/SnapService.h"
#include "figures/TRechteck.h"
#include "figures/TRectTracker.h"
#include "render/TBmpScaleCanvas.h"

#include <gtest/gtest.h>

namespace {

// A design window's side with a view of 10 device units per millimetre.
class ViewHost : public TestDesignHost {
public:
    // Both overrides return what the fixture stores, so tracker code reaches this view and design
    // through the host.
    TScaleCanvas* ViewCanvas() const override { return view; }
    IFigureDesign* CurrentDesign() const override { return design; }
    TScaleCanvas* view = nullptr;
    IFigureDesign* design = nullptr;
};

struct DragFixture : FigureView<ViewHost> {
    TEinzelEtikett design{QStringLiteral("D"), &host};
    // This member initializer runs before the constructor body sets the step to 1, so grid holds
    // the earlier step for the destructor to restore.
    double grid = GridStep();

    DragFixture() : FigureView(1000, 800) {
        host.design = &design;
        SetGridStep(1);
    }
    ~DragFixture() { SetGridStep(grid); }

    // 40 x 20 mm about (50, 40), selected with its handles shown, and no history.
    TRechteck& AddRect() {
        auto& r = static_cast<TRechteck&>(design.AddFigure(MakeFigure<TRechteck>(&host, 50, 40, 40, 20), true));
        design.ShowTrackers(true);
        // Clearing the history drops the creation step, so each drag starts from an undo count of
        // 0.
        design.ClearUndo();
        return r;
    }
    // The dynamic_cast to a reference throws std::bad_cast if the tracker is not a TRectTracker.
    static QPoint Handle(TFigure& f, int index) { return dynamic_cast<TRectTracker&>(*f.Tracker()).HandlePoint(index); }
};

TEST(TrackerUndo, AReleasedDragIsOneStepThatUndoReverts) {
    struct Case {
        int handle;
        QPoint move;
        const char* step;
    } const cases[] = {{TRectTracker::HandleTopLeft, {100, 0}, "IDS_UNDOSIZE"},
                       {TRectTracker::HandleRotation, {-225, 225}, "IDS_UNDOANGLE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        DragFixture fx;
        TRechteck& r = fx.AddRect();
        const QPoint from = DragFixture::Handle(r, c.handle);
        // The cursor over the handle is not the move cursor, which shows the press lands on a
        // handle rather than on the body.
        EXPECT_NE(fx.design.CursorAt(from).shape(), Qt::SizeAllCursor);
        TFigureTracker* tracker = fx.design.TrackSelectedHandles(from, Qt::NoModifier);
        ASSERT_NE(tracker, nullptr);
        tracker->DragMove(from + c.move, Qt::NoModifier);
        tracker->EndDrag(from + c.move, Qt::NoModifier);
        // Depending on the handle dragged, either the width or the angle must have changed.
        EXPECT_FALSE(r.Width() == 40 && r.Angle() == 0);
        EXPECT_EQ(fx.design.UndoCount(), 1);
        EXPECT_EQ(fx.design.LastStepName(), LocText(c.step));

        fx.design.Undo();
        EXPECT_EQ(r.CenterX(), 50);
        EXPECT_EQ(r.CenterY(), 40);
        EXPECT_EQ(r.Width(), 40);
        EXPECT_EQ(r.Height(), 20);
        EXPECT_EQ(r.Angle(), 0);
        // The handles are back where the figure is.
        EXPECT_EQ(DragFixture::Handle(r, TRectTracker::HandleTopLeft), QPoint(293, 293));
    }
}

TEST(TrackerUndo, AnAbandonedDragLeavesTheFigureAndBothHistories) {
    DragFixture fx;
    TRechteck& r = fx.AddRect();
    // A move followed by an undo leaves one redo step named for position, which the abandoned drag
    // must keep.
    fx.design.MoveSelectionBy(5, 0);
    fx.design.Undo();
    ASSERT_TRUE(fx.design.CanRedo());
    const QPoint from = DragFixture::Handle(r, TRectTracker::HandleBottomRight);
    TFigureTracker* tracker = fx.design.TrackSelectedHandles(from, Qt::NoModifier);
    ASSERT_NE(tracker, nullptr);
    // Starting the drag already counts one undo step, and CancelDrag removes it again.
    EXPECT_EQ(fx.design.UndoCount(), 1);
    tracker->DragMove(from + QPoint(120, 40), Qt::NoModifier);
    tracker->CancelDrag();
    EXPECT_EQ(fx.design.UndoCount(), 0);
    EXPECT_TRUE(fx.design.CanRedo());
    EXPECT_EQ(fx.design.NextRedoName(), LocText("IDS_UNDOPOSITION"));
    EXPECT_EQ(r.CenterX(), 50);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 20);
    // A press beside every handle starts nothing.
    EXPECT_EQ(fx.design.TrackSelectedHandles({500, 400}, Qt::NoModifier), nullptr);
}

} // namespace
