/*
 * Tests the TFigure base through TestBox: angle normalisation and sizes that never go negative,
 * edge setters that move the centre, the tagged record and the raw undo snapshot, cloning, rounded
 * geometry export, and base setters that refuse every property. It also covers the turned visual
 * box, printing on turned and ring-clipped printer canvases, clip selection, invalidation in
 * device units, trackers, the position dialog and TFigureList editing.
 */
#include "TestFigures.h"
#include "base/TMyMemIniFile.h"
#include "common/TestSupport.h"
#include "figures/TFigureStream.h"
#include "figures/TFigureTracker.h"
#include "platform/TPainterCanvas.h"
#include "render/TBmpScaleCanvas.h"
#include "render/TMMRgnList.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(TFigureGeometry, SettersKeepAnglesInRangeAndSizesNotNegative) {
    struct Case {
        double set, stored;
    };
    TFigure f(nullptr);
    // Angles are normalised into [0, 360): -30 becomes 330, 725 becomes 5, and both 360 and -720
    // become 0.
    for (Case c : {Case{-30, 330}, {725, 5}, {360, 0}, {-720, 0}, {359.5, 359.5}}) {
        f.SetAngle(c.set);
        EXPECT_DOUBLE_EQ(f.Angle(), c.stored) << c.set;
    }
    f.SetWidth(-2);
    EXPECT_EQ(f.Width(), 0);
    f.SetHeight(0);
    EXPECT_EQ(f.Height(), 0);
    f.SetHeight(-1);
    EXPECT_EQ(f.Height(), 0);
}

// With centre 40 and width 20, the left edge is 30 and the right edge 50. Each edge setter keeps
// the size and moves the centre, so SetLeft(0) gives centre 10 and SetBottom(100) with height 10
// gives centre 95.
TEST(TFigureGeometry, EdgesMoveTheCentre) {
    TestBox b(nullptr, 40, 25, 20, 10);
    EXPECT_EQ(b.GetLeft(), 30);
    EXPECT_EQ(b.GetTop(), 20);
    EXPECT_EQ(b.GetRight(), 50);
    EXPECT_EQ(b.GetBottom(), 30);
    b.SetLeft(0);
    EXPECT_EQ(b.CenterX(), 10);
    b.SetBottom(100);
    EXPECT_EQ(b.CenterY(), 95);
    b.SetRight(100);
    b.SetTop(0);
    EXPECT_EQ(b.CenterX(), 90);
    EXPECT_EQ(b.CenterY(), 5);
    EXPECT_EQ(b.Width(), 20);
}

TEST(TFigureGeometry, RelativeChanges) {
    TestBox b(nullptr, 10, 10, 30, 8);
    // The width of 30 minus 50 clamps to 0, and the height of 8 plus 2 gives 10.
    b.ResizeBy(-50, 2);
    EXPECT_EQ(b.Width(), 0); // never negative
    EXPECT_EQ(b.Height(), 10);
    b.MoveBy(-3, 4.5);
    EXPECT_EQ(b.CenterX(), 7);
    EXPECT_EQ(b.CenterY(), 14.5);
    b.RotateBy(-90);
    EXPECT_EQ(b.Angle(), 270);
    // From 270, turning by 100 gives 370, which normalises to 10.
    b.RotateBy(100);
    EXPECT_EQ(b.Angle(), 10);
}

// The base writes seven tagged doubles, the four geometry values and then three zeros. WriteRecord
// on a plain TFigure writes one leading byte before the same fields.
TEST(TFigureRecord, CommonFieldsAreSevenTaggedDoubles) {
    TestBox b(nullptr, 15, 5, 20, 10);
    TFigureStream s;
    // The qualified call skips any override, so only the base fields are written.
    static_cast<TFigure&>(b).TFigure::WriteFields(s);
    EXPECT_EQ(s.Data(), Hex("05 0000000000002E40 05 0000000000001440 05 0000000000003440 05 0000000000002440"
                            " 05 0000000000000000 05 0000000000000000 05 0000000000000000"));
    TFigure plain(nullptr);
    plain.Assign(b);
    TFigureStream record;
    plain.WriteRecord(record);
    EXPECT_EQ(record.Data(), Hex("02") + s.Data());
}

// The base snapshot is seven untagged 8-byte doubles, 56 bytes in all. Its first 8 bytes equal the
// first double of the record without its tag.
TEST(TFigureState, SnapshotIsRawDoublesAndRestoresExactly) {
    TestBox b(nullptr, 15, 5, 20, 10);
    b.SetAngle(33.3);
    TQDUndoStream state;
    // Calling the base version leaves out TestBox's pen colour and font size.
    static_cast<const TFigure&>(b).TFigure::SaveState(state);
    ASSERT_EQ(state.Data().size(), 56);
    EXPECT_EQ(state.Data().left(8), Hex("0000000000002E40"));

    TQDUndoStream full;
    b.SaveState(full);
    TestBox other(nullptr, 1, 2, 3, 4);
    other.penColor = 7;
    // Loading the full snapshot must overwrite the other box's pen colour 7 with the saved
    // 0xFF0000 and restore the angle exactly.
    other.LoadState(full);
    TQDUndoStream again;
    other.SaveState(again);
    EXPECT_EQ(again.Data(), full.Data());
    EXPECT_EQ(other.Angle(), 33.3);
    EXPECT_EQ(other.penColor, 0xFF0000u);

    // A snapshot cut to 20 bytes must throw EStreamError rather than read past its end.
    TQDUndoStream cut(full.Data().left(20));
    EXPECT_THROW(other.LoadState(cut), EStreamError);
}

TEST(TFigureState, CloneCopiesEverything) {
    TestBox b(nullptr, 15, 5, 20, 10);
    b.SetAngle(45);
    b.penColor = 0x123456;
    const std::unique_ptr<TFigure> copy = b.Clone();
    TQDUndoStream a, c;
    b.SaveState(a);
    copy->SaveState(c);
    EXPECT_EQ(a.Data(), c.Data());
    // The base Clone returns null; only subclasses produce copies.
    EXPECT_EQ(TFigure(nullptr).Clone(), nullptr);
}

// Export rounds to two decimals with ties to even, as the test expects: 10.125 becomes 10.12,
// 20.375 becomes 20.38 and 0.005 becomes 0.0.
TEST(TFigureExport, GeometryRoundedToTwoDecimalsTiesToEven) {
    TestBox b(nullptr, 10.125, 3.14159, 20.375, 0.005);
    b.SetAngle(12.5);
    TMyMemIniFile ini;
    b.ExportGeometry(ini, QStringLiteral("Fig0"));
    EXPECT_EQ(ini.ReadString("Fig0", "ClassName", ""), "TestBox");
    EXPECT_EQ(ini.ReadFloat("Fig0", "CenterX", -1), 10.12);
    EXPECT_EQ(ini.ReadFloat("Fig0", "CenterY", -1), 3.14);
    EXPECT_EQ(ini.ReadFloat("Fig0", "Width", -1), 20.38);
    EXPECT_EQ(ini.ReadFloat("Fig0", "Height", -1), 0.0);
    EXPECT_EQ(ini.ReadFloat("Fig0", "Angle", -1), 12.5);
}

// Every base property setter returns false, meaning the property was not taken.
TEST(TFigureSetters, BaseAcceptsNoProperty) {
    TFigure f(nullptr);
    EXPECT_FALSE(f.SetLineColor(0));
    EXPECT_FALSE(f.SetLineWidth(1));
    EXPECT_FALSE(f.SetLineStyle(1));
    EXPECT_FALSE(f.SetFillColor(0));
    EXPECT_FALSE(f.SetFillStyle(0));
    EXPECT_FALSE(f.SetFontName("Arial"));
    EXPECT_FALSE(f.SetFontSize(12));
    EXPECT_FALSE(f.SetFontStyle(TFigure::StyleBold, 0));
    EXPECT_FALSE(f.SetFontColor(0));
    EXPECT_FALSE(f.SetTextAlign(1, 1));
}

// A 20 by 10 box turned 90 degrees measures 10 wide and 20 tall, so its visual left is 50 - 5 =
// 45. SetVisualLeft(5) moves the centre to 10, and SetVisualBottom(100) moves it to 100 - 10 = 90.
TEST(TFigureVisualBox, MeasuresTheTurnedBox) {
    TestBox b(nullptr, 50, 50, 20, 10);
    b.SetAngle(90);
    EXPECT_NEAR(b.VisualWidth(), 10, 0.011);
    EXPECT_NEAR(b.VisualHeight(), 20, 0.011);
    EXPECT_NEAR(b.VisualLeft(), 45, 0.011);
    b.SetVisualLeft(5);
    EXPECT_NEAR(b.CenterX(), 10, 0.011);
    b.SetVisualBottom(100);
    EXPECT_NEAR(b.CenterY(), 90, 0.011);
    EXPECT_EQ(TFigure(nullptr).VisualWidth(), 0);
}

// A printer canvas at one device unit per millimetre.
struct PrintCanvas {
    // A 300 by 300 image painted through TPainterCanvas and wrapped by the region canvas the
    // figures print on.
    QImage image{300, 300, QImage::Format_ARGB32_Premultiplied};
    TPainterCanvas target{&image};
    TRegionScaleCanvas canvas{&target};
    PrintCanvas() { canvas.Init(TScaler::InitCalculation); }
};

// On a turned canvas the centre (40, 25) prints as (25, -40), and the angle 10 prints as 10 - 90,
// normalised to 280. Afterwards the geometry must be back. The same must hold when Print throws.
TEST(TFigurePrint, TurnedCanvasPrintsTheFigureTurnedAndPutsItBack) {
    PrintCanvas p;
    TestBox b(nullptr, 40, 25, 20, 10);
    b.SetAngle(10);
    TFigure::PrintFigure(b, p.canvas, nullptr);
    p.canvas.SetTurned(true);
    TFigure::PrintFigure(b, p.canvas, nullptr);
    ASSERT_EQ(b.printed.size(), 2u);
    EXPECT_EQ(b.printed[0].x, 40);
    EXPECT_EQ(b.printed[0].angle, 10);
    EXPECT_EQ(b.printed[1].x, 25);
    EXPECT_EQ(b.printed[1].y, -40);
    EXPECT_EQ(b.printed[1].angle, 280);
    EXPECT_EQ(b.CenterX(), 40);
    EXPECT_EQ(b.CenterY(), 25);
    EXPECT_EQ(b.Angle(), 10);

    b.failPrint = true;
    EXPECT_THROW(TFigure::PrintFigure(b, p.canvas, nullptr), std::runtime_error);
    EXPECT_EQ(b.CenterX(), 40);
    EXPECT_EQ(b.CenterY(), 25);
    EXPECT_EQ(b.Angle(), 10);
}

// A host whose stock has one clipping ring (centre (50, 50), 40 across) and one zoom-only area.
class RingHost : public TestHost {
public:
    RingHost() {
        areas.AddEllipseAt(QStringLiteral("Ring"), TMMRgn::FlagClip, 50, 50, 40, 40, 0);
        areas.AddRect(QStringLiteral("Zoom"), TMMRgn::FlagZoom, 0, 0, 300, 300, 0);
    }
    // Returns regions only for areas flagged for clipping, so the zoom-only rectangle never clips.
    std::vector<TRegion> AreaClipRegions(const TScaleCanvas& canvas) const override {
        std::vector<TRegion> regions;
        for (int i = 0; i < areas.Count(); ++i)
            if (areas.Items(i).Flags() & TMMRgn::FlagClip) regions.push_back(areas.Items(i).CreateRegion(canvas, 0));
        return regions;
    }
    bool ClipToRingVisible() const override { return visible; }
    bool ClipToRingChecked() const override { return checked; }
    bool ShowsAreaClipping() const override { return true; }

    TMMRgnList areas;
    bool visible = true, checked = true;
};

TEST(TFigurePrint, OutsideEveryRingIsNotPrintedWhileClipping) {
    RingHost host;
    PrintCanvas p;
    p.canvas.Regions() = host.AreaClipRegions(p.canvas);
    TestBox inside(&host, 55, 45, 10, 10), outside(&host, 100, 100, 10, 10);
    struct Case {
        bool visible, checked, group;
        size_t outsidePrints;
    };
    // Only the first case suppresses the outside box: ring clipping visible and checked, with no
    // group drawing. Each other case lets the outside box print once. The inside box prints in
    // every case.
    for (Case c :
         {Case{true, true, false, 0}, {true, false, false, 1}, {false, true, false, 1}, {true, true, true, 1}}) {
        host.visible = c.visible;
        host.checked = c.checked;
        inside.printed.clear();
        outside.printed.clear();
        // The scope lives for one loop pass, so group drawing is off again when the loop ends, as
        // the final check confirms.
        std::optional<TFigure::GroupDrawingScope> group;
        if (c.group) group.emplace();
        TFigure::PrintFigure(inside, p.canvas, nullptr);
        TFigure::PrintFigure(outside, p.canvas, nullptr);
        EXPECT_EQ(inside.printed.size(), 1u);
        EXPECT_EQ(outside.printed.size(), c.outsidePrints) << c.visible << c.checked << c.group;
    }
    EXPECT_FALSE(TFigure::GroupDrawing());
}

// Exposes the clip selection of the view and of other canvases.
class ClippedBox : public TestBox {
public:
    using TestBox::TestBox;
    void Draw() override { SelectViewClip(); }
    void PaintClipped(TScaleCanvas& canvas) override { SelectAreaClip(canvas); }
};

// Drawing the inside box must set the view's clip to the ring: (50, 50) is inside it, and (50, 25)
// is 25 from the centre, past the radius of 20. The outside box, in no ring, leaves no clip.
TEST(TFigureClip, ViewAndOtherCanvasesAreConfinedToTheFiguresRing) {
    RingHost host;
    TBmpScaleCanvas view(200, 200);
    view.Init(TScaler::InitCalculation);
    host.view = &view;
    ClippedBox inside(&host, 55, 45, 10, 10), outside(&host, 100, 100, 10, 10);
    TRegion clip;
    inside.Draw();
    ASSERT_TRUE(view.Canvas()->GetClipRegion(clip));
    EXPECT_TRUE(clip.Contains(50, 50));
    EXPECT_FALSE(clip.Contains(50, 25)); // outside the ring's circle
    outside.Draw();
    EXPECT_FALSE(view.Canvas()->GetClipRegion(clip));

    TBmpScaleCanvas other(200, 200);
    other.Init(TScaler::InitCalculation);
    host.checked = false; // other canvases follow the command's check state
    inside.PaintClipped(other);
    EXPECT_FALSE(other.Canvas()->GetClipRegion(clip));
    host.checked = true;
    inside.PaintClipped(other);
    ASSERT_TRUE(other.Canvas()->GetClipRegion(clip));
    EXPECT_TRUE(clip.Contains(50, 50));
}

// At zoom 2, the box centred at (10, 10), 4 by 2, spans device (16, 18) to (24, 22). The
// invalidated rectangle grows that by 20 device units on every side.
TEST(TFigureView, InvalidateGrowsThePaintRectangleAndMovesByDevice) {
    TestHost host;
    TBmpScaleCanvas view(10, 10);
    view.Init(TScaler::InitCalculation);
    view.SetZoom(2); // two device units per millimetre
    host.view = &view;
    TestBox b(&host, 10, 10, 4, 2);
    b.Invalidate();
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0], TRect(16 - 20, 18 - 20, 24 + 20, 22 + 20));

    // The centre moves by the first point minus the second, here (20, -6) device units. At zoom 2
    // that is (10, -3) mm, taking the centre from (10, 10) to (20, 7).
    b.MoveByDevice(QPoint(30, 10), QPoint(10, 16));
    EXPECT_EQ(b.CenterX(), 20);
    EXPECT_EQ(b.CenterY(), 7);
    // The device corners (0, 0) and (40, 20) give a box 20 by 10 mm centred at (10, 5). The hit at
    // (20, 10) is that centre in device units.
    b.SetFromDeviceRect(40, 20, 0, 0);
    EXPECT_EQ(b.CenterX(), 10);
    EXPECT_EQ(b.CenterY(), 5);
    EXPECT_EQ(b.Width(), 20);
    EXPECT_EQ(b.Height(), 10);
    EXPECT_TRUE(b.HitTest(QPoint(20, 10)));
}

class TrackedBox : public TestBox {
public:
    using TestBox::TestBox;
    std::unique_ptr<TFigureTracker> CreateTracker() override { return std::make_unique<FakeTracker>(); }
    FakeTracker& Fake() { return static_cast<FakeTracker&>(*Tracker()); }
};

// BeginTrack records the size step while the tracker is not rotating and the angle step while it
// is. Select and Deselect show and hide the tracker.
TEST(TFigureTrack, BeginTrackRecordsTheStepOfTheHandleAndSavesTheGeometry) {
    TestHost host;
    RecordingDesign design;
    host.design = &design;
    TrackedBox b(&host, 40, 25, 20, 10);
    b.BeginTrack();
    b.Fake().rotating = true;
    b.SetAngle(30);
    b.BeginTrack();
    EXPECT_EQ(design.steps, QStringList({"IDS_UNDOSIZE", "IDS_UNDOANGLE"}));

    b.Select();
    EXPECT_TRUE(b.Selected());
    EXPECT_TRUE(b.Fake().visible);
    b.Deselect();
    EXPECT_FALSE(b.Selected());
    EXPECT_FALSE(b.Fake().visible);
}

// Cancelling leaves the geometry unchanged, and the dialog is offered the centre, size and angle
// switches. A confirmed answer has its centre limited to ±1000, its angle -90 normalised to 270,
// and leaves the figure selected.
TEST(TFigurePosition, DialogValuesAreLimitedAndApplied) {
    TestHost host;
    TestBox b(&host, 40, 25, 20, 10);
    EXPECT_FALSE(b.EditPosition()); // cancelled
    EXPECT_EQ(b.CenterX(), 40);
    EXPECT_EQ(host.lastSwitches, PositionCenter | PositionSize | PositionAngle);

    host.confirm = true;
    host.answer = {1500, -2000, 12.5, 3, -90};
    EXPECT_TRUE(b.EditPosition());
    EXPECT_EQ(b.CenterX(), 1000);
    EXPECT_EQ(b.CenterY(), -1000);
    EXPECT_EQ(b.Width(), 12.5);
    EXPECT_EQ(b.Angle(), 270);
    EXPECT_TRUE(b.Selected());
}

// Move(0, 2) takes a from the front and puts it last, turning a b c into b c a. Remove returns the
// former index, or -1 when the figure is absent. Assign replaces the list's old contents. Any
// index past the end throws out_of_range.
TEST(TFigureList, EditsAndLooksUp) {
    TFigure a(nullptr), b(nullptr), c(nullptr);
    TFigureList list;
    list.Add(&a);
    list.Add(&c);
    list.Insert(1, &b);
    EXPECT_EQ(list.IndexOf(&b), 1);
    list.Move(0, 2); // b c a
    EXPECT_EQ(list.Items(0), &b);
    EXPECT_EQ(list.Items(2), &a);
    EXPECT_EQ(list.Remove(&c), 1);
    EXPECT_EQ(list.IndexOf(&c), -1);
    EXPECT_EQ(list.Remove(&c), -1);
    TFigureList copy;
    copy.Add(&c);
    copy.Assign(list);
    EXPECT_EQ(copy, list);
    a.SetCenterX(1);
    b.SetCenterX(2);
    copy.Sort([](const TFigure* x, const TFigure* y) { return x->CenterX() < y->CenterX() ? -1 : 1; });
    EXPECT_EQ(copy.Items(0), &a);
    copy.Delete(0);
    EXPECT_EQ(copy.Count(), 1);
    EXPECT_THROW(copy.Items(1), std::out_of_range);
    EXPECT_THROW(copy.Insert(3, &a), std::out_of_range);
    EXPECT_THROW(copy.Move(0, 1), std::out_of_range);
}

} // namespace
