#pragma once

#include "controls/TLocalizerForm.h"

class QWidget;

// The close check of a window with validating fields: every enabled TKTLValidateEdit of the window
// (not of windows inside it), in the window's order, checks its entry as its settings say; after
// the first bad one no further field checks, but each field's OnOwnerCloseQuery still runs. True
// when the window may close. Raises EValidation where a field's InvalidAction says so.
bool ValidateFields(QWidget* window);

// A dialog that closes with OK only when its validating fields hold good entries and CanAccept
// agrees; however OK is reached (button, Enter key, code). Cancel always closes.
class TValidatingDialog : public TLocalizerDialog {
public:
    using TLocalizerDialog::TLocalizerDialog;

    void accept() override;

protected:
    // Further checks of a derived dialog, after the fields; it tells the user what is wrong itself.
    virtual bool CanAccept() { return true; }
};
