#pragma once

#include "controls/TKTLValidateEdit.h"

#include <cstdint>

// A validating field for whole numbers: typed characters are digits, "+" and "-"; the entry must
// be a 32-bit integer and, when LowerLimit is below UpperLimit, lie within the limits.
class TKTLIntegerEdit : public TKTLValidateEdit {
    Q_OBJECT
public:
    // Shows LowerLimit (0).
    explicit TKTLIntegerEdit(QWidget* parent = nullptr);

    int32_t LowerLimit() const { return lowerLimit_; }
    int32_t UpperLimit() const { return upperLimit_; }
    void SetLowerLimit(int32_t limit) { lowerLimit_ = limit; }
    void SetUpperLimit(int32_t limit) { upperLimit_ = limit; }
    // The text as an integer; LowerLimit when it is not one.
    int32_t Value() const;
    void SetValue(int32_t value);

    bool IsValidEntry() override;
    bool IsValidChar(QChar key) override;
    bool IsInRange() override;
    // Writes the value back: "007" becomes "7", an entry that is no number LowerLimit.
    void Normalize() override;
    // The range text with whole-number limits.
    QString RangeMessage() override;

private:
    int32_t lowerLimit_ = 0, upperLimit_ = 0;
};
