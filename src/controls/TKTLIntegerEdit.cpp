/*
 * Provides a whole-number field on top of the validating edit. ParseInteger does the reading for
 * Value and IsValidEntry: it accepts blanks, an optional sign and digits, and reports the first
 * bad character from 1 so that FocusBack can select from it. IsValidChar screens typed keys;
 * IsInRange, Normalize and RangeMessage serve the base class's entry check.
 */
#include "controls/TKTLIntegerEdit.h"

#include "base/TLocalizer.h"
#include "platform/DelphiFormat.h"

#include <limits>

namespace {

struct Parsed {
    bool ok = false;
    int32_t value = 0;
    int badPosition = 0; // from 1
};

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// An optional sign and decimal digits, blanks around them allowed; a value beyond 32 bits fails
// at the digit that leaves the range.
Parsed ParseInteger(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // The negative limit is one larger; for "-2147483648" the digits may reach 2147483648.
    const qint64 limit = negative ? -qint64(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
    const qsizetype digits = i;
    qint64 value = 0;
    for (; i < n && IsAsciiDigit(text[i]); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // The check runs after each digit, so the 64-bit sum cannot overflow; "2147483648" fails
        // at its tenth digit, giving position 10.
        if (value > limit) return {false, 0, int(i + 1)};
    }
    // No digit after the optional sign: for "  +" the position is 4, one past the end.
    if (i == digits) return {false, 0, int(i + 1)};
    while (i < n && text[i] == u' ')
        ++i;
    // Anything after the trailing blanks, such as the "a" in "12a", is the bad character.
    if (i < n) return {false, 0, int(i + 1)};
    return {true, int32_t(negative ? -value : value), 0};
}

} // namespace

TKTLIntegerEdit::TKTLIntegerEdit(QWidget* parent) : TKTLValidateEdit(parent) {
    // Writes "0", the default lower limit, as the initial text.
    SetValue(lowerLimit_);
}

int32_t TKTLIntegerEdit::Value() const {
    const Parsed parsed = ParseInteger(text());
    // A text that does not parse reads as LowerLimit.
    return parsed.ok ? parsed.value : lowerLimit_;
}

void TKTLIntegerEdit::SetValue(int32_t value) {
    const QString text = QString::number(value);
    if (text != this->text()) setText(text);
}

bool TKTLIntegerEdit::IsValidEntry() {
    const Parsed parsed = ParseInteger(text());
    SetBadCharPosition(parsed.badPosition);
    return parsed.ok;
}

bool TKTLIntegerEdit::IsValidChar(QChar key) {
    return IsAsciiDigit(key) || key == u'+' || key == u'-' || key == u'\b';
}

bool TKTLIntegerEdit::IsInRange() {
    // Equal limits set no range.
    if (!(lowerLimit_ < upperLimit_)) return true;
    const int32_t value = Value();
    return lowerLimit_ <= value && value <= upperLimit_;
}

void TKTLIntegerEdit::Normalize() {
    SetValue(Value());
}

QString TKTLIntegerEdit::RangeMessage() {
    QString format = LocText(QStringLiteral("IDS_QDOutOfRange"));
    // Changes the shared format's "%f" placeholders to "%d" so that the integer limits fill them.
    format.replace(QLatin1String("%f"), QLatin1String("%d"));
    return DelphiFormat(format, {lowerLimit_, upperLimit_});
}
