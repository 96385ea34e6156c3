#pragma once

#include "figures/TDataRecordSource.h"

class TRecordSource;

// The current record of a record source as the figures read it: barcodes get a field's text,
// text figures the value its column format shows.
class TRecordSourceAdapter : public TDataRecordSource {
public:
    explicit TRecordSourceAdapter(const TRecordSource& source) : source_(source) {}
    bool FieldValue(const QString& fieldName, QString& value) const override;
    bool FormattedFieldValue(const QString& fieldName, QString& value) const override;

private:
    const TRecordSource& source_;
};
