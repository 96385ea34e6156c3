/*
 * Tests how the design view hands mouse and key input to a selected figure's tracker, and how a
 * drawing drag responds to the Ctrl key. RecordingTracker has one hit square around a device point
 * and logs each begin, move, end and cancel with the offset from the press point; it also counts
 * rubber-band paints. TrackedBox returns this tracker from CreateTracker and keeps a raw pointer
 * to it, so the test can inspect the log after ownership has moved to the caller.
 */
#include "ViewTestSupport.h"

#include "figures/TFigureTracker.h"

#include <QImage>
#include <QPixmap>
#include <string>

namespace {

// A tracker with one handle at a device point, recording what the view asks of it.
class RecordingTracker : public TFigureTracker {
public:
    void SetVisible(bool visible) override { visible_ = visible; }
    bool Visible() const override { return visible_; }
    void Draw(TScaleCanvas&) override {}
    bool RotationMode() const override { return false; }
    std::optional<QCursor> CursorAt(const QPoint& p) const override {
        if (Hit(p)) return QCursor(Qt::SizeFDiagCursor);
        return std::nullopt;
    }
    bool BeginDrag(const QPoint& p, Qt::KeyboardModifiers) override {
        if (!Hit(p)) return false;
        dragging_ = true;
        start_ = p;
        log += "begin;";
        return true;
    }
    bool Dragging() const override { return dragging_; }
    // Logs the offset from the press point, not from the previous event, so a repeated move to the
    // same point logs the same offset.
    void DragMove(const QPoint& p, Qt::KeyboardModifiers mods) override {
        const QPoint d = p - start_;
        log += "move " + std::to_string(d.x()) + "," + std::to_string(d.y()) +
               (mods & Qt::ShiftModifier ? " shift;" : ";");
    }
    void EndDrag(const QPoint&, Qt::KeyboardModifiers) override {
        dragging_ = false;
        log += "end;";
    }
    void CancelDrag() override {
        dragging_ = false;
        log += "cancel;";
    }
    void DrawRubber(TScaleCanvas&) override { ++rubberPaints; }
    // Reports a 40 by 40 pixel square centred on the press point.
    TRect RubberBounds() const override {
        return TRect(start_.x() - 20, start_.y() - 20, start_.x() + 20, start_.y() + 20);
    }

    QPoint handle;
    std::string log;
    int rubberPaints = 0;

private:
    // A hit is within 4 pixels on both axes, a 9 by 9 square around the handle.
    bool Hit(const QPoint& p) const { return std::abs(p.x() - handle.x()) <= 4 && std::abs(p.y() - handle.y()) <= 4; }

    bool visible_ = false;
    bool dragging_ = false;
    QPoint start_;
};

class TrackedBox : public TRechteck {
public:
    using TRechteck::TRechteck;
    std::unique_ptr<TFigureTracker> CreateTracker() override {
        auto tracker = std::make_unique<RecordingTracker>();
        // The raw pointer is taken before the unique_ptr is returned, since afterwards the tracker
        // belongs to the caller.
        recorder = tracker.get();
        return tracker;
    }
    RecordingTracker* recorder = nullptr;
};

} // namespace

TEST_F(DesignViewTest, AHandleDragIsHandedToTheTrackerStepByStep) {
    TrackedBox& box = Add<TrackedBox>(30, 30, 20, 10);
    design().SelectFigure(0);
    design().ShowTrackers(true);
    ASSERT_NE(box.recorder, nullptr);
    RecordingTracker& tracker = *box.recorder;
    tracker.handle = Dev(20, 25);
    const int marks = host.modifiedMarks;

    // Hovering over the handle shows its cursor.
    Mouse(QEvent::MouseMove, tracker.handle, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(viewport()->cursor().shape(), Qt::SizeFDiagCursor);

    // Pressing 2 pixels off the handle still hits it. The later move to +12,+7 is then an offset
    // of 10,5 from the press point, which is what the log expects.
    Press(tracker.handle + QPoint(2, 2));
    EXPECT_EQ(view.CurrentDragMode(), TDesignView::DragMode::Tracker);
    MoveTo(tracker.handle + QPoint(12, 7));
    // Shift pressed without moving the mouse reaches the tracker at once.
    KeyPress(Qt::Key_Shift, Qt::ShiftModifier);
    viewport()->grab();
    EXPECT_GT(tracker.rubberPaints, 0);
    Release(tracker.handle + QPoint(12, 7), Qt::ShiftModifier);
    EXPECT_EQ(tracker.log, "begin;move 10,5;move 10,5 shift;end;");
    EXPECT_FALSE(view.Dragging());
    EXPECT_GT(host.modifiedMarks, marks);
    EXPECT_EQ(design().SelectedCount(), 1); // a handle drag keeps the selection

    // Escape abandons the drag; the release that follows is no longer part of it.
    tracker.log.clear();
    Press(tracker.handle);
    MoveTo(tracker.handle + QPoint(5, 5));
    Key(Qt::Key_Escape);
    // After Escape the tracker has logged cancel, and this release adds no end entry.
    Release(tracker.handle + QPoint(5, 5));
    EXPECT_EQ(tracker.log, "begin;move 5,5;cancel;");
}

TEST_F(DesignViewTest, PressingCtrlDuringADrawingDragRedrawsTheOutlineAsASquare) {
    // The drag spans 30 by 80 pixels from 100,100. With Ctrl the square takes the 80 side, so its
    // right edge reaches x 180, a point the plain rectangle (right edge 130) never covers.
    view.SetTool(ToolRectangle);
    Press({100, 100});
    MoveTo({130, 180});
    const QPoint squareEdge(180, 140); // the right edge of the square, beyond the rectangle
    const QColor before = viewport()->grab().toImage().pixelColor(squareEdge);
    KeyPress(Qt::Key_Control, Qt::ControlModifier);
    const QColor after = viewport()->grab().toImage().pixelColor(squareEdge);
    EXPECT_NE(before, after);
    KeyRelease(Qt::Key_Control, Qt::NoModifier);
    // Releasing Ctrl brings back the plain rectangle, so the sampled pixel returns to its colour
    // from before Ctrl.
    EXPECT_EQ(viewport()->grab().toImage().pixelColor(squareEdge), before);
    Release({130, 180});
}
