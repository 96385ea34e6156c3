#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

enum class FileReadResult { Missing, Ok, NotAFile, TooLarge, WrongKind, Failed };

// What a reader accepts besides its size limit: a check of the first bytes, so that a device or
// pipe that delivers something else entirely (/dev/zero, a picture where a label file belongs) is
// refused as soon as those bytes are in, not at the limit.
struct FileReadCheck {
    qint64 headBytes = 0;
    bool (*acceptHead)(const QByteArray& head) = nullptr;
};

// Reads a whole file of at most `maxBytes`: regular files, pipes (process substitution, FIFOs)
// and devices alike, in chunks, so that an untrusted path can neither hang the program on a
// source without end nor make it allocate without bound. A folder is NotAFile; a regular file
// whose size is over the limit is refused before it is read; a source that is still delivering
// at the limit is TooLarge. `reason`, when given, receives the operating system's words for
// Missing and Failed ("No such file or directory", "Permission denied").
FileReadResult ReadFileBounded(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason = nullptr,
                               const FileReadCheck& check = {});

// The same for an open device: reads to its end in chunks, TooLarge beyond `maxBytes`.
FileReadResult ReadDeviceBounded(QIODevice& device, qint64 maxBytes, QByteArray* bytes);
