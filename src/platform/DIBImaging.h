#pragma once

#include "platform/TPackedDIB.h"

#include <QImage>
#include <QRect>

// The bitmap operations the picture code is written against, on packed DIBs held by value.
// A returned DIB belongs to the caller like any value; DIBFree only empties one early.
// Every operation returns an empty DIB for an empty one and throws TImagingError for arguments it
// cannot honour (a size of 0, a depth it does not make, a result above the allocation limit).

// The 40-byte header of the DIB (all fields 0 for an empty one).
BitmapInfoHeader DIBInfo(const TPackedDIB& dib);
// A new DIB of that size and depth (1, 4, 8, 24 or 32 bits), pixels zero.
TPackedDIB CreateDIB(int width, int height, int bitCount);
// A new DIB with the image's pixels: 24 bits, or 32 bits with the image's alpha as the fourth
// byte (not premultiplied).
TPackedDIB DIBFromBitmap(const QImage& bitmap, int bitCount = 24);
// An image with the DIB's pixels. A 32-bit DIB gives an image with alpha only when its fourth
// bytes differ (see DIBHasAlpha); otherwise the fourth byte is no transparency and the image is
// opaque.
QImage BitmapFromDIB(const TPackedDIB& dib);
// An independent copy.
TPackedDIB CopyHandle(const TPackedDIB& dib);
// The DIB converted to 24 or 32 bits per pixel; converting to 32 bits sets the fourth byte to 255.
TPackedDIB ConvertDIB(const TPackedDIB& dib, int bitCount);
// Releases the pixels now; the DIB is empty afterwards.
void DIBFree(TPackedDIB& dib);
// A grey copy of the same depth: each colour becomes Round(0.3 red + 0.59 green + 0.11 blue);
// a palette DIB keeps its indices and gets a grey palette.
TPackedDIB GrayDIB(const TPackedDIB& dib);
// A copy reduced (or enlarged) to the new size by averaging the covered source area, which keeps
// fine lines and text readable in thumbnails. 24 bits, or 32 for a 32-bit DIB.
TPackedDIB ScaleToGray(const TPackedDIB& dib, int newWidth, int newHeight);
// A copy turned by the angle in tenths of a degree, positive counter-clockwise as the picture is
// seen; the picture's own renderer turns a figure by angle a with RotateDIB(-10 a), which turns
// it clockwise on the page like the figure. Right angles are exact; other angles sample the
// nearest source pixel into the bounding box of the turned picture and fill the corners with
// the colour (its alpha becomes the fourth byte of a 32-bit DIB). Palette DIBs become 24 bits.
TPackedDIB RotateDIB(const TPackedDIB& dib, int angleTenths, QRgb fill);
// A resized copy. Palette DIBs keep their depth and palette (nearest pixel); 24- and 32-bit DIBs
// are resampled by area averaging.
TPackedDIB StretchDIB(const TPackedDIB& dib, int newWidth, int newHeight);

// The transparency check: true when the fourth byte of any pixel of a 32-bit DIB differs from that
// of the first pixel in memory. Always false below 32 bits.
bool DIBHasAlpha(const TPackedDIB& dib);

// The source rectangle of the DIB (x, y counted from the top-left pixel as the picture is seen)
// stretched to a destination size with the nearest source pixel, ready for a canvas to draw one
// to one. The image has alpha when the DIB has (DIBHasAlpha) or when part of the source lies
// outside the DIB (those pixels are transparent). A null image when a size is not positive.
QImage StretchDIBImage(const TPackedDIB& dib, const QRect& source, const QSize& destination);
// Copies the source rectangle of the DIB, stretched with the nearest source pixel, into the
// destination rectangle of the target image, replacing its pixels (a plain copy, no blending).
// Pixels outside the target, or whose source lies outside the DIB, are left alone.
void StretchDIBBlt(QImage& target, const QRect& destination, const TPackedDIB& dib, const QRect& source);
