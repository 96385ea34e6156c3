/*
 * Tests ReadFileBounded, ReadDeviceBounded and WriteFileAtomic on regular files, an empty file,
 * folders, missing paths, anonymous and named pipes, /dev/zero and an in-memory buffer. Pipe feeds
 * a read end from a background thread, so a read can exceed what the pipe holds at once. Its
 * destructor closes the read end before the jthread member joins, which ends a writer that is
 * still blocked. Each table case starts from a "stale" output, so the tests also show that every
 * result replaces the output, and that failures leave it empty.
 */
#include "platform/AtomicFileWrite.h"
#include "platform/BoundedFileRead.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The QFile closes when this returns, so the bytes are on disk before the path is used; a failed
// open is reported but does not stop the test.
QString Write(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Used as a read check: it receives the leading bytes of the requested head length.
bool StartsWithAB(const QByteArray& head) {
    return head.startsWith("AB");
}

} // namespace

TEST(ReadFileBounded, RegularFilesFoldersAndLimits) {
    QTemporaryDir dir;
    const QString ten = Write(dir, "ten", "ABCDEFGHIJ");
    const QString empty = Write(dir, "empty", "");
    struct Case {
        QString path;
        qint64 max;
        // A head length plus a predicate on that many leading bytes; an empty check means none.
        FileReadOptions check;
        FileReadResult result;
        QByteArray bytes;
    } cases[] = {
        {ten, 10, {}, FileReadResult::Ok, "ABCDEFGHIJ"},
        {ten, 9, {}, FileReadResult::TooLarge, {}},
        {empty, 0, {}, FileReadResult::Ok, {}},
        {ten, 100, {2, StartsWithAB}, FileReadResult::Ok, "ABCDEFGHIJ"},
        {ten, 100, {3, [](const QByteArray& h) { return h == "ABD"; }}, FileReadResult::WrongKind, {}},
        // A file shorter than the head is shown to the check as it is.
        {empty, 100, {2, [](const QByteArray& h) { return h.isEmpty(); }}, FileReadResult::Ok, {}},
        {dir.path(), 100, {}, FileReadResult::NotAFile, {}},
        {dir.filePath("none"), 100, {}, FileReadResult::Missing, {}},
        {dir.filePath("none/deeper"), 100, {}, FileReadResult::Missing, {}},
    };
    for (const Case& c : cases) {
        // A non-empty start value proves that the call overwrites the output, clearing it on
        // TooLarge, WrongKind, NotAFile and Missing.
        QByteArray bytes = "stale";
        QString reason;
        EXPECT_EQ(ReadFileBounded(c.path, c.max, &bytes, &reason, c.check), c.result) << c.path.toStdString();
        EXPECT_EQ(bytes, c.bytes) << c.path.toStdString();
    }
    QString reason;
    QByteArray bytes;
    ReadFileBounded(dir.filePath("none"), 100, &bytes, &reason);
    // The reason for a missing file is the system's ENOENT text, decoded as local 8-bit.
    EXPECT_EQ(reason, QString::fromLocal8Bit(strerror(ENOENT)));
}

// A pipe named the way process substitution names it: /proc/self/fd/N. The writer goes on until
// everything is written or the reading side is gone.
class Pipe {
public:
    explicit Pipe(QByteArray bytes) {
        // With SIGPIPE ignored, a write after the reader has closed fails with an error instead of
        // killing the test process.
        signal(SIGPIPE, SIG_IGN);
        EXPECT_EQ(pipe(fds_), 0);
        // The bytes are captured by value so the thread owns its data; this is captured only for
        // fds_.
        writer_ = std::jthread([this, bytes] {
            for (qsizetype done = 0; done < bytes.size();) {
                const ssize_t n = write(fds_[1], bytes.constData() + done, size_t(bytes.size() - done));
                // A failure such as EPIPE, once the read end is closed, ends the loop so the
                // thread can be joined.
                if (n <= 0) break;
                done += n;
            }
            // Closing the write end is what gives the reader end of file.
            close(fds_[1]);
        });
    }
    ~Pipe() {
        close(fds_[0]); // ends a writer that the reader left behind
    }
    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(fds_[0]); }

private:
    int fds_[2] = {-1, -1};
    std::jthread writer_;
};

TEST(ReadFileBounded, PipesAndDevicesAreReadUpToTheLimit) {
    const QByteArray big(200000, 'x');
    // 200000 equals the data size and reads fully; 150000 is short of it, so the result is
    // TooLarge with nothing kept.
    for (qint64 max : {qint64(200000), qint64(150000)}) {
        Pipe pipe(big);
        QByteArray bytes;
        EXPECT_EQ(ReadFileBounded(pipe.Path(), max, &bytes),
                  max >= big.size() ? FileReadResult::Ok : FileReadResult::TooLarge);
        EXPECT_EQ(bytes.size(), max >= big.size() ? big.size() : 0);
        // regularOnly refuses the pipe whatever its contents.
        EXPECT_EQ(ReadFileBounded(pipe.Path(), max, &bytes, nullptr, {.regularOnly = true}), FileReadResult::NotAFile);
    }
    // A named pipe without a writer reads as empty instead of waiting for one.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray bytes = "stale";
    // Without a writer the FIFO yields Ok and empty output rather than blocking.
    EXPECT_EQ(ReadFileBounded(fifo, 100, &bytes), FileReadResult::Ok);
    EXPECT_TRUE(bytes.isEmpty());

    // A device without end stops at the limit, or at once when its first bytes are refused.
    EXPECT_EQ(ReadFileBounded(QStringLiteral("/dev/zero"), 1 << 20, &bytes), FileReadResult::TooLarge);
    // A limit of 2^40 could never be read; WrongKind shows the zero head fails the check before
    // the rest is read.
    EXPECT_EQ(ReadFileBounded(QStringLiteral("/dev/zero"), qint64(1) << 40, &bytes, nullptr, {2, StartsWithAB}),
              FileReadResult::WrongKind);

    QBuffer buffer;
    buffer.setData(big);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(ReadDeviceBounded(buffer, big.size() - 1, &bytes), FileReadResult::TooLarge);
    // The refused read moved the buffer's position, so it is rewound before the full read.
    buffer.seek(0);
    EXPECT_EQ(ReadDeviceBounded(buffer, big.size(), &bytes), FileReadResult::Ok);
    EXPECT_EQ(bytes, big);
}

TEST(WriteFileAtomic, ReplacesWholeFilesAndGivesNewOnesTheAskedPermissions) {
    QTemporaryDir dir;
    const QString path = Write(dir, "a", "old");
    ASSERT_TRUE(WriteFileAtomic(path, "new"));
    QByteArray bytes;
    ASSERT_EQ(ReadFileBounded(path, 10, &bytes), FileReadResult::Ok);
    EXPECT_EQ(bytes, "new");

    const QString fresh = dir.filePath("fresh");
    ASSERT_TRUE(WriteFileAtomic(fresh, "x", nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A newly created file gets exactly the asked permissions, so group and others cannot read it.
    EXPECT_EQ(QFile::permissions(fresh) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    QString reason;
    EXPECT_FALSE(WriteFileAtomic(dir.filePath("no/such/folder"), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A failed write leaves no temporary file behind in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a", "fresh"}));
}
