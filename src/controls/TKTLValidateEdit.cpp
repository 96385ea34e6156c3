/*
 * Implements the validating line edit. Typing, entering and leaving the field, and the close check
 * of its window all lead into ValidateInput, which asks the virtual checks, gives the On handlers
 * a chance to correct the input, and then reacts as InvalidAction says: swallowing the character,
 * taking the focus back, normalizing or throwing EValidation. Event handlers use CheckFromEvent,
 * which reports the error instead of letting it escape and blocks re-entry through checking_.
 * OwnerCloseQuery sets the same guard itself and passes errors on to its caller.
 */
#include "controls/TKTLValidateEdit.h"

#include "base/TLocalizer.h"
#include "controls/EValidation.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <optional>

namespace {

// Focus that moves to another window (a message box, a menu) is not leaving or entering the field.
bool WithinWindow(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Keys that type characters; shortcuts (copy, paste, undo) and keys without a character are no input.
bool IsTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return false;
    for (QChar c : text)
        if (!c.isPrint()) return false;
    return true;
}

} // namespace

TKTLValidateEdit::TKTLValidateEdit(QWidget* parent) : QLineEdit(parent) {}

void TKTLValidateEdit::SetOnOwnerCloseQuery(CloseQueryHandler handler) {
    onOwnerCloseQuery_ = std::move(handler);
    // The handler and the veOnOwnerCloseQuery bit are kept in step; other bits of the set are left
    // alone.
    if (onOwnerCloseQuery_)
        validate_ |= veOnOwnerCloseQuery;
    else
        validate_ &= ~TValidityCheck(veOnOwnerCloseQuery);
}

bool TKTLValidateEdit::ValidateInput() {
    QChar none;
    return ValidateInput(none);
}

bool TKTLValidateEdit::ValidateInput(QChar& key) {
    if (!key.isNull()) {
        bool result = IsValidChar(key);
        // With no reaction configured, a bad character is only reported as false and is still
        // typed.
        if (result || !Reacts()) return result;
        if (OnInvalidChar) {
            OnInvalidChar(this, key);
            // The handler may have replaced key, so the replacement is checked again.
            result = IsValidChar(key);
        }
        if (!result) {
            // The original character is kept for the message, because vaIgnoreChar may clear key
            // first.
            const QChar rejected = key;
            if (invalidAction_.testFlag(vaIgnoreChar)) key = QChar();
            if (invalidAction_.testFlag(vaInvalidCharException))
                throw EValidation(LocFormat(QStringLiteral("IDS_QDFalscherBuchstabe"), {QString(rejected)}));
        }
        return result;
    }

    bool result = IsValidEntry();
    if (!result && Reacts()) {
        QString entry = text();
        if (OnInvalidEntry) OnInvalidEntry(this, entry, result);
        if (result) {
            // A handler that declares the entry valid has its corrected text written back.
            setText(entry);
        } else {
            if (invalidAction_.testFlag(vaFocusBack)) FocusBack();
            // Without vaFocusException the bad entry ends the check with false, before the range
            // is checked.
            if (!invalidAction_.testFlag(vaFocusException)) return false;
            throw EValidation(LocFormat(QStringLiteral("IDS_QDFalscherEintrag"), {text(), objectName()}));
        }
    }
    // An entry that does not convert and draws no reaction is judged by its range alone.
    result = IsInRange();
    if (!result && Reacts()) {
        QString entry = text();
        if (OnInvalidRange) OnInvalidRange(this, entry, result);
        if (result) {
            setText(entry);
        } else {
            if (invalidAction_.testFlag(vaFocusBack)) FocusBack();
            if (!invalidAction_.testFlag(vaOutOfRangeException)) return false;
            throw EValidation(RangeMessage());
        }
    }
    // Only a good entry is rewritten in normal form.
    if (result && invalidAction_.testFlag(vaNormalize)) Normalize();
    return result;
}

void TKTLValidateEdit::OwnerCloseQuery(bool& canClose) {
    // Closing also leaves the field, so a field that checks on leaving is checked too: otherwise
    // OK pressed with the Enter key while a bad entry still has the focus would take it.
    const bool checks = Checks(veOnOwnerCloseQuery) || Checks(veOnExit);
    if (canClose && checks && isEnabled()) {
        // The guard stops the focus-in caused by FocusBack from running a second check while this
        // one runs.
        const bool wasChecking = checking_;
        checking_ = true;
        try {
            canClose = ValidateInput();
        } catch (...) {
            // The guard is restored before the error moves on to the caller.
            checking_ = wasChecking;
            canClose = false;
            throw;
        }
        checking_ = wasChecking;
    }
    if (onOwnerCloseQuery_) onOwnerCloseQuery_(this, canClose);
}

bool TKTLValidateEdit::IsValidEntry() {
    badCharPosition_ = 0;
    return true;
}

bool TKTLValidateEdit::IsValidChar(QChar) {
    return true;
}

bool TKTLValidateEdit::IsInRange() {
    return true;
}

void TKTLValidateEdit::Normalize() {
    const QString trimmed = text().trimmed();
    if (trimmed != text()) setText(trimmed);
}

void TKTLValidateEdit::FocusBack() {
    // A field on a page that is not shown brings its page forward first.
    for (QWidget* w = this; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
    setFocus(Qt::OtherFocusReason);
    if (badCharPosition_ > 0) {
        // The selection runs from the bad character to the end; for "12a4" with position 3 it
        // selects "a4". The start is clamped to the text length because a position may point one
        // past the end.
        const int start = std::min<int>(badCharPosition_ - 1, int(text().size()));
        setSelection(start, int(text().size()) - start);
    }
}

QString TKTLValidateEdit::RangeMessage() {
    return QString();
}

template <typename Check> void TKTLValidateEdit::CheckFromEvent(Check check) {
    if (checking_) return;
    // The error is held until checking_ is cleared, so the warning is shown outside the guard.
    std::optional<EValidation> error;
    checking_ = true;
    try {
        check();
    } catch (const EValidation& e) {
        error = e;
    }
    checking_ = false;
    if (error) ReportValidationError(*error);
}

void TKTLValidateEdit::keyPressEvent(QKeyEvent* event) {
    if (!Checks(veOnKeyPress) || checking_ || !IsTypedText(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    QString accepted;
    bool failed = false;
    CheckFromEvent([&] {
        for (QChar c : typed) {
            QChar key = c;
            try {
                ValidateInput(key);
            } catch (const EValidation&) {
                // Nothing of a key whose character raised an error is typed.
                failed = true;
                throw;
            }
            // A key cleared by vaIgnoreChar adds nothing.
            if (!key.isNull()) accepted += key;
        }
    });
    // The key is consumed, so none of its characters reach the edit.
    if (failed || accepted.isEmpty()) {
        event->accept();
    } else if (accepted == typed) {
        // Unchanged input goes through the normal key handling, keeping the original key code.
        QLineEdit::keyPressEvent(event);
    } else {
        // A handler replaced or dropped characters: type what it left.
        QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(), accepted, event->isAutoRepeat());
        // The synthetic event carries only the accepted text, and its acceptance is copied back to
        // the original.
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

void TKTLValidateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus-ins while hasFocus_ is already set are not counted as entering again.
    const bool entered = !hasFocus_;
    hasFocus_ = true;
    if (entered && WithinWindow(event->reason()) && Checks(veOnEnter)) CheckFromEvent([&] { ValidateInput(); });
}

void TKTLValidateEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const bool left = hasFocus_;
    hasFocus_ = false;
    if (left && WithinWindow(event->reason()) && Checks(veOnExit)) CheckFromEvent([&] { ValidateInput(); });
}
