/*
 * Builds a CSV record source in two phases. Load reads the whole data once to validate it, fix the
 * delimiter and encoding, name the fields and index every 64th record (every 64th matching record
 * when filtering). Navigation then re-reads records through one TCsvReader positioned from that
 * index. The reader, index_, count_ and current_ are shared state: Next relies on the reader
 * standing just after current_, where First and SetRecordNumber leave it. Filtering happens in
 * ReadMatching, so record numbers, the count and the index entries all refer to matching records
 * only.
 */
#include "records/TCsvRecordSource.h"

#include "platform/Win1252.h"
#include "records/CsvByteSource.h"
#include "records/TRecordSourceError.h"
#include "records/Utf8Check.h"

#include <array>
#include <cstring>

namespace {

// How many records the delimiter detection looks at.
constexpr int kCsvDetectionRecords = 20;

bool IsUsableCsvDelimiter(char c) {
    // Zero means no delimiter was given; a quote or a line break would clash with the reader's own
    // syntax.
    return c != 0 && c != '"' && c != '\r' && c != '\n';
}

} // namespace

TCsvRecordSource::TCsvRecordSource(std::unique_ptr<CsvByteSource> bytes, const QString& origin,
                                   const CsvOptions& options)
    : TRecordSource(origin), bytes_(std::move(bytes)), limits_(options.Limits) {}

TCsvRecordSource::~TCsvRecordSource() = default;

std::unique_ptr<TCsvRecordSource> TCsvRecordSource::Open(const QString& path, const CsvOptions& options) {
    std::unique_ptr<TCsvRecordSource> source(new TCsvRecordSource(OpenCsvFileBytes(path), path, options));
    source->Load(options);
    return source;
}

std::unique_ptr<TCsvRecordSource> TCsvRecordSource::OpenDescriptor(int fd, const QString& origin,
                                                                   const CsvOptions& options) {
    std::unique_ptr<TCsvRecordSource> source(new TCsvRecordSource(OpenCsvDescriptorBytes(fd, origin), origin, options));
    source->Load(options);
    return source;
}

std::unique_ptr<TCsvRecordSource> TCsvRecordSource::OpenStandardInput(const CsvOptions& options) {
    return OpenDescriptor(0, QStringLiteral("standard input"), options);
}

std::unique_ptr<TCsvRecordSource> TCsvRecordSource::FromBytes(QByteArray bytes, const QString& origin,
                                                              const CsvOptions& options) {
    std::unique_ptr<TCsvRecordSource> source(new TCsvRecordSource(CsvMemoryBytes(std::move(bytes)), origin, options));
    source->Load(options);
    return source;
}

qint64 TCsvRecordSource::SpooledBytes() const {
    return bytes_ ? bytes_->SpooledBytes() : 0;
}

void TCsvRecordSource::Load(const CsvOptions& options) {
    qint64 start = 0;
    char head[3] = {};
    const qint64 headSize = bytes_->ReadAt(0, head, 3);
    encoding_ = options.Encoding;
    // A UTF-8 byte-order mark is skipped by starting all reading at byte 3; it settles detection
    // as UTF-8, while an explicitly chosen encoding is kept.
    if (headSize == 3 && std::memcmp(head, "\xEF\xBB\xBF", 3) == 0) {
        start = 3;
        if (encoding_ == TextEncoding::Detect) encoding_ = TextEncoding::Utf8;
    } else if (headSize >= 2 && (std::memcmp(head, "\xFF\xFE", 2) == 0 || std::memcmp(head, "\xFE\xFF", 2) == 0)) {
        // Either UTF-16 byte-order mark refuses the data, since the reader splits single bytes.
        throw TRecordSourceError(Origin(), QStringLiteral("is UTF-16 text; save it as UTF-8 (or Windows-1252) text"));
    }

    if (options.Delimiter && !IsUsableCsvDelimiter(options.Delimiter))
        throw TRecordSourceError(Origin(), QStringLiteral("a quote or line break cannot separate fields"));
    // Detection runs before the reader is created because the reader fixes its delimiter at
    // construction.
    delimiter_ = options.Delimiter ? options.Delimiter : DetectDelimiter(start);
    reader_ = std::make_unique<TCsvReader>(*bytes_, Origin(), delimiter_, limits_);
    reader_->Seek(start, 1);

    TCsvRecord header;
    // Data with no header record, such as nothing but blank lines, is refused.
    if (!reader_->Read(header)) throw TRecordSourceError(Origin(), QStringLiteral("is empty"));
    const bool detect = encoding_ == TextEncoding::Detect;
    bool utf8 = true;
    // Once any field fails the check, utf8 stays false and later records are no longer checked.
    const auto checkUtf8 = [&](const TCsvRecord& record) {
        for (int i = 0; utf8 && i < record.FieldCount(); ++i)
            utf8 = IsValidUtf8(record.Field(i));
    };
    if (detect) checkUtf8(header);
    // Unnamed fields with the header's count: CheckFieldCount compares records against
    // Fields().size(), so these must exist before the pass below. Names wait until the encoding is
    // known.
    SetFields(std::vector<TFieldInfo>(size_t(header.FieldCount())));

    // Every record is checked before the first is printed; without a filter this pass also
    // builds the index.
    const qint64 dataOffset = reader_->Offset();
    const qint64 dataLine = reader_->Line();
    const bool filtering = !options.Filter.IsEmpty();
    qint64 records = 0;
    while (reader_->Read(current_)) {
        CheckFieldCount(current_);
        if (detect && utf8) checkUtf8(current_);
        // Without a filter the index is built in this same pass, with entries for records 1, 65,
        // 129 and so on, each holding that record's offset and line.
        if (!filtering && records % kRecordsPerIndexEntry == 0) index_.push_back({current_.Offset, current_.Line});
        ++records;
    }
    // A header without data records is refused; a filter that matches nothing is not, so count_
    // may still end up 0.
    if (records == 0) throw TRecordSourceError(Origin(), QStringLiteral("has a header line but no records"));
    if (detect) encoding_ = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;

    std::vector<TFieldInfo> fields(size_t(header.FieldCount()));
    for (int i = 0; i < header.FieldCount(); ++i) {
        // Names are decoded only now because decoding needs the encoding this pass has just
        // decided.
        fields[size_t(i)].Name = Decode(header.Field(i)).trimmed();
        if (fields[size_t(i)].Name.isEmpty()) fields[size_t(i)].Name = QStringLiteral("Field %1").arg(i + 1);
    }
    SetFields(std::move(fields));

    if (filtering) {
        // Compiled after naming because conditions look fields up by name.
        CompileFilter(options.Filter);
        // A second pass from the first data record: with a filter, count_ and the index cover only
        // matching records.
        reader_->Seek(dataOffset, dataLine);
        while (ReadMatching(current_)) {
            if (count_ % kRecordsPerIndexEntry == 0) index_.push_back({current_.Offset, current_.Line});
            ++count_;
        }
    } else {
        count_ = records;
    }
    index_.shrink_to_fit();
    current_.Clear();
    current_.Line = 0;
}

char TCsvRecordSource::DetectDelimiter(qint64 start) {
    // The candidate that splits the header into the most fields and every following record into
    // as many; at a tie, tab before semicolon before comma (a comma is the likeliest to appear
    // inside values).
    static constexpr std::array<char, 3> kCandidates{'\t', ';', ','};
    // Comma is the result when no candidate splits the header into two or more fields.
    char best = ',';
    int bestFields = 1;
    bool bestConsistent = false;
    TCsvRecord record;
    for (const char candidate : kCandidates) {
        TCsvReader reader(*bytes_, Origin(), candidate, limits_);
        reader.Seek(start, 1);
        int headerFields = 0;
        bool consistent = true;
        try {
            for (int n = 0; n < kCsvDetectionRecords && reader.Read(record); ++n) {
                if (n == 0)
                    headerFields = record.FieldCount();
                else if (record.FieldCount() != headerFields)
                    consistent = false;
            }
        } catch (const TRecordSourceError&) {
            // A record the reader refuses under this delimiter counts against the candidate
            // instead of failing the open.
            consistent = false;
        }
        // A single field is no evidence for a candidate; this also skips a candidate whose header
        // could not be read.
        if (headerFields < 2) continue;
        // Consistency decides first; among candidates that are equally consistent, only strictly
        // more header fields win, so an earlier candidate keeps a tie. Example: a consistent
        // header "a;b,c" splits into 2 fields under both ';' and ','; ';' comes first and stays.
        const bool better = consistent != bestConsistent ? consistent : headerFields > bestFields;
        if (better) {
            best = candidate;
            bestFields = headerFields;
            bestConsistent = consistent;
        }
    }
    return best;
}

void TCsvRecordSource::CompileFilter(const TRecordFilter& filter) {
    tests_.clear();
    matchAll_ = filter.MatchAll;
    for (const TFilterCondition& condition : filter.Conditions) {
        const int field = FieldIndex(condition.Field);
        // A condition that names a field the header lacks refuses the whole open.
        if (field < 0)
            throw TRecordSourceError(Origin(),
                                     QStringLiteral("has no field \"%1\" for the filter").arg(condition.Field));
        tests_.push_back({field, TFilterTest(condition.Operator, condition.Value)});
    }
}

QString TCsvRecordSource::Decode(std::string_view bytes) const {
    if (encoding_ == TextEncoding::Windows1252)
        return FromWin1252(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

bool TCsvRecordSource::Matches(const TCsvRecord& record) const {
    // With matchAll_ the first failing test returns false; without it the first holding test
    // returns true; if no test decides, the result is matchAll_. With no tests every record
    // passes.
    if (tests_.empty()) return true;
    for (const FieldTest& test : tests_) {
        const bool holds = test.Test.Holds(Decode(record.Field(test.Field)));
        if (holds != matchAll_) return holds;
    }
    return matchAll_;
}

void TCsvRecordSource::CheckFieldCount(const TCsvRecord& record) const {
    if (record.FieldCount() != int(Fields().size()))
        throw TRecordSourceError::AtLine(
            Origin(), record.Line,
            QStringLiteral("the record has %1 fields, the header %2").arg(record.FieldCount()).arg(Fields().size()));
}

bool TCsvRecordSource::ReadMatching(TCsvRecord& record) {
    while (reader_->Read(record)) {
        CheckFieldCount(record);
        if (Matches(record)) return true;
    }
    return false;
}

void TCsvRecordSource::ReadCurrent() {
    // The index promised a record here: its absence means the file is not what was indexed.
    if (!ReadMatching(current_))
        throw TRecordSourceError::AtLine(Origin(), reader_->Line(),
                                         QStringLiteral("the file changed while it was being read"));
}

void TCsvRecordSource::First() {
    // With a filter that matched nothing there is no index entry to seek to.
    if (count_ == 0) {
        SetEof(true);
        return;
    }
    reader_->Seek(index_.front().Offset, index_.front().Line);
    ReadCurrent();
    SetCurrentNumber(1);
    SetEof(false);
}

void TCsvRecordSource::Next() {
    // Before any record has been read, Next acts as First.
    if (RecordNumber() == 0) return First();
    if (Eof()) return;
    // After the last counted record the source reaches its end without reading further.
    if (RecordNumber() >= count_) {
        SetEof(true);
        return;
    }
    ReadCurrent();
    SetCurrentNumber(RecordNumber() + 1);
}

void TCsvRecordSource::SetRecordNumber(qint64 number) {
    if (number < 1 || number > count_) ThrowNoSuchRecord(number);
    // Asking for the current record again reads nothing.
    if (!Eof() && number == RecordNumber()) return;
    // Only a jump needs the index: the record number minus one, divided by 64, picks the entry,
    // and the remainder is how many matching records to skip. Example: record 130 uses entry 2,
    // which holds record 129, skips one record and then reads 130.
    if (Eof() || number != RecordNumber() + 1) {
        const IndexEntry& entry = index_[size_t((number - 1) / kRecordsPerIndexEntry)];
        reader_->Seek(entry.Offset, entry.Line);
        for (qint64 skip = (number - 1) % kRecordsPerIndexEntry; skip > 0; --skip)
            ReadCurrent();
    }
    ReadCurrent();
    SetCurrentNumber(number);
    SetEof(false);
}

void TCsvRecordSource::Release() {
    // After this the source has no byte source, reader, fields or records, and reports end of
    // data.
    reader_.reset();
    bytes_.reset();
    index_ = {};
    tests_.clear();
    count_ = 0;
    current_ = {};
    SetFields({});
    SetEof(true);
    SetCurrentNumber(0);
}

QString TCsvRecordSource::Position() const {
    return current_.Line > 0 ? QStringLiteral("line %1").arg(current_.Line) : TRecordSource::Position();
}

QString TCsvRecordSource::FieldText(int index) const {
    // An index out of range, or any index before a record has been read, gives empty text.
    if (index < 0 || index >= current_.FieldCount()) return {};
    return Decode(current_.Field(index));
}
