#include "figures/dialogs/BarcodeDialogs.h"

#include "figures/FigureDialogs.h"
#include "figures/TBarcode.h"
#include "figures/dialogs/TBarcodeDlg.h"

#include <QApplication>

namespace {

// The dialog on a working copy of the figure's engine; OK hands the settings back. Documents have
// no data source yet, so the dialog offers no fields to bind to.
bool EditBarcode(TFigure& figure) {
    auto* barcode = dynamic_cast<TBarcode*>(&figure);
    if (!barcode) return false;
    TBarcodeDlg dialog(QApplication::activeWindow(), barcode->Engine());
    if (dialog.exec() != QDialog::Accepted) return false;
    barcode->ApplyEdit(dialog.Engine());
    return true;
}

} // namespace

void RegisterBarcodeDialogs() {
    SetFigureDialog(TBarcode::kClassByte, &EditBarcode);
}
