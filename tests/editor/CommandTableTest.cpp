#include "ViewTestSupport.h"

#include "editor/CommandTable.h"
#include "editor/TDesignPopupMenu.h"
#include "figures/TBarcode.h"
#include "figures/TBild32.h"
#include "figures/TFieldText.h"
#include "figures/TText.h"
#include "platform/DIBImaging.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QSet>
#include <QStringList>
#include <set>
#include <string>

// The command table: its rows are well formed, its rules give the states a user expects, and the
// design view's context menu built from it shows what it showed for each kind of selection.

TEST(CommandTable, RowsHaveOneNameOnePlaceAndAKnownMenu) {
    std::set<std::string> names, menus, buttons;
    std::set<int> barPlaces;
    for (const CommandMenu& menu : CommandMenus())
        EXPECT_TRUE(menus.insert(menu.name).second) << menu.name;
    for (const CommandRow& row : CommandRows()) {
        EXPECT_TRUE(names.insert(row.name).second) << "two rows named " << row.name;
        EXPECT_FALSE(menus.count(row.name)) << row.name << " is also a menu";
        EXPECT_TRUE(row.menu || row.popup || row.barOrder) << row.name << " appears nowhere";
        EXPECT_TRUE(row.enabled && row.handler) << row.name;
        if (row.menu) {
            EXPECT_TRUE(menus.count(row.menu)) << row.name << " in " << row.menu;
        }
        if (row.popup && row.popup != std::string(kContextMenuName)) {
            EXPECT_TRUE(menus.count(row.popup)) << row.name << " in " << row.popup;
        }
        if (row.barOrder) {
            EXPECT_TRUE(barPlaces.insert(row.barOrder).second) << row.name << " shares its tool-bar place";
            ASSERT_NE(row.button, nullptr) << row.name;
            EXPECT_TRUE(buttons.insert(row.button).second) << row.button;
        }
        // The context menu's items only show or hide; a check mark there would never be set.
        if (row.popup) {
            EXPECT_EQ(row.checked, nullptr) << row.name;
        }
    }
    // The tool panel's buttons are found by name among the window's actions as well.
    for (const DesignToolInfo& tool : DesignTools())
        EXPECT_FALSE(names.count(tool.button)) << tool.button;
}

TEST_F(DesignViewTest, EveryContextMenuRowIsAnItemOfTheContextMenu) {
    const TDesignPopupMenu& popup = view.PopupMenu();
    for (const CommandRow& row : CommandRows()) {
        if (!row.popup) continue;
        QAction* action = popup.Action(QString::fromLatin1(row.name));
        ASSERT_NE(action, nullptr) << row.name;
        // Reachable: it sits in the menu itself or in a submenu the menu holds.
        const auto* menu = qobject_cast<QMenu*>(action->parent());
        ASSERT_NE(menu, nullptr) << row.name;
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(row.popup)) << row.name;
        EXPECT_TRUE(menu->actions().contains(action)) << row.name;
        if (menu != &popup) {
            EXPECT_TRUE(popup.actions().contains(menu->menuAction())) << row.name;
        }
    }
}

class CommandRuleTest : public DesignViewTest {
protected:
    // The state the main window passes: a document window with this view and design.
    CommandState WithDocument() { return CommandState{.view = &view, .design = &design(), .sheet = &host.Sheet()}; }
    bool Holds(const char* name, const CommandState& state) {
        const CommandRow* row = FindCommand(name);
        EXPECT_NE(row, nullptr) << name;
        return row && row->enabled(state);
    }
};

TEST_F(CommandRuleTest, EnabledRulesFollowTheDocumentAndTheSelection) {
    Add<TRechteck>(20, 20, 10, 10);
    Add<TRechteck>(40, 20, 10, 10);
    // Each case: the command and whether it is enabled without a document window, with a design
    // and nothing selected, with one rectangle selected and with both selected.
    struct Case {
        const char* name;
        bool none, nothing, one, two;
    } const cases[] = {
        {"mnuNeu", true, true, true, true},
        {"mnuBeenden", true, true, true, true},
        {"mnuSpeichern", false, true, true, true},
        {"mnuZoom100", false, true, true, true},
        {"cmdFett", false, true, true, true},
        {"mnuKopieren", false, false, true, true},
        {"mnuLoeschen", false, false, true, true},
        {"mnuAllesMarkieren", false, true, true, true},
        {"mnuGroessePosition", false, false, true, false},
        {"mnuGruppieren", false, false, false, true},
        {"mnuGruppierungAufheben", false, false, false, false},
        {"mnuEinsNachVorn", false, false, true, true},
        {"mnuLinienfarbe", false, false, true, true},
        {"mnuFuellung", false, false, true, true},
        {"mnuSchrift", false, false, false, false},
        {"mnuEigenschaften", false, false, false, false},
        {"mnuHKIG", false, false, false, false},
        {"mnuRueckgaengig", false, false, false, false},
        {"mnuPopRotateRight", false, false, true, true},
        {"mnuPopZoom100", false, true, true, true},
    };
    const CommandState none{};
    for (const Case& c : cases) {
        design().ClearSelection();
        EXPECT_EQ(Holds(c.name, none), c.none) << c.name << " without a document";
        EXPECT_EQ(Holds(c.name, WithDocument()), c.nothing) << c.name << " with nothing selected";
        design().SelectFigure(0);
        EXPECT_EQ(Holds(c.name, WithDocument()), c.one) << c.name << " with one rectangle";
        design().SelectFigure(1);
        EXPECT_EQ(Holds(c.name, WithDocument()), c.two) << c.name << " with two rectangles";
    }

    // One figure alone cannot change places with another.
    design().DeleteSelection();
    ASSERT_EQ(design().FigureCount(), 0);
    Add<TRechteck>(20, 20, 10, 10);
    design().SelectFigure(0);
    EXPECT_FALSE(Holds("mnuEinsNachVorn", WithDocument()));
}

TEST_F(CommandRuleTest, DesignCommandsNeedASheetOfSeveralLabels) {
    const CommandRow* rename = FindCommand("mnuDesignUmbenennen");
    ASSERT_NE(rename, nullptr);
    ASSERT_NE(rename->visible, nullptr);
    host.Sheet().SetCountX(1);
    host.Sheet().SetCountY(1);
    EXPECT_FALSE(rename->enabled(WithDocument()));
    EXPECT_FALSE(rename->visible(WithDocument()));
    host.Sheet().SetCountY(2);
    EXPECT_TRUE(rename->enabled(WithDocument()));
    EXPECT_TRUE(rename->visible(WithDocument()));
    // The file commands hide without a document window, the program's own commands never do.
    EXPECT_FALSE(FindCommand("mnuSpeichern")->visible(CommandState{}));
    EXPECT_EQ(FindCommand("mnuNeu")->visible, nullptr);
}

class ContextMenuTest : public DesignViewTest {
protected:
    // Every item of the menu that shows, submenus as their own names.
    QStringList ShownItems(int mode) {
        view.PrepareContextMenu(mode);
        QStringList shown;
        for (const QAction* action : view.PopupMenu().findChildren<QAction*>()) {
            if (action->objectName().isEmpty() || !action->isVisible()) continue;
            // An item of a hidden submenu does not show either.
            const auto* menu = qobject_cast<const QMenu*>(action->parent());
            if (menu && menu != &view.PopupMenu() && !menu->menuAction()->isVisible()) continue;
            shown << action->objectName();
        }
        for (const QMenu* menu : view.PopupMenu().findChildren<QMenu*>())
            if (menu->menuAction()->isVisible()) shown << menu->objectName();
        shown.sort();
        return shown;
    }
    TBild32& AddPicture() {
        auto picture = std::make_unique<TBild32>(&host);
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        picture->SetPicture(DIBFromBitmap(image, 24));
        picture->SetCenterX(50);
        picture->SetCenterY(40);
        picture->SetWidth(16);
        picture->SetHeight(12);
        return static_cast<TBild32&>(design().AddFigure(std::move(picture)));
    }
};

TEST_F(ContextMenuTest, EachKindOfSelectionShowsTheItemsItShowedBefore) {
    Add<TRechteck>(20, 20, 10, 10);
    Add<TText>(40, 20, 20, 10);
    AddPicture();
    Add<TBarcode>(60, 60, 30, 15);
    Add<TFieldText>(20, 60, 20, 10);
    const QString zoom = QStringLiteral("mnuPopZoom100 mnuPopZoom200 mnuPopZoom50 mnuPopZoomWhole mnuPopZoomWidth");
    const QString rotate = QStringLiteral("mnuPopRotate180 mnuPopRotateLeft mnuPopRotateRight");
    // Each case: the figures selected (indexes into the design) and the items besides the zoom
    // steps that show for them.
    struct Case {
        const char* what;
        std::vector<int> selected;
        int mode;
        QString items;
    } const cases[] = {
        {"no selection", {}, TDesignPopupMenu::ModeSelection, QString()},
        {"the view's mode", {0}, TDesignPopupMenu::ModeView, QString()},
        {"a rectangle",
         {0},
         TDesignPopupMenu::ModeFigure,
         "mnuPopFill mnuPopPenColor mnuPopPenWidth mnuPopPosition " + rotate},
        {"a text", {1}, TDesignPopupMenu::ModeSelection, "mnuPopAlign mnuPopFont mnuPopPosition mnuPopText " + rotate},
        {"a picture", {2}, TDesignPopupMenu::ModeSelection, "mnuPopPictureEffects mnuPopPosition " + rotate},
        {"a barcode", {3}, TDesignPopupMenu::ModeSelection, "mnuPopPosition mnuPopProperties " + rotate},
        {"a field text",
         {4},
         TDesignPopupMenu::ModeSelection,
         "mnuPopAlign mnuPopField mnuPopFont mnuPopPosition " + rotate},
        {"several figures",
         {0, 1, 3},
         TDesignPopupMenu::ModeSelection,
         "mnuPopAlign mnuPopFill mnuPopFont mnuPopPenColor mnuPopPenWidth " + rotate},
    };
    for (const Case& c : cases) {
        design().ClearSelection();
        for (int index : c.selected)
            design().SelectFigure(index);
        QStringList expected = (c.items + u' ' + zoom).split(u' ', Qt::SkipEmptyParts);
        expected.sort();
        EXPECT_EQ(ShownItems(c.mode), expected) << c.what;
    }

    // A CD sheet adds its three ring submenus, each with the rings it has.
    host.Sheet().SetName(QStringLiteral("VM-7101"));
    design().ClearSelection();
    design().SelectFigure(0);
    const QStringList withRings = ShownItems(TDesignPopupMenu::ModeSelection);
    for (const char* name : {"mnuPopCopyToRing", "mnuPopMoveToRing", "mnuPopCenterOnRing", "mnuPopCopyToRing1",
                             "mnuPopMoveToRing1", "mnuPopCenterOnRing1"})
        EXPECT_TRUE(withRings.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(ShownItems(TDesignPopupMenu::ModeView).contains(QStringLiteral("mnuPopCopyToRing")));
}
