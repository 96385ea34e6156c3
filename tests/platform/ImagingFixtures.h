#pragma once

#include "platform/ImagingError.h"
#include "platform/TPackedDIB.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>

// Small pictures and helpers shared by the imaging tests.

// The code of the TImagingError the call raises, or nothing when it returns normally.
template <class Call> std::optional<ImagingErrorCode> ImagingErrorOf(Call call) {
    try {
        call();
    } catch (const TImagingError& e) {
        return e.code();
    }
    return std::nullopt;
}

// Writes a colour into a 24- or 32-bit DIB at (x, y) counted from the top.
inline void PutPixel(TPackedDIB& dib, int x, int y, QRgb color) {
    const int bytes = dib.BitCount() / 8;
    uchar* p = dib.ScanLine(y) + bytes * x;
    p[0] = uchar(qBlue(color));
    p[1] = uchar(qGreen(color));
    p[2] = uchar(qRed(color));
    if (bytes == 4) p[3] = uchar(qAlpha(color));
}

// A 3 x 2 picture whose six pixels all differ, so every turn and mirror shows:
//   red    green  blue
//   yellow cyan   magenta
inline TPackedDIB Asymmetric3x2(int bitCount = 24) {
    TPackedDIB dib = TPackedDIB::Create(3, 2, bitCount);
    const QRgb colors[2][3] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                               {qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            PutPixel(dib, x, y, colors[y][x]);
    return dib;
}

// A header of the given fields, as raw little-endian bytes.
inline QByteArray RawHeader(qint32 width, qint32 height, quint16 bitCount, quint32 compression = 0,
                            quint32 clrUsed = 0) {
    BitmapInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = bitCount;
    h.biCompression = compression;
    h.biClrUsed = clrUsed;
    return h.ToBytes();
}

inline QByteArray Le32Bytes(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A BMP file header in front of packed DIB bytes.
inline QByteArray BmpFile(const QByteArray& dib, quint32 pixelOffset) {
    return QByteArray("BM") + Le32Bytes(quint32(14 + dib.size())) + QByteArray(4, '\0') + Le32Bytes(pixelOffset) + dib;
}
