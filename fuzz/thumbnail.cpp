// The thumbnail reader draws label files a file browser lists: any bytes must draw or be refused
// without crashing, hanging or reading out of bounds.
#include "document/LabelThumbnail.h"

#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QImage bitmap(64, 64, QImage::Format_ARGB32_Premultiplied);
    RenderLabelThumbnail(bitmap, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
