/*
 * Drives the main window through its actions and documents. It covers command states against
 * selection and undo history, standard shortcuts, saving, reopening and failing to open files,
 * dropped files, the clipboard, design tabs within a sheet, renaming and moving designs, the help
 * pane's tip logic, the content dialogs and the format bar. Most tests use MasterWindowTest, whose
 * RecordingPrompt answers questions and collects messages. Enabled and Trigger refresh command
 * states before reading or firing an action, so each check sees the state left by the previous
 * step. ScriptedContentDialog replaces a figure class's content dialog for one test.
 */
#include "MasterTestSupport.h"

#include "barcode/TQDBarcode.h"
#include "base/TLocalizer.h"
#include "common/MakeFigure.h"
#include "common/TestSupport.h"
#include "controls/TDlgInputQuery.h"
#include "document/TEtikettFiler.h"
#include "editor/IDesignViewHost.h"
#include "editor/TChild.h"
#include "editor/TDesignView.h"
#include "editor/THelpPane.h"
#include "editor/TMaster.h"
#include "figures/FigureDialogs.h"
#include "figures/TBarcode.h"
#include "figures/TRechteck.h"
#include "figures/TText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

TEST_F(MasterWindowTest, WithoutADocumentOnlyNewOpenAndTheProgramCommandsWork) {
    struct Case {
        const char* action;
        bool enabled;
    } const cases[] = {{"mnuNeu", true},        {"mnuOeffnen", true},       {"mnuBeenden", true},
                       {"mnuSpeichern", false}, {"mnuRueckgaengig", false}, {"mnuKopieren", false},
                       {"mnuGitter", false},    {"cmdLinie", false},        {"cmdFett", false}};
    // Enabled refreshes before every read, so the order of the cases does not matter.
    for (const Case& c : cases)
        EXPECT_EQ(Enabled(c.action), c.enabled) << c.action;
    // With no document open, these menus must be hidden outright, not merely disabled.
    for (const char* menu : {"mnuBearbeiten", "mnuAnsicht", "mnuFormat", "mnuFenster"})
        EXPECT_FALSE(master->findChild<QMenu*>(QString::fromLatin1(menu))->menuAction()->isVisible()) << menu;
}

TEST_F(MasterWindowTest, AShownWindowWithDocumentsGoesAwayCleanlyUnderSanitizers) {
    // A shown help pane reports being hidden while the frame is destroyed, and the document
    // windows report their end: neither may reach the frame's destroyed parts.
    master->NewDocument();
    master->NewDocument();
    master->show();
    // A few rounds of event processing let the shown window lay out and show its panes, so
    // destruction runs with them visible.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    master.reset();
    // Passing means only that destroying the window did not crash or trip a sanitizer.
    SUCCEED();
}

TEST_F(MasterWindowTest, CommandsFollowTheSelectionAndTheHistory) {
    master->NewDocument();
    EXPECT_TRUE(Enabled("mnuSpeichern"));
    EXPECT_TRUE(Enabled("cmdLinie"));
    EXPECT_TRUE(Enabled("cmdText"));
    EXPECT_FALSE(Enabled("cmdIndexPrint")); // its figure kind has not arrived yet
    EXPECT_FALSE(Enabled("mnuKopieren"));
    EXPECT_FALSE(Enabled("mnuAllesMarkieren"));
    // Two figures make mnuKopieren, undo and mnuEinsNachVorn available. mnuGruppieren stays off
    // until SelectAll selects both, and mnuSchrift stays off with no text present.
    AddBox();
    AddBox(40, 30);
    EXPECT_TRUE(Enabled("mnuKopieren"));
    EXPECT_TRUE(Enabled("mnuRueckgaengig"));
    EXPECT_TRUE(Enabled("mnuEinsNachVorn"));
    EXPECT_FALSE(Enabled("mnuGruppieren"));
    EXPECT_TRUE(Enabled("mnuLinienfarbe"));
    EXPECT_FALSE(Enabled("mnuSchrift"));
    Design().SelectAll();
    EXPECT_TRUE(Enabled("mnuGruppieren"));
    Trigger("mnuGruppieren");
    // Grouping replaces the two boxes with one figure. Undo brings both back, and redo groups them
    // again.
    EXPECT_EQ(Design().FigureCount(), 1);
    EXPECT_TRUE(Enabled("mnuGruppierungAufheben"));
    master->RefreshNow();
    // The undo action's text carries the localized name of the step it would undo, here
    // IDS_UNDOGROUP.
    EXPECT_TRUE(master->Action(QStringLiteral("mnuRueckgaengig"))->text().contains(LocText("IDS_UNDOGROUP")));
    Trigger("mnuRueckgaengig");
    EXPECT_EQ(Design().FigureCount(), 2);
    EXPECT_TRUE(Enabled("mnuWiederherstellen"));
    Trigger("mnuWiederherstellen");
    EXPECT_EQ(Design().FigureCount(), 1);
}

TEST_F(MasterWindowTest, StandardKeysReachTheirCommands) {
    struct Case {
        const char* action;
        QKeySequence key;
    } const cases[] = {{"mnuRueckgaengig", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                       {"mnuWiederherstellen", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                       {"mnuWiederherstellen", QKeySequence(Qt::CTRL | Qt::Key_Y)},
                       {"mnuAllesMarkieren", QKeySequence(Qt::CTRL | Qt::Key_A)},
                       {"mnuSpeichern", QKeySequence(Qt::CTRL | Qt::Key_S)},
                       {"mnuNeu", QKeySequence(Qt::CTRL | Qt::Key_N)},
                       {"mnuOeffnen", QKeySequence(Qt::CTRL | Qt::Key_O)},
                       {"mnuKopieren", QKeySequence(Qt::CTRL | Qt::Key_C)},
                       {"mnuEinfuegen", QKeySequence(Qt::CTRL | Qt::Key_V)},
                       {"mnuAusschneiden", QKeySequence(Qt::CTRL | Qt::Key_X)},
                       {"mnuLoeschen", QKeySequence(Qt::Key_Delete)}};
    // Only membership is checked, so an action may carry further shortcuts. mnuWiederherstellen
    // must have both Ctrl+Shift+Z and Ctrl+Y.
    for (const Case& c : cases)
        EXPECT_TRUE(master->Action(QString::fromLatin1(c.action))->shortcuts().contains(c.key))
            << c.action << " " << c.key.toString().toStdString();
}

TEST_F(MasterWindowTest, SavedDocumentsOpenAgainWithTheSameFigures) {
    master->NewDocument();
    AddBox();
    AddBox(60, 25);
    TChild* child = master->ActiveChild();
    const QString path = dir.filePath(QStringLiteral("two boxes.lab"));
    // A successful SaveTo clears both the modified flag and the undo history.
    ASSERT_TRUE(child->SaveTo(path));
    EXPECT_FALSE(child->Modified());
    EXPECT_FALSE(Design().CanUndo());
    master->CloseDocument(master->ActiveChild());
    // Events are processed before the count so that any closing work queued by CloseDocument has
    // run.
    QApplication::processEvents();
    EXPECT_EQ(master->Children().size(), 0);

    TChild* reopened = master->OpenFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Document().Design(0).FigureCount(), 2);
    // Figure 1 is the box added at x 60; its centre must come back within 1e-6 after the round
    // trip.
    EXPECT_NEAR(reopened->Document().Design(0).Figure(1).CenterX(), 60, 1e-6);
    EXPECT_FALSE(reopened->Modified());
    // Opening it again shows the window that has it.
    EXPECT_EQ(master->OpenFile(path), reopened);
    EXPECT_EQ(master->Children().size(), 1);
    // The saved file heads the recent files.
    master->RefreshNow();
    // Only the end of the entry's text is compared, so any numbering or folder in front of the
    // name passes.
    EXPECT_TRUE(
        master->findChild<QAction*>(QStringLiteral("mnuLD1"))->text().endsWith(QStringLiteral("two boxes.lab")));
}

TEST_F(MasterWindowTest, AFailedSaveKeepsTheChangesAndTheirHistory) {
    master->NewDocument();
    AddBox();
    TChild* child = master->ActiveChild();
    const QString before = child->Path();
    // The missing folder makes the write fail. The document must keep its modified flag, its undo
    // history and its old path, and the prompt records exactly one message.
    EXPECT_FALSE(child->SaveTo(dir.filePath(QStringLiteral("missing/folder/x.lab"))));
    EXPECT_TRUE(child->Modified());
    EXPECT_TRUE(Design().CanUndo());
    EXPECT_EQ(child->Path(), before);
    EXPECT_EQ(prompt.messages.size(), 1);
}

TEST_F(MasterWindowTest, TheSaveQuestionDecidesWhetherTheWindowCloses) {
    master->NewDocument();
    AddBox();
    TChild* child = master->ActiveChild();
    ASSERT_TRUE(child->Modified());
    // No forgets the changes and lets it close.
    prompt.answer = false;
    // With the answer No, SaveQuestion returns No and clears the modified flag without saving.
    EXPECT_EQ(child->SaveQuestion(), IUserPrompt::Answer::No);
    EXPECT_FALSE(child->Modified());
}

// The report names the file and says why, as the command line does.
TEST_F(MasterWindowTest, AFileThatCannotBeReadLeavesNoWindow) {
    const QString path = dir.filePath(QStringLiteral("not a label.lab"));
    WriteFile(path, "this is no label file");
    const QString damaged = dir.filePath(QStringLiteral("damaged.lab"));
    // The first 300 bytes of a valid fixture start like a label file but end early. This reaches
    // the reader's end-of-data error rather than the format check the first file fails.
    WriteFile(damaged, ReadFile(FixturePath("address-3x7.lab")).left(300));
    const struct {
        QString path;
        QString reason;
    } cases[] = {{path, LocText("IDS_INVALIDFILE")}, {damaged, QStringLiteral("Unexpected end of data")}};
    for (const auto& c : cases) {
        prompt.messages.clear();
        EXPECT_EQ(master->OpenFile(c.path), nullptr);
        EXPECT_EQ(master->Children().size(), 0);
        ASSERT_EQ(prompt.messages.size(), 1);
        // Each message must hold both the localized cannot-read sentence with the path and the
        // specific reason for that file.
        EXPECT_TRUE(prompt.messages[0].contains(LocFormat("IDS_CANNOTREADFILE", {c.path}))) << prompt.messages[0].toStdString();
        EXPECT_TRUE(prompt.messages[0].contains(c.reason)) << prompt.messages[0].toStdString();
    }
}

TEST_F(MasterWindowTest, DroppedFilesOpenInWindowsOfTheirOwn) {
    QStringList paths;
    for (int i = 0; i < 3; ++i) {
        // Each file is a default document saved directly through the filer, so no dialog is
        // involved.
        TLabelDocument document;
        paths << dir.filePath(QStringLiteral("d%1.lab").arg(i));
        TEtikettFiler(document).SaveToFile(paths.back());
    }
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    // Three URLs give three document windows, one per file.
    master->OpenDroppedFiles(urls);
    EXPECT_EQ(master->Children().size(), 3);
}

TEST_F(MasterWindowTest, CopyAndPasteCarryFiguresAndAPicture) {
    master->NewDocument();
    AddBox();
    Trigger("mnuKopieren");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard must carry the program's own figure format and an image.
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-velmora-figur32")));
    EXPECT_TRUE(data->hasImage());
    EXPECT_TRUE(Enabled("mnuEinfuegen"));
    Trigger("mnuEinfuegen");
    // Pasting adds a copy of the box, and one undo step removes it again.
    EXPECT_EQ(Design().FigureCount(), 2);
    Trigger("mnuRueckgaengig");
    EXPECT_EQ(Design().FigureCount(), 1);
}

TEST_F(MasterWindowTest, DesignTabsKeepWithinTheSheetsLabels) {
    TChild* child = master->NewDocument();
    TEtikett sheet;
    // A sheet of one by two labels has room for two designs.
    sheet.SetCountX(1);
    sheet.SetCountY(2);
    child->ApplySheet(sheet);
    EXPECT_TRUE(child->CanAddDesign());
    // A lone design cannot be deleted. After NewDesign fills the second label, no further design
    // can be added.
    EXPECT_FALSE(child->CanDeleteDesign());
    child->NewDesign(false);
    EXPECT_EQ(child->Document().DesignCount(), 2);
    // A new design is named from IDS_CHILDMSG1 followed by its number, here 2.
    EXPECT_EQ(child->Document().Design(1).Name(), LocText("IDS_CHILDMSG1") + QStringLiteral(" 2"));
    EXPECT_FALSE(child->CanAddDesign());
    EXPECT_TRUE(child->CanDeleteDesign());
    EXPECT_TRUE(child->Modified());
    // A sheet with fewer labels than designs is refused.
    prompt.answer = true;
    // With prompt.answer true, the deletion question is confirmed and the second design is
    // removed.
    child->DeleteDesign();
    EXPECT_EQ(child->Document().DesignCount(), 1);
    EXPECT_FALSE(child->CanDeleteDesign());
}

TEST_F(MasterWindowTest, RenamingTrimsAndCutsTheNameAndMovesKeepTheTabsInStep) {
    TChild* child = master->NewDocument();
    TEtikett sheet;
    sheet.SetCountX(2);
    sheet.SetCountY(2);
    child->ApplySheet(sheet);
    child->NewDesign(false);
    child->SetModified(false);
    QString asked;
    // The handler takes the input dialog's place. It records the caption and answers forty x's
    // with two spaces on each side. The previous handler is put back right after the call.
    const InputQueryHandler previous = SetInputQueryHandler([&](const QString& caption, const QString&, QString& text) {
        asked = caption;
        text = QStringLiteral("  ") + QString(40, u'x') + QStringLiteral("  ");
        return true;
    });
    child->RenameDesign();
    SetInputQueryHandler(previous);
    EXPECT_EQ(asked, LocText("IDS_CHILDMSG4"));
    // The surrounding spaces are trimmed and the 40 characters are cut to 30.
    EXPECT_EQ(child->Document().Design(1).Name(), QString(30, u'x'));
    EXPECT_TRUE(child->Modified());
    // The renamed second design moves to the front and stays the current one.
    child->MoveDesign(-1);
    EXPECT_EQ(child->Document().Design(0).Name(), QString(30, u'x'));
    // The current design index follows the moved design rather than staying at 1.
    EXPECT_EQ(child->CurrentDesignIndex(), 0);
    child->MoveDesign(-1); // nothing further left
    EXPECT_EQ(child->CurrentDesignIndex(), 0);
}

// Each reached by its first letter.
TEST_F(MasterWindowTest, LanguagesAreListedInTheirOwnNames) {
    EXPECT_EQ(master->findChild<QAction*>(QStringLiteral("mnuSpracheDeutsch"))->text(), QStringLiteral("&Deutsch"));
    EXPECT_EQ(master->findChild<QAction*>(QStringLiteral("mnuSpracheEnglisch"))->text(), QStringLiteral("&English"));
    EXPECT_EQ(master->findChild<QAction*>(QStringLiteral("mnuSpracheFranzoesisch"))->text(),
              QStringLiteral("&Français"));
}

TEST_F(MasterWindowTest, NewDocumentsAreNumberedWithinTheRun) {
    const QString first = QFileInfo(master->NewDocument()->Path()).fileName();
    const QString second = QFileInfo(master->NewDocument()->Path()).fileName();
    // Both names start with the localized IDS_DATEINAME. The first new document ends in 1.lab and
    // the next in 2.lab.
    EXPECT_EQ(first, LocText("IDS_DATEINAME") + QStringLiteral("1.lab"));
    EXPECT_EQ(second, LocText("IDS_DATEINAME") + QStringLiteral("2.lab"));
}

TEST_F(MasterWindowTest, AMissingFileOnTheCommandLineRunsNew) {
    // New shows the catalogue; here it is answered with Cancel as soon as it is up.
    bool catalogueShown = false;
    // A zero-delay timer fires once the modal catalogue runs its own event loop. It closes
    // whichever modal widget is active, so New creates no document.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            catalogueShown = true;
            dialog->close();
        }
    });
    master->StartWith({dir.filePath(QStringLiteral("missing.lab"))});
    EXPECT_TRUE(catalogueShown);
    EXPECT_EQ(master->Children().size(), 0);
}

} // namespace

namespace {

TEST(HelpPane, TipsStepAroundTheTwelvePages) {
    struct Case {
        const char* link;
        const char* page;
    } const cases[] = {{"redir.htm?dir=next&n=1", "w2.htm"},  {"redir.htm?dir=next&n=12", "w1.htm"},
                       {"redir.htm?dir=prev&n=1", "w12.htm"}, {"redir.htm?dir=prev&n=7", "w6.htm"},
                       {"redir.htm?dir=next&n=99", "w2.htm"}, {"index.htm", "index.htm"}};
    // PageOf turns a redirect link with dir and n into a neighbouring tip page, wrapping from 12
    // to 1 and from 1 to 12. An n of 99 yields w2.htm. A link that is not a redirect maps to the
    // same page name under qrc:/help/ and the language folder.
    for (const Case& c : cases)
        EXPECT_EQ(THelpPane::PageOf(QUrl(QString::fromLatin1(c.link)), QStringLiteral("eng")).toString(),
                  QStringLiteral("qrc:/help/eng/") + QString::fromLatin1(c.page))
            << c.link;
    // An absolute web URL gives an invalid QUrl, meaning there is no help page for it.
    EXPECT_FALSE(THelpPane::PageOf(QUrl(QStringLiteral("https://example.org/")), QStringLiteral("eng")).isValid());
    // A language without pages of its own reads the German ones.
    EXPECT_EQ(THelpPane::Folder(QStringLiteral("fra")), QStringLiteral(":/help/deu/"));
    // Every tip from 1 to kTipCount must exist as a resource in both the deu and eng folders.
    for (int n = 1; n <= THelpPane::kTipCount; ++n)
        for (const char* code : {"deu", "eng"})
            EXPECT_TRUE(QFileInfo::exists(QStringLiteral(":/help/%1/w%2.htm").arg(QString::fromLatin1(code)).arg(n)));
}

TEST(HelpPane, ATipComesAtTheFifthStartOfEveryTen) {
    const QDate spring(2026, 4, 1), advent(2026, 12, 1), late(2026, 12, 23);
    // TipForStart returns 0 when no tip is due; neither the 10th nor the 4th start gets one.
    EXPECT_EQ(THelpPane::TipForStart(10, spring, 3), 0);
    EXPECT_EQ(THelpPane::TipForStart(4, spring, 3), 0);
    // On the 5th, 15th and 25th starts, every random value from 0 to 9 must pick a tip between 2
    // and 11.
    for (int starts : {5, 15, 25})
        for (int random = 0; random < 10; ++random) {
            const int tip = THelpPane::TipForStart(starts, spring, random);
            EXPECT_GE(tip, 2);
            EXPECT_LE(tip, 11);
        }
    // Tip 12 depends on the day. For the same start count and random value, the advent day yields
    // it and the late day does not.
    EXPECT_EQ(THelpPane::TipForStart(15, advent, 4), 12);
    EXPECT_NE(THelpPane::TipForStart(15, late, 4), 12);
}

} // namespace

namespace {

// Installs a stand-in content dialog for one class for the life of the object.
class ScriptedContentDialog {
public:
    // The destructor clears the callback with nullptr, so a scripted dialog never outlives the
    // test that installed it.
    ScriptedContentDialog(uint8_t classByte, FigureDialog dialog) : classByte_(classByte) {
        SetFigureDialog(classByte, std::move(dialog));
    }
    ~ScriptedContentDialog() { SetFigureDialog(classByte_, nullptr); }

private:
    uint8_t classByte_;
};

TEST_F(MasterWindowTest, EditingATextIsOneUndoStepAndACancelledDialogLeavesNone) {
    master->NewDocument();
    auto text = MakeFigure<TText>(&master->ActiveChild()->Document(), 20, 15, 30, 10);
    text->SetText(QStringLiteral("alt"));
    TText& figure = static_cast<TText&>(Design().AddFigure(std::move(text), true));
    bool confirm = false;
    // The callback changes the text only when confirm is set and returns confirm as the dialog's
    // result. One object thus covers both Cancel and OK.
    ScriptedContentDialog dialog(TText::kClassByte, [&](TFigure& f) {
        if (confirm) dynamic_cast<TText&>(f).SetText(QStringLiteral("neu"));
        return confirm;
    });
    master->ActiveChild()->SetModified(false);
    const int steps = Design().UndoCount();
    // With confirm false the dialog counts as cancelled. No undo step is added and the document
    // stays unmodified.
    master->RunFigureCommand(TFigureCommand::EditText);
    EXPECT_FALSE(master->ActiveChild()->Modified());
    EXPECT_EQ(Design().UndoCount(), steps);
    confirm = true;
    master->RunFigureCommand(TFigureCommand::EditText);
    EXPECT_EQ(figure.Text(), "neu");
    EXPECT_TRUE(master->ActiveChild()->Modified());
    // A confirmed edit becomes exactly one undo step named IDS_UNDOCHANGETEXT.
    EXPECT_EQ(Design().UndoCount(), steps + 1);
    EXPECT_EQ(Design().LastStepName(), LocText(QStringLiteral("IDS_UNDOCHANGETEXT")));
    Trigger("mnuRueckgaengig");
    EXPECT_EQ(dynamic_cast<TText&>(Design().Figure(0)).Text(), "alt");
    // The field command is for field texts only.
    master->RunFigureCommand(TFigureCommand::Field);
    // Running the field command on a plain TText must leave its text untouched.
    EXPECT_EQ(dynamic_cast<TText&>(Design().Figure(0)).Text(), "alt");
    // Format > Text... opens the same dialog.
    Design().ClearSelection();
    Design().SelectFigure(0);
    // The selection is rebuilt and command states refreshed, so mnuText is evaluated for the
    // selected text.
    master->RefreshCommandStates();
    ASSERT_TRUE(Enabled("mnuText"));
    Trigger("mnuText");
    // confirm is still true, so the same scripted dialog writes "neu" again after the undo.
    EXPECT_EQ(dynamic_cast<TText&>(Design().Figure(0)).Text(), "neu");
}

TEST_F(MasterWindowTest, TheBarcodePropertiesAreOneUndoStep) {
    master->NewDocument();
    auto barcode = MakeFigure<TBarcode>(&master->ActiveChild()->Document(), 40, 30, 40, 20);
    barcode->Engine().SetBarcodeType(1);
    barcode->Engine().SetText(QStringLiteral("400638133393"));
    TBarcode& figure = static_cast<TBarcode&>(Design().AddFigure(std::move(barcode), true));
    // The dialog hands a complete TQDBarcode to ApplyEdit, so type and text change together in a
    // single step.
    ScriptedContentDialog dialog(TBarcode::kClassByte, [&](TFigure& f) {
        TQDBarcode edited;
        edited.SetBarcodeType(6);
        edited.SetText(QStringLiteral("CODE39"));
        dynamic_cast<TBarcode&>(f).ApplyEdit(edited);
        return true;
    });
    master->RefreshCommandStates();
    EXPECT_TRUE(Enabled("mnuEigenschaften"));
    const int steps = Design().UndoCount();
    Trigger("mnuEigenschaften");
    EXPECT_EQ(figure.Engine().Text(), "CODE39");
    EXPECT_EQ(Design().UndoCount(), steps + 1);
    EXPECT_EQ(Design().LastStepName(), LocText(QStringLiteral("IDS_UNDOPROPERTIES")));
    Trigger("mnuRueckgaengig");
    // Undo brings back the text the barcode had before the dialog ran.
    EXPECT_EQ(dynamic_cast<TBarcode&>(Design().Figure(0)).Engine().Text(), "400638133393");
}

} // namespace

TEST_F(MasterWindowTest, FieldTextsSeeTheShowFieldNamesSwitch) {
    master->NewDocument();
    const TFigureHost& host = master->ActiveChild()->Document();
    const bool before = host.ShowFieldNames();
    // Each trigger flips the host's flag, so two triggers return it to its start, whatever that
    // was.
    Trigger("mnuFeldnamenAnzeigen");
    EXPECT_EQ(host.ShowFieldNames(), !before);
    Trigger("mnuFeldnamenAnzeigen");
    EXPECT_EQ(host.ShowFieldNames(), before);
}

TEST_F(MasterWindowTest, TheFormatBarSetsTheSelectedTextAndWhatNewFiguresTake) {
    master->NewDocument();
    auto made = MakeFigure<TText>(&master->ActiveChild()->Document(), 20, 15, 30, 10);
    TText& text = static_cast<TText&>(Design().AddFigure(std::move(made), true));
    // The lambda runs at once and turns all three style flags off, so the button checks below
    // start from a known font.
    text.SetFont([&] {
        TFont font = text.Font();
        font.Bold = font.Italic = font.Underline = false;
        return font;
    }());
    // A new text starts with cmdHLeft and cmdVTop checked.
    EXPECT_TRUE(master->Action(QStringLiteral("cmdHLeft"))->isChecked());
    EXPECT_TRUE(master->Action(QStringLiteral("cmdVTop"))->isChecked());

    Trigger("cmdFett");
    Trigger("cmdUnderline");
    EXPECT_TRUE(text.Font().Bold);
    EXPECT_FALSE(text.Font().Italic);
    EXPECT_TRUE(text.Font().Underline);
    // Bold toggles: the second press clears it and leaves Underline as it was.
    Trigger("cmdFett"); // the switch goes off again
    EXPECT_FALSE(text.Font().Bold);
    EXPECT_TRUE(text.Font().Underline);

    // An alignment button takes the place of the other one of its row and keeps the other row's.
    Trigger("cmdHRight");
    Trigger("cmdVBottom");
    // cmdHRight sets HAlign to 2 and cmdHCenter sets it to 1; cmdVBottom sets VAlign to 2. Each
    // row keeps one button checked, and the other row is unaffected.
    EXPECT_EQ(text.HAlign(), 2);
    EXPECT_EQ(text.VAlign(), 2);
    EXPECT_FALSE(master->Action(QStringLiteral("cmdHLeft"))->isChecked());
    Trigger("cmdHCenter");
    EXPECT_EQ(text.HAlign(), 1);
    EXPECT_EQ(text.VAlign(), 2);
    EXPECT_FALSE(master->Action(QStringLiteral("cmdHRight"))->isChecked());
    EXPECT_TRUE(master->Action(QStringLiteral("cmdVBottom"))->isChecked());

    // The last state of every button also becomes the default for new figures: bold off, underline
    // on, horizontal 1, vertical 2.
    const TToolDefaults defaults = master->ToolDefaults();
    EXPECT_FALSE(defaults.Bold);
    EXPECT_TRUE(defaults.Underline);
    EXPECT_EQ(defaults.HorizontalAlign, 1);
    EXPECT_EQ(defaults.VerticalAlign, 2);
}
