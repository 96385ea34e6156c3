/*
 * Tests the rectangle and line trackers that let the mouse resize, rotate and reshape a selected
 * figure, and the cursor numbers and shapes they report. Each test builds a Fixture whose canvas
 * maps 1 mm of page to 10 device units. It takes the tracker the selected figure hands out and
 * drives it through BeginDrag, DragMove and then EndDrag or CancelDrag. A drag leaves the figure
 * alone until release and records its undo step in the fixture's RecordingDesign at BeginDrag. A
 * cancelled drag, or one that changes nothing, leaves no step behind. Geometry is checked in
 * millimetres through ExpectBox, and the rubber outline and handles through canvas pixels.
 */
#include "TestFigures.h"
#include "common/FigureView.h"
#include "common/MakeFigure.h"
#include "figures/SnapService.h"
#include "figures/TEllipse.h"
#include "figures/TFigureGroup.h"
#include "figures/TLineTracker.h"
#include "figures/TLinie.h"
#include "figures/TRechteck.h"
#include "figures/TRectTracker.h"
#include "figures/TrackerCursors.h"
#include "render/TBmpScaleCanvas.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr auto kNone = Qt::NoModifier;

// A view, a design that records undo steps and a grid of 1 mm.
struct Fixture : FigureView<TestHost> {
    // Collects the names of the undo steps the trackers record, so tests can compare them with a
    // QStringList.
    RecordingDesign design;
    // The grid step in force before this fixture. Members are initialised before the constructor
    // body, so this reads the old step before SetGridStep(1) replaces it, and the destructor puts
    // it back for later tests.
    double grid = GridStep();

    // A 1000 x 800 view whose host points at this fixture's design, where the trackers' undo steps
    // end up.
    Fixture() : FigureView(1000, 800) {
        host.design = &design;
        SetGridStep(1);
    }
    ~Fixture() { SetGridStep(grid); }

    // A selected rectangle of 40 x 20 mm about (50, 40): device box (300, 300) to (700, 500).
    std::unique_ptr<TRechteck> Rect(double angle = 0) {
        auto r = MakeFigure<TRechteck>(&host, 50, 40, 40, 20);
        r->SetAngle(angle);
        r->Select();
        return r;
    }
    // Masks off the alpha byte so pixels compare as plain 0xRRGGBB values.
    QRgb Pixel(int x, int y) { return canvas.Bitmap().pixel(x, y) & 0xFFFFFF; }
};

// The dynamic_cast on a reference throws std::bad_cast if the figure hands out another kind of
// tracker, and that fails the test.
TRectTracker& RectTracker(TFigure& f) {
    return dynamic_cast<TRectTracker&>(*f.Tracker());
}

struct Box {
    double cx, cy, w, h, angle;
};

// Compares centre, size and angle in millimetres and degrees, each to within 1e-4.
void ExpectBox(const TFigure& f, Box b) {
    EXPECT_NEAR(f.CenterX(), b.cx, 1e-4);
    EXPECT_NEAR(f.CenterY(), b.cy, 1e-4);
    EXPECT_NEAR(f.Width(), b.w, 1e-4);
    EXPECT_NEAR(f.Height(), b.h, 1e-4);
    EXPECT_NEAR(f.Angle(), b.angle, 1e-4);
}

TEST(TRectTracker, HandlesSitOutsideTheBoxAndTurnWithIt) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    // Corners 0 to 3 sit 7 units outside the box (300, 300)-(700, 500), clockwise from the top
    // left. Edge midpoints 4 to 7 follow in the order top, right, bottom, left, and index 8 lies
    // 25 units right of the right edge.
    const QPoint upright[9] = {{293, 293}, {707, 293}, {707, 507}, {293, 507}, {500, 293},
                               {707, 400}, {500, 507}, {293, 400}, {725, 400}};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t.HandlePoint(i), upright[i]) << i;

    // A quarter turn clockwise about the centre (500, 400): (x, y) goes to (900 - y, x - 100).
    r->SetAngle(90);
    r->Select();
    // Example: corner 0 at (293, 293) goes to (900 - 293, 293 - 100) = (607, 193).
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t.HandlePoint(i), QPoint(900 - upright[i].y(), upright[i].x() - 100)) << i;
    // The top edge now lies on the right: its handle resizes horizontally.
    EXPECT_EQ(t.CursorNumberAt(t.HandlePoint(TRectTracker::HandleTop)), TrackerCursors::SizeHorizontal);
}

TEST(TRectTracker, AHandleIsHitFourUnitsAwayButNotFive) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    struct Case {
        int dx, dy;
        bool hit;
    } const cases[] = {{4, 4, true}, {-4, -4, true}, {4, -4, true}, {5, 0, false}, {0, 5, false}, {-5, 4, false}};
    // Tries every handle up to HandleRotation. A hit reaches 4 units on each axis separately, so
    // (4, 4) diagonally still hits while 5 on either axis misses.
    for (int i = 0; i <= TRectTracker::HandleRotation; ++i)
        for (Case c : cases) {
            const QPoint p = t.HandlePoint(i) + QPoint(c.dx, c.dy);
            EXPECT_EQ(t.HandleAt(p), c.hit ? i : -1) << i << " " << c.dx << "," << c.dy;
        }
    // A miss starts nothing and records nothing.
    EXPECT_FALSE(t.BeginDrag(t.HandlePoint(0) + QPoint(5, 0), kNone));
    EXPECT_FALSE(t.Dragging());
    EXPECT_TRUE(fx.design.steps.isEmpty());
}

TEST(TRectTracker, HoverCursorsFollowTheHandleDirection) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    // Corners alternate 212 and 214, edges 211 and 213, and the rotation handle gives 200. The
    // TrackerCursors test maps these to the diagonal, vertical and horizontal size shapes and to a
    // drawn arrow.
    const int expected[9] = {212, 214, 212, 214, 211, 213, 211, 213, 200};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t.CursorNumberAt(t.HandlePoint(i)), expected[i]) << i;
    // The box centre is on no handle: number 0 and no cursor at all.
    EXPECT_EQ(t.CursorNumberAt({500, 400}), 0);
    EXPECT_EQ(t.CursorAt(t.HandlePoint(0))->shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(t.CursorAt(t.HandlePoint(5))->shape(), Qt::SizeHorCursor);
    EXPECT_FALSE(t.CursorAt({500, 400}).has_value());
    const QCursor rotate = *t.CursorAt(t.HandlePoint(8));
    EXPECT_EQ(rotate.shape(), Qt::BitmapCursor);
    EXPECT_FALSE(rotate.pixmap().isNull());
}

TEST(TRectTracker, SizeHandlesResizeAboutTheOppositePointOrTheCentre) {
    struct Case {
        const char* name;
        double angle;
        int handle;
        double dxMM, dyMM; // mouse movement on the page
        bool shift;
        Box result;
    } const cases[] = {
        {"corner keeps proportions and the opposite corner", 0, 0, 10, 0, false, {55, 42.5, 30, 15, 0}},
        {"with Shift about the centre, twice the change", 0, 0, 10, 0, true, {50, 40, 20, 10, 0}},
        {"corner grows by the smaller ratio", 0, 2, 10, 10, false, {55, 42.5, 50, 25, 0}},
        {"edge across the opposite edge", 0, 5, -50, 0, false, {25, 40, 10, 20, 0}},
        {"bottom edge across the top", 0, 6, 0, -30, false, {50, 25, 40, 10, 0}},
        {"edge snaps to the grid", 0, 7, -3.4, 0, false, {48.5, 40, 43, 20, 0}},
        {"turned box along its own axis", 90, 5, 0, 10, false, {50, 45, 50, 20, 90}},
    };
    // Worked cases: in the first, corner 0 moves 10 mm right, so the width goes from 40 to 30
    // (ratio 0.75). The height follows to 15 while the opposite corner stays at (70, 50), giving
    // centre (55, 42.5). In the third, the ratios are 50/40 and 30/20, and the smaller, 1.25,
    // gives 50 x 25.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture fx;
        auto r = fx.Rect(c.angle);
        TRectTracker& t = RectTracker(*r);
        const QPoint from = t.HandlePoint(c.handle);
        // Millimetres become 10 units each, rounded. In the snap case the left edge goes from 30
        // to 26.6 mm and snaps to 27, so the box runs 27 to 70: width 43, centre 48.5.
        const QPoint to = from + QPoint(int(std::lround(c.dxMM * 10)), int(std::lround(c.dyMM * 10)));
        const Qt::KeyboardModifiers mods = c.shift ? Qt::ShiftModifier : kNone;
        ASSERT_TRUE(t.BeginDrag(from, mods));
        t.DragMove(to, mods);
        // The figure changes only on release.
        ExpectBox(*r, {50, 40, 40, 20, c.angle});
        t.EndDrag(to, mods);
        ExpectBox(*r, c.result);
        // Exactly one size step per drag, under its string id.
        EXPECT_EQ(fx.design.steps, QStringList{"IDS_UNDOSIZE"});
        EXPECT_TRUE(t.LastDragChanged());
        EXPECT_FALSE(t.Dragging());
        // After release no handle is held, and HandleIndex reports -1.
        EXPECT_EQ(t.HandleIndex(), -1);
    }
}

TEST(TRectTracker, PressingShiftWithoutMovingUpdatesTheOutlineAtOnce) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    const QPoint to = t.HandlePoint(0) + QPoint(100, 0);
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(0), kNone));
    t.DragMove(to, kNone);
    // Without Shift the opposite corner stays put, as in the first resize case.
    EXPECT_EQ(t.TrackGeometry(), (TTrackRect{55, 42.5f, 30, 15, 0}));
    const TRect before = t.RubberBounds();
    // Same point, only the modifier changes, and the track is worked out again about the centre at
    // half the size.
    t.DragMove(to, Qt::ShiftModifier);
    EXPECT_EQ(t.TrackGeometry(), (TTrackRect{50, 40, 20, 10, 0}));
    EXPECT_NE(t.RubberBounds(), before);
    t.EndDrag(to, Qt::ShiftModifier);
    ExpectBox(*r, {50, 40, 20, 10, 0});
}

TEST(TRectTracker, TheRubberOutlineIsDrawnWhereTheDragIsAndCoveredByItsBounds) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    // Before any drag there is no outline, so its bounds are empty.
    EXPECT_EQ(t.RubberBounds(), TRect());
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(0), kNone));
    t.DragMove(t.HandlePoint(0) + QPoint(100, 0), kNone);
    t.DrawRubber(fx.canvas);
    // The new box runs from (400, 350) to (700, 500); nothing where the old top edge was.
    EXPECT_EQ(fx.Pixel(500, 350), 0x0000FFu);
    EXPECT_EQ(fx.Pixel(400, 420), 0x0000FFu);
    EXPECT_EQ(fx.Pixel(500, 300), 0xFFFFFFu);
    const TRect bounds = t.RubberBounds();
    EXPECT_TRUE(bounds.Contains(400, 350) && bounds.Contains(700, 500));
    // (320, 320) lies inside the old box but outside the new one.
    EXPECT_FALSE(bounds.Contains(320, 320));
    t.CancelDrag();
}

TEST(TRectTracker, RotationStepsGrowFinerWithDistanceAndCtrlGivesTenths) {
    struct Case {
        QPoint mouse;
        Qt::KeyboardModifiers mods;
        double angle;
        int cursor;
    } const cases[] = {
        {{530, 400}, kNone, 0, 201},  {{500, 430}, kNone, 90, 201},
        {{521, 421}, kNone, 45, 201}, {{474, 385}, kNone, 210, 201}, // -150.75 degrees
        {{521, 412}, kNone, 30, 201}, {{521, 412}, Qt::ControlModifier, 30.6, 205},
        {{600, 437}, kNone, 20, 202}, {{700, 437}, kNone, 10, 203},
        {{740, 437}, kNone, 9, 204},  {{800, 437}, kNone, 7.2, 205},
    };
    // Each case gets a fresh fixture, so the angle and the step list start from nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mouse.x() << "," << c.mouse.y());
        Fixture fx;
        auto r = fx.Rect();
        TRectTracker& t = RectTracker(*r);
        t.SetScreenWidth(1024); // steps change at 84, 148, 212 and 276 units from the centre
        // A press on the rotation handle puts the tracker into rotation mode rather than sizing.
        ASSERT_TRUE(t.BeginDrag(t.HandlePoint(TRectTracker::HandleRotation), kNone));
        EXPECT_TRUE(t.RotationMode());
        t.DragMove(c.mouse, c.mods);
        // The cursor number shows the step in use. (600, 437) is about 107 units from the centre
        // (500, 400), between 84 and 148, giving 202. (800, 437) is about 302 units away, beyond
        // 276, giving 205, which Ctrl also gives at any distance.
        EXPECT_EQ(t.DragCursorNumber(), c.cursor);
        t.EndDrag(c.mouse, c.mods);
        ExpectBox(*r, {50, 40, 40, 20, c.angle});
        // A rotation that ends at angle 0 leaves no step, just as an unchanged resize does.
        EXPECT_EQ(fx.design.steps, c.angle == 0 ? QStringList() : QStringList{"IDS_UNDOANGLE"});
    }
}

TEST(TRectTracker, ShiftScalesWhileRotating) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    t.SetScreenWidth(1024);
    // Grabbed 2 units off the handle's centre: the handle itself is what counts.
    const QPoint grab = t.HandlePoint(TRectTracker::HandleRotation) + QPoint(2, 2);
    ASSERT_TRUE(t.BeginDrag(grab, kNone));
    t.DragMove(grab + QPoint(100, 0), Qt::ShiftModifier);
    t.EndDrag(grab + QPoint(100, 0), Qt::ShiftModifier);
    // 100 units (10 mm) farther out on both sides: 20 mm wider, the height in proportion; the
    // angle atan2(1, 326) in tenths.
    ExpectBox(*r, {50, 40, 60, 30, 0.2});
}

TEST(TRectTracker, CancellingLeavesTheFigureAndDropsTheStep) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    // A step recorded earlier shows that cancelling removes only the drag's own step.
    fx.design.steps << "earlier";
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(2), kNone));
    // The step is recorded as soon as the drag begins, before any move.
    EXPECT_EQ(fx.design.steps, QStringList({"earlier", "IDS_UNDOSIZE"}));
    t.DragMove(t.HandlePoint(2) + QPoint(80, 30), kNone);
    t.CancelDrag();
    ExpectBox(*r, {50, 40, 40, 20, 0});
    EXPECT_EQ(fx.design.steps, QStringList{"earlier"});
    EXPECT_FALSE(t.LastDragChanged());
    EXPECT_FALSE(t.Dragging());
    EXPECT_TRUE(t.Visible());
    t.EndDrag(t.HandlePoint(2) + QPoint(80, 30), kNone); // no drag any more: nothing happens
    ExpectBox(*r, {50, 40, 40, 20, 0});

    // A release where the drag began is no change: no step stays.
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(2), kNone));
    t.EndDrag(t.HandlePoint(2), kNone);
    EXPECT_EQ(fx.design.steps, QStringList{"earlier"});
    EXPECT_FALSE(t.LastDragChanged());

    // With undo suppressed no step was recorded, so none is dropped.
    fx.design.suppressed = true;
    const int drops = fx.design.drops;
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(2), kNone));
    t.CancelDrag();
    // The drop count read before the drag is unchanged after the cancel.
    EXPECT_EQ(fx.design.drops, drops);
}

TEST(TRectTracker, AFigureBeyondSinglePrecisionKeepsWhatTheDragLeftAlone) {
    Fixture fx;
    auto r = MakeFigure<TRechteck>(&fx.host, 50, 40, 1e300, 20); // as a damaged file may give it
    r->Select();
    TRectTracker& t = RectTracker(*r);
    // The tracker holds single-precision geometry, so a width of 1e300 comes out as FLT_MAX there.
    EXPECT_EQ(t.Geometry().Width, FLT_MAX);
    const QPoint bottom = t.HandlePoint(TRectTracker::HandleBottom);
    // The height still fits, so the bottom handle sits 7 units below the box edge at 500.
    EXPECT_EQ(bottom.y(), 507);
    ASSERT_TRUE(t.BeginDrag(bottom, kNone));
    t.DragMove(bottom + QPoint(0, 100), kNone);
    t.EndDrag(bottom + QPoint(0, 100), kNone);
    // The width, untouched by a bottom-edge drag, keeps its double value and not FLT_MAX. The
    // height grows 10 mm, from 20 to 30.
    EXPECT_EQ(r->Width(), 1e300);
    EXPECT_EQ(r->Height(), 30);
    EXPECT_EQ(r->CenterX(), 50);
}

TEST(TRectTracker, HandlesArePaintedByGroupAndState) {
    Fixture fx;
    auto r = fx.Rect();
    TRectTracker& t = RectTracker(*r);
    // Only the corners and the rotation handle take part. The edge handles are still painted, but
    // in silver and hollow.
    t.SetHandleFlags(TRectTracker::FlagCorners | TRectTracker::FlagRotation);
    t.Draw(fx.canvas);
    constexpr QRgb lime = 0x00FF00, black = 0, silver = 0xC0C0C0, white = 0xFFFFFF, red = 0xFF0000;
    EXPECT_EQ(fx.Pixel(293, 293), lime);  // a corner, inside
    EXPECT_EQ(fx.Pixel(290, 293), black); // its border, 3 units out
    EXPECT_EQ(fx.Pixel(289, 293), white); // and nothing beyond
    EXPECT_EQ(fx.Pixel(500, 293), white); // an edge handle that takes no part
    EXPECT_EQ(fx.Pixel(497, 293), silver);
    EXPECT_EQ(fx.Pixel(725, 400), red); // the rotation handle
    // Handles that take no part are not hit.
    EXPECT_EQ(t.HandleAt({500, 293}), -1);
}

TEST(TRectTracker, GroupsOfferCornersAndRotationOnly) {
    Fixture fx;
    // The group's box matches its one member, so scaling the group must scale the member the same
    // way.
    TFigureGroup g(&fx.host);
    g.SetCenterX(50);
    g.SetCenterY(40);
    g.SetWidth(40);
    g.SetHeight(20);
    g.Members().Add(MakeFigure<TRechteck>(&fx.host, 50, 40, 40, 20));
    g.Select();
    TRectTracker& t = RectTracker(g);
    EXPECT_EQ(t.HandleFlags(), 5);
    // An edge handle starts nothing on a group.
    EXPECT_FALSE(t.BeginDrag(t.HandlePoint(TRectTracker::HandleRight), kNone));
    // A corner drag scales the members once, from where they were.
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(0), kNone));
    t.DragMove(t.HandlePoint(0) + QPoint(100, 0), kNone);
    t.DrawRubber(fx.canvas);
    // Even with the rubber outline drawn, the member keeps its old box during the drag.
    ExpectBox(*g.Members().Items(0), {50, 40, 40, 20, 0});
    t.EndDrag(t.HandlePoint(0) + QPoint(100, 0), kNone);
    ExpectBox(g, {55, 42.5, 30, 15, 0});
    // On release the member takes the group's new box, the same result as a single rectangle's
    // first resize case.
    ExpectBox(*g.Members().Items(0), {55, 42.5, 30, 15, 0});
}

TEST(TRectTracker, AnEllipseDrawsItsOwnOutlineAndStaysUntilReleased) {
    Fixture fx;
    auto e = MakeFigure<TEllipse>(&fx.host, 50, 40, 40, 20);
    e->Select();
    TRectTracker& t = RectTracker(*e);
    ASSERT_TRUE(t.BeginDrag(t.HandlePoint(TRectTracker::HandleBottom), kNone));
    t.DragMove(t.HandlePoint(TRectTracker::HandleBottom) + QPoint(0, 100), kNone);
    t.DrawRubber(fx.canvas);
    // Drawing the ellipse outline does not touch the figure before release.
    ExpectBox(*e, {50, 40, 40, 20, 0});
    // The ellipse of 40 x 30 about (50, 45): its left end at (30, 45), no box corner drawn.
    EXPECT_EQ(fx.Pixel(300, 450), 0x0000FFu);
    EXPECT_EQ(fx.Pixel(300, 300), 0xFFFFFFu);
    t.EndDrag(t.HandlePoint(TRectTracker::HandleBottom) + QPoint(0, 100), kNone);
    // The bottom edge moved 10 mm down, so the height goes from 20 to 30 and the centre moves 5 mm
    // down.
    ExpectBox(*e, {50, 45, 40, 30, 0});
}

// A tracker made directly on the host, with no figure and one adjustment handle. Its callbacks log
// each move and each release with the handle's index and values.
struct AdjustFixture : Fixture {
    TRectTracker t{&host};
    std::vector<std::pair<int, TAdjustHandle>> moves, ups;

    explicit AdjustFixture(const TAdjustHandle& handle) {
        // The same 40 x 20 mm box about (50, 40) as Fixture::Rect, so values map to device units
        // the same way.
        t.SetGeometry({50, 40, 40, 20, 0});
        THandleBlock block;
        block.Add(handle);
        t.SetAdjustHandles(block);
        t.SetVisible(true);
        t.OnHandleMove = [this](TRectTracker&, int k, const TAdjustHandle& h) { moves.push_back({k, h}); };
        t.OnHandleUp = [this](TRectTracker&, int k, const TAdjustHandle& h) { ups.push_back({k, h}); };
    }
};

TEST(TRectTracker, AdjustmentHandlesMoveWithinTheirRanges) {
    // Cartesian: fractions of the size from the centre.
    AdjustFixture cartesian({THandleRecord::Cartesian, 0.25f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f});
    TRectTracker& t = cartesian.t;
    // Adjustment handles are numbered from 100. xValue 0.25 of the 40 mm width and yValue -0.5 of
    // the 20 mm height put the handle 100 units right of and 100 units above the centre (500,
    // 400).
    EXPECT_EQ(t.HandlePoint(100), QPoint(600, 300));
    EXPECT_EQ(t.CursorNumberAt({600, 300}), TrackerCursors::Point);
    // Grabbed 1 unit off the handle. The move keeps that offset, so the handle is asked to go to
    // (750, 350).
    ASSERT_TRUE(t.BeginDrag({601, 299}, kNone));
    t.DragMove({751, 349}, kNone);
    ASSERT_EQ(cartesian.moves.size(), 1u);
    EXPECT_FLOAT_EQ(cartesian.moves[0].second.xValue, 0.5f);   // 25 mm of 40 is beyond the range
    EXPECT_FLOAT_EQ(cartesian.moves[0].second.yValue, -0.25f); // 5 mm above the centre of 20
    // With x held at 0.5 the handle sits 20 mm right of the centre, at 700, and y -0.25 puts it at
    // 350.
    EXPECT_EQ(t.HandlePoint(100), QPoint(700, 350));
    t.EndDrag({751, 349}, kNone);
    ASSERT_EQ(cartesian.ups.size(), 1u);
    EXPECT_FLOAT_EQ(t.AdjustHandles().At(0).xValue, 0.5f);

    // Polar: radius as a fraction of the height, angle in degrees brought into the range.
    AdjustFixture polar({THandleRecord::Polar, 0.5f, 0, 1, 90, 0, 360});
    TRectTracker& p = polar.t;
    // A radius of 0.5 of the 20 mm height is 100 units. At 90 degrees it points down, since y
    // grows downward, giving (500, 500).
    EXPECT_EQ(p.HandlePoint(100), QPoint(500, 500));
    ASSERT_TRUE(p.BeginDrag({500, 500}, kNone));
    p.DragMove({500, 300}, kNone);
    // Straight up from the centre is -90 degrees, brought into the 0 to 360 range as 270. The
    // radius is still 100 units, so 0.5.
    EXPECT_FLOAT_EQ(polar.moves.back().second.yValue, 270);
    EXPECT_FLOAT_EQ(polar.moves.back().second.xValue, 0.5f);
    // Abandoned: the handle goes back, and the figure is told.
    p.CancelDrag();
    EXPECT_FLOAT_EQ(p.AdjustHandles().At(0).yValue, 90);
    // The cancel reports the restored value through OnHandleMove.
    EXPECT_FLOAT_EQ(polar.moves.back().second.yValue, 90);
    EXPECT_EQ(p.HandlePoint(100), QPoint(500, 500));

    // A range from a damaged file cannot make the angle search run away.
    AdjustFixture damaged({THandleRecord::Polar, 0.5f, 0, 1, 1e30f, 1e30f, 1e30f});
    ASSERT_TRUE(damaged.t.BeginDrag(damaged.t.HandlePoint(100), kNone));
    damaged.t.DragMove({400, 300}, kNone);
    // The angle keeps the value from the damaged range.
    EXPECT_FLOAT_EQ(damaged.moves.back().second.yValue, 1e30f);
}

TEST(TLineTracker, AnEndMovesWithTheMouseAndSnapsToTheGrid) {
    Fixture fx;
    auto line = MakeFigure<TLinie>(&fx.host, 20, 15, 20, 10);
    line->SetFalling(true); // from (10, 10) to (30, 20)
    line->Select();
    auto& t = dynamic_cast<TLineTracker&>(*line->Tracker());
    EXPECT_EQ(t.HandlePoint(0), QPoint(100, 100));
    EXPECT_EQ(t.HandlePoint(1), QPoint(300, 200));
    // Line ends use the same 4-unit hit square as box handles: (304, 196) hits, and 5 units off
    // misses.
    EXPECT_EQ(t.HandleAt({304, 196}), 1);
    EXPECT_EQ(t.HandleAt({305, 200}), -1);
    EXPECT_EQ(t.CursorNumberAt({300, 200}), TrackerCursors::Point);
    // Grabbed 2 units off the end. The move adds the mouse delta (57, 33) to (300, 200), giving
    // (357, 233).
    ASSERT_TRUE(t.BeginDrag({302, 201}, kNone));
    EXPECT_FALSE(t.RotationMode());
    t.DragMove({359, 234}, kNone); // the end goes to (35.7, 23.3): on the grid (36, 23)
    t.DrawRubber(fx.canvas);
    // (230, 165) is halfway along the rubber line from (100, 100) to (360, 230).
    EXPECT_EQ(fx.Pixel(230, 165), 0x8080FFu); // on the rubber line, (10, 10) to (36, 23)
    t.EndDrag({359, 234}, kNone);
    EXPECT_EQ(line->StartPoint(), QPointF(10, 10));
    EXPECT_EQ(line->EndPoint(), QPointF(36, 23));
    EXPECT_TRUE(line->Falling());
    EXPECT_EQ(fx.design.steps, QStringList{"IDS_UNDOSIZE"});
    // The handle follows the snapped end, at 10 units per mm.
    EXPECT_EQ(t.HandlePoint(1), QPoint(360, 230));

    // Dragged past the other end, the line rises instead of falling.
    ASSERT_TRUE(t.BeginDrag({100, 100}, kNone));
    t.DragMove({500, 100}, kNone);
    t.EndDrag({500, 100}, kNone);
    EXPECT_FALSE(line->Falling());
    // The dragged end stays the start point, and only the falling flag reflects the new direction.
    EXPECT_EQ(line->StartPoint(), QPointF(50, 10));
    EXPECT_EQ(line->EndPoint(), QPointF(36, 23));
}

TEST(TLineTracker, CancellingLeavesTheLine) {
    Fixture fx;
    auto line = MakeFigure<TLinie>(&fx.host, 20, 15, 20, 10);
    line->Select();
    auto& t = *line->Tracker();
    const QPointF a = line->StartPoint(), b = line->EndPoint();
    // The drag begins on the end point, converted to device units by the canvas.
    ASSERT_TRUE(t.BeginDrag(fx.canvas.PointToDev(b.x(), b.y()), kNone));
    t.DragMove({700, 700}, kNone);
    t.CancelDrag();
    EXPECT_EQ(line->StartPoint(), a);
    EXPECT_EQ(line->EndPoint(), b);
    EXPECT_TRUE(fx.design.steps.isEmpty());
}

TEST(TrackerCursors, EveryNumberHasItsShape) {
    struct Case {
        int number;
        Qt::CursorShape shape;
    } const cases[] = {{211, Qt::SizeVerCursor},   {212, Qt::SizeFDiagCursor}, {213, Qt::SizeHorCursor},
                       {214, Qt::SizeBDiagCursor}, {210, Qt::ArrowCursor},     {999, Qt::ArrowCursor}};
    // 211 to 214 map to fixed Qt size shapes, and an unlisted number such as 210 or 999 falls back
    // to the arrow.
    for (Case c : cases)
        EXPECT_EQ(TrackerCursors::Cursor(c.number).shape(), c.shape) << c.number;
    // The rotation arrows are drawn, each step with its own label.
    for (int n = 200; n <= 205; ++n) {
        const QCursor cursor = TrackerCursors::Cursor(n);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << n;
        EXPECT_FALSE(cursor.pixmap().isNull()) << n;
    }
    // Neighbouring rotation steps have different pixmaps, while 200, the rotation handle's hover
    // cursor, and 205 share one.
    EXPECT_NE(TrackerCursors::Cursor(201).pixmap().toImage(), TrackerCursors::Cursor(202).pixmap().toImage());
    EXPECT_EQ(TrackerCursors::Cursor(200).pixmap().toImage(), TrackerCursors::Cursor(205).pixmap().toImage());
}

} // namespace
