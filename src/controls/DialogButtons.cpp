/*
 * Turns TDialogButton descriptions into a QDialogButtonBox parented to the dialog. A description
 * with a standard button gets Qt's button, otherwise a button with its own text and role. The
 * first accept-role button becomes the default, and the rest take their autoDefault setting.
 * Rejecting is always wired to the dialog, accepting only with AcceptAndReject, so a dialog can
 * check before it accepts; the two other functions are fixed presets of this.
 */
#include "controls/DialogButtons.h"

#include "base/TLocalizer.h"

#include <QDialog>
#include <QPushButton>

QDialogButtonBox* DialogButtonRow(QDialog* dialog, std::initializer_list<TDialogButton> buttons,
                                  TButtonRowWiring wiring) {
    auto* box = new QDialogButtonBox(dialog);
    bool haveDefault = false;
    for (const TDialogButton& b : buttons) {
        QPushButton* button =
            b.standard != QDialogButtonBox::NoButton ? box->addButton(b.standard) : box->addButton(b.text, b.role);
        if (!b.objectName.isEmpty()) button->setObjectName(b.objectName);
        // Only a standard button needs its text replaced; a custom button already got its text
        // when it was added.
        if (b.standard != QDialogButtonBox::NoButton && !b.text.isEmpty()) button->setText(b.text);
        // The role is read back from the box, so a standard Ok counts as accepting too.
        const bool accepts = box->buttonRole(button) == QDialogButtonBox::AcceptRole;
        if (accepts && !haveDefault) {
            button->setDefault(true);
            haveDefault = true;
        } else {
            // Later accept-role buttons and all others take the description's autoDefault, which
            // is false unless set.
            button->setAutoDefault(b.autoDefault);
        }
    }
    if (wiring == TButtonRowWiring::AcceptAndReject)
        QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    // Reject-role buttons close the dialog under both wirings.
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

QDialogButtonBox* OkCancelButtons(QDialog* dialog, TButtonRowWiring wiring) {
    return DialogButtonRow(
        dialog,
        {{QStringLiteral("BtnOK"), QStringLiteral("&OK"), QDialogButtonBox::AcceptRole},
         {QStringLiteral("BtnAbbrechen"), QStringLiteral("&Abbrechen"), QDialogButtonBox::RejectRole}},
        wiring);
}

QDialogButtonBox* StandardOkCancelButtons(QDialog* dialog) {
    // The texts of the message boxes' buttons, so that they follow the program's language.
    auto* box = DialogButtonRow(
        dialog, {{QString(), LocText(QStringLiteral("IDS_mbOK")), QDialogButtonBox::AcceptRole, QDialogButtonBox::Ok},
                 {QString(), LocText(QStringLiteral("IDS_mbCancel")), QDialogButtonBox::RejectRole,
                  QDialogButtonBox::Cancel, true}});
    // Its two buttons get no object names, so the box itself is named.
    box->setObjectName(QStringLiteral("Buttons"));
    return box;
}
