#include "platform/JpegCodec.h"

#include "platform/DIBImaging.h"
#include "platform/ImagingError.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports fatal errors through a callback that must not return. We leave the library with
// longjmp back into the function that called it; that function keeps no C++ objects of its own,
// so nothing is skipped that needs destroying, and the caller turns the failure into an exception.

namespace {

// Progressive files can hold any number of scans; each costs a pass over the picture.
constexpr int MaxScans = 500;

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool tooManyScans;
    char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
    ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (err->tooManyScans)
        std::snprintf(err->message, sizeof err->message, "The file has more than %d scans", MaxScans);
    else
        (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings and traces stay quiet; a damaged but decodable file still gives its picture.
void OutputMessage(j_common_ptr) {}

// Routes libjpeg's errors to ErrorExit and silences its warnings; returns the manager for cinfo.err.
jpeg_error_mgr* PrepareErrors(ErrorManager& err) {
    jpeg_error_mgr* pub = jpeg_std_error(&err.pub);
    err.pub.error_exit = ErrorExit;
    err.pub.output_message = OutputMessage;
    err.tooManyScans = false;
    err.message[0] = 0;
    return pub;
}

void ProgressMonitor(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > MaxScans) {
        reinterpret_cast<ErrorManager*>(cinfo->err)->tooManyScans = true;
        (*cinfo->err->error_exit)(cinfo);
    }
}

// A source over bytes in memory. At the end of the data it supplies an end marker, as the
// library's own memory source does, so a file that lacks only its end marker still decodes; but it
// remembers that it did, and a decoder that then still needed data (it warns) or never reached
// the picture means the file was cut short.
struct MemorySource {
    jpeg_source_mgr pub;
    bool hitEnd;
    long warningsAtEnd;
};

void InitSource(j_decompress_ptr) {}
boolean FillInputBuffer(j_decompress_ptr cinfo) {
    static const JOCTET endMarker[2] = {0xFF, JPEG_EOI};
    MemorySource* source = reinterpret_cast<MemorySource*>(cinfo->src);
    if (!source->hitEnd) {
        source->hitEnd = true;
        source->warningsAtEnd = cinfo->err->num_warnings;
    }
    source->pub.next_input_byte = endMarker;
    source->pub.bytes_in_buffer = 2;
    return TRUE;
}
void SkipInputData(j_decompress_ptr cinfo, long count) {
    if (count <= 0) return;
    while (size_t(count) > cinfo->src->bytes_in_buffer) {
        count -= long(cinfo->src->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    cinfo->src->next_input_byte += count;
    cinfo->src->bytes_in_buffer -= size_t(count);
}
void TermSource(j_decompress_ptr) {}

struct DecodeJob {
    const uchar* data = nullptr;
    size_t size = 0;
    int scaleDenom = 1;
    TPackedDIB* out = nullptr;
    uchar* pixels = nullptr; // bottom memory row of *out
    qint64 stride = 0;
    std::vector<uchar>* cmykRow = nullptr;
    ImagingErrorCode code = ImagingErrorCode::CorruptData;
    char message[JMSG_LENGTH_MAX + 64] = {};
};

// Allocates the output outside of libjpeg's frames, so an allocation failure is an ordinary
// return value here.
bool AllocateOutput(DecodeJob& job, int width, int height, bool cmyk) {
    try {
        *job.out = TPackedDIB::Create(width, height, 24);
        job.pixels = job.out->MemoryRow(0);
        job.stride = job.out->Stride();
        if (cmyk) job.cmykRow->resize(size_t(width) * 4);
        return true;
    } catch (const TImagingError& e) {
        job.code = e.code();
        std::snprintf(job.message, sizeof job.message, "%s", e.what());
    } catch (const std::bad_alloc&) {
        job.code = ImagingErrorCode::TooLarge;
        std::snprintf(job.message, sizeof job.message, "There is not enough memory for the picture");
    }
    return false;
}

bool RunDecode(DecodeJob& job) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource source;
    jpeg_progress_mgr progress;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = PrepareErrors(err);
    if (setjmp(err.jump)) {
        if (source.hitEnd) {
            job.code = ImagingErrorCode::Truncated;
            std::snprintf(job.message, sizeof job.message, "JPEG: the file ends early (%s)", err.message);
        } else {
            job.code = ImagingErrorCode::CorruptData;
            std::snprintf(job.message, sizeof job.message, "JPEG: %s", err.message);
        }
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    source.pub.init_source = InitSource;
    source.pub.fill_input_buffer = FillInputBuffer;
    source.pub.skip_input_data = SkipInputData;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = TermSource;
    source.pub.next_input_byte = job.data;
    source.pub.bytes_in_buffer = job.size;
    source.hitEnd = false;
    source.warningsAtEnd = 0;
    cinfo.src = &source.pub;
    progress.progress_monitor = ProgressMonitor;
    cinfo.progress = &progress;

    jpeg_read_header(&cinfo, TRUE);
    if (qint64(cinfo.image_width) * cinfo.image_height > TPackedDIB::MaxPixels) {
        job.code = ImagingErrorCode::TooLarge;
        std::snprintf(job.message, sizeof job.message, "The picture exceeds 256 megapixels");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    cinfo.scale_num = 1;
    cinfo.scale_denom = unsigned(job.scaleDenom);
    jpeg_calc_output_dimensions(&cinfo);
    if (!AllocateOutput(job, int(cinfo.output_width), int(cinfo.output_height), cmyk)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_start_decompress(&cinfo);
    // Adobe writes CMYK inverted; others store plain ink amounts.
    const bool inverted = cinfo.saw_Adobe_marker;
    const int height = int(cinfo.output_height);
    const int width = int(cinfo.output_width);
    while (cinfo.output_scanline < cinfo.output_height) {
        uchar* row = job.pixels + qint64(height - 1 - int(cinfo.output_scanline)) * job.stride;
        JSAMPROW target = cmyk ? job.cmykRow->data() : row;
        jpeg_read_scanlines(&cinfo, &target, 1);
        if (!cmyk) continue;
        const uchar* in = job.cmykRow->data();
        for (int x = 0; x < width; ++x) {
            int c = in[4 * x], m = in[4 * x + 1], y = in[4 * x + 2], k = in[4 * x + 3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            row[3 * x] = uchar(y * k / 255);
            row[3 * x + 1] = uchar(m * k / 255);
            row[3 * x + 2] = uchar(c * k / 255);
        }
    }
    const bool cutShort = source.hitEnd && err.pub.num_warnings > source.warningsAtEnd;
    jpeg_destroy_decompress(&cinfo);
    if (cutShort) {
        job.code = ImagingErrorCode::Truncated;
        std::snprintf(job.message, sizeof job.message, "JPEG: the file ends inside the picture data");
        return false;
    }
    return true;
}

struct EncodeJob {
    const TPackedDIB* dib = nullptr;
    int quality = 75;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX + 64] = {};
};

bool RunEncode(EncodeJob& job) {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    std::memset(&cinfo, 0, sizeof cinfo);
    cinfo.err = PrepareErrors(err);
    if (setjmp(err.jump)) {
        std::snprintf(job.message, sizeof job.message, "JPEG: %s", err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.buffer, &job.size);
    const TPackedDIB& dib = *job.dib;
    cinfo.image_width = JDIMENSION(dib.Width());
    cinfo.image_height = JDIMENSION(dib.Height());
    cinfo.input_components = dib.BitCount() / 8;
    cinfo.in_color_space = dib.BitCount() == 32 ? JCS_EXT_BGRX : JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE);
    const BitmapInfoHeader h = dib.Header();
    if (h.biXPelsPerMeter > 0 && h.biYPelsPerMeter > 0 && h.biXPelsPerMeter / 100 <= 65535 &&
        h.biYPelsPerMeter / 100 <= 65535) {
        cinfo.density_unit = 2; // dots per centimetre
        cinfo.X_density = UINT16(h.biXPelsPerMeter / 100);
        cinfo.Y_density = UINT16(h.biYPelsPerMeter / 100);
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<uchar*>(dib.ScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

TPackedDIB DecodeJpeg(const QByteArray& bytes, int scaleDenom) {
    if (scaleDenom != 1 && scaleDenom != 2 && scaleDenom != 4 && scaleDenom != 8)
        throw TImagingError(ImagingErrorCode::InvalidArgument,
                            QStringLiteral("JPEG pictures decode at 1/1, 1/2, 1/4 or 1/8"));
    TPackedDIB result;
    std::vector<uchar> cmykRow;
    DecodeJob job;
    job.data = reinterpret_cast<const uchar*>(bytes.constData());
    job.size = size_t(bytes.size());
    job.scaleDenom = scaleDenom;
    job.out = &result;
    job.cmykRow = &cmykRow;
    if (!RunDecode(job)) throw TImagingError(job.code, QString::fromLocal8Bit(job.message));
    return result;
}

QByteArray EncodeJpeg(const TPackedDIB& dib, int quality) {
    if (dib.IsEmpty())
        throw TImagingError(ImagingErrorCode::InvalidArgument, QStringLiteral("There is no picture to save"));
    if (quality < 1 || quality > 100)
        throw TImagingError(ImagingErrorCode::InvalidArgument,
                            QStringLiteral("The JPEG quality lies between 1 and 100"));
    const TPackedDIB source = dib.BitCount() >= 24 ? dib : ConvertDIB(dib, 24);
    EncodeJob job;
    job.dib = &source;
    job.quality = quality;
    const bool ok = RunEncode(job);
    QByteArray out;
    if (ok) out = QByteArray(reinterpret_cast<const char*>(job.buffer), qsizetype(job.size));
    std::free(job.buffer);
    if (!ok) throw TImagingError(ImagingErrorCode::CannotWrite, QString::fromLocal8Bit(job.message));
    return out;
}
