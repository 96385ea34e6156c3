#include "platform/BoundedFileRead.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 64 * 1024;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Reads chunks from `read` (bytes into a buffer, 0 at the end, negative on failure) until the end
// or past the limit, showing the first bytes to the check as soon as they are in.
template <typename Read>
FileReadResult ReadChunks(Read read, qint64 maxBytes, QByteArray* bytes, const FileReadOptions& check) {
    bool headChecked = check.headBytes <= 0 || !check.acceptHead;
    for (;;) {
        const qint64 room = std::min(kChunk, maxBytes + 1 - bytes->size());
        const qsizetype old = bytes->size();
        bytes->resize(old + room);
        const qint64 n = read(bytes->data() + old, room);
        if (n < 0) {
            bytes->clear();
            return FileReadResult::Failed;
        }
        bytes->resize(old + n);
        if (!headChecked && (bytes->size() >= check.headBytes || n == 0)) {
            if (!check.acceptHead(bytes->left(check.headBytes))) {
                bytes->clear();
                return FileReadResult::WrongKind;
            }
            headChecked = true;
        }
        if (n == 0) return FileReadResult::Ok;
        if (bytes->size() > maxBytes) {
            bytes->clear();
            return FileReadResult::TooLarge;
        }
    }
}

} // namespace

FileReadResult ReadFileBounded(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason,
                               const FileReadOptions& check) {
    bytes->clear();
    const auto fail = [&](FileReadResult result, int error) {
        bytes->clear();
        if (reason) *reason = SystemReason(error);
        return result;
    };
    // Files compiled into the program (":/lang/...") are no operating-system files.
    if (path.startsWith(u':')) {
        QFile resource(path);
        if (!resource.exists()) return fail(FileReadResult::Missing, ENOENT);
        if (!resource.open(QIODevice::ReadOnly)) return fail(FileReadResult::Failed, EIO);
        return ReadChunks([&](char* to, qint64 n) { return resource.read(to, n); }, maxBytes, bytes, check);
    }
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return fail(FileReadResult::Missing, ENOENT);
    // Opened before it is looked at, so that what is checked is what is read. Opening a named pipe
    // would wait for a writer: open without waiting, then read with waiting (a pipe whose writer
    // is there, as with process substitution, delivers; one without reads as ended).
    Descriptor file{::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? FileReadResult::Missing : FileReadResult::Failed, errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return fail(FileReadResult::Failed, errno);
    if (S_ISDIR(st.st_mode)) return fail(FileReadResult::NotAFile, EISDIR);
    if (check.regularOnly && !S_ISREG(st.st_mode)) return fail(FileReadResult::NotAFile, EINVAL);
    const int flags = ::fcntl(file.fd, F_GETFL);
    if (flags < 0 || ::fcntl(file.fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(FileReadResult::Failed, errno);
    if (S_ISREG(st.st_mode)) {
        if (st.st_size > maxBytes) return FileReadResult::TooLarge;
        // The file may still grow while it is read; the limit below holds either way.
        bytes->reserve(qsizetype(st.st_size + kChunk));
    }

    int readError = 0;
    const FileReadResult result = ReadChunks(
        [&](char* to, qint64 n) {
            ssize_t got;
            do {
                got = ::read(file.fd, to, size_t(n));
            } while (got < 0 && errno == EINTR);
            if (got < 0) readError = errno;
            return qint64(got);
        },
        maxBytes, bytes, check);
    return result == FileReadResult::Failed ? fail(result, readError) : result;
}

FileReadResult ReadDeviceBounded(QIODevice& device, qint64 maxBytes, QByteArray* bytes) {
    bytes->clear();
    return ReadChunks([&](char* to, qint64 n) { return device.read(to, n); }, maxBytes, bytes, {});
}
