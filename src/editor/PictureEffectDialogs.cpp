/*
 * Opens the correction dialog that matches a picture effect on a packed picture, and writes the
 * result back only when the dialog is accepted.
 */
#include "editor/PictureEffectDialogs.h"

#include "pictures/dialogs/TDlgFilterHKIG.h"
#include "pictures/dialogs/TDlgFilterHSL.h"
#include "pictures/dialogs/TDlgFilterSWCol.h"

#include <memory>

// An effect without a case leaves dialog null, and the call returns false. On cancel the picture
// stays untouched. The dialog is destroyed on return.
bool TPictureEffectDialogs::EditPicture(PictureEffect effect, TPackedDIB& dib) {
    std::unique_ptr<TDlgFilter> dialog;
    switch (effect) {
    case PictureEffect::LightnessContrast:
        dialog = std::make_unique<TDlgFilterHKIG>(parent_);
        break;
    case PictureEffect::HueSaturation:
        dialog = std::make_unique<TDlgFilterHSL>(parent_);
        break;
    case PictureEffect::BlackWhiteTint:
        dialog = std::make_unique<TDlgFilterSWCol>(parent_);
        break;
    }
    if (!dialog) return false;
    dialog->SetPicture(dib);
    if (dialog->exec() != QDialog::Accepted) return false;
    dib = dialog->Picture();
    return true;
}
