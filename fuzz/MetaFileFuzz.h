#pragma once

// Metafiles are untrusted: any bytes must load or fail with EMetaFileError, what loads must save
// back unchanged, and drawing it must end, whatever its records claim, at any angle. Shared by the
// placeable and the enhanced metafile targets.
#include "platform/TPainterCanvas.h"
#include "render/TQDMetaFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

template <class Picture> int FuzzMetaFile(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Picture picture;
    try {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        picture.LoadFromStream(in, in.size());
    } catch (const EMetaFileError&) {
        return 0;
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    picture.SaveToStream(out);
    if (out.data() != bytes) std::abort();
    // The last byte picks the angle: upright, the quarter turns (bitmaps are drawn there) or a free one.
    static constexpr float angles[] = {0, 90, 180, 270, 33};
    const float angle = angles[size ? data[size - 1] % 5 : 0];
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    TPainterCanvas canvas(&image);
    picture.Draw(canvas, 32, 24, 64, 48, angle);
    return 0;
}
