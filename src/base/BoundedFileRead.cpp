/*
 * Checks existence, kind and size first, then reads in 64 KiB chunks while counting against
 * maxBytes. This way a file that grows after the size check is still cut off at the limit.
 */
#include "base/BoundedFileRead.h"

#include <QFile>
#include <QFileInfo>

FileReadResult ReadFileBounded(const QString& path, qint64 maxBytes, QByteArray* bytes) {
    // bytes is cleared here and again on each failure once reading has started, so every result
    // but Ok leaves it empty.
    bytes->clear();
    const QFileInfo info(path);
    if (!info.exists()) return FileReadResult::Missing;
    if (!info.isFile()) return FileReadResult::NotAFile;
    if (info.size() > maxBytes) return FileReadResult::TooLarge;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return FileReadResult::Failed;
    // Chunks rather than one buffer of the limit: the file may still grow while it is read.
    char chunk[64 * 1024];
    for (;;) {
        const qint64 n = f.read(chunk, sizeof chunk);
        if (n < 0) {
            bytes->clear();
            return FileReadResult::Failed;
        }
        // A read of zero bytes marks the end of the file; everything read so far stayed within the
        // limit.
        if (n == 0) return FileReadResult::Ok;
        if (bytes->size() + n > maxBytes) {
            bytes->clear();
            return FileReadResult::TooLarge;
        }
        bytes->append(chunk, n);
    }
}
