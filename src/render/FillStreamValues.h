/*
 * Writes and reads 4-byte integers and floats as the value's raw bytes through TValueStream, with
 * no tags. Reads must mirror the writes in order and type.
 */
#pragma once

#include "platform/TValueStream.h"

#include <cstdint>
#include <cstring>

// The fill block sits untagged inside figure records: plain little-endian 4-byte values.
inline void WriteRawInt32(TValueStream& stream, int32_t value) {
    stream.WriteRaw(reinterpret_cast<const char*>(&value), sizeof value);
}

inline void WriteRawFloat(TValueStream& stream, float value) {
    stream.WriteRaw(reinterpret_cast<const char*>(&value), sizeof value);
}

inline int32_t ReadRawInt32(TValueStream& stream) {
    const QByteArray bytes = stream.ReadRaw(4);
    int32_t value;
    // memcpy copies the bytes into the value without an aliasing cast.
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}

inline float ReadRawFloat(TValueStream& stream) {
    const QByteArray bytes = stream.ReadRaw(4);
    float value;
    std::memcpy(&value, bytes.constData(), sizeof value);
    return value;
}
