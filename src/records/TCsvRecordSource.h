#pragma once

#include "records/TCsvReader.h"
#include "records/TRecordFilter.h"
#include "records/TRecordSource.h"

#include <QByteArray>
#include <memory>

class CsvByteSource;

// How the bytes of a text file become characters.
enum class TextEncoding : uint8_t {
    Detect = 0,      // UTF-8 when the bytes are UTF-8 (with or without byte-order mark), else Windows-1252
    Utf8 = 1,        //
    Windows1252 = 2, //
};

struct CsvOptions {
    char Delimiter = 0; // ',', ';' or '\t'; 0 finds it from the first lines
    TextEncoding Encoding = TextEncoding::Detect;
    TRecordFilter Filter;
    TCsvReader::Limits Limits;
};

// Records from a CSV file: the first line names the fields, each further record gives their
// values (every field of type Text). Opening reads the whole data once: it checks every record
// (a malformed file is refused with its line, before anything is printed), decides the encoding
// and keeps the place of every 64th record. Records are read from the file again as they are
// needed, so files of any size take the same memory. A pipe (standard input, `<(...)`) is copied
// to a temporary file while it is read and then behaves like a file.
class TCsvRecordSource final : public TRecordSource {
public:
    static constexpr int kRecordsPerIndexEntry = 64;

    static std::unique_ptr<TCsvRecordSource> Open(const QString& path, const CsvOptions& options = {});
    // Reads what a descriptor delivers to its end (standard input is 0); the descriptor stays open.
    static std::unique_ptr<TCsvRecordSource> OpenDescriptor(int fd, const QString& origin,
                                                            const CsvOptions& options = {});
    static std::unique_ptr<TCsvRecordSource> OpenStandardInput(const CsvOptions& options = {});
    static std::unique_ptr<TCsvRecordSource> FromBytes(QByteArray bytes, const QString& origin,
                                                       const CsvOptions& options = {});
    ~TCsvRecordSource() override;

    void First() override;
    void Next() override;
    qint64 RecordCount() const override { return count_; }
    void SetRecordNumber(qint64 number) override;
    void Release() override;
    QString Position() const override;
    QString FieldText(int index) const override;

    char Delimiter() const { return delimiter_; }
    // The encoding found or chosen (never Detect).
    TextEncoding Encoding() const { return encoding_; }
    // Places kept for going to a record: one per 64 records.
    qsizetype IndexEntries() const { return qsizetype(index_.size()); }
    // Bytes of a pipe copied to the temporary file.
    qint64 SpooledBytes() const;

private:
    struct IndexEntry {
        qint64 Offset;
        qint64 Line;
    };
    struct FieldTest {
        int Field;
        TFilterTest Test;
    };

    TCsvRecordSource(std::unique_ptr<CsvByteSource> bytes, const QString& origin, const CsvOptions& options);
    void Load(const CsvOptions& options);
    char DetectDelimiter(qint64 start);
    void CompileFilter(const TRecordFilter& filter);
    QString Decode(std::string_view bytes) const;
    bool Matches(const TCsvRecord& record) const;
    // Reads records until one passes the filter; false at the end.
    bool ReadMatching(TCsvRecord& record);
    void ReadCurrent();
    void CheckFieldCount(const TCsvRecord& record) const;

    std::unique_ptr<CsvByteSource> bytes_;
    std::unique_ptr<TCsvReader> reader_;
    TCsvReader::Limits limits_;
    char delimiter_ = ',';
    TextEncoding encoding_ = TextEncoding::Detect;
    std::vector<FieldTest> tests_;
    bool matchAll_ = true;
    std::vector<IndexEntry> index_;
    qint64 count_ = 0;
    TCsvRecord current_;
};
