#pragma once

#include <QString>
#include <optional>

// Numbers stored as text (settings, name=value lists in files) are written with "." whatever the
// user's locale, and read with either "." or "," as the decimal separator, so a value written
// under one regional setting reads back under any other.

// The shortest text that reads back as the same value ("1.5", "0.1", "210").
QString FloatToText(double value);
QString SingleToText(float value);

// At most `maxDecimals` decimals, trailing zeros dropped (the pattern "0.##" for 2).
QString FloatToTextMaxDecimals(double value, int maxDecimals);

// Reads a decimal number with "." or "," as separator and an optional exponent; surrounding
// blanks are allowed. Empty text, other characters, or a value that is not finite give nothing.
std::optional<double> TextToFloat(const QString& text);

// A decimal integer with an optional sign; nothing when the text is not one or overflows 32 bits.
std::optional<int> TextToInt(const QString& text);
