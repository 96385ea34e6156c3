#pragma once

#include "platform/TPackedDIB.h"
#include "platform/TRect.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>

class QIODevice;
class TScaleCanvas;

// One raster picture of a picture figure: a 32-bit packed DIB to draw from, and the bytes of the
// file it came from, kept in memory and written back unchanged.
//
// The raster payload of a label file is a Longint L, L single-byte characters of the extension
// (".jpg"), then a complete picture file of that type. A holder that keeps its source writes the
// source's extension and bytes; one that holds pixels only writes a PNG made from them.
//
// Pictures are untrusted and may be far larger than a label needs: decoding keeps every picture
// within kDecodeByteLimit. A JPEG is decoded at 1/2, 1/4 or 1/8 of its size when that still gives
// the pixels the drawing needs: kInitialSide on its longer side at first, more when a drawing
// needs more (up to kUsefulSide); the kept bytes stay the original.
// A payload that cannot be decoded keeps its bytes: the holder is then Broken(), has no pixels,
// and writes the payload back exactly as it was read.
class TKTLRotate90DIB {
public:
    static constexpr qint64 kDecodeByteLimit = qint64(256) * 1024 * 1024;
    // About 290 mm at the printer cap of 360 dots per inch.
    static constexpr int kUsefulSide = 4096;
    // Enough for the design view at ordinary zoom levels.
    static constexpr int kInitialSide = 512;
    // Devices are drawn at no more than this resolution.
    static constexpr int kMaxDeviceDpi = 360;

    TKTLRotate90DIB() = default;
    TKTLRotate90DIB(const TKTLRotate90DIB&) = delete;
    TKTLRotate90DIB& operator=(const TKTLRotate90DIB&) = delete;

    // Replaces the content by the picture file and keeps its bytes. Raises AppError with the
    // "Graphic could not be loaded" text and the reason as detail; the content is then empty.
    void LoadFromFile(const QString& fileName);
    // The same for a file's bytes and the extension it was named with (".JPG").
    void LoadFromFileBytes(const QByteArray& bytes, const QString& extension);
    // Replaces the content by a raster payload read from the stream's position to its end. False
    // when the picture cannot be decoded: the holder is Broken() and keeps the payload.
    bool LoadFromStream(QIODevice& stream);
    bool LoadFromPayload(const QByteArray& payload);
    // Appends the raster payload; nothing when empty.
    void SaveToStream(QIODevice& stream) const;
    QByteArray Payload() const;
    // A copy of the other's pixels and HasAlpha; no source file, no extension.
    void Assign(const TKTLRotate90DIB& other);
    // New pixels without a source file; the transparency check runs.
    void SetDIB(TPackedDIB dib);
    // New pixels with the file they are stored as (its bytes and extension); the check runs.
    void SetDIBWithFile(TPackedDIB dib, const QByteArray& fileBytes, const QString& extension);
    void Clear();

    bool IsEmpty() const { return dib_.IsEmpty() && !broken_; }
    bool Broken() const { return broken_; }
    // Why the picture could not be decoded (technical text), when Broken().
    const QString& BrokenReason() const { return brokenReason_; }
    int Width() const { return header_.biWidth; }
    int Height() const { return header_.biHeight; }
    // The size of the picture in its file; larger than Width() x Height() when it was decoded at a
    // reduced size, equal otherwise.
    QSize SourceSize() const { return sourceSize_; }
    bool HasAlpha() const { return hasAlpha_; }
    // The pixels as decoded so far (perhaps reduced, see above).
    const TPackedDIB& DIB() const { return dib_; }
    // The pixels with as much detail as the picture can give within the limits (what the picture
    // corrections, copies and the clipboard work on).
    const TPackedDIB& FullDIB() const;
    const QString& SourceExt() const { return sourceExt_; }
    bool KeepsSource() const { return !sourceBytes_.isEmpty(); }
    const QByteArray& SourceBytes() const { return sourceBytes_; }

    // Draws into the box of centre (cx, cy) and size w x h millimetres, turned by angle whole
    // degrees (clockwise). Bitmap canvases get the pixels written straight into their bitmap;
    // every other canvas gets them at no more than kMaxDeviceDpi.
    void Draw(TScaleCanvas& canvas, int angle, double cx, double cy, double w, double h) const;
    // The pixel hit test: px, py counted from the top-left pixel.
    bool PixelHit(int px, int py) const;

    // The scale (1, 2, 4 or 8) at which a JPEG of that size is decoded to give `side` pixels on its
    // longer side (all it has when it has fewer), or 0 when even 1/8 of it exceeds the decode limit.
    static int JpegScaleFor(QSize size, int side);

private:
    void TakeDIB(TPackedDIB dib);
    // Decodes the kept JPEG again when the drawing needs more than `side` pixels on its longer side
    // and the file has them.
    void EnsureDetail(int side) const;

    mutable TPackedDIB dib_;
    mutable BitmapInfoHeader header_;
    mutable int jpegScale_ = 1; // the JPEG scale dib_ was decoded at; 1 for anything else
    bool hasAlpha_ = false;
    QString sourceExt_;
    QByteArray sourceBytes_;
    QSize sourceSize_;
    bool broken_ = false;
    QString brokenReason_;
    QByteArray brokenPayload_;
};

// Decodes a picture file's bytes into a 32-bit DIB within the decode limit (see TKTLRotate90DIB).
// Raises TImagingError. sourceSize receives the size in the file.
// side: the pixels wanted on the longer side; JPEGs are decoded at a reduced scale that still
// gives them (see TKTLRotate90DIB::JpegScaleFor), scale receives it.
TPackedDIB DecodePictureBounded(const QByteArray& bytes, QSize* sourceSize = nullptr,
                                int side = TKTLRotate90DIB::kUsefulSide, int* scale = nullptr);
