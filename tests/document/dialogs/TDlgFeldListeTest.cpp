/*
 * Tests the field list dialog, with its confirmation and name prompts answered by scripted values.
 * The tests cover its labels and buttons, adding, deleting, renaming and moving fields, storing
 * the list as default, and handing the list back on close. The dialog works on a copy of the list
 * it is given; ApplyTo and EditFieldList pass the result to a target list. Each test erases the
 * "Felder" section before and after, so the fixture's list holds the twelve built-in fields.
 */
#include "document/dialogs/TDlgFeldListe.h"
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "controls/TDlgInputQuery.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kFieldSection = QStringLiteral("Felder");

// Answers the dialog's name questions with the next answer (nullopt: Cancel) and records them.
class ScriptedQuery {
public:
    // The handler records the caption, the prompt and the starting text in asked. It returns false
    // when answer is empty, which means Cancel; otherwise it writes the answer into text and
    // returns true.
    ScriptedQuery() {
        SetInputQueryHandler([this](const QString& caption, const QString& prompt, QString& text) {
            asked << caption << prompt << text;
            if (!answer) return false;
            text = *answer;
            return true;
        });
    }
    // Clearing the handler in the destructor keeps later prompts from reaching this object once it
    // is destroyed.
    ~ScriptedQuery() { SetInputQueryHandler(nullptr); }
    std::optional<QString> answer;
    QStringList asked;
};

class TDlgFeldListeTest : public ::testing::Test {
protected:
    void SetUp() override { Settings().EraseSection(kFieldSection); }
    void TearDown() override { Settings().EraseSection(kFieldSection); }

    // This reads the names in the list widget named "lbFelder", in row order.
    static QStringList Shown(const TDlgFeldListe& dialog) {
        QStringList names;
        const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbFelder"));
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    // prompt answers the yes/no questions with answer and records each question's text in
    // messages.
    RecordingPrompt prompt;
    ScriptedQuery query;
    TFeldListe fields; // the twelve video fields
};

TEST_F(TDlgFeldListeTest, ShowsTheNamesWithTheFirstSelected) {
    TDlgFeldListe dialog(nullptr, fields);
    EXPECT_EQ(dialog.windowTitle(), "Felder bearbeiten");
    EXPECT_EQ(Shown(dialog), fields.Names());
    EXPECT_EQ(dialog.Current(), 0);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblFelder"))->text(), QString::fromUtf8("verfügbare Felder"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("gbStandard"))->title(), "diese Felder");
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("chkStandard"))->text(),
              QString::fromUtf8("als Standard für neue Etiketten verwenden"));
    for (const char* name : {"BtnNeu", "BtnUmbenennen", "BtnLoeschen", "BtnNachOben", "BtnNachUnten", "BtnSchliessen"})
        EXPECT_NE(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
    // With the first field selected, the Up button is disabled.
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("BtnNachOben"))->isEnabled());
}

TEST_F(TDlgFeldListeTest, NewFieldsGetTheNextIdWhichDeletingNeverFreesAgain) {
    TDlgFeldListe dialog(nullptr, fields);
    dialog.SetCurrent(2);
    prompt.answer = true;
    // Deleting index 2 removes id 100003. The selection stays at index 2, which is now the
    // following field.
    dialog.DeleteField();
    EXPECT_EQ(prompt.messages, QStringList{QString::fromUtf8("Soll das ausgewählte Feld wirklich gelöscht werden?")});
    EXPECT_EQ(dialog.Fields().Count(), 11);
    EXPECT_EQ(dialog.Fields().NameOf(QStringLiteral("100003")), "<Nicht gefunden>");
    EXPECT_EQ(dialog.Current(), 2);

    query.answer = QStringLiteral("Regisseur");
    dialog.NewField();
    EXPECT_EQ(query.asked, (QStringList{"Neues Feld", "Bitte geben Sie den Namen des neuen Feldes ein.", ""}));
    EXPECT_EQ(dialog.Fields().Ids().last(), "100013");
    EXPECT_EQ(dialog.Fields().NameOf(QStringLiteral("100013")), "Regisseur");
    EXPECT_EQ(dialog.Fields().ValueOf(QStringLiteral("100013")), "");
    // The new field is appended at index 11 and becomes the current one.
    EXPECT_EQ(dialog.Current(), 11);
    EXPECT_EQ(Shown(dialog).last(), "Regisseur");

    // Cancel, an empty answer and No change nothing.
    const QStringList ids = dialog.Fields().Ids();
    query.answer.reset();
    dialog.NewField();
    // An answer made only of spaces is refused, like an empty answer.
    query.answer = QStringLiteral("  ");
    dialog.NewField();
    prompt.answer = false;
    dialog.DeleteField();
    EXPECT_EQ(dialog.Fields().Ids(), ids);
    // NextId is 100014 because only the accepted new field used an id (100013). The refused
    // additions used none.
    EXPECT_EQ(dialog.Fields().NextId(), 100014);
    EXPECT_EQ(fields.Count(), 12) << "the dialog works on a copy";
}

TEST_F(TDlgFeldListeTest, RenamingKeepsIdAndValue) {
    fields.SetValue(QStringLiteral("100002"), QStringLiteral("95 min"));
    TDlgFeldListe dialog(nullptr, fields);
    dialog.SetCurrent(1);
    query.answer = QStringLiteral("Laufzeit");
    // The prompt starts with the current name. Renaming keeps id 100002 and its value.
    dialog.RenameField();
    EXPECT_EQ(query.asked,
              (QStringList{"Feld umbenennen", "Bitte geben Sie den neuen Namen des Feldes ein.", "Spieldauer1"}));
    EXPECT_EQ(dialog.Fields().NameOf(QStringLiteral("100002")), "Laufzeit");
    EXPECT_EQ(dialog.Fields().ValueOf(QStringLiteral("100002")), "95 min");
    EXPECT_EQ(Shown(dialog).at(1), "Laufzeit");
    EXPECT_EQ(dialog.Current(), 1);

    // A double click on a name renames that one.
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbFelder"));
    query.answer = QStringLiteral("Genre");
    list->setCurrentRow(2);
    // Emitting itemDoubleClicked for row 2 reaches the same rename as the button does.
    emit list->itemDoubleClicked(list->item(2));
    EXPECT_EQ(dialog.Fields().NameOf(QStringLiteral("100003")), "Genre");

    query.answer = QString();
    dialog.RenameField();
    EXPECT_EQ(dialog.Fields().NameOf(QStringLiteral("100003")), "Genre") << "an empty name is refused";
}

TEST_F(TDlgFeldListeTest, MovingExchangesWithTheNeighbourAndStopsAtTheEnds) {
    TDlgFeldListe dialog(nullptr, fields);
    const TFeldListe before = dialog.Fields();
    dialog.SetCurrent(0);
    // MoveUp at index 0, and MoveDown at index 11 further down, change nothing and keep the
    // selection.
    dialog.MoveUp();
    EXPECT_EQ(dialog.Fields().Ids(), before.Ids());
    EXPECT_EQ(dialog.Current(), 0);
    dialog.SetCurrent(11);
    dialog.MoveDown();
    EXPECT_EQ(dialog.Fields().Ids(), before.Ids());
    EXPECT_EQ(dialog.Current(), 11);
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("BtnNachUnten"))->isEnabled());

    dialog.MoveUp();
    // Moving index 11 up exchanges it with index 10, and the moved field stays selected.
    EXPECT_EQ(dialog.Fields().Ids().mid(10), (QStringList{"100012", "100011"}));
    EXPECT_EQ(dialog.Current(), 10) << "the moved field stays selected";
    // Clicking the Down button moves the field back, which restores the original order.
    dialog.findChild<QPushButton*>(QStringLiteral("BtnNachUnten"))->click();
    EXPECT_EQ(dialog.Fields().Ids(), before.Ids());
    EXPECT_EQ(Shown(dialog), before.Names());
}

TEST_F(TDlgFeldListeTest, TheDefaultBoxStoresTheNamesForNewDesigns) {
    TDlgFeldListe dialog(nullptr, fields);
    dialog.SetCurrent(0);
    prompt.answer = true;
    dialog.DeleteField();
    TFeldListe target;
    // With the box unticked, ApplyTo only copies into target and leaves the settings section
    // absent.
    dialog.ApplyTo(target);
    EXPECT_EQ(target.Count(), 11);
    EXPECT_FALSE(Settings().SectionExists(kFieldSection)) << "unticked, the defaults stay";

    dialog.SetUseAsDefault(true);
    dialog.ApplyTo(target);
    // With the box ticked, the eleven remaining names are stored under keys "0" to "10" with
    // Anzahl 11. A new TFeldListe then gets the same names.
    EXPECT_EQ(Settings().ReadInteger(kFieldSection, QStringLiteral("Anzahl"), -1), 11);
    EXPECT_EQ(Settings().ReadString(kFieldSection, QStringLiteral("0"), QString()), "Spieldauer1");
    EXPECT_EQ(Settings().ReadString(kFieldSection, QStringLiteral("10"), QString()), "Kassettennummer");
    EXPECT_EQ(TFeldListe().Names(), target.Names());
}

TEST_F(TDlgFeldListeTest, ClosingHandsTheListBackAndCountsAsAChange) {
    // However it is closed: with "Schließen" or with Escape.
    for (const bool escape : {false, true}) {
        TFeldListe list;
        // The dialog runs modally inside EditFieldList. The zero-delay timer fires from its event
        // loop, finds the dialog as the active modal widget and closes it.
        QTimer::singleShot(0, [escape] {
            auto* dialog = qobject_cast<TDlgFeldListe*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->SetCurrent(0);
            dialog->MoveDown();
            if (escape)
                dialog->reject();
            else
                dialog->findChild<QPushButton*>(QStringLiteral("BtnSchliessen"))->click();
        });
        // Both ways of closing return true and hand back the changed order, with the first two ids
        // exchanged.
        EXPECT_TRUE(EditFieldList(nullptr, list));
        EXPECT_EQ(list.Ids().mid(0, 2), (QStringList{"100002", "100001"})) << escape;
    }
}

} // namespace
