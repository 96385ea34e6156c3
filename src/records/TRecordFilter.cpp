/*
 * Holds the table of filter operators with the keys that are typed and stored, parses a typed
 * condition, and evaluates a prepared condition against field values. ParseFilterCondition finds
 * the operator that starts earliest in the text: symbol keys match anywhere, word keys only as
 * words standing on their own. It then splits the text into field, operator and value. TFilterTest
 * parses the condition's value as a number once, and Holds decides for each record whether to
 * compare numbers or texts.
 */
#include "records/TRecordFilter.h"

#include "platform/AppError.h"
#include "records/TRecordSource.h"

#include <array>

namespace {

// Longer keys first where one begins another, so that "<=" is found before "<".
constexpr std::array kFilterOperatorRows{
    FilterOperatorRow{FilterOperator::LessOrEqual, "<=", true},
    FilterOperatorRow{FilterOperator::GreaterOrEqual, ">=", true},
    FilterOperatorRow{FilterOperator::NotEqual, "<>", true},
    FilterOperatorRow{FilterOperator::Equal, "=", true},
    FilterOperatorRow{FilterOperator::Less, "<", true},
    FilterOperatorRow{FilterOperator::Greater, ">", true},
    FilterOperatorRow{FilterOperator::NotContains, "not contains", true},
    FilterOperatorRow{FilterOperator::Contains, "contains", true},
    FilterOperatorRow{FilterOperator::StartsWith, "starts with", true},
    FilterOperatorRow{FilterOperator::EndsWith, "ends with", true},
    FilterOperatorRow{FilterOperator::IsNotEmpty, "is not empty", false},
    FilterOperatorRow{FilterOperator::IsEmpty, "is empty", false},
};

bool IsSymbolKey(const char* key) {
    // Symbol keys need no blanks around them: "PLZ>=50000" is read as PLZ, >= and 50000.
    return key[0] == '<' || key[0] == '>' || key[0] == '=';
}

// The value as typed: blanks around it dropped, or quoted ("  a  ") with "" for a quote inside.
QString UnquotedFilterValue(QString value) {
    // The blanks are trimmed before the quote test: `  "  a ""b"" " ` gives `  a "b" `, and a lone
    // `"` is kept as it is.
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.mid(1, value.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return value;
}

// Where a word operator stands in the text as words of its own: blanks (or the end) around it.
qsizetype FindWordOperator(const QString& text, const QString& key) {
    for (qsizetype at = text.indexOf(key, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(key, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + key.size();
        // The match needs a blank before it, so an operator word at the very start of the text is
        // never taken: in "Contains contains x" the match at 0 is skipped and the one at 9 is
        // used.
        if (at > 0 && text.at(at - 1).isSpace() && (end == text.size() || text.at(end).isSpace())) return at;
    }
    return -1;
}

} // namespace

std::span<const FilterOperatorRow> FilterOperators() {
    return kFilterOperatorRows;
}

const FilterOperatorRow& FilterOperatorInfo(FilterOperator op) {
    for (const FilterOperatorRow& row : kFilterOperatorRows)
        if (row.Operator == op) return row;
    // A value missing from the table yields the first row.
    return kFilterOperatorRows.front();
}

std::optional<FilterOperator> FilterOperatorFromKey(QStringView key) {
    for (const FilterOperatorRow& row : kFilterOperatorRows)
        if (key.compare(QLatin1String(row.Key), Qt::CaseInsensitive) == 0) return row.Operator;
    return std::nullopt;
}

TFilterCondition ParseFilterCondition(const QString& text) {
    // The operator that starts first; at the same place the longer key (the table's order).
    qsizetype bestAt = -1;
    const FilterOperatorRow* best = nullptr;
    for (const FilterOperatorRow& row : kFilterOperatorRows) {
        const QString key = QLatin1String(row.Key);
        const qsizetype at = IsSymbolKey(row.Key) ? text.indexOf(key) : FindWordOperator(text, key);
        // Only a strictly earlier position replaces the best match. In "a <= 5", "<=" and "<" both
        // start at 2 and the earlier table row "<=" stays. In "Note = a < b", "=" at 5 beats "<"
        // at 9, which gives the value "a < b".
        if (at < 0 || (best && at >= bestAt)) continue;
        bestAt = at;
        best = &row;
    }
    if (!best)
        throw AppError(
            QStringLiteral("The filter \"%1\" has no comparison (=, <>, <, <=, >, >=, contains, not contains, "
                           "starts with, ends with, is empty, is not empty).")
                .arg(text));
    TFilterCondition condition;
    condition.Field = text.left(bestAt).trimmed();
    condition.Operator = best->Operator;
    // The key's byte length skips past the operator; the rest is the raw value, trimmed.
    const QString rest = text.mid(bestAt + qsizetype(qstrlen(best->Key))).trimmed();
    if (condition.Field.isEmpty()) throw AppError(QStringLiteral("The filter \"%1\" names no field.").arg(text));
    if (best->TakesValue) {
        condition.Value = UnquotedFilterValue(rest);
    } else if (!rest.isEmpty()) {
        throw AppError(QStringLiteral("The filter \"%1\" has text after \"%2\".").arg(text, QLatin1String(best->Key)));
    }
    return condition;
}

TFilterTest::TFilterTest(FilterOperator op, const QString& value)
    : op_(op), value_(value), number_(NumberFromText(value)) {}

bool TFilterTest::Holds(const QString& text, std::optional<double> number) const {
    int order = 0;
    switch (op_) {
    case FilterOperator::Equal:
    case FilterOperator::NotEqual:
    case FilterOperator::Less:
    case FilterOperator::LessOrEqual:
    case FilterOperator::Greater:
    case FilterOperator::GreaterOrEqual:
        // A number given by the caller is preferred; the text is read as a number only when the
        // condition's value is itself a number.
        if (number_ && !number) number = NumberFromText(text);
        // With value "18" and text "9", the numbers give 9 < 18 and so order -1, whereas comparing
        // the texts would put "9" after "18".
        if (number_ && number)
            order = *number < *number_ ? -1 : *number > *number_ ? 1 : 0;
        else
            order = text.compare(value_);
        break;
    case FilterOperator::Contains:
        return text.contains(value_, Qt::CaseInsensitive);
    case FilterOperator::NotContains:
        return !text.contains(value_, Qt::CaseInsensitive);
    case FilterOperator::StartsWith:
        return text.startsWith(value_, Qt::CaseInsensitive);
    case FilterOperator::EndsWith:
        return text.endsWith(value_, Qt::CaseInsensitive);
    case FilterOperator::IsEmpty:
        return text.isEmpty();
    case FilterOperator::IsNotEmpty:
        return !text.isEmpty();
    }
    // Only comparisons reach this point: the other operators have already returned their result.
    switch (op_) {
    case FilterOperator::Equal:
        return order == 0;
    case FilterOperator::NotEqual:
        return order != 0;
    case FilterOperator::Less:
        return order < 0;
    case FilterOperator::LessOrEqual:
        return order <= 0;
    case FilterOperator::Greater:
        return order > 0;
    case FilterOperator::GreaterOrEqual:
        return order >= 0;
    default:
        return false;
    }
}
