#pragma once

#include <QDialogButtonBox>
#include <QString>
#include <initializer_list>

class QDialog;

// One button of a dialog's button row. The language tables translate buttons by their object
// names, so every button that has a text of ours has a name. A standard button keeps the text Qt
// gives it unless one is set here.
struct TDialogButton {
    QString objectName;
    QString text;
    QDialogButtonBox::ButtonRole role = QDialogButtonBox::AcceptRole;
    QDialogButtonBox::StandardButton standard = QDialogButtonBox::NoButton;
    // Whether Return on the focused button presses it instead of the default button.
    bool autoDefault = false;
};

// What the accepting and rejecting buttons do by themselves.
enum class TButtonRowWiring {
    AcceptAndReject, // accept-role buttons accept the dialog, reject-role buttons reject it
    RejectOnly,      // the dialog connects its accept buttons itself (they check first)
};

// The row of buttons at the bottom of a dialog, with the dialog as parent; the caller places it.
// The first accept-role button is the default button.
QDialogButtonBox* DialogButtonRow(QDialog* dialog, std::initializer_list<TDialogButton> buttons,
                                  TButtonRowWiring wiring = TButtonRowWiring::AcceptAndReject);

// The usual row: "&OK" (BtnOK) and "&Abbrechen" (BtnAbbrechen), accepting and rejecting.
QDialogButtonBox* OkCancelButtons(QDialog* dialog, TButtonRowWiring wiring = TButtonRowWiring::AcceptAndReject);

// Qt's own OK and Cancel buttons (the style may give them icons) with the texts of the message boxes' buttons.
QDialogButtonBox* StandardOkCancelButtons(QDialog* dialog);
