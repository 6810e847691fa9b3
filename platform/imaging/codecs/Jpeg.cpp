#include "platform/imaging/codecs/Jpeg.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace zv::imaging {

namespace {

// A progressive file may carry any number of scans; each one costs a pass over the picture.
constexpr int kMaxScans = 500;

constexpr J_COLOR_SPACE kRgb32Space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports fatal errors by calling error_exit, which must not return. We jump back to
// the guard below; only plain C data lives between the guard and libjpeg, so nothing that
// needs a destructor is skipped, and the owning objects clean up after the guard returns.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpWith(j_common_ptr cinfo, const char* text)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::snprintf(err->message, sizeof err->message, "%s", text);
    std::longjmp(err->jump, 1);
}

[[noreturn]] void onErrorExit(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    jumpWith(cinfo, text);
}

// Warnings stay quiet, except running out of data: a cut file is an error, not a grey picture.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF)
        jumpWith(cinfo, "The JPEG file is truncated");
}

void onProgress(j_common_ptr cinfo)
{
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans)
        jumpWith(cinfo, "The JPEG file has too many scans");
}

void initErrors(ErrorManager& err, jpeg_common_struct& cinfo)
{
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onErrorExit;
    err.pub.emit_message = onMessage;
    err.message[0] = '\0';
}

template <class Step>
bool guarded(ErrorManager& err, Step&& step)
{
    if (setjmp(err.jump))
        return false;
    step();
    return true;
}

[[noreturn]] void fail(const ErrorManager& err)
{
    throw CodecError(std::string("JPEG: ") + err.message);
}

struct Decompressor {
    Decompressor()
    {
        initErrors(err, *reinterpret_cast<jpeg_common_struct*>(&cinfo));
        progress.progress_monitor = onProgress;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    jpeg_progress_mgr progress{};
};

// Growing output buffer owned here rather than by libjpeg, so that an error mid-way frees it.
struct MemoryDestination {
    jpeg_destination_mgr pub{};
    JOCTET* data = nullptr;
    size_t capacity = 0;
    size_t initialCapacity = 0;
    size_t size = 0;

    ~MemoryDestination() { std::free(data); }
};

MemoryDestination& destinationOf(j_compress_ptr cinfo)
{
    return *reinterpret_cast<MemoryDestination*>(cinfo->dest);
}

void initDestination(j_compress_ptr cinfo)
{
    MemoryDestination& dest = destinationOf(cinfo);
    dest.data = static_cast<JOCTET*>(std::malloc(dest.initialCapacity));
    if (!dest.data)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    dest.capacity = dest.initialCapacity;
    dest.pub.next_output_byte = dest.data;
    dest.pub.free_in_buffer = dest.capacity;
}

boolean growDestination(j_compress_ptr cinfo)
{
    MemoryDestination& dest = destinationOf(cinfo);
    const size_t grown = dest.capacity * 2;
    auto* data = static_cast<JOCTET*>(std::realloc(dest.data, grown));
    if (!data)
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 2);
    dest.data = data;
    dest.pub.next_output_byte = data + dest.capacity;
    dest.pub.free_in_buffer = grown - dest.capacity;
    dest.capacity = grown;
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    MemoryDestination& dest = destinationOf(cinfo);
    dest.size = dest.capacity - dest.pub.free_in_buffer;
}

struct Compressor {
    Compressor() { initErrors(err, *reinterpret_cast<jpeg_common_struct*>(&cinfo)); }
    ~Compressor() { jpeg_destroy_compress(&cinfo); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    MemoryDestination dest;
};

// Adobe writers store CMYK inverted; others store it plainly.
void cmykToRgb32(const JSAMPLE* cmyk, QRgb* out, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
    }
}

} // namespace

QImage decodeJpeg(QByteArrayView data, int scaleDenominator)
{
    if (scaleDenominator != 1 && scaleDenominator != 2 && scaleDenominator != 4 && scaleDenominator != 8)
        throw CodecError("JPEG: the scale must be 1/1, 1/2, 1/4 or 1/8");
    if (data.isEmpty() || quint64(data.size()) > std::numeric_limits<unsigned long>::max())
        throw CodecError("JPEG: the file is empty or too large");

    Decompressor d;
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (!guarded(d.err, [&] {
            jpeg_create_decompress(&cinfo);
            cinfo.mem->max_memory_to_use = kMaxImageBytes;
            cinfo.progress = &d.progress;
            jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.data()), data.size());
            jpeg_read_header(&cinfo, TRUE);
        }))
        fail(d.err);

    // The source size bounds the decoder's own buffers, whatever the output scale.
    checkImageSize(cinfo.image_width, cinfo.image_height);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32Space;
    cinfo.scale_num = 1;
    cinfo.scale_denom = scaleDenominator;
    if (!guarded(d.err, [&] { jpeg_calc_output_dimensions(&cinfo); }))
        fail(d.err);

    QImage image = allocateImage(cinfo.output_width, cinfo.output_height, QImage::Format_RGB32);
    std::vector<JSAMPLE> cmykRow(cmyk ? size_t(cinfo.output_width) * 4 : 0);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const bool inverted = cinfo.saw_Adobe_marker;
    if (!guarded(d.err, [&] {
            jpeg_start_decompress(&cinfo);
            while (cinfo.output_scanline < cinfo.output_height) {
                uchar* line = bits + stride * cinfo.output_scanline;
                if (!cmyk) {
                    JSAMPROW rows[4];
                    const JDIMENSION count = std::min<JDIMENSION>(4, cinfo.output_height - cinfo.output_scanline);
                    for (JDIMENSION i = 0; i < count; ++i)
                        rows[i] = line + stride * i;
                    jpeg_read_scanlines(&cinfo, rows, count);
                } else {
                    JSAMPROW row = cmykRow.data();
                    if (jpeg_read_scanlines(&cinfo, &row, 1) == 1)
                        cmykToRgb32(row, reinterpret_cast<QRgb*>(line), cinfo.output_width, inverted);
                }
            }
        }))
        fail(d.err);
    return image;
}

QImage loadJpeg(const QString& path, int scaleDenominator)
{
    return decodeJpeg(readFileBounded(path), scaleDenominator);
}

QByteArray encodeJpeg(const QImage& image, const JpegSaveOptions& options)
{
    if (options.quality < 1 || options.quality > 100)
        throw CodecError("JPEG: the quality must lie between 1 and 100");
    if (image.isNull() || image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
        throw CodecError("JPEG: the picture is empty or too large to save");
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
        ? image
        : image.convertToFormat(QImage::Format_RGB32);

    int hSamp = 1, vSamp = 1;
    if (options.subsampling != ChromaSubsampling::Yuv444)
        hSamp = 2;
    if (options.subsampling == ChromaSubsampling::Yuv420)
        vSamp = 2;

    Compressor c;
    jpeg_compress_struct& cinfo = c.cinfo;
    c.dest.pub.init_destination = initDestination;
    c.dest.pub.empty_output_buffer = growDestination;
    c.dest.pub.term_destination = termDestination;
    c.dest.initialCapacity = size_t(source.width()) * source.height() / 4 + 65536;
    const uchar* const bits = source.constBits();
    const qsizetype stride = source.bytesPerLine();
    if (!guarded(c.err, [&] {
            jpeg_create_compress(&cinfo);
            cinfo.dest = &c.dest.pub;
            cinfo.image_width = source.width();
            cinfo.image_height = source.height();
            cinfo.input_components = 4;
            cinfo.in_color_space = kRgb32Space;
            jpeg_set_defaults(&cinfo);
            if (options.rgbComponents)
                jpeg_set_colorspace(&cinfo, JCS_RGB);
            jpeg_set_quality(&cinfo, options.quality, TRUE);
            cinfo.optimize_coding = FALSE; // optimised tables save ~15% at five times the time
            cinfo.dct_method = JDCT_FLOAT; // the most accurate transform keeps repeated saves from drifting
            cinfo.comp_info[0].h_samp_factor = options.rgbComponents ? 1 : hSamp;
            cinfo.comp_info[0].v_samp_factor = options.rgbComponents ? 1 : vSamp;
            for (int i = 1; i < 3; ++i)
                cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
            jpeg_start_compress(&cinfo, TRUE);
            while (cinfo.next_scanline < cinfo.image_height) {
                JSAMPROW rows[8];
                const JDIMENSION count = std::min<JDIMENSION>(8, cinfo.image_height - cinfo.next_scanline);
                for (JDIMENSION i = 0; i < count; ++i)
                    rows[i] = const_cast<JSAMPROW>(bits + stride * (cinfo.next_scanline + i));
                jpeg_write_scanlines(&cinfo, rows, count);
            }
            jpeg_finish_compress(&cinfo);
        }))
        fail(c.err);
    return QByteArray(reinterpret_cast<const char*>(c.dest.data), qsizetype(c.dest.size));
}

void saveJpeg(const QImage& image, const QString& path, const JpegSaveOptions& options)
{
    writeFileAtomically(path, encodeJpeg(image, options));
}

} // namespace zv::imaging
