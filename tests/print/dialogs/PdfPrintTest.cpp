// Printing into a PDF file from the print dialogs.
#include "common/TestSupport.h"
#include "common/ToolRun.h"
#include "base/TLocalizer.h"
#include "platform/AppError.h"
#include "document/TEinzelEtikett.h"
#include "document/TEtikettFiler.h"
#include "document/TLabelDocument.h"
#include "print/dialogs/GuiPrintDialogs.h"
#include "print/dialogs/PdfDestination.h"
#include "print/dialogs/TCILDruckDlg.h"
#include "print/dialogs/TDlgDruckauswahl.h"
#include "print/dialogs/TQDDruckDlg.h"
#include "print/qt/TPrinterOptions.h"
#include "print/qt/TPrinterSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The question for the file name, answered without a dialog.
QString g_answer;
QStringList g_suggested;
// Stands in for the file-name question: records every suggested name so tests can check it, and
// returns g_answer; the cancelled case sets that answer to an empty string.
QString AnswerPdfFile(QWidget*, const QString& suggested) {
    g_suggested << suggested;
    return g_answer;
}

// Installs the fake asker for one test and clears suggestions left by earlier ones; the destructor
// passes null to SetPdfFileAsker so later tests do not get this answer.
struct ScopedAsker {
    explicit ScopedAsker(const QString& answer) {
        g_answer = answer;
        g_suggested.clear();
        SetPdfFileAsker(&AnswerPdfFile);
    }
    ~ScopedAsker() { SetPdfFileAsker(nullptr); }
};

// Selects the last entry, where every dialog lists PDF, and emits activated by hand because
// setCurrentIndex does not emit it, so the dialog reacts as to a user's choice.
void ChoosePdf(QComboBox* list) {
    const int last = list->count() - 1;
    list->setCurrentIndex(last);
    emit list->activated(last);
}

// Answers the print dialog that opens next: the PDF entry, bitmaps row by row, `labels` labels of
// each design on a label sheet, then OK (Print).
void ConfirmNextDialogWithPdf(int labels, bool allMissing = false) {
    // The zero-delay timer fires once the dialog's modal loop is running, so the lambda finds the
    // dialog as the active modal widget; this must therefore be called before the print call opens
    // it.
    QTimer::singleShot(0, [labels, allMissing] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* wizard = qobject_cast<TDlgDruckauswahl*>(modal)) {
            ChoosePdf(wizard->cbDrucker);
            wizard->cbScanlines->setChecked(true);
            wizard->edEtiketten->setValue(labels);
            if (allMissing) {
                // One sheet whose labels are all gone.
                wizard->edSeiten->setValue(1);
                wizard->rbSeiten->setChecked(true);
                wizard->BtnAlleFehlen->click();
            }
            // The wizard advances one page per Next click; at most four clicks are made, stopping
            // early as soon as the wizard is no longer visible.
            for (int i = 0; i < 4 && wizard->isVisible(); ++i)
                wizard->BtnWeiter->click();
        } else if (auto* dialog = qobject_cast<TCustomDruckDlg*>(modal)) {
            ChoosePdf(dialog->cbDrucker);
            dialog->cbScanlines->setChecked(true);
            dialog->BtnOK->click();
        } else {
            // Any other or absent modal widget fails the test, and an open one is closed so the
            // print call does not keep waiting on it.
            ADD_FAILURE() << "no print dialog";
            if (modal) modal->close();
        }
    });
}

// One 100 x 150 mm label per page, with two designs.
void MakeCardDocument(TLabelDocument& doc) {
    TEtikett& sheet = doc.Sheet();
    sheet.SetPageWidth(100);
    sheet.SetPageHeight(150);
    sheet.SetLabelWidth(90);
    sheet.SetLabelHeight(140);
    sheet.SetMarginLeft(5);
    sheet.SetMarginTop(5);
    sheet.SetCountX(1);
    sheet.SetCountY(1);
    // Adds designs until there are two, each named by the document; the cards case expects one
    // page per design.
    while (doc.DesignCount() < 2)
        doc.AddDesign(doc.NewDesignName());
}

} // namespace

TEST(PdfEntry, IsListedLastByEveryPrintDialogAndChosenWithoutPrinters) {
    ScopedSettingsFolder folder;
    RecordingPrompt prompt;
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath("address-3x7.lab"));
    QStringList printers = TPrinterSupport::PrinterNames();
    TDlgDruckauswahl wizard(doc, {});
    TQDDruckDlg page(1, false);
    TCILDruckDlg area(false);
    struct Case {
        const char* name;
        QComboBox* list;
        QPushButton* properties;
        QStringList printers;
    };
    // Only the wizard lists printers sorted without regard to case; the other two dialogs keep the
    // order that PrinterNames returns.
    QStringList sorted = printers;
    sorted.sort(Qt::CaseInsensitive);
    for (const Case& c : {Case{"wizard", wizard.cbDrucker, wizard.BtnEigenschaften, sorted},
                          Case{"page", page.cbDrucker, page.BtnEigenschaften, printers},
                          Case{"area", area.cbDrucker, area.BtnEigenschaften, printers}}) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        for (int i = 0; i < c.list->count(); ++i)
            shown << c.list->itemText(i);
        EXPECT_EQ(shown, c.printers + QStringList{PdfEntryText()});
        EXPECT_TRUE(IsPdfEntry(c.list, c.list->count() - 1));
        EXPECT_FALSE(IsPdfEntry(c.list, c.list->count() - 2));
        // With no printers, the PDF entry is the only item and is selected from the start.
        if (printers.isEmpty()) {
            EXPECT_EQ(c.list->currentIndex(), 0);
        }
        ChoosePdf(c.list);
        // Choosing the PDF entry disables each dialog's properties button.
        EXPECT_FALSE(c.properties->isEnabled());
    }
    EXPECT_TRUE(wizard.PdfChosen());
    EXPECT_EQ(page.lblTypWert->text(), QStringLiteral("PDF"));
    EXPECT_TRUE(page.lblOrtWert->text().isEmpty());
    // A PDF file is not asked whether it is an inkjet printer.
    EXPECT_TRUE(area.rbTintenstrahl->isChecked());
    EXPECT_TRUE(prompt.messages.isEmpty());
}

TEST(PdfPrint, ConfirmingPrintsIntoTheChosenFileAndCancellingTheFileNothing) {
    QTemporaryDir dir;
    TLabelDocument sheetDoc, cardDoc;
    TEtikettFiler(sheetDoc).LoadFromFile(FixturePath("address-3x7.lab"));
    MakeCardDocument(cardDoc);
    struct Case {
        const char* name;
        const TLabelDocument& doc;
        int labels;
        bool fileChosen;
        int pages;
        QSizeF pageMM;
    };
    // 22 labels of each of the three address designs fill three sheets of 21 and begin a fourth;
    // the cards print one page per design.
    for (const Case& c :
         {Case{"sheet", sheetDoc, 22, true, 4, QSizeF(210, 297)}, Case{"cards", cardDoc, 1, true, 2, QSizeF(100, 150)},
          Case{"cancelled", sheetDoc, 22, false, 0, {}}}) {
        SCOPED_TRACE(c.name);
        ScopedSettingsFolder folder;
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        // An empty answer stands for a cancelled file question; PrintDocument then returns false
        // and the temporary folder must stay empty.
        ScopedAsker asker(c.fileChosen ? path : QString());
        ConfirmNextDialogWithPdf(c.labels);
        QWidget window;
        EXPECT_EQ(PrintDocument(&window, c.doc, QStringLiteral("/labels/Adressen.lab")), c.fileChosen);
        // The suggestion is the document's path with .lab replaced by .pdf, asked exactly once per
        // print, since ScopedAsker cleared the list.
        EXPECT_EQ(g_suggested, QStringList{QStringLiteral("/labels/Adressen.pdf")});
        // The options of the PDF entry are kept under its own key, also when the file was not chosen.
        EXPECT_TRUE(TPrinterOptions::ReadUseBMPScanlines(QStringLiteral("PDF")));
        if (!c.fileChosen) {
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            continue;
        }
        // pdfinfo is run as an external tool; its report gives the page count and the page size in
        // points, matched below.
        const QString info = ToolOutput(QStringLiteral("pdfinfo"), {path});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << info.toStdString();
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        // Millimetres become points by dividing by 25.4 and multiplying by 72: 210 mm is about
        // 595.28 pt; the 0.57 pt tolerance is about 0.2 mm.
        EXPECT_NEAR(size.captured(1).toDouble(), c.pageMM.width() / 25.4 * 72, 0.57);
        EXPECT_NEAR(size.captured(2).toDouble(), c.pageMM.height() / 25.4 * 72, 0.57);
        QFile::remove(path);
    }
}

// Choices that leave no label to print say so; nothing is written.
TEST(PdfPrint, ChoicesThatLeaveNothingToPrintSaySo) {
    QTemporaryDir dir;
    ScopedSettingsFolder folder;
    TLabelDocument doc;
    TEtikettFiler(doc).LoadFromFile(FixturePath("address-3x7.lab"));
    const QString path = dir.filePath(QStringLiteral("none.pdf"));
    ScopedAsker asker(path);
    ConfirmNextDialogWithPdf(5, true);
    QWidget window;
    // With every label of the single sheet marked missing, PrintDocument must throw AppError
    // carrying the no-label message; reaching the next line fails the test.
    try {
        PrintDocument(&window, doc, QStringLiteral("/labels/Adressen.lab"));
        ADD_FAILURE() << "printed without a word";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), LocText("IDS_NOLABELTOPRINT"));
    }
    // The answered path must not exist afterwards, so nothing was written for the refused print.
    EXPECT_FALSE(QFile::exists(path));
}
