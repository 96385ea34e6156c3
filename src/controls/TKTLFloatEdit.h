#pragma once

#include "controls/TKTLValidateEdit.h"

// A validating field for decimal numbers in the user's notation: digits, "+", "-", an exponent
// ("E" or "e") and the decimal separator of the user's locale. The entry must convert and, when
// LowerLimit is below UpperLimit, lie within the limits.
class TKTLFloatEdit : public TKTLValidateEdit {
    Q_OBJECT
public:
    // Shows "0".
    explicit TKTLFloatEdit(QWidget* parent = nullptr);

    double LowerLimit() const { return lowerLimit_; }
    double UpperLimit() const { return upperLimit_; }
    void SetLowerLimit(double limit) { lowerLimit_ = limit; }
    void SetUpperLimit(double limit) { upperLimit_ = limit; }
    // The text as a number; LowerLimit when it does not convert.
    double Value() const;
    // The shortest text that reads back as the value, with the user's decimal separator.
    void SetValue(double value);

    bool IsValidEntry() override;
    bool IsValidChar(QChar key) override;
    bool IsInRange() override;
    void Normalize() override;
    QString RangeMessage() override;

private:
    double lowerLimit_ = 0, upperLimit_ = 0;
};
