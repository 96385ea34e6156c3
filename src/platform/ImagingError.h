#pragma once

#include "platform/AppError.h"

// What went wrong with a picture. The imaging code below the localizer cannot pick the user's
// text, so it reports a code and an English technical message; callers show their own localized
// message (such as "Graphic could not be loaded") and keep this one as the detail.
enum class ImagingErrorCode {
    BadHeader,       // a header field is out of range or inconsistent
    Unsupported,     // a valid but unsupported bit count, compression or file format
    Truncated,       // the data ends before the picture does
    TooLarge,        // the picture exceeds the allocation limit
    CorruptData,     // the decoder rejected the compressed data
    CannotRead,      // the file or stream could not be read
    CannotWrite,     // the file or stream could not be written
    InvalidArgument, // a caller passed a size, depth or angle the operation does not take
};

class TImagingError : public AppError {
public:
    TImagingError(ImagingErrorCode code, const QString& message) : AppError(message, message), code_(code) {}
    ImagingErrorCode code() const { return code_; }

private:
    ImagingErrorCode code_;
};
