/*
 * Checks that CSV sources read from files, pipes, named pipes and standard input keep one index
 * place per 64 records instead of the values. It also checks that spooled pipe data can be read
 * again from any record, and that bad data or a file changed under the source is reported with its
 * line. NumberedCsv builds inputs whose Nr field equals the record number, so
 * ExpectNumberedRecords can check every record by counting. PipeWriter feeds a descriptor from its
 * own thread while the source opens. Its destructor joins that thread, which is why each writer
 * lives in a block around the open call.
 */
#include "RecordTestSupport.h"
#include "common/TestSupport.h"

#include "records/TCsvRecordSource.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// "Nr,Name" and `count` records "n,Name n"; 1 000 000 records are about 20 MB.
QByteArray NumberedCsv(int count) {
    QByteArray bytes = "Nr,Name\n";
    // Reserving about 20 bytes per record keeps the array from growing again and again for large
    // counts.
    bytes.reserve(count * 20);
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i) + ",Name " + QByteArray::number(i) + '\n';
    return bytes;
}

// Writes the bytes into a descriptor from a thread of its own, as a producing program would.
class PipeWriter {
public:
    PipeWriter(int fd, QByteArray bytes)
        : thread_([fd, bytes = std::move(bytes)] {
              for (qsizetype done = 0; done < bytes.size();) {
                  // The loop is needed because write may take fewer bytes than asked, for example
                  // when the pipe is full until the reader drains it. On an error or a zero result
                  // it stops, and the close below still ends the reader's input.
                  const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
                  if (put <= 0) break;
                  done += put;
              }
              ::close(fd);
          }) {}
    // Joining here makes leaving the enclosing block wait until every byte is written and the
    // descriptor is closed.
    ~PipeWriter() { thread_.join(); }

private:
    std::thread thread_;
};

// Reads every record from first to end, as a merge loop does, checking each number.
void ExpectNumberedRecords(TRecordSource& source, int count) {
    // The field index is looked up once. The loop stops at the first wrong number, so a broken
    // source gives one failure instead of hundreds of thousands.
    const int nr = source.FieldIndex(QStringLiteral("Nr"));
    int seen = 0;
    for (source.First(); !source.Eof(); source.Next()) {
        ++seen;
        if (source.FieldText(nr) != QString::number(seen)) {
            ADD_FAILURE() << "record " << seen << " reads " << source.FieldText(nr).toStdString();
            return;
        }
    }
    EXPECT_EQ(seen, count);
}

} // namespace

TEST(CsvStreaming, LargeFileKeepsOnlyAnIndexOfPlaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.csv"));
    const int count = 300000;
    WriteFile(path, NumberedCsv(count));
    const auto source = TCsvRecordSource::Open(path);
    EXPECT_EQ(source->RecordCount(), count);
    // One place per 64 records: a few kilobytes instead of the values.
    EXPECT_EQ(source->IndexEntries(), (count + 63) / 64);
    ExpectNumberedRecords(*source, count);
    source->SetRecordNumber(250001);
    EXPECT_EQ(source->FieldByName(QStringLiteral("Name"))->Text(), QStringLiteral("Name 250001"));
    EXPECT_EQ(source->Position(), QStringLiteral("line 250002"));
}

TEST(CsvStreaming, AMillionRecordsFromAPipeAreSpooledNotKept) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const int count = 1000000;
    const QByteArray bytes = NumberedCsv(count);
    std::unique_ptr<TCsvRecordSource> source;
    {
        PipeWriter writer(fds[1], bytes);
        // Open has to read the whole pipe while the writer runs, because the writer blocks once
        // the pipe buffer fills and the end of the block joins it.
        source = TCsvRecordSource::OpenDescriptor(fds[0], QStringLiteral("standard input"));
    }
    ::close(fds[0]);
    EXPECT_EQ(source->RecordCount(), count);
    EXPECT_EQ(source->SpooledBytes(), bytes.size());
    // (1000000 + 63) / 64 is 15625, exactly one place per 64 records.
    EXPECT_EQ(source->IndexEntries(), (count + 63) / 64);
    ExpectNumberedRecords(*source, count);
    // The spool can be read again from any place.
    source->SetRecordNumber(777777);
    EXPECT_EQ(source->FieldText(1), QStringLiteral("Name 777777"));
}

TEST(CsvStreaming, ANamedPipeIsReadLikeStandardInput) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Its writer is there before it is read, as with process substitution.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    std::unique_ptr<TCsvRecordSource> source;
    {
        PipeWriter writer(fd, "Name;Ort\nAnna;Berlin\n");
        source = TCsvRecordSource::Open(path);
    }
    // No delimiter is given, so the semicolon is found from the data.
    EXPECT_EQ(source->Delimiter(), ';');
    EXPECT_EQ(AllRecords(*source), QStringList({"Anna|Berlin"}));
}

TEST(CsvStreaming, StandardInputWithBadDataNamesTheLine) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Descriptor 0 is saved and replaced by the pipe's read end. It is restored after the writer
    // is joined, so later code reads the real standard input again.
    const int savedInput = ::dup(0);
    ASSERT_GE(savedInput, 0);
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    TRecordSourceError e{QString(), QString()};
    {
        PipeWriter writer(fds[1], "A,B\n1,2\n3\n");
        e = RecordErrorOf([] { TCsvRecordSource::OpenStandardInput(); });
    }
    ::dup2(savedInput, 0);
    ::close(savedInput);
    EXPECT_EQ(e.message(), QStringLiteral("standard input, line 3: the record has 1 fields, the header 2"));
}

TEST(CsvStreaming, AFileThatGrowsOrShrinksWhileInUseIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("changing.csv"));
    const QByteArray bytes = NumberedCsv(20000); // several read chunks
    for (const bool grow : {true, false}) {
        SCOPED_TRACE(grow ? "grows" : "shrinks");
        WriteFile(path, bytes);
        const auto source = TCsvRecordSource::Open(path);
        // Reading starts before the file is changed, so the change happens while the source is in
        // use.
        source->First();
        QFile file(path);
        if (grow) {
            ASSERT_TRUE(file.open(QIODevice::Append));
            file.write("20001,Name 20001\n");
        } else {
            ASSERT_TRUE(file.resize(bytes.size() / 2));
        }
        file.close();
        const TRecordSourceError e = RecordErrorOf([&] { source->SetRecordNumber(19000); });
        EXPECT_EQ(e.What(), QStringLiteral("the file changed while it was being read"));
        EXPECT_EQ(e.PlaceKind(), TRecordSourceError::Place::Line);
        EXPECT_EQ(e.PlaceNumber(), 18946) << "the line of the index entry before record 19000";
    }
}
