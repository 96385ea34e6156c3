// Packed DIBs and picture files are untrusted: any bytes must parse or fail with TImagingError,
// and what parses must write back unchanged and survive the pixel operations.
#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"
#include "platform/PictureFilter.h"
#include "platform/TPackedDIB.h"

#include <cstdlib>

namespace {

void Exercise(const TPackedDIB& dib) {
    // Huge pictures are legitimate but cost time in proportion to their size; the parser has
    // already been exercised on them.
    if (qint64(dib.Width()) * dib.Height() > 1024 * 1024) return;
    if (TPackedDIB::FromBytes(dib.Bytes()) != dib) std::abort();
    if (TPackedDIB::FromBmpFile(dib.ToBmpFile()) != dib) std::abort();
    // A free turn of a long thin picture fills a large square, so the operations run on small ones.
    if (dib.Width() > 256 || dib.Height() > 256) return;
    const TPackedDIB turned = RotateDIB(dib, 900, 0);
    if (turned.Width() != dib.Height() || turned.Height() != dib.Width()) std::abort();
    RotateDIB(dib, 333, qRgb(255, 0, 255));
    StretchDIB(dib, dib.Width() / 2 + 1, dib.Height() / 3 + 1);
    ScaleToGray(GrayDIB(dib), 7, 5);
    if (BitmapFromDIB(ConvertDIB(dib, 32)).size() != QSize(dib.Width(), dib.Height())) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        Exercise(TPackedDIB::FromBytes(bytes));
    } catch (const TImagingError&) {
    }
    try {
        // Reduced decoding is native only for JPEG; the other formats reduce a full-size picture,
        // which for the largest legitimate ones takes longer than a fuzzing run should.
        const bool jpeg = bytes.startsWith("\xFF\xD8");
        Exercise(ImportPicture(bytes, jpeg ? 1 << (data[size - 1] % 4) : 1));
    } catch (const TImagingError&) {
    }
    return 0;
}
