/*
 * Drives the label selection dialog TDlgSelEtikett and the definition dialog TDlgDefEtikett
 * through child widgets found by object name. The tests cover locking the orientation for some
 * stock, and adding, changing and deleting user entries, which all write the Vorlagen settings.
 * They also cover the selection remembered as Allgemein/DefVorlage, the preview's scaling, and the
 * error messages a definition can raise. The definition dialog runs modally, so AnswerDefinition
 * queues its answer before the click that opens it. The fixture supplies empty settings, English
 * number notation and a RecordingPrompt whose answer can be set and whose messages and types are
 * recorded.
 */
#include "base/TQDRegIniFile.h"
#include "catalogue/dialogs/TDlgDefEtikett.h"
#include "catalogue/dialogs/TDlgSelEtikett.h"
#include "common/TestSupport.h"
#include "controls/TKTLFloatEdit.h"
#include "controls/TKTLIntegerEdit.h"
#include "controls/TRadioGroup.h"
#include "document/TEtikett.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kTemplateSection = QStringLiteral("Vorlagen");

// Throws when no child has the name, so a renamed widget fails the test with its name instead of
// crashing on null.
template <typename T> T* Child(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) throw std::runtime_error(std::string("no component ") + name);
    return child;
}

// Every test starts with empty settings, English number notation and a recorded prompt.
class CatalogueDialogs : public ::testing::Test {
protected:
    ScopedSettingsFolder folder;
    ScopedLocale locale{QLocale::English};
    RecordingPrompt prompt;
};

// The row whose text is name, or -1 when there is none.
int RowOf(TDlgSelEtikett& dialog, const QString& name) {
    auto* list = Child<QListWidget>(&dialog, "lbEtikett");
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name) return i;
    return -1;
}

void SelectRow(TDlgSelEtikett& dialog, int row) {
    Child<QListWidget>(&dialog, "lbEtikett")->setCurrentRow(row);
}

// Runs `fill` on the definition dialog once it is shown modally, then presses its OK button (or
// Cancel when `cancel`).
void AnswerDefinition(std::function<void(TDlgDefEtikett&)> fill, bool cancel = false) {
    // A zero timeout fires once events are processed, which first happens inside the modal loop
    // started by the later click. It must be queued before that click.
    QTimer::singleShot(0, [fill, cancel] {
        auto* dialog = qobject_cast<TDlgDefEtikett*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no definition dialog";
            return;
        }
        fill(*dialog);
        Child<QPushButton>(dialog, cancel ? "BtnAbbrechen" : "BtnOK")->click();
        // A definition that does not pass leaves the dialog open; the test must not hang on it.
        if (dialog->isVisible()) dialog->reject();
    });
}

// Each pair is an object name and the text to set, given as UTF-8.
void SetFields(TDlgDefEtikett& dialog, std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, text] : values)
        Child<QLineEdit>(&dialog, name)->setText(QString::fromUtf8(text));
}

// Reads a stored definition back from the settings; a key that does not load gives an empty name.
QString StoredName(const QString& key) {
    TEtikett sheet;
    return sheet.LoadFromSettings(kTemplateSection, key) ? sheet.Name() : QString();
}

} // namespace

TEST_F(CatalogueDialogs, OrientationIsDisabledForStockOfAFixedOrientation) {
    TDlgSelEtikett dialog;
    auto* orientation = Child<TRadioGroup>(&dialog, "rgAusrichtung");
    // CD stock has a fixed orientation: the group is disabled at portrait, and SetLandscape(true)
    // does not change the sheet.
    SelectRow(dialog, RowOf(dialog, QStringLiteral("VM-7101 CD-Etiketten")));
    EXPECT_FALSE(orientation->isEnabled());
    EXPECT_EQ(orientation->ItemIndex(), 0);
    dialog.SetLandscape(true);
    EXPECT_EQ(dialog.SelectedSheet()->Landscape(), 0);

    SelectRow(dialog, RowOf(dialog, QStringLiteral("Adressetiketten 70 x 37 mm (24 pro Blatt)")));
    EXPECT_TRUE(orientation->isEnabled());
    // Address labels can turn, so clicking the second button makes the sheet landscape.
    orientation->Button(1)->click();
    EXPECT_EQ(dialog.SelectedSheet()->Landscape(), 1);
    // Fixed entries cannot be changed or deleted.
    EXPECT_FALSE(Child<QPushButton>(&dialog, "cmdAendern")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(&dialog, "cmdLoeschen")->isEnabled());
}

TEST_F(CatalogueDialogs, NewStoresUnderTheNextKeyAndModifyStoresAgain) {
    TEtikett own;
    own.SetName(QStringLiteral("Eins"));
    // User entries 101 and 102 already exist, so a new definition must take 103.
    own.SaveToSettings(kTemplateSection, QStringLiteral("101"));
    own.SetName(QStringLiteral("Zwei"));
    own.SaveToSettings(kTemplateSection, QStringLiteral("102"));

    TDlgSelEtikett dialog;
    const int before = dialog.Catalogue().Count();
    // Cancelling the definition adds nothing.
    AnswerDefinition([](TDlgDefEtikett&) {}, true);
    Child<QPushButton>(&dialog, "cmdNeu")->click();
    EXPECT_EQ(dialog.Catalogue().Count(), before);

    AnswerDefinition([](TDlgDefEtikett& d) {
        SetFields(d, {{"edX", "63.5"},
                      {"edY", "38.1"},
                      {"edRX", "7.2"},
                      {"edRY", "15.1"},
                      {"edAX", "2.5"},
                      {"edNX", "3"},
                      {"edNY", "7"},
                      {"edBezeichnung", "Meine Etiketten"}});
    });
    Child<QPushButton>(&dialog, "cmdNeu")->click();
    ASSERT_EQ(dialog.Catalogue().Count(), before + 1);
    // The new entry is appended after all existing ones and becomes the selection.
    EXPECT_EQ(dialog.SelectedIndex(), before);
    EXPECT_EQ(dialog.Catalogue().Key(before), QStringLiteral("103"));
    const TEtikett* sheet = dialog.SelectedSheet();
    EXPECT_EQ(sheet->Name(), QStringLiteral("Meine Etiketten"));
    EXPECT_EQ(sheet->Description(), QStringLiteral("63.5 x 38.1 mm"));
    EXPECT_EQ(sheet->CountX(), 3);
    EXPECT_EQ(sheet->GapX(), 2.5f);
    EXPECT_EQ(StoredName(QStringLiteral("103")), QStringLiteral("Meine Etiketten"));
    EXPECT_TRUE(Child<QPushButton>(&dialog, "cmdAendern")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>(&dialog, "cmdLoeschen")->isEnabled());

    // Modify shows the entry's values and stores the change under the same key.
    QString shownWidth;
    AnswerDefinition([&](TDlgDefEtikett& d) {
        // The dialog opens with the selected entry's values, so edX already shows 63.5.
        shownWidth = Child<QLineEdit>(&d, "edX")->text();
        SetFields(d, {{"edBezeichnung", "Andere"}, {"edY", "40"}});
    });
    Child<QPushButton>(&dialog, "cmdAendern")->click();
    EXPECT_EQ(shownWidth, QStringLiteral("63.5"));
    EXPECT_EQ(StoredName(QStringLiteral("103")), QStringLiteral("Andere"));
    EXPECT_EQ(Child<QListWidget>(&dialog, "lbEtikett")->currentItem()->text(), QStringLiteral("Andere"));
    // The description follows the new height of 40, shown as 40.0.
    EXPECT_EQ(dialog.SelectedSheet()->Description(), QStringLiteral("63.5 x 40.0 mm"));
}

TEST_F(CatalogueDialogs, DeleteAsksAndRemovesTheEntry) {
    TEtikett own;
    own.SetName(QStringLiteral("Weg damit"));
    own.SaveToSettings(kTemplateSection, QStringLiteral("101"));
    TDlgSelEtikett dialog;
    const int row = RowOf(dialog, QStringLiteral("Weg damit"));
    ASSERT_GE(row, 0);
    SelectRow(dialog, row);

    // Answering no to the question leaves the row and its stored value in place.
    prompt.answer = false;
    Child<QPushButton>(&dialog, "cmdLoeschen")->click();
    ASSERT_EQ(prompt.messages, QStringList{QStringLiteral("Möchten Sie den Eintrag löschen?")});
    EXPECT_EQ(RowOf(dialog, QStringLiteral("Weg damit")), row);
    EXPECT_TRUE(Settings().ValueExists(kTemplateSection, QStringLiteral("101")));

    prompt.answer = true;
    Child<QPushButton>(&dialog, "cmdLoeschen")->click();
    EXPECT_EQ(RowOf(dialog, QStringLiteral("Weg damit")), -1);
    EXPECT_FALSE(Settings().ValueExists(kTemplateSection, QStringLiteral("101")));
    // After the delete, the first entry is selected; it is built in, so Delete is disabled.
    EXPECT_EQ(dialog.SelectedIndex(), 0);
    EXPECT_FALSE(Child<QPushButton>(&dialog, "cmdLoeschen")->isEnabled());
}

TEST_F(CatalogueDialogs, ReopeningSelectsTheEntryChosenLast) {
    {
        TDlgSelEtikett dialog;
        EXPECT_EQ(dialog.SelectedIndex(), 0);
        // Choosing row 5 and pressing OK stores the row's index as DefVorlage.
        SelectRow(dialog, 5);
        Child<QPushButton>(&dialog, "BtnOK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Allgemein"), QStringLiteral("DefVorlage"), -1), 5);
    {
        TDlgSelEtikett dialog;
        EXPECT_EQ(dialog.SelectedIndex(), 5);
    }
    // A position that no longer exists leaves the first entry selected.
    Settings().WriteInteger(QStringLiteral("Allgemein"), QStringLiteral("DefVorlage"), 10000);
    TDlgSelEtikett dialog;
    EXPECT_EQ(dialog.SelectedIndex(), 0);
}

// Remembering the choice is a convenience: settings that cannot be written keep nobody from the sheet.
TEST_F(CatalogueDialogs, OKClosesWhenTheSettingsCannotBeWritten) {
    // A file where the settings folder would be: nothing can be written there, not even by root.
    ASSERT_TRUE(QDir(folder.Path()).removeRecursively());
    WriteFile(folder.Path(), "not a folder");
    {
        TDlgSelEtikett dialog;
        SelectRow(dialog, 2);
        Child<QPushButton>(&dialog, "BtnOK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Failing to remember the choice raises no message.
        EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join(u'\n').toStdString();
    }
    // Turns the file back into a folder so the fixture can clean it up.
    QFile::remove(folder.Path());
    QDir().mkpath(folder.Path());
}

TEST_F(CatalogueDialogs, SelectMatchingFindsTheSameStock) {
    TDlgSelEtikett dialog;
    const int row = RowOf(dialog, QStringLiteral("VM-730X CD-Einleger"));
    TEtikett sheet;
    // An exact copy of the row's sheet selects that row; after its width changes nothing matches
    // and row 0 is selected.
    sheet.Assign(dialog.Catalogue().Sheet(row));
    dialog.SelectMatching(sheet);
    EXPECT_EQ(dialog.SelectedIndex(), row);
    sheet.SetLabelWidth(100);
    dialog.SelectMatching(sheet);
    EXPECT_EQ(dialog.SelectedIndex(), 0);
}

TEST_F(CatalogueDialogs, WithoutASelectionOKDoesNotClose) {
    TDlgSelEtikett dialog;
    dialog.show();
    auto* list = Child<QListWidget>(&dialog, "lbEtikett");
    // Clearing the selection disables OK. A double-click with no item then neither closes the
    // dialog nor stores a choice.
    list->setCurrentRow(-1);
    EXPECT_EQ(dialog.SelectedSheet(), nullptr);
    EXPECT_FALSE(Child<QPushButton>(&dialog, "BtnOK")->isEnabled());
    emit list->itemDoubleClicked(nullptr);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(Settings().ValueExists(QStringLiteral("Allgemein"), QStringLiteral("DefVorlage")));
}

TEST_F(CatalogueDialogs, OpenAndDesignWizardCloseWithTheirOwnResults) {
    {
        TDlgSelEtikett dialog;
        // Both extra buttons are hidden until turned on. Each closes the dialog with its own
        // result code, and the wizard button also stores the selection.
        EXPECT_TRUE(Child<QPushButton>(&dialog, "BtnOeffnen")->isHidden());
        EXPECT_TRUE(Child<QPushButton>(&dialog, "BtnDesignWizzard")->isHidden());
        dialog.SetOpenButtonVisible(true);
        EXPECT_FALSE(Child<QPushButton>(&dialog, "BtnOeffnen")->isHidden());
        Child<QPushButton>(&dialog, "BtnOeffnen")->click();
        EXPECT_EQ(dialog.result(), TDlgSelEtikett::OpenResult);
    }
    TDlgSelEtikett dialog;
    dialog.SetDesignWizardButtonVisible(true);
    SelectRow(dialog, 3);
    Child<QPushButton>(&dialog, "BtnDesignWizzard")->click();
    EXPECT_EQ(dialog.result(), TDlgSelEtikett::DesignWizardResult);
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Allgemein"), QStringLiteral("DefVorlage"), -1), 3);
}

TEST_F(CatalogueDialogs, ThePreviewFitsThePageIntoTheBox) {
    TDlgSelEtikett dialog;
    SelectRow(dialog, RowOf(dialog, QStringLiteral("Standard")));
    QWidget* preview = Child<QWidget>(&dialog, "pbVorschau");
    // The preview box is 150 x 150 pixels.
    ASSERT_EQ(preview->size(), QSize(150, 150));
    auto edges = [&] {
        const QImage image = preview->grab().toImage();
        std::vector<int> columns;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, 75) == QColor(Qt::black)) columns.push_back(x);
        return columns;
    };
    // 210 x 297 at 149/297 pixels per millimetre: 105 pixels wide, centred (the label's outline is
    // the right edge).
    EXPECT_EQ(edges(), (std::vector<int>{22, 127}));
    // Landscape turns the page to 297 wide, which fills the whole box from column 0 to 149.
    Child<TRadioGroup>(&dialog, "rgAusrichtung")->Button(1)->click();
    const std::vector<int> landscape = edges();
    ASSERT_FALSE(landscape.empty());
    EXPECT_EQ(landscape.front(), 0);
    EXPECT_EQ(landscape.back(), 149);
}

TEST_F(CatalogueDialogs, ADefinitionThatFailsShowsEveryErrorAndStaysOpen) {
    TDlgDefEtikett dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // A width of 0 and no rows break two rules, so two error messages come in the order the rules
    // are checked, and the dialog stays open.
    SetFields(dialog, {{"edX", "0"}, {"edY", "30"}, {"edNX", "2"}, {"edNY", "0"}});
    Child<QPushButton>(&dialog, "BtnOK")->click();
    EXPECT_EQ(prompt.messages, (QStringList{QStringLiteral("In horizontaler und vertikaler Richtung muss mindestens "
                                                           "ein Etikett vorhanden sein."),
                                            QStringLiteral("Breite und Höhe müssen größer als 0 sein.")}));
    EXPECT_EQ(prompt.types, (std::vector<MessageType>{MessageType::Error, MessageType::Error}));
    EXPECT_TRUE(dialog.isVisible());

    prompt.messages.clear();
    // Two columns of 105 fill 210 and one row is enough, so the dialog is accepted without a
    // message.
    SetFields(dialog, {{"edX", "105"}, {"edNY", "1"}});
    Child<QPushButton>(&dialog, "BtnOK")->click();
    EXPECT_TRUE(prompt.messages.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TSheetDefinition d = dialog.Definition();
    // countX is still the 2 set before the first OK.
    EXPECT_EQ(d.labelWidth, 105);
    EXPECT_EQ(d.countX, 2);
}

TEST_F(CatalogueDialogs, EnterMovesOnAndAValueOutOfRangeIsExplained) {
    TDlgDefEtikett dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto* width = Child<TKTLFloatEdit>(&dialog, "edX");
    width->setFocus(Qt::TabFocusReason);
    width->setText(QStringLiteral("50"));
    // Return moves focus to the next field instead of closing the dialog.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(width, &enter);
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(&dialog, "edY"));
    EXPECT_TRUE(dialog.isVisible());

    auto* columns = Child<TKTLIntegerEdit>(&dialog, "edNX");
    // 101 is above the field's range of 0 to 100. OK then keeps the dialog open, returns focus to
    // the field and names the range.
    columns->setText(QStringLiteral("101"));
    Child<QPushButton>(&dialog, "BtnOK")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), columns);
    EXPECT_EQ(prompt.messages, QStringList{QStringLiteral("Der Wert muss zwischen 0 und 100 liegen")});
}
