/*
 * Shows a validation error's message to the user as a warning.
 */
#include "controls/EValidation.h"

#include "platform/UserPrompt.h"

void ReportValidationError(const EValidation& error) {
    UserPrompt().ShowMessage(MessageType::Warning, error.message());
}
