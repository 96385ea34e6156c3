#pragma once

#include <QColor>
#include <cstdint>

// Colour references as label files, settings and metafiles keep them: 0x00BBGGRR, red in the
// low byte. The top byte is ignored when reading and always 0 when writing.
inline int ColorRefRed(uint32_t c) {
    return int(c & 0xFF);
}
inline int ColorRefGreen(uint32_t c) {
    return int((c >> 8) & 0xFF);
}
inline int ColorRefBlue(uint32_t c) {
    return int((c >> 16) & 0xFF);
}
// Each channel is taken modulo 256.
inline uint32_t MakeColorRef(int r, int g, int b) {
    return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16);
}

// The opaque colour of a colour reference.
inline QColor ColorFromRef(uint32_t c) {
    return QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c));
}
// The colour reference of a colour; its alpha is dropped.
inline uint32_t ColorRefOf(const QColor& c) {
    return MakeColorRef(c.red(), c.green(), c.blue());
}
