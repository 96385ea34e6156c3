/*
 * Implements the user prompt with modal QMessageBox dialogs whose titles and button captions come
 * from the localizer. Title and Icon map a MessageType to a language-table key and a standard
 * icon. Each method builds the box, relabels its standard buttons, runs exec and converts the
 * clicked button into the interface's answer.
 */
#include "controls/MessageBoxPrompt.h"

#include "base/TLocalizer.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QString Title(MessageType type) {
    switch (type) {
    case MessageType::Warning:
        return LocText(QStringLiteral("IDS_mtWarning"));
    case MessageType::Error:
        return LocText(QStringLiteral("IDS_mtError"));
    case MessageType::Information:
        return LocText(QStringLiteral("IDS_mtInformation"));
    case MessageType::Confirmation:
        return LocText(QStringLiteral("IDS_mtConfimation"));
    }
    // Reached only for a value outside the four enumerators; it gives an empty title.
    return QString();
}

QMessageBox::Icon Icon(MessageType type) {
    switch (type) {
    case MessageType::Warning:
        return QMessageBox::Warning;
    case MessageType::Error:
        return QMessageBox::Critical;
    case MessageType::Information:
        return QMessageBox::Information;
    case MessageType::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBoxPrompt::ShowMessage(MessageType type, const QString& text) {
    // parent_ may be null, and the box then has no owner window.
    QMessageBox box(Icon(type), Title(type), text, QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(LocText(QStringLiteral("IDS_mbOK")));
    box.exec();
}

bool MessageBoxPrompt::AskYesNo(const QString& text) {
    QMessageBox box(QMessageBox::Question, Title(MessageType::Confirmation), text, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.button(QMessageBox::Yes)->setText(LocText(QStringLiteral("IDS_mbYes")));
    box.button(QMessageBox::No)->setText(LocText(QStringLiteral("IDS_mbNo")));
    // exec returns the standard button code of the button that was clicked.
    return box.exec() == QMessageBox::Yes;
}

IUserPrompt::Answer MessageBoxPrompt::AskYesNoCancel(const QString& text) {
    QMessageBox box(QMessageBox::Question, Title(MessageType::Confirmation), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Yes)->setText(LocText(QStringLiteral("IDS_mbYes")));
    box.button(QMessageBox::No)->setText(LocText(QStringLiteral("IDS_mbNo")));
    box.button(QMessageBox::Cancel)->setText(LocText(QStringLiteral("IDS_mbCancel")));
    // Enter chooses Yes; Escape or closing the box counts as Cancel.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Any other result, including Cancel, is reported as Cancel.
    default:
        return Answer::Cancel;
    }
}
