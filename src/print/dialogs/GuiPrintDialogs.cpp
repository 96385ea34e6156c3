/*
 * Ties the designer's print dialogs to the label printer: each Run…Dialog shows its dialog,
 * applies the printer-or-PDF choice to the destination target through TakeDestination and only
 * then copies the dialog's choices out. PrintDocument builds a destination target, the dialogs, a
 * progress window and a TEtikettPrinter and runs the whole job, while a ScanlinesScope restores
 * the scanline flag however it leaves. The other entry points show the printer set-up and the
 * print position dialog.
 */
#include "print/dialogs/GuiPrintDialogs.h"

#include "base/TLocalizer.h"
#include "document/TEinzelEtikett.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "print/PrinterTargetFactory.h"
#include "print/TDestinationTarget.h"
#include "print/TEtikettPrinter.h"
#include "print/dialogs/PdfDestination.h"
#include "print/dialogs/TCILDruckDlg.h"
#include "print/dialogs/TDlgDruckAbbrechen.h"
#include "print/dialogs/TDlgDruckPosition2.h"
#include "print/dialogs/TDlgDruckauswahl.h"
#include "print/dialogs/TQDDruckDlg.h"
#include "print/qt/TPrinterSupport.h"
#include "print/qt/TQPrinterTarget.h"
#include "render/TFillData.h"

#include <QApplication>

namespace {

// The row-by-row flag holds only while a dialog is open or a job runs.
struct ScanlinesScope {
    // Captured on construction; the destructor puts it back even when a dialog or the job changed
    // it or an exception leaves the function.
    bool saved = TFillData::UseBMPScanlines();
    ~ScanlinesScope() { TFillData::SetUseBMPScanlines(saved); }
};

} // namespace

bool TGuiPrintDialogs::RunSheetDialog(const TLabelDocument& document, TPrintTarget&, TSheetPrintChoices& choices) {
    TDlgDruckauswahl dialog(document, choices, parent_);
    // Choices are copied only after both the dialog and the file question were accepted; on cancel
    // the caller's choices stay as they were.
    if (dialog.exec() != QDialog::Accepted || !TakeDestination(dialog.PdfChosen())) return false;
    choices = dialog.Choices();
    return true;
}

bool TGuiPrintDialogs::RunPageDialog(const TLabelDocument& document, TPrintTarget&, bool hasSelection,
                                     TPagePrintChoices& choices) {
    TQDDruckDlg dialog(document.DesignCount(), hasSelection, parent_);
    if (dialog.exec() != QDialog::Accepted || !TakeDestination(dialog.PdfChosen())) return false;
    choices = dialog.Choices();
    return true;
}

bool TGuiPrintDialogs::RunAreaDialog(const TLabelDocument&, TPrintTarget&, bool hasSelection,
                                     TAreaPrintChoices& choices) {
    TCILDruckDlg dialog(hasSelection, parent_);
    if (dialog.exec() != QDialog::Accepted || !TakeDestination(dialog.PdfChosen())) return false;
    choices = dialog.Choices();
    return true;
}

bool TGuiPrintDialogs::TakeDestination(bool pdf) {
    // Without a destination target nothing is switched and the choice counts as taken.
    if (!destination_) return true;
    if (pdf) {
        const QString file = AskPdfFileName(parent_, suggestedPdf_);
        // Cancelling the file question cancels the whole print.
        if (file.isEmpty()) return false;
        destination_->Choose(TPrintDestination::ToPdfFile(file));
    } else if (!destination_->HasDestination() || destination_->Destination().Type != TPrintDestination::Printer) {
        // The printer the dialog left selected.
        destination_->Choose(TPrintDestination::ToPrinter(TPrinterSupport::Instance().PrinterName()));
    }
    return true;
}

void RegisterPrintDialogs() {
    RegisterPrinterTargets();
}

bool PrintDocument(QWidget* window, const TLabelDocument& document, const QString& documentPath) {
    ScanlinesScope scanlines;
    // The printer until the dialog says otherwise; without any printer the dialog offers the PDF
    // file alone.
    TDestinationTarget target;
    // Tried only when the system lists a printer, so a machine without printers starts on the PDF
    // file.
    if (!TPrinterSupport::PrinterNames().isEmpty()) {
        try {
            target.Choose(TPrintDestination::ToPrinter());
        } catch (const AppError&) {
            // A printer that cannot be reached still leaves the PDF file; choosing the printer in
            // the dialog reports why it cannot print.
        }
    }
    // For a document never saved, the suggested file is named after the first design, or a fixed
    // name when there is no design.
    const QString fallback = document.DesignCount() > 0 ? document.Design(0).Name() : QStringLiteral("Etiketten");
    TGuiPrintDialogs dialogs(window, &target, SuggestedPdfFileName(documentPath, fallback));
    TDlgDruckAbbrechen progress(window);
    // Nothing else of the program takes input while the job runs.
    progress.setWindowModality(Qt::ApplicationModal);
    TEtikettPrinter printer(document, target);
    printer.SetDialogs(&dialogs);
    printer.SetProgress(&progress);
    printer.SetTitle(QApplication::applicationDisplayName());
    // Dialogs, drawing and delivery all run inside Print; only Printed counts as success.
    const TEtikettPrinter::Outcome outcome = printer.Print();
    // Nothing to print is reported as an error rather than as a quiet cancel.
    if (outcome == TEtikettPrinter::Outcome::NothingToPrint) throw AppError(LocText(QStringLiteral("IDS_NOLABELTOPRINT")));
    return outcome == TEtikettPrinter::Outcome::Printed;
}

void ShowPrinterSetup(QWidget* window) {
    TPrinterSupport& support = TPrinterSupport::Instance();
    // Without a current printer there are no properties to show, so an error is raised instead.
    if (support.PrinterName().isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPRINTER")));
    support.ShowProperties(window);
}

void ShowPrintPosition(QWidget* window, const TEtikett& sheet) {
    TDlgDruckPosition2 dialog(sheet, window);
    dialog.exec();
}
