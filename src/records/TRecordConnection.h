#pragma once

#include "records/TCsvRecordSource.h"
#include "records/TNumberRangeSource.h"
#include "records/TRecordFilter.h"

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

// The kinds of record source; the values are stored in connection settings.
enum class RecordSourceKind : uint8_t { Csv = 1, Sqlite = 2, Numbers = 3 };

// What a document remembers of its record source: enough to open it again. Stored in the label
// file as the connection settings bytes (WriteConnectionSettings).
struct TRecordConnection {
    RecordSourceKind Kind = RecordSourceKind::Csv;
    QString Path;  // the data file, absolute (CSV, SQLite)
    QString Table; // SQLite: the table or view
    char Delimiter = 0;
    TextEncoding Encoding = TextEncoding::Detect;
    TRecordFilter Filter;
    TNumberRange Range; // Numbers
    // Column formats chosen for fields, by field name.
    std::vector<std::pair<QString, int>> FieldTags;

    bool operator==(const TRecordConnection&) const = default;
};

// The connection settings bytes: a signature, a format version and tagged entries. The data file
// is kept both relative to the document's folder (when there is one) and absolute: a document
// moved together with its data, and one moved alone, both find it.
QByteArray WriteConnectionSettings(const TRecordConnection& connection, const QString& documentFolder);

// Reads settings bytes, which come from label files and are untrusted; raises AppError for bytes
// that are not connection settings or are damaged. The path is the first of the relative one
// (from `documentFolder`) and the absolute one that exists; when neither does, the absolute one,
// for OpenRecordSource to name as missing.
TRecordConnection ReadConnectionSettings(const QByteArray& bytes, const QString& documentFolder);
