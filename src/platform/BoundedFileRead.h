#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

enum class FileReadResult { Missing, Ok, NotAFile, TooLarge, WrongKind, Failed };

// What a reader accepts besides its size limit. A check of the first bytes refuses a device or
// pipe that delivers something else entirely (/dev/zero, a picture where a label file belongs) as
// soon as those bytes are in, not at the limit. Files that only the program writes (settings) may
// be limited to regular files.
struct FileReadOptions {
    qint64 headBytes = 0;
    bool (*acceptHead)(const QByteArray& head) = nullptr;
    bool regularOnly = false;
};

// Reads a whole file of at most `maxBytes`: regular files, pipes (process substitution, FIFOs)
// and devices alike, in chunks, so that an untrusted path can neither hang the program on a
// source without end nor make it allocate without bound. A named pipe without a writer reads as
// empty rather than waiting for one. A folder is NotAFile; a regular file
// whose size is over the limit is refused before it is read; a source that is still delivering
// at the limit is TooLarge. `reason`, when given, receives the operating system's words for
// Missing and Failed ("No such file or directory", "Permission denied").
FileReadResult ReadFileBounded(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason = nullptr,
                               const FileReadOptions& check = {});

// The same for an open device: reads to its end in chunks, TooLarge beyond `maxBytes`.
FileReadResult ReadDeviceBounded(QIODevice& device, qint64 maxBytes, QByteArray* bytes);
