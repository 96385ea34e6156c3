/*
 * Installs one modal dialog per figure class through a single template. Each registered function
 * casts the figure to its class, runs the matching dialog on it and, on OK, lets the dialog write
 * its values back into that figure.
 */
#include "figures/dialogs/RichTextDialogs.h"

#include "figures/FigureDialogs.h"
#include "figures/TRotateRTFText.h"
#include "figures/TZaehlerfeld.h"
#include "figures/dialogs/TDlgRTFRotText.h"
#include "figures/dialogs/TDlgRTFText.h"
#include "figures/dialogs/TZaehlerfeldDlg.h"

#include <QApplication>

namespace {

// Runs the dialog modally for the figure of its class; OK writes the values back.
template <class Dialog, class Figure> bool RunFor(TFigure& figure) {
    // A figure of another class reports no change instead of opening a dialog.
    auto* typed = dynamic_cast<Figure*>(&figure);
    if (!typed) return false;
    Dialog dialog(QApplication::activeWindow(), *typed);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.ApplyTo(*typed);
    return true;
}

} // namespace

void RegisterRichTextDialogs() {
    SetFigureDialog(TRTFText::kClassByte, &RunFor<TDlgRTFText, TRTFText>);
    SetFigureDialog(TRotateRTFText::kClassByte, &RunFor<TDlgRTFRotText, TRotateRTFText>);
    SetFigureDialog(TZaehlerfeld::kClassByte, &RunFor<TZaehlerfeldDlg, TZaehlerfeld>);
}
