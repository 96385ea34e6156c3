/*
 * Tests the design's undo history for each kind of step. It checks the order and selection
 * restored after delete and group, skipped snapshots of figures that are gone, how a new step ends
 * redo, recording while suppressed, and the menu caption. FullState appends each test box's pixels
 * to the fixture's state, so picture steps show up in the comparisons.
 */
#include "DesignTestSupport.h"
#include "base/TLocalizer.h"
#include "common/TestSupport.h"
#include "document/TEtikettFiler.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Order, states and picture pixels of every figure.
QByteArray FullState(const DesignFixture& f) {
    QByteArray state = f.State();
    for (const TFigure* figure : f.design.Figures())
        if (auto* box = dynamic_cast<const TestBox*>(figure)) state += box->pixels + '|';
    return state;
}

// Each case has a name that chooses the setup, a caption and the action to run. A caption starting
// with 'I' is a localizer key; any other caption is literal text.
struct StepCase {
    const char* name;
    const char* caption;
    std::function<void(DesignFixture&)> run;
};

TEST(Undo, EveryStepKindUndoesRedoesAndUndoesAgain) {
    const StepCase cases[] = {
        {"property", "IDS_UNDOPOSITION", [](DesignFixture& f) { f.design.MoveSelectionBy(3, -4); }},
        {"create", "IDS_UNDONEWELEMENT",
         [](DesignFixture& f) { f.design.AddFigure(std::make_unique<TestBox>(&f.host, 1, 2, 3, 4), true); }},
        {"duplicate", "IDS_UNDODUPLICATE", [](DesignFixture& f) { f.design.DuplicateSelection(); }},
        {"paste", "IDS_UNDOPASTE",
         [](DesignFixture& f) {
             std::vector<std::unique_ptr<TFigure>> three;
             for (int i = 0; i < 3; ++i)
                 three.push_back(std::make_unique<TestBox>(&f.host, i, i, 1, 1));
             f.design.PasteFigures(std::move(three));
         }},
        {"order", "IDS_UNDOTOBACK", [](DesignFixture& f) { f.design.SendToBack(); }},
        {"delete", "IDS_UNDODELETE", [](DesignFixture& f) { f.design.DeleteSelection(); }},
        {"group", "IDS_UNDOGROUP", [](DesignFixture& f) { f.design.Group(); }},
        {"ungroup", "IDS_UNDOUNGROUP", [](DesignFixture& f) { f.design.Ungroup(); }},
        {"picture", "Bildänderung",
         [](DesignFixture& f) {
             f.design.RecordPictureStep(QStringLiteral("Bildänderung"));
             f.Box('P').pixels = "after";
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesignFixture f;
        f.AddAll("ABCD");
        f.Add('P', 5, 5, 2, 2, TFigure::KindBild32).pixels = "before";
        f.design.ClearUndo();
        // The picture case selects only P. The other cases select D and B, so order, group and
        // delete act on two figures.
        f.Select(c.name == std::string("picture") ? "P" : "DB");
        if (c.name == std::string("ungroup")) {
            // The group is made while recording is suppressed, so the history is still empty when
            // the ungroup runs.
            TEinzelEtikett::SuppressUndoScope quiet(f.design);
            ASSERT_TRUE(f.design.Group());
        }
        const QByteArray before = FullState(f);
        c.run(f);
        const QByteArray after = FullState(f);
        ASSERT_NE(after, before);
        ASSERT_EQ(f.design.UndoCount(), 1);
        EXPECT_EQ(f.design.LastStepName(), c.caption[0] == 'I' ? LocText(c.caption) : QString::fromUtf8(c.caption));

        // Two rounds check that the same step can be undone and redone again with identical states
        // each time.
        for (int round = 0; round < 2; ++round) {
            f.design.Undo();
            EXPECT_EQ(FullState(f), before);
            EXPECT_EQ(f.design.UndoCount(), 0);
            EXPECT_TRUE(f.design.CanRedo());
            f.design.Redo();
            EXPECT_EQ(FullState(f), after);
            EXPECT_FALSE(f.design.CanRedo());
            EXPECT_EQ(f.design.UndoCount(), 1);
        }
    }
}

TEST(Undo, DeletedFiguresReturnToTheirPlacesSelected) {
    DesignFixture f;
    f.AddAll("ABCDEF");
    // C is selected before F. Undo reinserts the last removed figure first, so the restored
    // selection reads "FC".
    f.Select("CF"); // positions 2 and 5, in that order
    f.design.DeleteSelection();
    EXPECT_EQ(f.Order(), "ABDE");
    EXPECT_EQ(f.Selected(), "");
    EXPECT_TRUE(f.design.Modified());
    f.design.Undo();
    EXPECT_EQ(f.Order(), "ABCDEF");
    EXPECT_EQ(f.Selected(), "FC"); // last removed first
    EXPECT_TRUE(f.Box('C').Selected());
}

TEST(Undo, GroupingUndoneRestoresPositionsAndDropsTheGroup) {
    DesignFixture f;
    f.AddAll("ABCDEF");
    f.Select("EBD"); // positions 1, 3 and 4
    ASSERT_TRUE(f.design.Group());
    // Group G takes the place of the first grouped figure, position 1, so the order becomes A C G
    // F.
    EXPECT_EQ(f.Order(), "ACGF");
    f.design.Undo();
    EXPECT_EQ(f.Order(), "ABCDEF");
    // After the undo, the three figures are selected in position order B, D, E, not in the order
    // E, B, D they were picked.
    EXPECT_EQ(f.Selected(), "BDE");
}

TEST(Undo, MoveThenDeleteUndoneTwice) {
    DesignFixture f;
    f.AddAll("AB");
    f.Select("B");
    f.design.MoveSelectionBy(5, 5);
    f.design.DeleteSelection();
    f.design.Undo();
    EXPECT_EQ(f.Order(), "AB");
    // After the delete is undone, B is back with its moved centre 35 (30 + 5). The second undo
    // returns it to 30.
    EXPECT_EQ(f.Box('B').CenterX(), 35);
    f.design.Undo();
    EXPECT_EQ(f.Box('B').CenterX(), 30);
    EXPECT_EQ(f.Selected(), "B");
    f.design.Undo(); // empty history: nothing
    EXPECT_EQ(f.Order(), "AB");
}

TEST(Undo, SnapshotsOfFiguresThatLeftAreSkipped) {
    DesignFixture f;
    f.AddAll("AB");
    f.Select("AB");
    f.design.MoveSelectionBy(1, 0);
    f.Select("A");
    {
        TEinzelEtikett::SuppressUndoScope quiet(f.design);
        // A is deleted without a step, so the earlier move snapshot still names A. Undo restores
        // only B to 30 and skips A.
        f.design.DeleteSelection();
    }
    f.design.Undo();
    EXPECT_EQ(f.Order(), "B");
    EXPECT_EQ(f.Selected(), "B");
    EXPECT_EQ(f.Box('B').CenterX(), 30);
}

TEST(Undo, ANewStepEndsRedoUnlessItIsDroppedAgain) {
    DesignFixture f;
    f.AddAll("A");
    f.Add('T', 1, 1, 1, 1, TFigure::KindText);
    f.design.ClearUndo();
    f.Select("A");
    f.design.MoveSelectionBy(1, 1);
    f.design.Undo();
    ASSERT_TRUE(f.design.CanRedo());
    // T is a text figure, and the line colour change is refused on it.
    f.Select("T");
    EXPECT_FALSE(f.design.SetLineColor(0x123)); // refused: its step is dropped
    EXPECT_TRUE(f.design.CanRedo());
    EXPECT_EQ(f.design.NextRedoName(), LocText("IDS_UNDOPOSITION"));
    f.Select("A");
    // A new recorded step clears the redo history. The Redo below therefore does nothing, and A
    // keeps its angle of 10.
    f.design.RotateSelectionBy(10);
    EXPECT_FALSE(f.design.CanRedo());
    f.design.Redo(); // nothing to redo
    EXPECT_EQ(f.Box('A').Angle(), 10);
}

TEST(Undo, RecordersRecordNothingWhileSuppressed) {
    DesignFixture f;
    f.AddAll("A");
    f.Select("A");
    TEinzelEtikett::SuppressUndoScope quiet(f.design);
    f.design.RecordPropertyStep(QStringLiteral("IDS_UNDOSIZE"));
    f.design.RecordCreationStep(QStringLiteral("IDS_UNDONEWELEMENT"));
    f.design.RecordOrderStep(QStringLiteral("IDS_UNDOTOBACK"));
    // While recording is suppressed, DuplicateSelection still copies A but records no step.
    f.design.DuplicateSelection();
    EXPECT_EQ(f.design.UndoCount(), 0);
    EXPECT_EQ(f.Order(), "AA");
}

TEST(Undo, PictureStepNeedsAPictureWithPixels) {
    DesignFixture f;
    f.AddAll("A");
    f.Add('P', 1, 1, 1, 1, TFigure::KindBild32);
    f.Select("P");
    f.design.RecordPictureStep(QStringLiteral("Bildänderung")); // no pixels yet
    f.Select("A");
    // With a non-picture figure selected, no picture step is recorded either.
    f.design.RecordPictureStep(QStringLiteral("Bildänderung"));
    EXPECT_EQ(f.design.UndoCount(), 1); // only the creation of P
}

TEST(Undo, MenuCaptionNamesTheStep) {
    DesignFixture f;
    f.AddAll("T");
    EXPECT_EQ(f.design.UndoMenuCaption(), LocText("IDS_MNURUECKGAENGIG"));
    f.Box('T').fontSize = 0;
    f.design.ClearUndo();
    // Language 1 gives the English caption and language 0 the German one. The same step's name is
    // looked up again at each call, so switching the language changes the caption without a new
    // step.
    TLocalizer::Instance().SetLanguage(1);
    f.Add('X', 1, 1, 1, 1, TFigure::KindText);
    f.Select("X");
    EXPECT_TRUE(f.design.SetFontSize(12));
    EXPECT_EQ(f.design.UndoMenuCaption(), QStringLiteral("&Undo - Font size"));
    TLocalizer::Instance().SetLanguage(0);
    EXPECT_EQ(f.design.UndoMenuCaption(), QStringLiteral("&Rückgängig - Schriftgröße"));
}

} // namespace
