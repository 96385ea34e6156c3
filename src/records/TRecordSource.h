#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class TRecordSource;

// The longest value a field may hold: a label shows a few lines of it, and a longer text would only
// make its layout slow. Longer values are refused with a message naming the record.
constexpr qint64 kMaxFieldBytes = qint64(1) << 20;

// What a field holds, as the field pickers show it.
enum class FieldType : uint8_t { Text, Integer, Float, Blob };
QString FieldTypeName(FieldType type);

// One field of a source's records: its name as shown and its data type.
struct TFieldInfo {
    QString Name;
    FieldType Type = FieldType::Text;
};

// A field of the current record. A small handle: it reads through its source, so it is valid
// until the source moves to another record.
class TRecordField {
public:
    TRecordField(const TRecordSource& source, int index) : source_(&source), index_(index) {}

    int Index() const { return index_; }
    const QString& Name() const;
    FieldType Type() const;
    // The value as text; empty for an empty (or SQL NULL) value.
    QString Text() const;
    // The value as a number; nothing when it is not one.
    std::optional<double> Number() const;
    // The column format index (see TDBValueFormatter); 0 unless one was chosen.
    int Tag() const;

private:
    const TRecordSource* source_;
    int index_;
};

// A table of records whose fields have names and data types, read one record at a time: the data
// behind a merge print. Sources are opened by their own classes (TCsvRecordSource,
// TSqliteRecordSource, TNumberRangeSource) or from a document's connection settings
// (OpenRecordSource); a merge loop needs only this interface.
//
// After opening no record is current: First() makes the first one current. Reading failures
// raise TRecordSourceError naming the data and the line or record.
class TRecordSource {
public:
    virtual ~TRecordSource();
    TRecordSource(const TRecordSource&) = delete;
    TRecordSource& operator=(const TRecordSource&) = delete;

    // Makes the first record current (Eof() when there is none).
    virtual void First() = 0;
    // Makes the following record current; past the last one, Eof() becomes true.
    virtual void Next() = 0;
    bool Eof() const { return eof_; }
    virtual qint64 RecordCount() const = 0;
    // The current record's number, from 1; 0 before First().
    qint64 RecordNumber() const { return recordNumber_; }
    // Makes record `number` (1 … RecordCount()) current.
    virtual void SetRecordNumber(qint64 number) = 0;

    // Every field, in the order of the data.
    const std::vector<TFieldInfo>& Fields() const { return fields_; }
    // The field of that name in the current record: exactly as written, else ignoring case.
    std::optional<TRecordField> FieldByName(const QString& name) const;
    int FieldIndex(const QString& name) const;
    // The column format of a field (0 … 13; other values show the text unchanged).
    void SetFieldTag(int index, int tag);
    int FieldTag(int index) const;

    // Closes the data; afterwards the source is at its end and has no fields.
    virtual void Release() = 0;

    // The data's name for messages: its file, "standard input", a number range.
    const QString& Origin() const { return origin_; }
    // Where the current record came from, for messages: "line 12", "record 5".
    virtual QString Position() const;

    // The current record's values (TRecordField reads through these).
    virtual QString FieldText(int index) const = 0;
    // By default the text read as a number: "1234.5", "1234,5", or in the user's notation
    // ("1.234,5" in German).
    virtual std::optional<double> FieldNumber(int index) const;

protected:
    explicit TRecordSource(QString origin) : origin_(std::move(origin)) {}
    void SetFields(std::vector<TFieldInfo> fields);
    void SetEof(bool eof) { eof_ = eof; }
    void SetCurrentNumber(qint64 number) { recordNumber_ = number; }
    // Raises the error for a record number outside 1 … RecordCount().
    [[noreturn]] void ThrowNoSuchRecord(qint64 number) const;

private:
    QString origin_;
    std::vector<TFieldInfo> fields_;
    std::vector<int> tags_;
    QHash<QString, int> byName_;
    QHash<QString, int> byFoldedName_;
    bool eof_ = true;
    qint64 recordNumber_ = 0;
};

// Reads a value's text as a number the way a person writes one; nothing for other text.
std::optional<double> NumberFromText(const QString& text);
