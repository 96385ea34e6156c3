#include "controls/TKTLFloatEdit.h"

#include "base/TLocalizer.h"

#include <QLocale>
#include <cmath>

namespace {

struct Parsed {
    bool ok = false;
    double value = 0;
    int badPosition = 0; // from 1
};

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString DecimalSeparator() {
    return QLocale().decimalPoint();
}

// Sign, digits, the locale's decimal separator, digits, and an exponent, blanks around them
// allowed; at least one digit before or after the separator.
Parsed ParseFloat(const QString& text, const QString& separator) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto digits = [&](QString& out) {
        const qsizetype start = i;
        while (i < n && IsAsciiDigit(text[i]))
            out += text[i++];
        return i - start;
    };
    auto fail = [&] { return Parsed{false, 0, int(i + 1)}; };
    while (i < n && text[i] == u' ')
        ++i;
    QString number; // in the C notation that QString::toDouble reads
    if (i < n && (text[i] == u'+' || text[i] == u'-')) number += text[i++];
    qsizetype mantissa = digits(number);
    if (!separator.isEmpty() && QStringView(text).mid(i).startsWith(separator)) {
        i += separator.size();
        number += u'.';
        mantissa += digits(number);
    }
    if (mantissa == 0) return fail();
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        number += u'e';
        if (i < n && (text[i] == u'+' || text[i] == u'-')) number += text[i++];
        if (digits(number) == 0) return fail();
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n) return fail();
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return Parsed{false, 0, 1};
    return {true, value, 0};
}

} // namespace

TKTLFloatEdit::TKTLFloatEdit(QWidget* parent) : TKTLValidateEdit(parent) {
    setText(QStringLiteral("0"));
}

double TKTLFloatEdit::Value() const {
    const Parsed parsed = ParseFloat(text(), DecimalSeparator());
    return parsed.ok ? parsed.value : lowerLimit_;
}

void TKTLFloatEdit::SetValue(double value) {
    // Written in the notation the field reads: no group separators, "-" and "e" whatever the locale.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(u'.', DecimalSeparator());
    // Rewriting the same text would cost the cursor position and the undo steps.
    if (text != this->text()) setText(text);
}

bool TKTLFloatEdit::IsValidEntry() {
    const Parsed parsed = ParseFloat(text(), DecimalSeparator());
    SetBadCharPosition(parsed.badPosition);
    return parsed.ok;
}

bool TKTLFloatEdit::IsValidChar(QChar key) {
    return IsAsciiDigit(key) || key == u'+' || key == u'-' || key == u'E' || key == u'e' || key == u'\b' ||
           DecimalSeparator().contains(key);
}

bool TKTLFloatEdit::IsInRange() {
    if (!(lowerLimit_ < upperLimit_)) return true;
    const double value = Value();
    return lowerLimit_ <= value && value <= upperLimit_;
}

void TKTLFloatEdit::Normalize() {
    SetValue(Value());
}

QString TKTLFloatEdit::RangeMessage() {
    return LocFormat(QStringLiteral("IDS_QDOutOfRange"), {lowerLimit_, upperLimit_});
}
