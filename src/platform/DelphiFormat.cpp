/*
 * Formats text the way the format strings of the program's texts expect. TryDelphiFormat walks the
 * format once, copying plain characters and parsing each specifier as optional index "n:",
 * optional "-", width, ".precision" and type, while argIndex moves through the arguments.
 * IntegerText and FloatText build each value's text and Pad justifies it. Any parse error or
 * argument of the wrong type gives std::nullopt, and DelphiFormat then returns the format
 * unchanged.
 */
#include "platform/DelphiFormat.h"

#include <QLocale>
#include <cmath>

namespace {

// Only these integer types are accepted where an integer is required; a double, a bool or a string
// holding digits is rejected.
bool IsIntegral(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool IsNumber(const QVariant& v) {
    return IsIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

bool IsText(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray || v.typeId() == QMetaType::QChar;
}

QString Pad(QString s, int width, bool left) {
    // Pads only; text longer than the width is never cut.
    if (width > s.size()) s = left ? s.leftJustified(width, u' ') : s.rightJustified(width, u' ');
    return s;
}

// Digits of an integer with at least `precision` digits, sign in front of the zeros.
QString IntegerText(qlonglong value, int precision) {
    const bool negative = value < 0;
    QString digits = QString::number(value).remove(u'-');
    // -5 with precision 3 gives "005", then "-005".
    if (precision > digits.size()) digits = digits.rightJustified(precision, u'0');
    return negative ? u'-' + digits : digits;
}

QString FloatText(double value, QChar type, int precision, const QLocale& locale) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Uses the first character of the locale's decimal point, and "." when the locale gives none.
    const QChar decimal = locale.decimalPoint().isEmpty() ? u'.' : locale.decimalPoint().at(0);
    QString s;
    switch (type.unicode()) {
    case 'f':
    case 'n':
        // Precision is the number of decimals, 2 by default.
        s = QString::number(value, 'f', precision < 0 ? 2 : precision);
        break;
    case 'e': {
        // Delphi shows the exponent with at least three digits: 1.5E+003
        s = QString::number(value, 'E', std::max(0, (precision < 0 ? 15 : precision) - 1));
        const qsizetype ePos = s.indexOf(u'E');
        if (ePos >= 0) {
            // Skips the "E" and its sign: "1.50E+03" keeps "1.50E+" and pads "03" to "003".
            QString exp = s.mid(ePos + 2);
            s = s.left(ePos + 2) + exp.rightJustified(3, u'0');
        }
        break;
    }
    default: // g
        s = QString::number(value, 'G', precision < 0 ? 15 : std::max(1, precision));
        break;
    }
    const qsizetype dot = s.indexOf(u'.');
    // A length-preserving replacement, so dot still indexes the separator for the grouping below.
    if (dot >= 0 && decimal != u'.') s[dot] = decimal;
    if (type == u'n') {
        const qsizetype intEnd = dot < 0 ? s.size() : dot;
        const qsizetype intStart = s.startsWith(u'-') ? 1 : 0;
        const QString group = locale.groupSeparator();
        // Inserts from the right so earlier positions stay valid: "1234567.00" becomes
        // "1234,567.00", then "1,234,567.00"; the test against intStart keeps a separator from
        // landing right after the sign in "-123".
        for (qsizetype i = intEnd - 3; i > intStart; i -= 3)
            s.insert(i, group);
    }
    return s;
}

} // namespace

std::optional<QString> TryDelphiFormat(const QString& format, const QVariantList& args) {
    // A default-constructed QLocale, so the result follows the application's default locale.
    const QLocale locale;
    QString out;
    out.reserve(format.size() + 16);
    qsizetype argIndex = 0;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            out.append(c);
            continue;
        }
        // A lone "%" at the end is malformed.
        if (++i >= n) return std::nullopt;
        if (format[i] == u'%') {
            out.append(u'%');
            continue;
        }
        // Reads digits or "*" (taken from the arguments); -1 when there are none.
        auto readNumber = [&](int& value) -> bool {
            value = -1;
            if (i < n && format[i] == u'*') {
                if (argIndex >= args.size() || !IsIntegral(args[argIndex])) return false;
                value = args[argIndex++].toInt();
                ++i;
                return true;
            }
            while (i < n && format[i].isDigit()) {
                // The cap makes a long run of digits fail instead of overflowing int.
                value = (value < 0 ? 0 : value) * 10 + format[i].digitValue();
                if (value > 100000) return false;
                ++i;
            }
            return true;
        };
        int first = -1;
        if (!readNumber(first)) return std::nullopt;
        if (i < n && format[i] == u':') { // argument index
            // "%:s" without a number is malformed; the index is absolute, so "%0:s %0:s" uses the
            // first argument twice.
            if (first < 0) return std::nullopt;
            argIndex = first;
            ++i;
            first = -1;
        }
        bool left = false;
        // "-" is read only when no number came before, as in "%-10s" or "%1:-10s".
        if (first < 0 && i < n && format[i] == u'-') {
            left = true;
            ++i;
        }
        int width = first;
        if (width < 0 && !readNumber(width)) return std::nullopt;
        int precision = -1;
        if (i < n && format[i] == u'.') {
            ++i;
            if (!readNumber(precision)) return std::nullopt;
            // "%.f" means precision 0.
            if (precision < 0) precision = 0;
        }
        if (i >= n || argIndex >= args.size()) return std::nullopt;
        const QChar type = format[i].toLower();
        const QVariant& arg = args[argIndex++];
        QString piece;
        switch (type.unicode()) {
        case 'd':
            if (!IsIntegral(arg)) return std::nullopt;
            piece = IntegerText(arg.toLongLong(), precision);
            break;
        case 'u':
            if (!IsIntegral(arg)) return std::nullopt;
            // Only the low 32 bits: -1 prints as 4294967295.
            piece = IntegerText(qlonglong(arg.toLongLong() & 0xFFFFFFFFLL), precision);
            break;
        case 'x': {
            if (!IsIntegral(arg)) return std::nullopt;
            qulonglong v = arg.toULongLong();
            // -1 prints as FFFFFFFF, not as a 64-bit pattern.
            if (arg.toLongLong() < 0) v &= 0xFFFFFFFFULL; // 32-bit two's complement, as the program's integers are
            piece = QString::number(v, 16).toUpper();
            if (precision > piece.size()) piece = piece.rightJustified(precision, u'0');
            break;
        }
        case 'f':
        case 'e':
        case 'g':
        case 'n':
            if (!IsNumber(arg)) return std::nullopt;
            piece = FloatText(arg.toDouble(), type, precision, locale);
            break;
        case 's':
            if (!IsText(arg)) return std::nullopt;
            piece = arg.toString();
            // For strings the precision is a maximum length.
            if (precision >= 0 && precision < piece.size()) piece.truncate(precision);
            break;
        default:
            return std::nullopt;
        }
        out.append(Pad(piece, width, left));
    }
    return out;
}

QString DelphiFormat(const QString& format, const QVariantList& args) {
    if (auto s = TryDelphiFormat(format, args)) return *s;
    return format;
}
