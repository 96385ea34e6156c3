/*
 * Turns an exception that escapes a command into one message for the user. ReportError picks a
 * warning for validation errors and an error box for the rest, and TGuardedApplication passes each
 * event through it so that a throwing handler does not end the event loop.
 */
#include "controls/ErrorReport.h"

#include "base/TLocalizer.h"
#include "controls/EValidation.h"
#include "platform/AppError.h"
#include "platform/UserPrompt.h"

void ReportError(const std::exception& error) {
    // EValidation derives from AppError, so it has to be tested first or it would get the error
    // box.
    if (const auto* validation = dynamic_cast<const EValidation*>(&error)) {
        ReportValidationError(*validation);
        return;
    }
    QString text = LocText(QStringLiteral("IDS_ERROR")) + u'\n';
    if (const auto* failure = dynamic_cast<const AppError*>(&error)) {
        text += failure->message();
        if (!failure->detail().isEmpty() && failure->detail() != failure->message())
            text += QStringLiteral("\n\n") + failure->detail();
    } else {
        text += QString::fromLocal8Bit(error.what());
    }
    UserPrompt().ShowMessage(MessageType::Error, text);
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportError(e);
    }
    // An event whose handler threw counts as not handled.
    return false;
}
