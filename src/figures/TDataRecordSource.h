#pragma once

#include <QString>

// The current record of a data source while printing with data: figures bound to a data field take
// the field's value from it.
class TDataRecordSource {
public:
    virtual ~TDataRecordSource() = default;
    // The field's value in the current record; false when the source has no such field.
    virtual bool FieldValue(const QString& fieldName, QString& value) const = 0;
};
