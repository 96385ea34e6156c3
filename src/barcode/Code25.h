#pragma once

#include "barcode/TLinearBarcodeImpl.h"

#include <QString>

// Code 2 of 5 (Standard and Interleaved) and ITF-14: the digit table and the encodation.
// Two-width elements in units: narrow 2, wide 5.
namespace code25 {

// True when the text is non-empty and every character is one of "0123456789".
bool IsDigits(const QString& text);
// The mod-10 check digit of a digit string with weights 3, 1, 3 ... from the rightmost digit.
QChar Mod10CheckDigit(const QString& digits);
// Interleaved: with a check digit a text of even length gets a leading "0" and the check digit is
// appended; without it a text of odd length gets a leading "0". The result has an even length.
QString InterleavedHumanText(const QString& text, bool withCheckDigit);
// Element-width patterns (no quiet zones); empty when the text is not all digits
// (Interleaved: also when its length is odd).
QString EncodeStandard(const QString& digits);
QString EncodeInterleaved(const QString& digits);

} // namespace code25

// Code 2 of 5 Standard (Industrial 2 of 5): digits only, optional mod-10 check digit.
class TQDBarcodeImplCode25Standard : public TLinearBarcodeImpl {
public:
    QString CheckDigit(const QString& text) override;
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    const TLinearLayout& LinearLayout() const override;
};

// Code 2 of 5 Interleaved: digits in pairs, an even count (a leading zero completes it).
class TQDBarcodeImplCode25Interleaved : public TLinearBarcodeImpl {
public:
    QString CheckDigit(const QString& text) override;
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    const TLinearLayout& LinearLayout() const override;
};
