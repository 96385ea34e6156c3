#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// Writes a whole file so that the target is replaced only by a complete new one: the bytes go to
// a temporary file beside it, which is renamed over the target once every byte is on disk. On
// failure the target is untouched and `reason` (when given) holds the operating system's words,
// "No space left on device" for a full disk. A new file gets `newFilePermissions` when given.
bool WriteFileAtomic(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                     std::optional<QFileDevice::Permissions> newFilePermissions = std::nullopt);
