#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The comparisons a record filter offers. Values are stored and typed by their keys.
enum class FilterOperator : uint8_t {
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Contains,
    NotContains,
    StartsWith,
    EndsWith,
    IsEmpty,
    IsNotEmpty,
};

struct FilterOperatorRow {
    FilterOperator Operator;
    const char* Key; // "=", "contains", "is empty": stored in connection settings, typed in filters
    bool TakesValue;
};
std::span<const FilterOperatorRow> FilterOperators();
const FilterOperatorRow& FilterOperatorInfo(FilterOperator op);
std::optional<FilterOperator> FilterOperatorFromKey(QStringView key);

// One condition on a field: "Ort = Berlin", "Alter >= 18", "Name contains mü", "Telefon is empty".
//
// Comparisons are numeric when the field's value and the condition's value are both numbers,
// otherwise they compare the texts (= and <> exactly, < and > by character codes). contains,
// starts with and ends with ignore case. An empty value (SQL NULL too) is empty.
struct TFilterCondition {
    QString Field;
    FilterOperator Operator = FilterOperator::Equal;
    QString Value;

    bool operator==(const TFilterCondition&) const = default;
};

// Conditions on a source's records; every one must hold (MatchAll) or any one.
struct TRecordFilter {
    std::vector<TFilterCondition> Conditions;
    bool MatchAll = true;

    bool IsEmpty() const { return Conditions.empty(); }
    bool operator==(const TRecordFilter&) const = default;
};

// Reads a condition as a person types it: field, operator, value ("Ort = Berlin", "PLZ >= 50000",
// "Name starts with Mü", "Telefon is not empty"). The value may be quoted to keep its outer blanks.
// Raises AppError naming the problem.
TFilterCondition ParseFilterCondition(const QString& text);

// A condition with its value prepared once for many records.
class TFilterTest {
public:
    TFilterTest(FilterOperator op, const QString& value);
    // `number` is the field's value as a number when the caller knows it (SQL numbers), else it
    // is read from the text.
    bool Holds(const QString& text, std::optional<double> number) const;
    bool Holds(const QString& text) const { return Holds(text, std::nullopt); }

private:
    FilterOperator op_;
    QString value_;
    std::optional<double> number_;
};
