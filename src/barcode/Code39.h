#pragma once

#include <QString>

// Code 39: the character table and the encodation. Two-width elements in units: narrow 2, wide 5.
namespace code39 {

// The value of a character (its position in the table, "*" = 43), or -1 when it has none.
int Value(QChar c);
// True when the text is non-empty and every character is a data character (0-9, A-Z, - . space $ / + %).
bool IsValidText(const QString& text);
// The mod-43 check character of the text; the null character when the text holds a non-data character.
QChar CheckChar(const QString& text);
// "*" + text + "*", nine elements per character and a narrow gap between characters; empty for invalid text.
QString Encode(const QString& text);

} // namespace code39
