// A label file's data connection settings are untrusted bytes: any bytes must read or be
// refused with AppError, and what read must write settings that read back the same.
#include "platform/AppError.h"
#include "records/TRecordConnection.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = QStringLiteral("/nonexistent/labels");
    TRecordConnection connection;
    try {
        connection = ReadConnectionSettings(bytes, folder);
    } catch (const AppError&) {
        return 0;
    }
    // One write makes paths absolute and texts valid UTF-8; from then on the settings are stable.
    const TRecordConnection once = ReadConnectionSettings(WriteConnectionSettings(connection, folder), folder);
    const QByteArray written = WriteConnectionSettings(once, folder);
    if (ReadConnectionSettings(written, folder) != once) std::abort();
    if (WriteConnectionSettings(ReadConnectionSettings(written, folder), folder) != written) std::abort();
    return 0;
}
