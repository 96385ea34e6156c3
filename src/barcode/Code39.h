#pragma once

#include "barcode/TLinearBarcodeImpl.h"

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

// Code 39: upper-case letters, digits and - . space $ / + %, optional mod-43 check character; the
// asterisks that start and stop the symbol are not printed.
class TNXBarcodeImplCode39 : public TLinearBarcodeImpl {
public:
    QString CheckDigit(const QString& text) override;
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    const TLinearLayout& LinearLayout() const override;
};
