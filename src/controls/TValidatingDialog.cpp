/*
 * Runs the validating fields' close check and then the dialog's own CanAccept before OK may close
 * the dialog.
 */
#include "controls/TValidatingDialog.h"

#include "controls/EValidation.h"
#include "controls/TKTLValidateEdit.h"

bool ValidateFields(QWidget* window) {
    bool canClose = true;
    if (!window) return canClose;
    for (TKTLValidateEdit* field : window->findChildren<TKTLValidateEdit*>())
        if (field->window() == window) field->OwnerCloseQuery(canClose);
    return canClose;
}

void TValidatingDialog::accept() {
    try {
        if (!ValidateFields(this)) return;
    } catch (const EValidation& error) {
        // accept() runs from a button's signal, which an exception must not cross.
        ReportValidationError(error);
        return;
    }
    if (CanAccept()) TLocalizerDialog::accept();
}
