/*
 * Exercises the print dialogs and the helpers behind them: paper matching by size, conversion of
 * printer borders to millimetres, the inkjet-or-laser question kept per printer in the settings,
 * the print wizard TDlgDruckauswahl with its page order and grid of missing labels, the
 * design-range dialog TQDDruckDlg and the position dialog TDlgDruckPosition2. The dialogs are
 * driven through their public widgets, with button clicks, set values and synthetic mouse events,
 * and checked through the Choices() or Position() they report. Tests that touch Settings() open a
 * ScopedSettingsFolder first, and their expectations that nothing is stored yet (NotAsked, offsets
 * of 0) rely on it.
 */
#include "base/TLocalizer.h"
#include "base/TQDRegIniFile.h"
#include "common/TestSupport.h"
#include "document/TLabelDocument.h"
#include "print/dialogs/TDlgDruckPosition2.h"
#include "print/dialogs/TDlgDruckauswahl.h"
#include "print/dialogs/TQDDruckDlg.h"
#include "print/qt/TPrinterOptions.h"
#include "print/qt/TPrinterSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

void Click(QWidget* widget, const QPoint& at) {
    // The global position is derived from the widget-local point with mapToGlobal, so both
    // coordinates in the event agree. Both events go through sendEvent, which delivers
    // synchronously, so the click's effect is visible when Click returns.
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    // The release names Qt::LeftButton as the button that changed but an empty set of held
    // buttons, as after a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(widget, &release);
}

// A 3 x 8 sheet of 70 x 37 mm labels on A4, with `designs` designs.
void MakeSheet(TLabelDocument& doc, int designs) {
    // Three 70 mm labels fill the 210 mm width exactly. Eight 37 mm rows take 296 of the 297 mm,
    // and the 0.5 mm top margin leaves 0.5 mm below. The 3 x 8 grid gives the 24 cells behind the
    // 24-character masks further down.
    TEtikett& sheet = doc.Sheet();
    sheet.SetPageWidth(210);
    sheet.SetPageHeight(297);
    sheet.SetLabelWidth(70);
    sheet.SetLabelHeight(37);
    sheet.SetMarginLeft(0);
    sheet.SetMarginTop(0.5);
    sheet.SetGapX(0);
    sheet.SetGapY(0);
    sheet.SetCountX(3);
    sheet.SetCountY(8);
    // Designs are only ever added, so a document that already has that many or more keeps all of
    // them.
    while (doc.DesignCount() < designs)
        doc.AddDesign(doc.NewDesignName());
}

struct PaperCase {
    // Millimetres, as MatchPaper takes them, while the paper list holds tenths of a millimetre.
    double width, height;
    int expected; // index into the list below, -1 for none
};

TEST(PaperMatching, MatchesWithinTwoMillimetresOnly) {
    // Paper sizes here are in tenths of a millimetre, so 2100 x 2970 is 210 x 297 mm.
    const QList<TPaperInfo> papers = {
        {QStringLiteral("A4"), 2100, 2970, {}},
        {QStringLiteral("Letter"), 2159, 2794, {}},
        {QStringLiteral("Odd"), 2102, 1000, {}},
    };
    // Each side is compared with the same side of the paper and must differ by fewer than 20
    // tenths. 296 mm is 2960, which is 10 from 2970 and a match, while 295 mm is exactly 20 away
    // and is not.
    const PaperCase cases[] = {
        {210, 296, 0},     // 1 mm short: still A4
        {210, 295, -1},    // exactly 2 mm short: not A4
        {211.9, 298.9, 0}, // just under 2 mm over in both directions
        {215.9, 279.4, 1}, // Letter
        {297, 210, -1},    // A4 turned is another paper
        {208.25, 100, -1}, // 2082.5 tenths round to even 2082: 20 from 2102
        {208.35, 100, 2},  // 2083.5 round to 2084: 18 from 2102
    };
    for (const PaperCase& c : cases)
        EXPECT_EQ(MatchPaper(papers, c.width, c.height), c.expected) << c.width << " x " << c.height;
    // An empty paper list yields -1, the same as no match.
    EXPECT_EQ(MatchPaper({}, 210, 297), -1);
}

TEST(PrinterBorders, EachDirectionUsesTheResolutionItWasMeasuredAt) {
    TPrinterBorders b;
    b.DpiX = 600;
    b.DpiY = 300;
    b.Width = 4960;
    b.Height = 3508;
    b.Left = 100;
    b.Top = 50;
    b.Right = 60;
    b.Bottom = 30;
    // BordersInMillimetres divides each horizontal value by DpiX and each vertical one by DpiY,
    // times 25.4. Left 100 / 600 and Top 50 / 300 both give 4.233. Right 60 / 600 and Bottom 30 /
    // 300 both give 2.54. Width 4960 / 600 gives 209.97, and Height 3508 / 300 gives 297.01. One
    // resolution for both directions would halve or double the vertical values.
    const TPrinterBorders mm = BordersInMillimetres(b);
    EXPECT_NEAR(mm.WidthMM, 209.97, 0.01);
    EXPECT_NEAR(mm.HeightMM, 297.01, 0.01);
    EXPECT_NEAR(mm.LeftMM, 4.233, 0.001);
    EXPECT_NEAR(mm.TopMM, 4.233, 0.001);
    EXPECT_NEAR(mm.RightMM, 2.54, 0.001);
    EXPECT_NEAR(mm.BottomMM, 2.54, 0.001);
    // Without a resolution there is nothing to convert with.
    EXPECT_EQ(BordersInMillimetres(TPrinterBorders{.Left = 100}).LeftMM, 0);
}

TEST(PrintStyle, TheInkjetQuestionIsAskedOnceAndItsAnswerKept) {
    ScopedSettingsFolder folder;
    RecordingPrompt prompt;
    const QString key = QStringLiteral("Office Laser");
    // ReadPrintStyle only reads the stored answer and never prompts; with nothing stored it
    // reports NotAsked.
    EXPECT_EQ(TPrinterOptions::ReadPrintStyle(key), TPrinterOptions::NotAsked);
    prompt.answer = true;
    // The first AskPrintStyle for a key finds no stored answer. It prompts with a message naming
    // the model passed as second argument, and the yes becomes Inkjet.
    EXPECT_EQ(TPrinterOptions::AskPrintStyle(key, QStringLiteral("ACME 5000")), TPrinterOptions::Inkjet);
    // ASSERT rather than EXPECT, so messages[0] below is never read from an empty list.
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains(QStringLiteral("ACME 5000")));
    prompt.answer = false;
    // The prompt would now answer no, yet the kept answer is returned and no second message
    // appears.
    EXPECT_EQ(TPrinterOptions::AskPrintStyle(key, QStringLiteral("ACME 5000")), TPrinterOptions::Inkjet);
    EXPECT_EQ(prompt.messages.size(), 1);
    // The answer lives in section Druckoption\<printer key>, value Druckstil, with Inkjet stored
    // as 0. The -1 default would show a missing entry.
    EXPECT_EQ(Settings().ReadInteger(QStringLiteral("Druckoption\\Office Laser"), QStringLiteral("Druckstil"), -1), 0);

    // No means laser; a value from nowhere counts as not asked.
    EXPECT_EQ(TPrinterOptions::AskPrintStyle(QStringLiteral("Other"), {}), TPrinterOptions::Laser);
    // 7 is neither stored style, so the next ask treats the printer as not asked and prompts
    // again.
    Settings().WriteInteger(QStringLiteral("Druckoption\\Third"), QStringLiteral("Druckstil"), 7);
    EXPECT_EQ(TPrinterOptions::AskPrintStyle(QStringLiteral("Third"), {}), TPrinterOptions::Laser);
    // One message each for Office Laser, Other and Third.
    EXPECT_EQ(prompt.messages.size(), 3);
}

TEST(PrintWizard, TheDesignsPageIsOfferedOnlyForSeveralDesigns) {
    ScopedSettingsFolder folder;
    for (int designs : {1, 2}) {
        TLabelDocument doc;
        MakeSheet(doc, designs);
        TDlgDruckauswahl dialog(doc, {});
        // With one design, the first Weiter goes straight from the printer page to the count page.
        // With two, it stops at the designs page first.
        const int second = designs == 1 ? TDlgDruckauswahl::CountPage : TDlgDruckauswahl::DesignsPage;
        EXPECT_FALSE(dialog.BtnZurueck->isEnabled());
        dialog.BtnWeiter->click();
        EXPECT_EQ(dialog.CurrentPage(), second) << designs;
        // The extra click steps past the designs page, so both runs reach the same count page.
        if (designs == 2) dialog.BtnWeiter->click();
        dialog.BtnWeiter->click();
        EXPECT_EQ(dialog.CurrentPage(), TDlgDruckauswahl::MissingPage);
        // On the last page the forward button is relabelled with the localized print text.
        EXPECT_EQ(dialog.BtnWeiter->text(), LocText(QStringLiteral("IDS_DRUCKEN")));
        dialog.BtnZurueck->click();
        EXPECT_EQ(dialog.CurrentPage(), TDlgDruckauswahl::CountPage);
        dialog.BtnZurueck->click();
        if (designs == 2) {
            EXPECT_EQ(dialog.CurrentPage(), TDlgDruckauswahl::DesignsPage);
            dialog.BtnZurueck->click();
        }
        EXPECT_EQ(dialog.CurrentPage(), TDlgDruckauswahl::PrinterPage) << designs;
        EXPECT_FALSE(dialog.BtnZurueck->isEnabled());
        // Nothing was deselected, so every design of the document is chosen.
        EXPECT_EQ(dialog.Choices().Designs.size(), size_t(designs));
    }
}

TEST(PrintWizard, ClickingCellsMarksThemMissing) {
    ScopedSettingsFolder folder;
    TLabelDocument doc;
    MakeSheet(doc, 1);
    TDlgDruckauswahl dialog(doc, {});
    // Showing the dialog and processing events lays it out, so pbFehlend has a size and CellRect
    // gives non-empty rectangles.
    dialog.show();
    dialog.Pages->setCurrentIndex(TDlgDruckauswahl::MissingPage);
    QApplication::processEvents();
    // The mask holds one character per cell, '1' for a label present and '0' for one missing, 24
    // in all on the 3 x 8 sheet.
    const QString all(24, u'1');
    EXPECT_EQ(dialog.Choices().PresentMask, all);

    auto click = [&](int cell) {
        const QRect r = dialog.CellRect(cell);
        ASSERT_FALSE(r.isEmpty());
        Click(dialog.pbFehlend, r.center());
    };
    // Cells are numbered from 1 while the mask is indexed from 0. Clicking cell 5 turns character
    // 4 to '0', and a second click turns it back.
    click(5);
    EXPECT_EQ(dialog.Choices().PresentMask, QString(all).replace(4, 1, u'0'));
    click(5);
    EXPECT_EQ(dialog.Choices().PresentMask, all);

    // BtnAlleFehlen marks every cell missing, so after clicking cell 3 only character 2 is '1'.
    // BtnKeineFehlen then marks all present again.
    dialog.BtnAlleFehlen->click();
    click(3);
    EXPECT_EQ(dialog.Choices().PresentMask, QString(24, u'0').replace(2, 1, u'1'));
    dialog.BtnKeineFehlen->click();
    EXPECT_EQ(dialog.Choices().PresentMask, all);

    // Neighbouring cells do not overlap, and a click beside the sheet changes nothing.
    EXPECT_EQ(dialog.CellAt(dialog.CellRect(2).center()), 2);
    // QRect::intersects is true for any shared pixel, so neighbouring rects may not even share an
    // edge.
    EXPECT_FALSE(dialog.CellRect(1).intersects(dialog.CellRect(2)));
    EXPECT_FALSE(dialog.CellRect(1).intersects(dialog.CellRect(4)));
    // A point 2 pixels in from the widget's top right corner lies outside every cell.
    Click(dialog.pbFehlend, QPoint(dialog.pbFehlend->width() - 2, 2));
    EXPECT_EQ(dialog.Choices().PresentMask, all);
}

TEST(PrintWizard, CountAndOrderComeBackAsChosen) {
    ScopedSettingsFolder folder;
    TLabelDocument doc;
    MakeSheet(doc, 3);
    TDlgDruckauswahl dialog(doc, {});
    EXPECT_TRUE(dialog.rbEtiketten->isChecked());
    EXPECT_TRUE(dialog.cbZusammen->isChecked());
    // Typing a number of sheets chooses counting by sheets.
    dialog.edSeiten->setEnabled(true);
    dialog.edSeiten->setValue(4);
    dialog.cbZusammen->setChecked(false);
    // Deselecting row 1 of the three designs leaves rows 0 and 2, which Choices() returns in list
    // order.
    dialog.lbDesigns->item(1)->setSelected(false);
    const TSheetPrintChoices c = dialog.Choices();
    EXPECT_TRUE(c.BySheets);
    EXPECT_EQ(c.Count, 4);
    EXPECT_FALSE(c.KeepTogether);
    EXPECT_EQ(c.Designs, (std::vector<int>{0, 2}));
    // Nothing to print without a design.
    dialog.lbDesigns->clearSelection();
    EXPECT_FALSE(dialog.BtnWeiter->isEnabled());
}

TEST(PrintWizard, OffsetsAreDescribedWithTheLocaleSeparator) {
    ScopedSettingsFolder folder;
    ScopedLocale german(QLocale::German);
    // The X offset is negative and the Y offset is zero, so both kinds of description are covered.
    Settings().WriteFloat(QStringLiteral("Drucker"), QStringLiteral("OffsetX"), -1.5);
    Settings().WriteFloat(QStringLiteral("Drucker"), QStringLiteral("OffsetY"), 0);
    TLabelDocument doc;
    MakeSheet(doc, 1);
    TDlgDruckauswahl dialog(doc, {});
    // The number is shown without its sign and with the German decimal comma, followed by the
    // IDS_DLGPOSDRUCKMSG2 text.
    EXPECT_EQ(dialog.lblOffsetX->text(), QStringLiteral("1,5 ") + LocText(QStringLiteral("IDS_DLGPOSDRUCKMSG2")));
    // A zero offset is described by the IDS_DLGPOSDRUCKMSG3 text alone, with no number.
    EXPECT_EQ(dialog.lblOffsetY->text(), LocText(QStringLiteral("IDS_DLGPOSDRUCKMSG3")));
}

} // namespace

namespace {

TEST(PageDialog, ADesignRangeFieldLeftEmptyTakesTheOtherOne) {
    ScopedSettingsFolder folder;
    struct Case {
        const char *from, *to;
        int expectedFrom, expectedTo;
    };
    // An empty field takes the other field's value. A range of "9" to "1" on five designs comes
    // back as 1 to 5, the whole range.
    const Case cases[] = {{"2", "4", 2, 4}, {"3", "", 3, 3}, {"", "2", 2, 2}, {"9", "1", 1, 5}};
    for (const Case& c : cases) {
        // A fresh dialog for five designs is made per case, so no text or range choice carries
        // over. With false as second argument, rbAuswahl is disabled.
        TQDDruckDlg dialog(5, false);
        EXPECT_FALSE(dialog.rbAuswahl->isEnabled());
        dialog.edVon->setText(QString::fromLatin1(c.from));
        dialog.edBis->setText(QString::fromLatin1(c.to));
        // Typing into a field chooses the range.
        emit dialog.edBis->textEdited(dialog.edBis->text());
        const TPagePrintChoices choices = dialog.Choices();
        EXPECT_EQ(choices.PrintRange, TPagePrintChoices::FromTo);
        EXPECT_EQ(choices.From, c.expectedFrom) << c.from << ".." << c.to;
        EXPECT_EQ(choices.To, c.expectedTo) << c.from << ".." << c.to;
    }
    // One design has no range to choose.
    TQDDruckDlg single(1, true);
    // With true as second argument rbAuswahl is enabled. With a single design, rbSeiten is hidden
    // and the range is All.
    EXPECT_TRUE(single.rbAuswahl->isEnabled());
    EXPECT_TRUE(single.rbSeiten->isHidden());
    EXPECT_EQ(single.Choices().PrintRange, TPagePrintChoices::All);
}

} // namespace

namespace {

TEST(PrintPosition, ArrowButtonsMoveByHalfMillimetresAndOnlyOkKeepsThem) {
    ScopedSettingsFolder folder;
    TLabelDocument doc;
    MakeSheet(doc, 1);
    // Reads a stored offset and gives 0 when the key is missing, so an offset never written reads
    // as 0.
    auto offset = [](const char* key) {
        return Settings().ReadFloat(QStringLiteral("Drucker"), QLatin1String(key), 0);
    };
    // The cancel pass runs first, while nothing is stored yet.
    for (bool ok : {false, true}) {
        TDlgDruckPosition2 dialog(doc.Sheet());
        // Each arrow click moves by 0.5 mm. Three left and one right give -1.0 for X; two down and
        // one up give +0.5 for Y, so down counts as positive.
        for (int i = 0; i < 3; ++i)
            dialog.BtnLinks->click();
        dialog.BtnUnten->click();
        dialog.BtnUnten->click();
        dialog.BtnOben->click();
        dialog.BtnRechts->click();
        EXPECT_EQ(dialog.Position().OffsetX, -1.0);
        EXPECT_EQ(dialog.Position().OffsetY, 0.5);
        EXPECT_EQ(dialog.lblHorizontal->text(), dialog.Position().HorizontalText());
        EXPECT_EQ(dialog.lblVertikal->text(), dialog.Position().VerticalText());
        (ok ? dialog.BtnOK : dialog.BtnAbbrechen)->click();
        // Only the OK pass writes the offsets to section Drucker. After Abbrechen they are still
        // unstored and read 0.
        EXPECT_EQ(offset("OffsetX"), ok ? -1.0 : 0.0);
        EXPECT_EQ(offset("OffsetY"), ok ? 0.5 : 0.0);
    }
}

} // namespace
