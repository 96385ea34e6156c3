/*
 * Tests the editing behaviour of a single label design: selection bookkeeping and Tab cycling,
 * command abilities taken from the figure class registry, stacking, delete, duplicate and group
 * commands, geometry commands, alignment and distribution, property setters and dialogs, moves
 * between CD rings, printing, template export, file and clipboard round trips, and counters during
 * print jobs. Most tests use DesignFixture. Its letters tag figures; Order() lists them in drawing
 * order and Selected() in selection order. Commands are expected to record a single undo step
 * named by a localized string, so many tests undo and compare the order again.
 */
#include "DesignTestSupport.h"
#include "base/TLocalizer.h"
#include "base/TMyMemIniFile.h"
#include "common/TestSupport.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "figures/TZaehlerfeld.h"
#include "platform/TPainterCanvas.h"
#include "render/TRegionScaleCanvas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(TEinzelEtikettSelection, KeepsFlagsListAndCountsInStep) {
    DesignFixture f;
    f.AddAll("ABC");
    int events = 0;
    // Counts change notifications. Selecting an already selected figure at 263 sends none, which
    // is why only two events arrive.
    f.design.OnSelectionChange = [&] { ++events; };
    f.design.SelectFigure(2);
    f.design.SelectFigure(0);
    f.design.SelectFigure(0); // already selected
    // The list keeps the order of selection, C before A, not the drawing order.
    EXPECT_EQ(f.Selected(), "CA");
    EXPECT_EQ(f.design.SelectionState(), 2);
    EXPECT_EQ(f.design.SelectedOfKind(TFigure::KindRechteck), 2);
    EXPECT_TRUE(f.Box('A').Selected());
    EXPECT_EQ(events, 2);

    // Toggling a selected figure removes it from both the list and its flag, and lowers the count
    // per kind.
    f.design.ToggleFigure(2);
    EXPECT_EQ(f.Selected(), "A");
    EXPECT_FALSE(f.Box('C').Selected());
    EXPECT_EQ(f.design.SelectedOfKind(TFigure::KindRechteck), 1);

    f.design.SelectAll();
    EXPECT_EQ(f.Selected(), "ABC");
    EXPECT_TRUE(f.design.TrackersShown());
    f.design.ClearSelection();
    EXPECT_EQ(f.Selected(), "");
    EXPECT_EQ(f.design.SelectedOfKind(TFigure::KindRechteck), 0);
    EXPECT_FALSE(f.Box('B').Selected());
}

TEST(TEinzelEtikettSelection, TabKeyWrapsAround) {
    DesignFixture f;
    f.AddAll("ABC");
    // With nothing selected, SelectNext takes the first figure in drawing order.
    f.design.SelectNext();
    EXPECT_EQ(f.Selected(), "A");
    f.Select("CB");
    f.design.SelectNext(); // after the first selected figure in drawing order (B)
    EXPECT_EQ(f.Selected(), "C");
    f.design.SelectNext();
    EXPECT_EQ(f.Selected(), "A");
    // Backwards from A wraps to the last figure, C.
    f.design.SelectPrevious();
    EXPECT_EQ(f.Selected(), "C");
    f.design.ClearSelection();
    // With an empty selection, SelectPrevious starts from the end and picks C.
    f.design.SelectPrevious();
    EXPECT_EQ(f.Selected(), "C");
}

TEST(TEinzelEtikettSelection, CommandQueriesFollowTheSelectedKinds) {
    // The abilities come from the registry rows of the selected kinds.
    static const FigureClassInfo kRows[] = {
        {4, "Line", TFigure::KindLinie, AbilityPen, &CreateTestFigure<TestBox>},
        {7, "Text", TFigure::KindText, AbilityFont | AbilityEditText | AbilityAlignText, &CreateTestFigure<TestBox>},
        {8, "WordArt", TFigure::KindWordart, AbilityPen | AbilityFill | AbilityProperties, &CreateTestFigure<TestBox>},
        {12, "Picture", TFigure::KindBild32, AbilityEditBitmap, &CreateTestFigure<TestBox>},
        {20, "Counter", TFigure::KindZaehlerfeld, AbilityPropertiesForMany, &CreateTestFigure<TestBox>},
    };
    DesignFixture f;
    f.design.SetFigureClasses(kRows);
    f.Add('C', 10, 10, 10, 10, TFigure::KindZaehlerfeld);
    f.Add('L', 10, 10, 10, 10, TFigure::KindLinie);
    f.Add('T', 10, 10, 10, 10, TFigure::KindText);
    f.Add('W', 10, 10, 10, 10, TFigure::KindWordart);
    // A picture can have its bitmap edited only while it holds pixel data. Clearing the data at
    // 334 turns the command off.
    f.Add('P', 10, 10, 10, 10, TFigure::KindBild32).pixels = "px";
    f.Select("L");
    EXPECT_TRUE(f.design.HasPen());
    EXPECT_FALSE(f.design.CanFill());
    EXPECT_FALSE(f.design.HasFont());
    f.Select("T");
    EXPECT_TRUE(f.design.HasFont());
    EXPECT_TRUE(f.design.CanEditText());
    EXPECT_TRUE(f.design.CanAlignText());
    EXPECT_FALSE(f.design.HasPen());
    f.Select("W");
    EXPECT_TRUE(f.design.HasProperties());
    f.Select("WT");
    // HasProperties with a single selected figure for most kinds. AbilityPropertiesForMany on the
    // counter allows it for the mixed counter and text selection at 331.
    EXPECT_FALSE(f.design.HasProperties()); // only for exactly one figure
    f.Select("CT");
    EXPECT_TRUE(f.design.HasProperties()); // but some kinds serve several at once
    f.Select("P");
    EXPECT_TRUE(f.design.CanEditBitmap());
    f.Box('P').pixels.clear();
    EXPECT_FALSE(f.design.CanEditBitmap());
}

TEST(TEinzelEtikettStacking, MovesTheSelectionAsTheCommandsSay) {
    // One stacking command as a member-function pointer, with the order expected after running it
    // on ABCD with D and B selected.
    struct Case {
        void (TEinzelEtikett::*command)();
        const char* order;
    };
    // BringForward lifts B one step past C, while D is already on top, giving ACBD. SendBackward
    // moves B below A and D below C, giving BADC. The "ToFront" and "ToBack" forms move both
    // figures together and keep B before D.
    for (Case c : {Case{&TEinzelEtikett::BringForward, "ACBD"},
                   {&TEinzelEtikett::SendBackward, "BADC"},
                   {&TEinzelEtikett::BringToFront, "ACBD"},
                   {&TEinzelEtikett::SendToBack, "BDAC"}}) {
        DesignFixture f;
        f.AddAll("ABCD");
        f.Select("DB");
        (f.design.*c.command)();
        EXPECT_EQ(f.Order(), c.order);
        // Selection order stays D then B through the command.
        EXPECT_EQ(f.Selected(), "DB");
        EXPECT_TRUE(f.design.Modified());
        f.design.Undo();
        EXPECT_EQ(f.Order(), "ABCD");
        EXPECT_EQ(f.Selected(), "DB"); // the order step leaves the selection alone
    }
    DesignFixture f;
    f.AddAll("ABCDE");
    f.Select("BC");
    // B and C move as a block past D, giving ADBCE rather than swapping with each other.
    f.design.BringForward();
    EXPECT_EQ(f.Order(), "ADBCE");
    f.Select("DE");
    // From ADBCE, D and E go to the top in their own order, giving ABCDE.
    f.design.BringToFront();
    EXPECT_EQ(f.Order(), "ABCDE");
    // The block D and E drops one step below C, giving ABDEC.
    f.design.SendBackward();
    EXPECT_EQ(f.Order(), "ABDEC");
    f.Select("AB");
    f.design.SendBackward(); // already at the bottom
    EXPECT_EQ(f.Order(), "ABDEC");
}

TEST(TEinzelEtikettEditing, DeleteWithoutSelectionBeeps) {
    DesignFixture f;
    f.AddAll("AB");
    // With nothing selected, Delete only beeps; no step is recorded and nothing is removed.
    f.design.DeleteSelection();
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(f.design.UndoCount(), 0);
    EXPECT_EQ(f.Order(), "AB");
}

TEST(TEinzelEtikettEditing, DuplicateSelectsExactlyTheClones) {
    DesignFixture f;
    f.AddAll("ABC");
    f.Box('A').SetAngle(30);
    f.Select("CA");
    // Clones are appended in selection order, C then A, and become the selection, so the first
    // selected is the figure at index 3.
    f.design.DuplicateSelection();
    ASSERT_EQ(f.Order(), "ABCCA");
    EXPECT_EQ(f.Selected(), "CA");
    EXPECT_EQ(f.design.SelectedAt(0), f.design.FigureAt(3));
    // The clone keeps the position and angle of its source, with no offset.
    EXPECT_EQ(f.design.FigureAt(4)->CenterX(), f.Box('A').CenterX());
    EXPECT_EQ(f.design.FigureAt(4)->Angle(), 30);
    EXPECT_EQ(f.design.UndoCount(), 1);
    EXPECT_EQ(f.design.LastStepName(), LocText("IDS_UNDODUPLICATE"));
    EXPECT_TRUE(f.design.Modified());
    f.design.Undo();
    EXPECT_EQ(f.Order(), "ABC");
}

TEST(TEinzelEtikettEditing, GroupAndUngroupKeepTheDrawingOrder) {
    DesignFixture f;
    f.AddAll("ABCD");
    f.Select("DB");
    ASSERT_TRUE(f.design.Group());
    // The group stands where the topmost member D stood. Its members keep drawing order, B before
    // D, whatever the selection order was.
    EXPECT_EQ(f.Order(), "ACG");
    EXPECT_EQ(f.Selected(), "G");
    auto* group = f.design.FigureAt(2);
    EXPECT_EQ(DesignFixture::Tags(group->AsGroup()->Members().List()), "BD");
    // The group's box is the selection's bounds: B spans 25..35, D 65..75.
    EXPECT_NEAR(group->CenterX(), 50, 0.01);
    EXPECT_NEAR(group->Width(), 50, 0.01);
    // Plain boxes allow a freely turning group. Compare 460, where an old picture kind forbids it.
    EXPECT_TRUE(group->AsGroup()->FreeRotation());

    f.design.Undo();
    EXPECT_EQ(f.Order(), "ABCD");
    // Undo brings back the original figures and selects them in drawing order.
    EXPECT_EQ(f.Selected(), "BD");

    // Ungrouping a group at index 1 of A, G, C.
    DesignFixture u;
    u.AddAll("AC");
    u.Add('X');
    u.Add('Y');
    u.Select("XY");
    ASSERT_TRUE(u.design.Group());
    // Clearing the history leaves only the stacking and ungroup steps to undo.
    u.design.ClearUndo();
    // Moves G from the top to below C, so it sits at index 1.
    u.design.SendBackward();
    ASSERT_EQ(u.Order(), "AGC");
    TFigure* g = u.design.FigureAt(1);
    u.Select("G");
    ASSERT_TRUE(u.design.Ungroup());
    // The members take the group's place at index 1 and become the selection.
    EXPECT_EQ(u.Order(), "AXYC");
    EXPECT_EQ(u.Selected(), "XY");
    u.design.Undo();
    EXPECT_EQ(u.Order(), "AGC");
    EXPECT_EQ(u.design.FigureAt(1), g); // the same object
    EXPECT_EQ(u.Selected(), "G");
}

TEST(TEinzelEtikettEditing, GroupNeedsTwoFiguresAndAGroupClass) {
    DesignFixture f;
    f.AddAll("AB");
    f.Select("A");
    // A single figure cannot be grouped, and Ungroup fails when no group is selected.
    EXPECT_FALSE(f.design.Group());
    EXPECT_FALSE(f.design.Ungroup());
    f.Select("AB");
    static const FigureClassInfo kNoGroup[] = {{5, "TestBox", TFigure::KindRechteck, 0, &CreateTestFigure<TestBox>}};
    // A registry with no group class makes Group fail with a beep, recording nothing and leaving
    // the order alone.
    f.design.SetFigureClasses(kNoGroup);
    EXPECT_FALSE(f.design.Group());
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(f.design.UndoCount(), 0);
    EXPECT_EQ(f.Order(), "AB");
}

TEST(TEinzelEtikettEditing, GroupOfAnOldPictureMayNotTurnFreely) {
    DesignFixture f;
    f.AddAll("A");
    f.Add('P', 30, 10, 10, 10, TFigure::KindBild);
    f.Select("AP");
    ASSERT_TRUE(f.design.Group());
    EXPECT_FALSE(f.design.FigureAt(0)->AsGroup()->FreeRotation());
}

TEST(TEinzelEtikettGeometry, SelectionCommandsRecordOneStepEach) {
    DesignFixture f;
    f.AddAll("AB");
    f.Select("B");
    // Centre (50, 60) plus (1, 2) gives (51, 62). Turning by −30 from 0 is stored as 330. The
    // width 10 − 50 stops at 0 and the height 10 + 5 gives 15.
    f.design.CenterSelectionOn(50, 60);
    f.design.MoveSelectionBy(1, 2);
    f.design.RotateSelectionBy(-30);
    f.design.ResizeSelectionBy(-50, 5);
    TestBox& b = f.Box('B');
    EXPECT_EQ(b.CenterX(), 51);
    EXPECT_EQ(b.CenterY(), 62);
    EXPECT_EQ(b.Angle(), 330);
    EXPECT_EQ(b.Width(), 0);
    EXPECT_EQ(b.Height(), 15);
    EXPECT_EQ(f.design.UndoCount(), 4);
    EXPECT_EQ(f.design.LastStepName(), LocText("IDS_UNDOSIZE"));
    // Two undos remove the size and turn steps. The move is now the newest step and is named as a
    // position step.
    f.design.Undo();
    f.design.Undo();
    EXPECT_EQ(f.design.LastStepName(), LocText("IDS_UNDOPOSITION"));
    EXPECT_EQ(b.Angle(), 0);
    EXPECT_EQ(b.Width(), 10);
    EXPECT_EQ(f.Box('A').CenterX(), 10); // not selected, not touched
}

TEST(TEinzelEtikettGeometry, AlignsVisualEdges) {
    DesignFixture f;
    f.Add('A', 20, 10, 10, 4);
    // Turned by 90 degrees, the box shows its height 4 as its width, so its visual left is 40 − 2
    // = 38.
    f.Add('B', 40, 30, 6, 4).SetAngle(90); // visually 4 wide
    f.Add('C', 70, 50, 20, 4);
    f.Select("ABC");
    // The leftmost visual edge of the selection is A's, 20 − 5 = 15, so every figure moves there.
    f.design.AlignSelection(TEinzelEtikett::AlignLeft | TEinzelEtikett::RelativeToSelection);
    for (char t : std::string("ABC"))
        EXPECT_NEAR(f.Box(t).VisualLeft(), 15, 0.011) << t;
    EXPECT_EQ(f.design.LastStepName(), LocText("IDS_UNDOPOSITION"));

    // RelativeToLast uses the last selected figure, C, whose bottom is 50 + 2 = 52.
    f.design.AlignSelection(TEinzelEtikett::AlignBottom | TEinzelEtikett::RelativeToLast);
    for (char t : std::string("ABC"))
        EXPECT_NEAR(f.Box(t).VisualBottom(), 52, 0.011) << t;

    f.host.sheet.SetLabelWidth(100);
    f.host.sheet.SetLabelHeight(80);
    // The label is 100 wide, so every centre goes to 50.
    f.design.AlignSelection(TEinzelEtikett::AlignHCenter | TEinzelEtikett::RelativeToLabel);
    for (char t : std::string("ABC"))
        EXPECT_NEAR(f.Box(t).CenterX(), 50, 1e-9) << t;
    f.design.AlignSelection(TEinzelEtikett::AlignRight); // no reference: the label's right edge
    for (char t : std::string("ABC"))
        EXPECT_NEAR(f.Box(t).VisualRight(), 100, 0.011) << t;
}

TEST(TEinzelEtikettGeometry, DistributesEdgesCentresAndGaps) {
    DesignFixture f;
    // Visual lefts 10, 20, 50 and 70. Distribution sorts by position, not by the order of
    // selection.
    f.Add('A', 15, 10, 10, 4);
    f.Add('B', 25, 10, 10, 4);
    f.Add('C', 55, 10, 10, 4);
    f.Add('D', 75, 10, 10, 4);
    f.Select("DBAC");
    // A at 10 and D at 70 stay put. The inner lefts get spacing (70 − 10) / 3 = 20, giving 30 and
    // 50.
    f.design.AlignSelection(TEinzelEtikett::DistributeLeft);
    EXPECT_NEAR(f.Box('A').VisualLeft(), 10, 0.011);
    EXPECT_NEAR(f.Box('B').VisualLeft(), 30, 0.011);
    EXPECT_NEAR(f.Box('C').VisualLeft(), 50, 0.011);
    EXPECT_NEAR(f.Box('D').VisualLeft(), 70, 0.011);

    f.Box('B').SetWidth(2);
    f.Box('C').SetWidth(14);
    f.design.AlignSelection(TEinzelEtikett::DistributeHGaps);
    // 70 wide from 10 to 80 holding 36 of figures: three gaps of 34/3.
    const double gap = 34.0 / 3;
    // B's left is one gap after A's right edge at 20, and C's left is one gap after B's right
    // edge.
    EXPECT_NEAR(f.Box('B').VisualLeft(), 20 + gap, 0.02);
    EXPECT_NEAR(f.Box('C').VisualLeft(), 20 + gap + 2 + gap, 0.02);

    f.host.sheet.SetLabelWidth(100);
    // On the label, the outer figures go to the edges, so A is centred at 5 and D at 95. The
    // centres are spaced evenly by 30, which puts B at 35.
    f.design.AlignSelection(TEinzelEtikett::DistributeHCenter | TEinzelEtikett::DistributeOnLabel);
    EXPECT_NEAR(f.Box('A').VisualLeft(), 0, 0.011);
    EXPECT_NEAR(f.Box('D').VisualRight(), 100, 0.011);
    EXPECT_NEAR(f.Box('B').CenterX(), 5 + 30, 0.02);
}

TEST(TEinzelEtikettProperties, RefusedEverywhereBeepsAndKeepsTheHistory) {
    DesignFixture f;
    f.AddAll("A");
    f.Add('T', 10, 10, 10, 10, TFigure::KindText);
    f.design.ClearUndo();
    f.Select("T");
    // A text has no pen, so a text-only selection refuses with a beep and records no step.
    EXPECT_FALSE(f.design.SetLineColor(0x00FF00));
    EXPECT_EQ(f.host.beeps, 1);
    EXPECT_EQ(f.design.UndoCount(), 0);

    f.design.ClearSelection();
    // An empty selection is refused the same way.
    EXPECT_FALSE(f.design.SetLineColor(0x00FF00));
    EXPECT_EQ(f.host.beeps, 2);
    EXPECT_EQ(f.design.UndoCount(), 0);

    f.Select("AT");
    // In a mixed selection, only the figures able to take the colour change, so A is coloured and
    // the text is skipped.
    EXPECT_TRUE(f.design.SetLineColor(0x00FF00));
    EXPECT_EQ(f.Box('A').penColor, 0x00FF00u);
    EXPECT_EQ(f.design.LastStepName(), LocText("IDS_UNDOPENCOLOR"));
    EXPECT_FALSE(f.design.SetLineColor(0x00FF00)); // the colour it already has
    EXPECT_EQ(f.design.UndoCount(), 1);
    EXPECT_EQ(f.host.beeps, 3);
    // The font size reaches the text in the same selection and adds its own step.
    EXPECT_TRUE(f.design.SetFontSize(14));
    EXPECT_EQ(f.Box('T').fontSize, 14);
    EXPECT_EQ(f.design.UndoCount(), 2);
}

TEST(TEinzelEtikettProperties, CancelledDialogDropsItsStepAndSuppressesInnerSteps) {
    DesignFixture f;
    f.AddAll("A");
    f.Select("A");
    // While the callback runs, undo is suppressed. Returning false drops the step opened for the
    // dialog, so the inner colour change leaves nothing behind.
    EXPECT_FALSE(f.design.RunPropertyDialog(QStringLiteral("IDS_UNDOPEN"), [&] {
        f.design.SetLineColor(0x1); // an inner command records nothing of its own
        return false;
    }));
    EXPECT_EQ(f.design.UndoCount(), 0);
    // A dialog that succeeds keeps exactly one step for all its changes.
    EXPECT_TRUE(f.design.RunPropertyDialog(QStringLiteral("IDS_UNDOPEN"), [&] { return f.design.SetLineColor(0x2); }));
    EXPECT_EQ(f.design.UndoCount(), 1);
    EXPECT_FALSE(f.design.SuppressUndo());
    // The exception passes through RunPropertyDialog, and the suppression is still ended.
    EXPECT_THROW(f.design.RunPropertyDialog(QStringLiteral("IDS_UNDOPEN"),
                                            []() -> bool { throw std::runtime_error("dialog failed"); }),
                 std::runtime_error);
    EXPECT_FALSE(f.design.SuppressUndo()); // released on failure
}

TEST(TEinzelEtikettRings, MovesAndCopiesBetweenTheRingsOfCdStock) {
    DesignFixture f;
    // This sheet name gives the design CD rings; the plain fixture at 603 has none.
    f.host.sheet.SetName(QStringLiteral("VM-7101"));
    f.Add('A', 60, 70, 10, 10);
    f.Select("A");
    // Rings are numbered from 1. A point in no ring, as at 608, gives 0.
    EXPECT_EQ(f.design.NearestRingMM(60, 70), 1);
    EXPECT_EQ(f.design.NearestRingMM(104, 107.75), 2); // a tie goes to the higher ring
    // Moving to ring 3 keeps x at 60 and moves y from 70 to 233.
    f.design.MoveSelectionToRing(3);
    EXPECT_EQ(f.Box('A').CenterX(), 60);
    EXPECT_EQ(f.Box('A').CenterY(), 233);
    f.design.MoveSelectionToRing(3); // already there
    EXPECT_EQ(f.Box('A').CenterY(), 233);

    // The copy is appended at ring 1's position, while the original stays on ring 3.
    f.design.CopySelectionToRing(1);
    EXPECT_EQ(f.Order(), "AA");
    EXPECT_EQ(f.design.FigureAt(1)->CenterY(), 70);
    EXPECT_EQ(f.design.FigureAt(0)->CenterY(), 233);

    DesignFixture plain;
    plain.AddAll("A");
    plain.Select("A");
    plain.design.MoveSelectionToRing(2);
    // Without rings, the move does nothing.
    EXPECT_EQ(plain.Box('A').CenterX(), 10);
    EXPECT_EQ(plain.design.NearestRingMM(0, 0), 0);
}

TEST(TEinzelEtikettOutput, PrintsBottomToTopThroughTheTurningWrapperUntilAborted) {
    DesignFixture f;
    f.AddAll("ABC");
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas target(&image);
    TRegionScaleCanvas canvas(&target);
    canvas.SetTurned(true);
    std::string printed;
    int calls = 0;
    // The callback runs before each figure and stops printing when it returns true. On its third
    // call, only A and B have printed, so C is never drawn.
    f.design.PrintAll(canvas, [&] {
        printed.clear();
        for (char t : std::string("ABC"))
            if (!f.Box(t).printed.empty()) printed += t;
        return ++calls > 2;
    });
    EXPECT_EQ(printed, "AB");
    // In turned mode, B is recorded at y −30, while the figure itself keeps its centre x of 30.
    EXPECT_EQ(f.Box('B').printed[0].y, -30);
    EXPECT_EQ(f.Box('B').CenterX(), 30);

    f.Select("C");
    // Only C prints, and A keeps its single print from PrintAll.
    f.design.PrintSelected(canvas);
    EXPECT_EQ(f.Box('C').printed.size(), 1u);
    EXPECT_EQ(f.Box('A').printed.size(), 1u);
}

TEST(TEinzelEtikettOutput, HeadlessDocumentDoesNotPrintFiguresOutsideTheRings) {
    TLabelDocument doc;
    doc.Sheet().SetName(QStringLiteral("VM-7101"));
    TEinzelEtikett& design = doc.Design(0);
    // The design takes ownership through unique_ptr. The raw pointers are kept only to read what
    // was printed.
    auto* inRing = new TestBox(&doc, 62, 67, 10, 10);
    auto* outside = new TestBox(&doc, 5, 5, 4, 4);
    design.AddFigure(std::unique_ptr<TFigure>(inRing));
    design.AddFigure(std::unique_ptr<TFigure>(outside));
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas target(&image);
    TRegionScaleCanvas canvas(&target);
    canvas.Init(TScaler::InitCalculation);
    // Clip regions built from the document's ring areas limit printing to the rings.
    canvas.Regions() = doc.AreaClipRegions(canvas);
    ASSERT_FALSE(canvas.Regions().empty());
    // The box centred at (5, 5) lies in no ring and is skipped until clipping to rings is turned
    // off at 653.
    design.PrintAll(canvas);
    EXPECT_EQ(inRing->printed.size(), 1u);
    EXPECT_EQ(outside->printed.size(), 0u);
    doc.SetClipToRing(false);
    design.PrintAll(canvas);
    EXPECT_EQ(outside->printed.size(), 1u);
}

TEST(TEinzelEtikettOutput, TemplateGeometryOfRichTextsOnly) {
    DesignFixture f;
    f.Add('R', 10, 10, 10, 10, TFigure::KindRTFText);
    f.Add('A');
    f.Add('S', 30.555, 10, 10, 10, TFigure::KindRotateRTFText);
    TMyMemIniFile ini;
    // Only the two rich-text kinds are exported, so the plain box A is skipped and FigCount is 2.
    f.design.ExportTemplateGeometry(ini);
    EXPECT_EQ(ini.ReadInteger("Template", "FigCount", -1), 2);
    // Fig1 is S, whose centre x of 30.555 is stored rounded to 30.56.
    EXPECT_EQ(ini.ReadFloat("Fig1", "CenterX", -1), 30.56);
    EXPECT_FALSE(ini.SectionExists("Fig2"));
}

TEST(TEinzelEtikettFile, LoadedDesignHasNoSelectionAndNoHistory) {
    TLabelDocument doc;
    doc.Design(0).AddFigure(std::make_unique<TestBox>(&doc, 1, 2, 3, 4));
    const QByteArray bytes = TEtikettFiler(doc, kTestClasses).SaveToBytes();
    TLabelDocument back;
    TEtikettFiler(back, kTestClasses).LoadFromBytes(bytes);
    ASSERT_EQ(back.Design(0).FigureCount(), 1);
    EXPECT_EQ(back.Design(0).UndoCount(), 0);
    EXPECT_EQ(back.Design(0).SelectedCount(), 0);
    EXPECT_FALSE(back.Design(0).Modified());
    // Loaded figures belong to the loading document, not to the one that saved them.
    EXPECT_EQ(back.Design(0).Figure(0).Owner(), &back);
}

TEST(TEinzelEtikettFile, ClipboardRoundTripPastesOneStep) {
    DesignFixture f;
    f.AddAll("ABC");
    f.Select("AC");
    const QByteArray data = f.design.CopySelection();
    // Pasted figures are added as a single step at the positions they were copied from, so the
    // first pasted copy is centred at A's x of 10.
    f.design.PasteFigures(TEtikettFiler::ReadClipboardData(data, &f.host, &f.design, kTestClasses));
    EXPECT_EQ(f.design.FigureCount(), 5);
    EXPECT_EQ(f.design.SelectedCount(), 2);
    EXPECT_EQ(f.design.SelectedAt(0)->CenterX(), 10);
    EXPECT_EQ(f.design.LastStepName(), LocText("IDS_UNDOPASTE"));
    f.design.Undo();
    EXPECT_EQ(f.Order(), "ABC");
}

} // namespace

namespace {

TEST(TEinzelEtikettPrinting, ACounterThatKeepsItsNumberMarksTheDesignChanged) {
    for (bool preview : {false, true}) {
        DesignFixture f;
        // The cast is needed because AddFigure returns the base figure type.
        auto& counter = static_cast<TZaehlerfeld&>(f.design.AddFigure(std::make_unique<TZaehlerfeld>(&f.host)));
        // The flag starts clear, so only the print job can set it.
        f.design.ClearModified();
        f.design.StartPrintJob(preview);
        for (int label = 0; label < 3; ++label) {
            f.design.BeginLabel();
            f.design.EndLabel();
        }
        f.design.EndPrintJob(preview);
        // A real job steps the counter through three labels and ends at 4, marking the design
        // changed. A preview leaves the counter at 1 and the design unchanged.
        EXPECT_EQ(counter.Value(), preview ? 1 : 4) << preview;
        EXPECT_EQ(f.design.Modified(), !preview) << preview;
    }
}

} // namespace
