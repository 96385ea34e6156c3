/*
 * Turns a byte source into CSV records through a fixed 64 KiB buffer; the current position in the
 * data is bufferStart_ plus at_. Read drives the other methods: More refills the buffer when it is
 * used up, Append copies runs of field bytes while enforcing the field and record limits, EndField
 * closes a field, and SkipLineEnd consumes a line break and counts the line. Seek sets where Fill
 * reads next, so it comes before a run of reads. Every error goes through Fail, which throws with
 * the origin and a line number.
 */
#include "records/TCsvReader.h"

#include "records/CsvByteSource.h"
#include "records/TRecordSourceError.h"

namespace {

constexpr size_t kCsvChunkBytes = 64 * 1024;

// Whole megabytes from 1 MiB up, otherwise whole kilobytes, both rounded down: 16 << 20 gives "16
// MB" and 1500 gives "1 KB".
QString CsvSizeText(qint64 bytes) {
    return bytes >= (qint64(1) << 20) ? QStringLiteral("%1 MB").arg(bytes >> 20)
                                      : QStringLiteral("%1 KB").arg(bytes >> 10);
}

} // namespace

TCsvReader::TCsvReader(CsvByteSource& bytes, QString origin, char delimiter, Limits limits)
    : bytes_(bytes), origin_(std::move(origin)), delimiter_(delimiter), limits_(limits), buffer_(kCsvChunkBytes) {}

void TCsvReader::Seek(qint64 offset, qint64 line) {
    bufferStart_ = offset;
    // A size of zero makes the next More call Fill, which adds that zero to bufferStart_ and so
    // reads at exactly `offset`.
    size_ = at_ = 0;
    line_ = line;
}

bool TCsvReader::Fill() {
    // Each new chunk checks that the data is still what was opened: records read from a file
    // that someone writes meanwhile would be garbage.
    if (!bytes_.Unchanged()) Fail(line_, QStringLiteral("the file changed while it was being read"));
    // Moves past the chunk just used, so successive fills read the data back to back.
    bufferStart_ += qint64(size_);
    at_ = 0;
    size_ = size_t(bytes_.ReadAt(bufferStart_, buffer_.data(), qint64(buffer_.size())));
    // A read of zero bytes means the end of the data.
    return size_ > 0;
}

void TCsvReader::Fail(qint64 line, const QString& what) const {
    throw TRecordSourceError::AtLine(origin_, line, what);
}

void TCsvReader::Append(TCsvRecord& record, const char* from, size_t count, size_t fieldStart, qint64 fieldLine) {
    if (count == 0) return;
    // The field's length so far is what Bytes holds beyond fieldStart; both checks run before
    // appending, so Bytes never grows past a limit.
    if (qint64(record.Bytes.size() - fieldStart + count) > limits_.MaxFieldBytes)
        Fail(fieldLine, QStringLiteral("field %1 is longer than %2")
                            .arg(QString::number(record.FieldCount() + 1), CsvSizeText(limits_.MaxFieldBytes)));
    if (qint64(record.Bytes.size() + count) > limits_.MaxRecordBytes)
        Fail(record.Line, QStringLiteral("the record is longer than %1").arg(CsvSizeText(limits_.MaxRecordBytes)));
    record.Bytes.append(from, count);
}

void TCsvReader::EndField(TCsvRecord& record, qint64 fieldLine) {
    if (record.FieldCount() >= limits_.MaxFields)
        Fail(fieldLine, QStringLiteral("the record has more than %1 fields").arg(limits_.MaxFields));
    // Field gets a field's start from the previous end, so only ends are stored.
    record.Ends.push_back(uint32_t(record.Bytes.size()));
}

void TCsvReader::SkipLineEnd() {
    // At a CR or LF: CR LF counts as one line break.
    const char c = buffer_[at_++];
    // More may refill the buffer here when the CR was the chunk's last byte, so a CR LF split
    // across two chunks still counts as one break.
    if (c == '\r' && More() && buffer_[at_] == '\n') ++at_;
    ++line_;
}

bool TCsvReader::Read(TCsvRecord& record) {
    record.Clear();
    for (;;) {
        // Blank lines before a record are skipped; reaching the end here, including after trailing
        // blank lines, means there is no further record.
        if (!More()) return false;
        const char c = buffer_[at_];
        if (c != '\r' && c != '\n') break;
        SkipLineEnd();
    }
    // Line and offset are taken after the blank lines, so they name the record's first byte and
    // Seek can later land exactly on it.
    record.Line = line_;
    record.Offset = Offset();

    for (;;) {
        const size_t fieldStart = record.Bytes.size();
        const qint64 fieldLine = line_;
        // Only a quote as the field's very first byte opens a quoted field.
        if (More() && buffer_[at_] == '"') {
            ++at_;
            for (;;) {
                if (!More())
                    Fail(fieldLine, QStringLiteral("the quoted field %1 is not closed").arg(record.FieldCount() + 1));
                const char* from = buffer_.data() + at_;
                const char* end = buffer_.data() + size_;
                const char* stop = from;
                // A run of plain bytes is scanned within the buffer and appended in one call; a
                // run that reaches the buffer's end continues after the next refill.
                while (stop < end && *stop != '"' && *stop != '\r' && *stop != '\n')
                    ++stop;
                Append(record, from, size_t(stop - from), fieldStart, fieldLine);
                at_ += size_t(stop - from);
                if (stop == end) continue;
                if (*stop == '"') {
                    ++at_;
                    // Two quotes in a row stand for one quote; a single quote closes the field.
                    if (More() && buffer_[at_] == '"') {
                        ++at_;
                        Append(record, "\"", 1, fieldStart, fieldLine);
                        continue;
                    }
                    break;
                }
                // A line break inside quotes counts a line and is stored as one LF, whatever form
                // it had.
                SkipLineEnd();
                Append(record, "\n", 1, fieldStart, fieldLine);
            }
            EndField(record, fieldLine);
            // A closing quote at the very end of the data ends the last record.
            if (!More()) return true;
            const char after = buffer_[at_];
            if (after == delimiter_) {
                ++at_;
                continue;
            }
            if (after == '\r' || after == '\n') {
                SkipLineEnd();
                return true;
            }
            // FieldCount() already includes the field just ended, so it is that field's number.
            Fail(line_, QStringLiteral("text follows the closing quote of field %1").arg(record.FieldCount()));
        }
        for (;;) {
            // The end of the data ends the field and the record even without a final line break;
            // after a trailing delimiter this yields one more empty field, so "a,b," gives three
            // fields.
            if (!More()) {
                EndField(record, fieldLine);
                return true;
            }
            const char* from = buffer_.data() + at_;
            const char* end = buffer_.data() + size_;
            const char* stop = from;
            while (stop < end && *stop != delimiter_ && *stop != '\r' && *stop != '\n')
                ++stop;
            Append(record, from, size_t(stop - from), fieldStart, fieldLine);
            at_ += size_t(stop - from);
            if (stop == end) continue;
            EndField(record, fieldLine);
            if (*stop == delimiter_) {
                ++at_;
                break;
            }
            SkipLineEnd();
            return true;
        }
    }
}
