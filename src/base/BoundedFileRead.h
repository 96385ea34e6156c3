#pragma once

#include <QByteArray>
#include <QString>

enum class FileReadResult { Missing, Ok, NotAFile, TooLarge, Failed };

// Reads a whole file of at most `maxBytes`. Anything that is not a regular file (a folder, a pipe
// that would block, a device without end) is refused, and reading stops at the limit, so an
// untrusted path can neither hang the program nor make it allocate without bound.
FileReadResult ReadFileBounded(const QString& path, qint64 maxBytes, QByteArray* bytes);
