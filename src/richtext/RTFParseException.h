#pragma once

#include "platform/AppError.h"

// Malformed RTF. The drawer lets it reach the figure that asked for the layout, so it travels as
// a command failure like any other.
class RTFParseException : public AppError {
public:
    explicit RTFParseException(QString message) : AppError(std::move(message)) {}
};
