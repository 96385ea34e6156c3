/*
 * Provides the shared bookkeeping of record sources: the field list with name lookups, a column
 * tag for each field, position messages and the default reading of text as a number. TRecordField
 * handles forward each read to their source by field index, so they always show the source's
 * current record. SetFields resets every tag to 0 and rebuilds both name maps, so tags must be set
 * after the fields.
 */
#include "records/TRecordSource.h"

#include "platform/NumberText.h"
#include "records/TRecordSourceError.h"

#include <QLocale>

QString FieldTypeName(FieldType type) {
    switch (type) {
    case FieldType::Integer:
        return QStringLiteral("Integer");
    case FieldType::Float:
        return QStringLiteral("Float");
    case FieldType::Blob:
        return QStringLiteral("Blob");
    case FieldType::Text:
        break;
    }
    return QStringLiteral("Text");
}

const QString& TRecordField::Name() const {
    // The index is not checked here: it must lie within Fields().
    return source_->Fields()[size_t(index_)].Name;
}

FieldType TRecordField::Type() const {
    return source_->Fields()[size_t(index_)].Type;
}

QString TRecordField::Text() const {
    return source_->FieldText(index_);
}

std::optional<double> TRecordField::Number() const {
    return source_->FieldNumber(index_);
}

int TRecordField::Tag() const {
    return source_->FieldTag(index_);
}

TRecordSource::~TRecordSource() = default;

void TRecordSource::SetFields(std::vector<TFieldInfo> fields) {
    fields_ = std::move(fields);
    tags_.assign(fields_.size(), 0);
    byName_.clear();
    byFoldedName_.clear();
    // The first of equal names wins, as a person reading the header from the left would expect.
    for (int i = int(fields_.size()) - 1; i >= 0; --i) {
        byName_.insert(fields_[size_t(i)].Name, i);
        byFoldedName_.insert(fields_[size_t(i)].Name.toCaseFolded(), i);
    }
}

int TRecordSource::FieldIndex(const QString& name) const {
    // A merge asks for the same few names on every record: comparing them with a record's usual
    // handful of names costs less than hashing them.
    if (fields_.size() <= 32) {
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].Name == name) return int(i);
    } else if (const auto it = byName_.constFind(name); it != byName_.cend()) {
        return *it;
    }
    if (const auto it = byFoldedName_.constFind(name.toCaseFolded()); it != byFoldedName_.cend()) return *it;
    return -1;
}

std::optional<TRecordField> TRecordSource::FieldByName(const QString& name) const {
    const int index = FieldIndex(name);
    if (index < 0) return std::nullopt;
    return TRecordField(*this, index);
}

void TRecordSource::SetFieldTag(int index, int tag) {
    // An index outside the fields is ignored here, and FieldTag gives 0 for it.
    if (index >= 0 && size_t(index) < tags_.size()) tags_[size_t(index)] = tag;
}

int TRecordSource::FieldTag(int index) const {
    return index >= 0 && size_t(index) < tags_.size() ? tags_[size_t(index)] : 0;
}

QString TRecordSource::Position() const {
    return QStringLiteral("record %1").arg(recordNumber_);
}

std::optional<double> TRecordSource::FieldNumber(int index) const {
    return NumberFromText(FieldText(index));
}

void TRecordSource::ThrowNoSuchRecord(qint64 number) const {
    throw TRecordSourceError(origin_, QStringLiteral("there is no record %1; the data has %2 records")
                                          .arg(QString::number(number), QString::number(RecordCount())));
}

std::optional<double> NumberFromText(const QString& text) {
    // TextToFloat is tried first; only when it gives nothing is the trimmed text read in the
    // user's locale, whose infinite or NaN results are refused.
    if (auto value = TextToFloat(text)) return value;
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (ok && std::isfinite(value)) return value;
    return std::nullopt;
}
