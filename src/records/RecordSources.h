#pragma once

#include "records/TRecordConnection.h"
#include "records/TRecordSource.h"

#include <QString>
#include <memory>
#include <span>

// The kinds of record source, one row each: how settings name it, how a person sees it, and how
// it opens. Adding a source means adding its class and its row.
struct RecordSourceRow {
    RecordSourceKind Kind;
    const char* Key;         // "csv", "sqlite", "numbers"
    const char* DisplayName; // in pickers and messages
    bool UsesFile;
    std::unique_ptr<TRecordSource> (*Open)(const TRecordConnection& connection);
};

std::span<const RecordSourceRow> RecordSourceRows();
const RecordSourceRow& RecordSourceInfo(RecordSourceKind kind);

// Opens the source a connection describes and gives its fields the chosen column formats.
// Raises TMissingDataFileError naming a data file that is not there, TRecordSourceError for data
// that cannot be read.
std::unique_ptr<TRecordSource> OpenRecordSource(const TRecordConnection& connection);

// The kind of a data file by its first bytes (an SQLite database), else by its name (".sqlite",
// ".db", ".sqlite3"), else CSV. A file that cannot be read counts as CSV, whose reading then says why.
RecordSourceKind RecordSourceKindForFile(const QString& path);
