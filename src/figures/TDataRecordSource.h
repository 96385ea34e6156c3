#pragma once

#include <QString>

// The current record of a data source while printing with data: figures bound to a data field take
// the field's value from it.
class TDataRecordSource {
public:
    virtual ~TDataRecordSource() = default;
    // The field's value in the current record; false when the source has no such field. Barcodes
    // encode this text as it is.
    virtual bool FieldValue(const QString& fieldName, QString& value) const = 0;
    // The value as text figures show it: shaped by the field's column format (number patterns,
    // trimming). Sources without formats give the plain value.
    virtual bool FormattedFieldValue(const QString& fieldName, QString& value) const {
        return FieldValue(fieldName, value);
    }
};
