#pragma once

#include "barcode/TLinearBarcodeImpl.h"

// ITF-14: the 13 digits of a GTIN-14 without its check digit, encoded as Interleaved 2 of 5 and framed
// above and below by bearer bars 2.1 units thick.
class TNXBarcodeImplCodeITF14 : public TLinearBarcodeImpl {
public:
    QString CheckDigit(const QString& text) override; // for 13 digits
    void SetText(const QString& text) override;
    QString Encode(const QString& text) override;
    void FilterKey(QChar& key, bool ctrlHeld) override;
    QString HumanText() const override;
    const TLinearLayout& LinearLayout() const override;

    static constexpr int kDataDigits = 13;
    static constexpr double kBearerUnits = 2.1;

protected:
    bool Drawable() const override { return valid_ && text_.size() == kDataDigits; }
    void LayOut(TScaleCanvas& canvas, bool paint) override;
};
