#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// Random access to the bytes of CSV data: a file, a pipe (standard input, process substitution)
// spooled into a temporary file as it is read, or bytes in memory. Reading never goes past the
// size the data had when it was opened.
class CsvByteSource {
public:
    virtual ~CsvByteSource() = default;
    // Up to `max` bytes from `offset`; fewer only at the end of the data. Raises TRecordSourceError.
    virtual qint64 ReadAt(qint64 offset, char* to, qint64 max) = 0;
    // False when the data changed since it was opened (a file written while it is in use).
    virtual bool Unchanged() const { return true; }
    // Bytes a spool holds on disk (0 for files and memory).
    virtual qint64 SpooledBytes() const { return 0; }
};

// Opens a file, or spools a pipe or device named by `path`. Raises TMissingDataFileError when it
// does not exist, TRecordSourceError when it cannot be read.
std::unique_ptr<CsvByteSource> OpenCsvFileBytes(const QString& path);
// Spools what a descriptor delivers (standard input); the descriptor stays open.
std::unique_ptr<CsvByteSource> OpenCsvDescriptorBytes(int fd, const QString& origin);
std::unique_ptr<CsvByteSource> CsvMemoryBytes(QByteArray bytes);

// At most this much of a pipe is spooled to disk.
constexpr qint64 kCsvMaxSpoolBytes = qint64(4) << 30;
