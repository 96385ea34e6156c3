#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

class TRecordField;

// One column format: what a field's tag selects. Kind 1 shows the text unchanged, kind 2 the number
// by a pattern, kind 3 the text trimmed in some way.
struct TColFormat {
    uint8_t Kind;
    QString DisplayName;
};

// The fourteen column formats, by tag 0 … 13.
std::span<const TColFormat> ColumnFormats();

// Shows field values by their column format: one program-wide instance, made on first use.
class TDBValueFormatter {
public:
    static TDBValueFormatter& Instance();

    // The field's value as its tag's column format shows it. A tag outside 0 … 13 has no format
    // and shows the text unchanged, as does a number format on a value that is no number.
    QString FormatField(const TRecordField& field) const;
    // The same for a value given by its text, its number (when it has one) and tag.
    static QString FormatValue(int tag, const QString& text, std::optional<double> number);

private:
    TDBValueFormatter() = default;
};

// A number by a pattern of "0" (a digit always shown), "#" (a digit shown when significant), "."
// (the user's decimal separator) and "," (grouping by thousands with the user's separator):
// "#,##0.00" shows 1234.567 as "1,234.57" in English and "1.234,57" in German. Rounds halves away
// from zero.
QString FormatNumberPattern(double value, const char* pattern);
