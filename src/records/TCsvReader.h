#pragma once

#include "records/TRecordSource.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CsvByteSource;

// One record as the reader found it: the fields' bytes back to back, quotes removed and line
// breaks inside quoted fields as LF, and where each field ends.
struct TCsvRecord {
    std::string Bytes;
    std::vector<uint32_t> Ends;
    qint64 Line = 0;   // the line the record starts on, from 1
    qint64 Offset = 0; // its first byte in the data

    int FieldCount() const { return int(Ends.size()); }
    std::string_view Field(int index) const {
        const uint32_t begin = index == 0 ? 0 : Ends[size_t(index - 1)];
        return std::string_view(Bytes).substr(begin, Ends[size_t(index)] - begin);
    }
    void Clear() {
        Bytes.clear();
        Ends.clear();
    }
};

// Reads CSV records (RFC 4180) from a byte source: fields separated by the delimiter, records
// ended by CR LF, LF or CR, fields in double quotes may hold delimiters, line breaks and doubled
// quotes. A quote inside an unquoted field is taken as it is. Lines without any character are
// no records. The byte source is read in chunks; a record costs no allocation once the buffers
// have grown to the largest record.
//
// A malformed record raises TRecordSourceError naming the line: a quoted field that is never
// closed, text after a closing quote, a field or record over the limits.
class TCsvReader {
public:
    struct Limits {
        qint64 MaxFieldBytes = kMaxFieldBytes;
        qint64 MaxRecordBytes = qint64(16) << 20;
        int MaxFields = 10000;
    };

    TCsvReader(CsvByteSource& bytes, QString origin, char delimiter, Limits limits);

    // Goes to a record's first byte; `line` is its line number.
    void Seek(qint64 offset, qint64 line);
    // The next record; false at the end of the data.
    bool Read(TCsvRecord& record);
    // Where the next record (or blank line) starts.
    qint64 Offset() const { return bufferStart_ + qint64(at_); }
    qint64 Line() const { return line_; }
    const Limits& Limit() const { return limits_; }

private:
    bool Fill();
    bool More() { return at_ < size_ || Fill(); }
    void Append(TCsvRecord& record, const char* from, size_t count, size_t fieldStart, qint64 fieldLine);
    void EndField(TCsvRecord& record, qint64 fieldLine);
    void SkipLineEnd();
    [[noreturn]] void Fail(qint64 line, const QString& what) const;

    CsvByteSource& bytes_;
    QString origin_;
    char delimiter_;
    Limits limits_;
    std::vector<char> buffer_;
    qint64 bufferStart_ = 0;
    size_t size_ = 0;
    size_t at_ = 0;
    qint64 line_ = 1;
};
