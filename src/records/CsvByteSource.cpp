/*
 * Provides three byte sources behind CsvByteSource, each answering ReadAt by offset. The first is
 * a regular file read with pread. The second is a pipe or other non-regular stream, spooled into a
 * temporary file as reads ask for more. The third is an in-memory byte array. OpenCsvFileBytes
 * opens a path, classifies it with fstat and picks the file or the spool source;
 * OpenCsvDescriptorBytes spools a descriptor it does not own. Read failures throw
 * TRecordSourceError naming the origin.
 */
#include "records/CsvByteSource.h"

#include "records/TRecordSourceError.h"

#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString CsvSystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Loops because pread may return fewer bytes than asked for. EINTR retries, 0 ends the loop with
// the short count, and -1 leaves errno set for the caller's message.
qint64 PreadFully(int fd, char* to, qint64 max, qint64 offset) {
    qint64 done = 0;
    while (done < max) {
        const ssize_t got = ::pread(fd, to + done, size_t(max - done), off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += got;
    }
    return done;
}

// A regular file, read with pread at the offsets asked for. Its size and modification time at
// opening tell later whether someone wrote to it meanwhile.
class CsvFileBytes final : public CsvByteSource {
public:
    CsvFileBytes(int fd, const struct stat& st, QString origin)
        : fd_(fd), size_(st.st_size), modified_(st.st_mtim), origin_(std::move(origin)) {}
    ~CsvFileBytes() override { ::close(fd_); }

    qint64 ReadAt(qint64 offset, char* to, qint64 max) override {
        // Reads are cut off at the size seen at opening, so bytes appended later are never
        // returned; an offset at or past that size returns 0.
        max = std::min(max, size_ - offset);
        if (max <= 0) return 0;
        const qint64 got = PreadFully(fd_, to, max, offset);
        if (got < 0)
            throw TRecordSourceError(origin_, QStringLiteral("cannot be read: %1").arg(CsvSystemReason(errno)));
        return got;
    }

    bool Unchanged() const override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return false;
        // Both the size and the nanosecond modification time must match; a failing fstat counts as
        // a change.
        return st.st_size == size_ && st.st_mtim.tv_sec == modified_.tv_sec && st.st_mtim.tv_nsec == modified_.tv_nsec;
    }

private:
    int fd_;
    qint64 size_;
    struct timespec modified_;
    QString origin_;
};

// A pipe copied into a temporary file as far as reading has asked for, so that the data can be
// read again from any place while memory stays flat.
class CsvSpoolBytes final : public CsvByteSource {
public:
    CsvSpoolBytes(int fd, bool ownsFd, QString origin) : fd_(fd), ownsFd_(ownsFd), origin_(std::move(origin)) {
        if (!spool_.open())
            throw TRecordSourceError(
                origin_, QStringLiteral("cannot be copied to a temporary file: %1").arg(spool_.errorString()));
    }
    ~CsvSpoolBytes() override {
        if (ownsFd_) ::close(fd_);
    }

    qint64 ReadAt(qint64 offset, char* to, qint64 max) override {
        // Pulls chunks of at most 64 KiB until the spool covers offset + max or the stream ends.
        // For example, with 131072 bytes spooled and full chunks, a 100-byte read at offset 200000
        // pulls twice.
        while (!ended_ && offset + max > spooled_)
            Pull();
        max = std::min(max, spooled_ - offset);
        if (max <= 0) return 0;
        const qint64 got = PreadFully(spool_.handle(), to, max, offset);
        if (got < 0)
            throw TRecordSourceError(
                origin_, QStringLiteral("cannot be read back from the temporary file: %1").arg(CsvSystemReason(errno)));
        return got;
    }

    qint64 SpooledBytes() const override { return spooled_; }

private:
    void Pull() {
        char chunk[64 * 1024];
        ssize_t got;
        do {
            got = ::read(fd_, chunk, sizeof chunk);
        } while (got < 0 && errno == EINTR);
        if (got < 0)
            throw TRecordSourceError(origin_, QStringLiteral("cannot be read: %1").arg(CsvSystemReason(errno)));
        if (got == 0) {
            ended_ = true;
            return;
        }
        // The limit is checked before writing, so the spool never grows past kCsvMaxSpoolBytes;
        // shifting by 30 shows the limit in whole GB.
        if (spooled_ + got > kCsvMaxSpoolBytes)
            throw TRecordSourceError(origin_,
                                     QStringLiteral("delivers more than %1 GB of data").arg(kCsvMaxSpoolBytes >> 30));
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::pwrite(spool_.handle(), chunk + done, size_t(got - done), off_t(spooled_ + done));
            if (put < 0 && errno == EINTR) continue;
            // A write of zero bytes is reported as a full disk.
            if (put <= 0)
                throw TRecordSourceError(origin_, QStringLiteral("cannot be copied to a temporary file: %1")
                                                      .arg(CsvSystemReason(put < 0 ? errno : ENOSPC)));
            done += put;
        }
        // spooled_ advances only after the whole chunk is written, so after a throw it still marks
        // complete data.
        spooled_ += got;
    }

    int fd_;
    bool ownsFd_;
    QString origin_;
    QTemporaryFile spool_;
    qint64 spooled_ = 0;
    bool ended_ = false;
};

class CsvMemoryByteSource final : public CsvByteSource {
public:
    explicit CsvMemoryByteSource(QByteArray bytes) : bytes_(std::move(bytes)) {}
    qint64 ReadAt(qint64 offset, char* to, qint64 max) override {
        // An offset at or past the end returns 0.
        max = std::min(max, qint64(bytes_.size()) - offset);
        if (max <= 0) return 0;
        std::memcpy(to, bytes_.constData() + offset, size_t(max));
        return max;
    }

private:
    QByteArray bytes_;
};

} // namespace

std::unique_ptr<CsvByteSource> OpenCsvFileBytes(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Opened without waiting, so that a named pipe without a writer does not hang the program;
    // what was opened is what gets checked.
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // An empty name, a missing file or a missing folder in the path counts as a missing data
        // file; other errors, such as denied permission, count as unreadable.
        if (name.isEmpty() || errno == ENOENT || errno == ENOTDIR) throw TMissingDataFileError(path);
        throw TRecordSourceError(path, QStringLiteral("cannot be opened: %1").arg(CsvSystemReason(errno)));
    }
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    // Blocking mode is restored so that later reads from a pipe wait for data instead of failing
    // with EAGAIN; errno is saved before close can change it.
    if (::fstat(fd, &st) != 0 || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        throw TRecordSourceError(path, QStringLiteral("cannot be opened: %1").arg(CsvSystemReason(error)));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw TRecordSourceError(path, QStringLiteral("is a folder, not a data file"));
    }
    // The file source takes ownership of fd and closes it in its destructor.
    if (S_ISREG(st.st_mode)) return std::make_unique<CsvFileBytes>(fd, st, path);
    // When the temporary file cannot be created, the constructor throws before any object owns fd,
    // so fd is closed here.
    try {
        return std::make_unique<CsvSpoolBytes>(fd, true, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
}

std::unique_ptr<CsvByteSource> OpenCsvDescriptorBytes(int fd, const QString& origin) {
    // The caller keeps ownership of fd; it is not closed when the source is destroyed.
    return std::make_unique<CsvSpoolBytes>(fd, false, origin);
}

std::unique_ptr<CsvByteSource> CsvMemoryBytes(QByteArray bytes) {
    return std::make_unique<CsvMemoryByteSource>(std::move(bytes));
}
