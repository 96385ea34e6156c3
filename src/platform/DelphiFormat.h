#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

// Formats text with the format strings the program's texts use: %s, %d, %u, %x (upper-case hex),
// %f, %e, %g, %n and %%, each with an optional "-" (left-justify), a width and a precision, for
// example "%.2f", "%8.8x", "%.4d", "%-10s". An argument index ("%1:s") and "*" for width or
// precision are understood too. Integers go to d, u and x; numbers to f, e, g and n; texts to s.
// The decimal separator is the one of the default QLocale.
//
// Returns nothing when the format is malformed or the arguments do not fit it.
std::optional<QString> TryDelphiFormat(const QString& format, const QVariantList& args);

// As TryDelphiFormat, but returns the format unchanged when it cannot be applied.
QString DelphiFormat(const QString& format, const QVariantList& args);
