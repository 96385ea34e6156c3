#pragma once

#include "platform/TPackedDIB.h"

#include <QByteArray>

// JPEG through libjpeg. Input is untrusted: decoder errors, truncated data and pictures above the
// allocation limit raise TImagingError instead of ending the program.

// Decodes a JPEG file image into a 24-bit DIB, at 1/scaleDenom of its size (1, 2, 4 or 8; the
// decoder then skips most of the work, each side is rounded up).
TPackedDIB DecodeJpeg(const QByteArray& bytes, int scaleDenom = 1);
// Encodes the DIB as a baseline JPEG file image with the quality 1 to 100 (the thumbnails use 75).
QByteArray EncodeJpeg(const TPackedDIB& dib, int quality = 75);
