/*
 * Looks up a field of the wrapped source's current record by name and gives either its raw text or
 * its text as the shared formatter shows it; an unknown name returns false and leaves value
 * unchanged.
 */
#include "print/TRecordSourceAdapter.h"

#include "records/TDBValueFormatter.h"
#include "records/TRecordSource.h"

bool TRecordSourceAdapter::FieldValue(const QString& fieldName, QString& value) const {
    const std::optional<TRecordField> field = source_.FieldByName(fieldName);
    if (!field) return false;
    value = field->Text();
    return true;
}

bool TRecordSourceAdapter::FormattedFieldValue(const QString& fieldName, QString& value) const {
    const std::optional<TRecordField> field = source_.FieldByName(fieldName);
    if (!field) return false;
    value = TDBValueFormatter::Instance().FormatField(*field);
    return true;
}
