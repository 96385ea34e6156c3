/*
 * Tests how TLocalizer, through LocalizerAdapter, writes translated texts into a widget tree. It
 * also tests how TLocalizerForm windows are translated when they are built and again when the
 * language changes. Tables are written into a temporary folder as UTF-16 files named after 100
 * plus the language index. A widget's localizerSection property or the form's class picks the
 * section. Keys take the form objectName.Caption, .Hint, .ItemsN or .TabsN. The second test uses
 * the shared instance and points it back at the built-in :/lang/ tables at the end, so later tests
 * read the shipped texts.
 */
#include "controls/LocalizerAdapter.h"
#include "base/TLocalizer.h"
#include "common/TestSupport.h"
#include "controls/TLocalizerForm.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Language index 1 is written as 101.ini, in the UTF-16, CR LF form that WideTable produces.
void WriteTable(const QTemporaryDir& folder, int index, const char* text) {
    WriteFile(QDir(folder.path()).filePath(QString::number(100 + index) + QStringLiteral(".ini")),
              WideTable(QString::fromUtf8(text)));
}

QStringList ComboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// TWin holds more combo items, list entries and tabs than the widgets have, so the adapter must
// add the missing ones. Dlg.Caption sits in the wrong section here and must lose to the one in
// TDlg.
const char* const kTable = "[TWin]\n"
                           "Win.Caption=Window\n"
                           "cbOrientation.Items0=Portrait\n"
                           "cbOrientation.Items1=Landscape\n"
                           "cbOrientation.Items2=Square\n"
                           "cbOrientation.Items3=Four\n"
                           "cbOrientation.Items4=Five\n"
                           "lwList.Items0=First\n"
                           "lwList.Items1=Second\n"
                           "tbBar.Tabs0=Front\n"
                           "tbBar.Tabs1=Back\n"
                           "tsGeneral.Caption=General\n"
                           "mnuFile.Caption=&File\n"
                           "cmdOk.Caption=OK\n"
                           "cmdOk.Hint=Accept|Accepts the input\n"
                           "lblName.Caption=Name:\n"
                           "Dlg.Caption=wrong section\n"
                           "[TDlg]\n"
                           "Dlg.Caption=Dialog\n"
                           "lblInner.Caption=Inner\n";

TEST(LocalizerAdapterTest, TranslatesWidgetTextsListsAndTabs) {
    QTemporaryDir folder;
    WriteTable(folder, 1, kTable);
    LocalizerAdapter adapter;
    TLocalizer loc;
    loc.SetTableFolder(folder.path());
    loc.SetTranslationAdapter(&adapter);
    loc.SetLanguage(1);

    QWidget win;
    win.setObjectName(QStringLiteral("Win"));
    // The section named here holds the keys for this window and its plain children. The dialog
    // below names its own section.
    win.setProperty("localizerSection", QStringLiteral("TWin"));
    auto* layout = new QVBoxLayout(&win);
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("cbOrientation"));
    combo->addItems({QStringLiteral("Hoch"), QStringLiteral("Quer"), QStringLiteral("Quadrat")});
    // Item data and the current index are set so the test can check that they survive the
    // replacement of the item texts.
    combo->setItemData(1, 42);
    combo->setCurrentIndex(1);
    auto* list = new QListWidget;
    list->setObjectName(QStringLiteral("lwList"));
    list->addItem(QStringLiteral("Erste"));
    auto* bar = new QTabBar;
    bar->setObjectName(QStringLiteral("tbBar"));
    bar->addTab(QStringLiteral("Vorne"));
    auto* tabs = new QTabWidget;
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tsGeneral"));
    tabs->addTab(general, QStringLiteral("Allgemein"));
    auto* ok = new QPushButton(QStringLiteral("Übernehmen"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* name = new QLabel(QStringLiteral("Name"));
    name->setObjectName(QStringLiteral("lblName"));
    auto* menu = new QMenu(QStringLiteral("&Datei"), &win); // a pop-up, not a window of its own
    menu->setObjectName(QStringLiteral("mnuFile"));
    for (QWidget* w : std::initializer_list<QWidget*>{combo, list, bar, tabs, ok, name})
        layout->addWidget(w);
    // A dialog child is a window with its own localizerSection, so its texts come from TDlg and
    // not from TWin.
    auto* dialog = new QDialog(&win);
    dialog->setObjectName(QStringLiteral("Dlg"));
    dialog->setProperty("localizerSection", QStringLiteral("TDlg"));
    auto* inner = new QLabel(QStringLiteral("Innen"), dialog);
    inner->setObjectName(QStringLiteral("lblInner"));

    // One call translates the whole tree under win, the child dialog included.
    loc.TranslateForm(&win);

    EXPECT_EQ(win.windowTitle(), QStringLiteral("Window"));
    // Three items become five: the translated texts replace the old ones and the extra keys add
    // items.
    EXPECT_EQ(ComboItems(*combo),
              (QStringList{QStringLiteral("Portrait"), QStringLiteral("Landscape"), QStringLiteral("Square"),
                           QStringLiteral("Four"), QStringLiteral("Five")}));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->itemData(1).toInt(), 42);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Second"));
    ASSERT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(1), QStringLiteral("Back"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    // A Hint value is split at '|'. The part before goes to the tool tip and the part after to the
    // status tip.
    EXPECT_EQ(ok->toolTip(), QStringLiteral("Accept"));
    EXPECT_EQ(ok->statusTip(), QStringLiteral("Accepts the input"));
    EXPECT_EQ(name->text(), QStringLiteral("Name:"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(inner->text(), QStringLiteral("Inner"));
}

// A window as the program writes them: components built first, then Localize().
class TTestForm : public TLocalizerForm {
    Q_OBJECT
public:
    // The default for Msg is registered before Localize, so FormText falls back to it when a table
    // has no Msg key.
    explicit TTestForm(bool localizeNow) {
        setObjectName(QStringLiteral("TestForm"));
        label = new QLabel(QStringLiteral("Beschriftung"), this);
        label->setObjectName(QStringLiteral("lblText"));
        FormDefaultText(QStringLiteral("Msg"), QStringLiteral("Meldung"));
        if (localizeNow) Localize();
    }
    void BeforeTranslate() override { ++before; }
    // Both hooks count their calls. AfterTranslate also reads a form text, which shows that
    // FormText answers from the table in force.
    void AfterTranslate() override {
        ++after;
        label->setToolTip(FormText(QStringLiteral("Msg")));
    }
    QLabel* label;
    int before = 0;
    int after = 0;
};

TEST(LocalizerFormTest, WindowsAreTranslatedWhenBuiltAndOnLanguageChange) {
    QTemporaryDir folder;
    WriteTable(folder, 1, "[TTestForm]\nTestForm.Caption=Test form\nlblText.Caption=Label\nMsg=Message\n");
    // Language 0 holds only the caption, so its missing keys exercise the fallbacks.
    WriteTable(folder, 0, "[TTestForm]\nTestForm.Caption=Testfenster\n");
    // TLocalizerForm windows are translated by the shared instance, so this test points that
    // instance at its own tables.
    TLocalizer& loc = TLocalizer::Instance();
    loc.SetTableFolder(folder.path());
    loc.SetLanguage(1);

    {
        TTestForm form(true);
        EXPECT_EQ(form.before, 1);
        // A form built with localizeNow sees one BeforeTranslate and two AfterTranslate calls. The
        // test pins these counts.
        EXPECT_EQ(form.after, 2);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Test form"));
        EXPECT_EQ(form.label->text(), QStringLiteral("Label"));
        EXPECT_EQ(form.label->toolTip(), QStringLiteral("Message"));

        // Changing the language retranslates every live form with no call on the form itself.
        loc.SetLanguage(0);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Testfenster"));
        EXPECT_EQ(form.label->text(), QStringLiteral("Label")); // key missing: unchanged
        // Language 0 has no Msg key, so FormText gives the default registered in the constructor.
        EXPECT_EQ(form.label->toolTip(), QStringLiteral("Meldung"));
        EXPECT_EQ(form.after, 3);

        // A form built without Localize keeps an empty title until it is polished. ensurePolished
        // then translates it.
        TTestForm late(false);
        EXPECT_EQ(late.windowTitle(), QString());
        late.ensurePolished();
        EXPECT_EQ(late.windowTitle(), QStringLiteral("Testfenster"));
    }
    loc.SetLanguage(1); // the destroyed windows are gone from the list
    // The temporary folder is deleted when the test ends, so the shared instance goes back to the
    // built-in tables.
    loc.SetTableFolder(QStringLiteral(":/lang/"));
}

} // namespace

#include "LocalizerAdapterTest.moc"
