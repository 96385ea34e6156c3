#include "print/dialogs/GuiPrintDialogs.h"

#include "base/TLocalizer.h"
#include "document/TLabelDocument.h"
#include "platform/AppError.h"
#include "print/PrinterTargetFactory.h"
#include "print/TEtikettPrinter.h"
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
    bool saved = TFillData::UseBMPScanlines();
    ~ScanlinesScope() { TFillData::SetUseBMPScanlines(saved); }
};

} // namespace

bool TGuiPrintDialogs::RunSheetDialog(const TLabelDocument& document, TPrintTarget&, TSheetPrintChoices& choices) {
    TDlgDruckauswahl dialog(document, choices, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choices = dialog.Choices();
    return true;
}

bool TGuiPrintDialogs::RunPageDialog(const TLabelDocument& document, TPrintTarget&, bool hasSelection,
                                     TPagePrintChoices& choices) {
    TQDDruckDlg dialog(document.DesignCount(), hasSelection, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choices = dialog.Choices();
    return true;
}

bool TGuiPrintDialogs::RunAreaDialog(const TLabelDocument&, TPrintTarget&, bool hasSelection,
                                     TAreaPrintChoices& choices) {
    TCILDruckDlg dialog(hasSelection, parent_);
    if (dialog.exec() != QDialog::Accepted) return false;
    choices = dialog.Choices();
    return true;
}

void RegisterPrintDialogs() {
    RegisterPrinterTargets();
}

bool PrintDocument(QWidget* window, const TLabelDocument& document) {
    ScanlinesScope scanlines;
    std::unique_ptr<TPrintTarget> target = CreatePrinterTarget(QString());
    TGuiPrintDialogs dialogs(window);
    TDlgDruckAbbrechen progress(window);
    // Nothing else of the program takes input while the job runs.
    progress.setWindowModality(Qt::ApplicationModal);
    TEtikettPrinter printer(document, *target);
    printer.SetDialogs(&dialogs);
    printer.SetProgress(&progress);
    printer.SetTitle(QApplication::applicationDisplayName());
    return printer.Print() == TEtikettPrinter::Outcome::Printed;
}

void ShowPrinterSetup(QWidget* window) {
    TPrinterSupport& support = TPrinterSupport::Instance();
    if (support.PrinterName().isEmpty()) throw AppError(LocText(QStringLiteral("IDS_NOPRINTER")));
    support.ShowProperties(window);
}

void ShowPrintPosition(QWidget* window, const TEtikett& sheet) {
    TDlgDruckPosition2 dialog(sheet, window);
    dialog.exec();
}
