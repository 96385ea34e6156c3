#pragma once

#include "platform/AppError.h"

// A bad entry in a validating edit field. The error report shows it as a warning, not as an error.
class EValidation : public AppError {
public:
    using AppError::AppError;
};

// Shows the message of a validation error that cannot travel further up (it arose inside an event
// handler of the field or of its window) as a warning.
void ReportValidationError(const EValidation& error);
