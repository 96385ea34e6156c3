#include "platform/AtomicFileWrite.h"

#include <QFileInfo>
#include <QSaveFile>

bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* reason,
                     std::optional<QFileDevice::Permissions> newFilePermissions) {
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    const auto fail = [&] {
        if (reason) *reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    // Unbuffered, so that a failing write is seen here with the system's reason: a buffered
    // write that fails only while committing can leave an empty file in the target's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail();
    if (isNew && newFilePermissions) file.setPermissions(*newFilePermissions);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) return fail();
        written += n;
    }
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    return true;
}
