#include "document/TDesignHistory.h"
#include "DesignTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A step that is only a name; its inverse is named with one more "'".
class NamedStep : public TQDUndoItem {
public:
    using TQDUndoItem::TQDUndoItem;
    std::unique_ptr<TQDUndoItem> Revert(TEinzelEtikett&) override {
        return std::make_unique<NamedStep>(Caption() + QLatin1Char('\''));
    }
};

struct HistoryFixture {
    TEinzelEtikett design;
    TDesignHistory history;
    bool Push(const char* name) { return history.Push(std::make_unique<NamedStep>(QString::fromLatin1(name))); }
};

TEST(TDesignHistory, ADroppedStepGivesBackOnlyTheRedoItEnded) {
    HistoryFixture h;
    h.Push("a");
    h.Push("b");
    h.history.Undo(h.design);
    h.Push("c");
    EXPECT_FALSE(h.history.CanRedo());
    h.history.DropLast();
    EXPECT_EQ(h.history.NextRedoName(), QStringLiteral("b'"));
    EXPECT_EQ(h.history.LastStepName(), QStringLiteral("a"));

    // A revert after the newest step: dropping an older one must not bring back "b'".
    h.Push("c");
    h.history.Undo(h.design);
    h.history.DropLast();
    EXPECT_EQ(h.history.UndoCount(), 0);
    EXPECT_EQ(h.history.RedoCount(), 1);
    EXPECT_EQ(h.history.NextRedoName(), QStringLiteral("c'"));
    h.history.DropLast(); // nothing left to drop
    EXPECT_EQ(h.history.NextRedoName(), QStringLiteral("c'"));
}

TEST(TDesignHistory, SuppressScopesNestAndRefuseSteps) {
    HistoryFixture h;
    {
        TDesignHistory::SuppressScope outer(h.history);
        { TDesignHistory::SuppressScope inner(h.history); }
        EXPECT_TRUE(h.history.Suppressed());
        EXPECT_FALSE(h.Push("a"));
        EXPECT_EQ(h.history.UndoCount(), 0);
    }
    EXPECT_FALSE(h.history.Suppressed());
    EXPECT_TRUE(h.Push("a"));
}

TEST(TDesignHistory, DiscardedFiguresLiveUntilTheHistoryIsCleared) {
    int alive = 0;
    TDesignHistory history;
    history.Discard(std::make_unique<CountedFigure>(alive));
    EXPECT_EQ(alive, 1);
    history.Clear();
    EXPECT_EQ(alive, 0);
}

// Each figure has one owner: a member deleted while undo was suppressed stays out of the group
// that the undo of an ungroup rebuilds.
TEST(TDesignHistory, UndoneUngroupRegroupsOnlyTheMembersStillInTheDesign) {
    DesignFixture f;
    f.AddAll("ABC");
    f.Select("AB");
    ASSERT_TRUE(f.design.Group());
    f.design.ClearUndo();
    ASSERT_TRUE(f.design.Ungroup());
    f.Select("A");
    {
        TEinzelEtikett::SuppressUndoScope quiet(f.design);
        f.design.DeleteSelection();
    }
    ASSERT_EQ(f.Order(), "BC");
    f.design.Undo();
    ASSERT_EQ(f.Order(), "GC");
    EXPECT_EQ(DesignFixture::Tags(f.design.FigureAt(0)->AsGroup()->Members().List()), "B");
    f.design.Redo();
    EXPECT_EQ(f.Order(), "BC");
}

} // namespace
