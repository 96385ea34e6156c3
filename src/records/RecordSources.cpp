/*
 * Maps each record source kind to one table row and opens sources through that row's function
 * pointer, so OpenRecordSource needs no switch over kinds. Opening first checks that the path of a
 * file-backed source exists. It then applies the connection's column format tags by field name.
 * RecordSourceKindForFile chooses a kind from a file's first bytes, then from its suffix, and
 * otherwise falls back to CSV.
 */
#include "records/RecordSources.h"

#include "records/TRecordSourceError.h"
#include "records/TSqliteRecordSource.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

// Only the connection's delimiter, encoding and filter reach the CSV options; the reader limits
// keep their defaults.
std::unique_ptr<TRecordSource> OpenCsvConnection(const TRecordConnection& connection) {
    CsvOptions options;
    options.Delimiter = connection.Delimiter;
    options.Encoding = connection.Encoding;
    options.Filter = connection.Filter;
    return TCsvRecordSource::Open(connection.Path, options);
}

std::unique_ptr<TRecordSource> OpenSqliteConnection(const TRecordConnection& connection) {
    SqliteOptions options;
    options.Table = connection.Table;
    options.Filter = connection.Filter;
    return TSqliteRecordSource::Open(connection.Path, options);
}

std::unique_ptr<TRecordSource> OpenNumbersConnection(const TRecordConnection& connection) {
    return std::make_unique<TNumberRangeSource>(connection.Range);
}

constexpr std::array kRecordSourceRows{
    RecordSourceRow{RecordSourceKind::Csv, "csv", "CSV text", true, OpenCsvConnection},
    RecordSourceRow{RecordSourceKind::Sqlite, "sqlite", "SQLite database", true, OpenSqliteConnection},
    RecordSourceRow{RecordSourceKind::Numbers, "numbers", "Numbers", false, OpenNumbersConnection},
};

} // namespace

std::span<const RecordSourceRow> RecordSourceRows() {
    return kRecordSourceRows;
}

const RecordSourceRow& RecordSourceInfo(RecordSourceKind kind) {
    for (const RecordSourceRow& row : kRecordSourceRows)
        if (row.Kind == kind) return row;
    // A kind with no row gets the first row, which is CSV.
    return kRecordSourceRows.front();
}

std::unique_ptr<TRecordSource> OpenRecordSource(const TRecordConnection& connection) {
    const RecordSourceRow& row = RecordSourceInfo(connection.Kind);
    // For every kind whose row uses a file, a missing file is reported here, before that row's
    // opener runs.
    if (row.UsesFile && !QFileInfo::exists(connection.Path)) throw TMissingDataFileError(connection.Path);
    std::unique_ptr<TRecordSource> source = row.Open(connection);
    // Tags are set at the index found for each field name, so they can only be applied once the
    // opened source has its fields.
    for (const auto& [field, tag] : connection.FieldTags)
        source->SetFieldTag(source->FieldIndex(field), tag);
    return source;
}

RecordSourceKind RecordSourceKindForFile(const QString& path) {
    QFile file(path);
    const QFileInfo info(path);
    // Only regular files are looked into: the first bytes of a pipe belong to its reader.
    if (info.isFile() && file.open(QIODevice::ReadOnly) && LooksLikeSqlite(file.read(16)))
        return RecordSourceKind::Sqlite;
    // Also reached for a path that is not a regular file or cannot be opened; then only the suffix
    // decides, compared in lower case.
    const QString suffix = info.suffix().toLower();
    if (suffix == u"sqlite" || suffix == u"sqlite3" || suffix == u"db" || suffix == u"db3")
        return RecordSourceKind::Sqlite;
    return RecordSourceKind::Csv;
}
