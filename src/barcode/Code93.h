#pragma once

#include "barcode/TLinearBarcodeImpl.h"

#include <QString>

// Code 93: the character table and the encodation. Elements are modules (widths 1 to 4).
namespace code93 {

// The value of a character: 0-42 for the data characters, 43-46 for the shift characters held
// under "[", "]", "{" and "}"; -1 for anything else.
int Value(QChar c);
// True when the text is non-empty and every character is one of the 43 data characters.
bool IsValidText(const QString& text);
// The two check characters C and K of the text (empty when the text holds a character without a value).
QString CheckChars(const QString& text);
// Start, the characters of the text as given (check characters included by the caller), stop and
// termination bar. Empty when a character has no value.
QString Encode(const QString& text);

} // namespace code93

// Code 93: the 43 data characters, always followed by the two check characters C and K (a reader
// requires them, so they do not depend on CalcCheckDigit); the check characters are not printed.
class TQDBarcodeImplCode93 : public TLinearBarcodeImpl {
public:
    QString CheckDigit(const QString& text) override;
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    const TLinearLayout& LinearLayout() const override;
    QString PrintedText() const override { return text_; }
};
