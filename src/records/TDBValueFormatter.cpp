/*
 * Formats field values for display by a column format tag, which is an index into one fixed table
 * of fourteen rows: plain text, number patterns and trimming variants. ColumnFormats publishes
 * each row's kind and display name, and each trim name carries an example computed by the same
 * trimming code. FormatField and FormatValue apply the row a tag selects. FormatNumberPattern
 * reads digit counts and grouping from the pattern, and takes the separators from the default
 * locale.
 */
#include "records/TDBValueFormatter.h"

#include "records/TRecordSource.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

enum ColFormatKind : uint8_t { kKindText = 1, kKindNumber = 2, kKindTrim = 3 };

enum class TrimOperation { Both, Leading, Trailing, LeadingAfterBlank, TrailingAfterBlank };

struct ColFormatRow {
    uint8_t Kind;
    const char* Name;
    const char* Pattern; // kind 2
    TrimOperation Trim;  // kind 3
};

// A tag is an index into this table, so moving a row changes what an existing tag selects.
constexpr std::array<ColFormatRow, 14> kColFormatRows{{
    {kKindText, "Standard", nullptr, {}},
    {kKindNumber, "1000", "0", {}},
    {kKindNumber, "1000,0", "0.0", {}},
    {kKindNumber, "1000,00", "0.00", {}},
    {kKindNumber, "1000,000", "0.000", {}},
    {kKindNumber, "1.000", "#,##0", {}},
    {kKindNumber, "1.000,0", "#,##0.0", {}},
    {kKindNumber, "1.000,00", "#,##0.00", {}},
    {kKindNumber, "1.000,000", "#,##0.000", {}},
    {kKindTrim, "Trim", nullptr, TrimOperation::Both},
    {kKindTrim, "LTrim", nullptr, TrimOperation::Leading},
    {kKindTrim, "RTrim", nullptr, TrimOperation::Trailing},
    {kKindTrim, "LTrimSpace", nullptr, TrimOperation::LeadingAfterBlank},
    {kKindTrim, "RTrimSpace", nullptr, TrimOperation::TrailingAfterBlank},
}};

// Blanks and control characters, as trimming removes them.
bool IsTrimmedChar(QChar c) {
    // Every code unit up to and including the space, so tabs and line breaks are trimmed as well.
    return c.unicode() <= u' ';
}

QString ApplyTrim(TrimOperation operation, QString text) {
    // The AfterBlank variants add one blank on the kept side before trimming, so "  abc  " becomes
    // "abc   " under LeadingAfterBlank; text that is empty or all blank still trims to nothing,
    // the added blank included.
    if (operation == TrimOperation::LeadingAfterBlank) text.append(u' ');
    if (operation == TrimOperation::TrailingAfterBlank) text.prepend(u' ');
    qsizetype begin = 0;
    qsizetype end = text.size();
    if (operation != TrimOperation::Trailing && operation != TrimOperation::TrailingAfterBlank)
        while (begin < end && IsTrimmedChar(text.at(begin)))
            ++begin;
    if (operation != TrimOperation::Leading && operation != TrimOperation::LeadingAfterBlank)
        while (end > begin && IsTrimmedChar(text.at(end - 1)))
            --end;
    return text.mid(begin, end - begin);
}

std::array<TColFormat, 14> BuildColumnFormats() {
    std::array<TColFormat, 14> formats;
    for (size_t i = 0; i < kColFormatRows.size(); ++i) {
        const ColFormatRow& row = kColFormatRows[i];
        QString name = QLatin1String(row.Name);
        if (row.Kind == kKindTrim) {
            // The name and the effect on an example: Trim: "  abc  " -> "abc"
            const QString example = QStringLiteral("  abc  ");
            // The example goes through ApplyTrim, so the shown result comes from the same code
            // that formats values.
            name += QStringLiteral(": \"%1\" -> \"%2\"").arg(example, ApplyTrim(row.Trim, example));
        }
        formats[i] = {row.Kind, name};
    }
    return formats;
}

} // namespace

std::span<const TColFormat> ColumnFormats() {
    // Built once, on the first call.
    static const std::array<TColFormat, 14> formats = BuildColumnFormats();
    return formats;
}

TDBValueFormatter& TDBValueFormatter::Instance() {
    static TDBValueFormatter formatter;
    return formatter;
}

QString TDBValueFormatter::FormatField(const TRecordField& field) const {
    const int tag = field.Tag();
    // Only number formats need the number; reading it costs a conversion.
    const bool number =
        tag >= 0 && size_t(tag) < kColFormatRows.size() && kColFormatRows[size_t(tag)].Kind == kKindNumber;
    return FormatValue(tag, field.Text(), number ? field.Number() : std::nullopt);
}

QString TDBValueFormatter::FormatValue(int tag, const QString& text, std::optional<double> number) {
    // Tags outside the table leave the text unchanged.
    if (tag < 0 || size_t(tag) >= kColFormatRows.size()) return text;
    const ColFormatRow& row = kColFormatRows[size_t(tag)];
    switch (row.Kind) {
    case kKindNumber:
        // A number format on a value without a finite number shows the text as it is.
        return number && std::isfinite(*number) ? FormatNumberPattern(*number, row.Pattern) : text;
    case kKindTrim:
        return ApplyTrim(row.Trim, text);
    default:
        return text;
    }
}

QString FormatNumberPattern(double value, const char* pattern) {
    // The pattern gives the decimals (the characters after '.'), grouping (a ',' before the point)
    // and the minimum integer digits (the '0's before the point): "#,##0.00" gives 2 decimals,
    // grouping and 1 minimum digit.
    const char* point = std::strchr(pattern, '.');
    const int decimals = point ? int(std::strlen(point + 1)) : 0;
    const qsizetype integerLength = point ? point - pattern : qsizetype(std::strlen(pattern));
    const bool grouping = std::memchr(pattern, ',', size_t(integerLength)) != nullptr;
    int minimumDigits = 0;
    for (qsizetype i = 0; i < integerLength; ++i)
        minimumDigits += pattern[i] == '0';

    // Rounded half away from zero at the shown decimals, then written in plain digits.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // If scaling overflows to infinity, the value is used unrounded.
    if (!std::isfinite(rounded)) rounded = value;
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    // No "-0.00": the sign only where a digit is not zero.
    const bool negative =
        rounded < 0 && std::any_of(digits.cbegin(), digits.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });

    const qsizetype dot = digits.indexOf(u'.');
    QString integer = dot < 0 ? digits : digits.left(dot);
    const QString fraction = dot < 0 ? QString() : digits.mid(dot + 1);
    // A lone zero is dropped only for patterns with no '0' before the point.
    if (integer == u"0" && minimumDigits == 0) integer.clear();
    while (integer.size() < minimumDigits)
        integer.prepend(u'0');

    const QLocale locale;
    QString result;
    if (negative) result += u'-';
    if (grouping) {
        const QString separator = locale.groupSeparator();
        for (qsizetype i = 0; i < integer.size(); ++i) {
            // A separator goes before each digit that has a multiple of three digits to its right,
            // so "1234" becomes "1", separator, "234".
            if (i > 0 && (integer.size() - i) % 3 == 0) result += separator;
            result += integer.at(i);
        }
    } else {
        result += integer;
    }
    // Example: -1234.567 with "#,##0.00" rounds to -1234.57 and comes out as "-1,234.57" in a
    // locale that uses ',' and '.'.
    if (decimals > 0) result += locale.decimalPoint() + fraction;
    return result;
}
