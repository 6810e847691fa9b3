#include "platform/imaging/codecs/Jpeg.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <QCoreApplication>

#include <csetjmp>
#include <cstdio>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace zv::imaging {

namespace {

// A file may carry any number of scans, each with a cost of its own besides its blocks'.
constexpr int kMaxScans = 500;
// Each scan is a pass over every block of the components it covers, however few bytes it
// takes: a flat picture's arithmetic-coded scan takes a dozen. A file of several scans is
// held whole in the decoder, at most kMaxImageBytes of coefficients (128 bytes a block), and
// the standard progressive scripts pass over each block at most six times; the scans of a
// file may pass over eight times as many blocks as the decoder holds.
constexpr quint64 kMaxScanBlocks = 8 * quint64(kMaxImageBytes) / (DCTSIZE2 * sizeof(JCOEF));

constexpr J_COLOR_SPACE kRgb32Space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// libjpeg reports fatal errors by calling error_exit, which must not return. We jump back to
// the guard below; only plain C data lives between the guard and libjpeg, so nothing that
// needs a destructor is skipped, and the owning objects clean up after the guard returns.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    const char* reason;           // our own text, translated when it is thrown
    char detail[JMSG_LENGTH_MAX]; // libjpeg's own words, which have no translation
};

[[noreturn]] void jumpWith(j_common_ptr cinfo, const char* reason, const char* detail = "")
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->reason = reason;
    std::snprintf(err->detail, sizeof err->detail, "%s", detail);
    std::longjmp(err->jump, 1);
}

const char* const kTruncated = QT_TRANSLATE_NOOP("zv::imaging", "The JPEG file is truncated");
const char* const kDamaged = QT_TRANSLATE_NOOP("zv::imaging", "The JPEG file is damaged");

[[noreturn]] void refuse(const char* reason)
{
    throw CodecError("JPEG: " + QCoreApplication::translate("zv::imaging", reason).toStdString());
}

// libjpeg's message follows our reason: its memory manager's errors are a picture too large
// for the memory allowed, the others of a decode a file that is damaged or of a kind not read.
[[noreturn]] void onErrorExit(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    const int code = cinfo->err->msg_code;
    const char* reason = QT_TRANSLATE_NOOP("zv::imaging", "cannot write the picture");
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        reason = QT_TRANSLATE_NOOP("zv::imaging", "Not enough memory for the picture");
    else if (cinfo->is_decompressor)
        reason = kDamaged;
    jumpWith(cinfo, reason, text);
}

// Warnings stay quiet, except those of missing or damaged picture data, after which libjpeg
// fills the rest with grey or garbage: a file that ends, or whose data ends at a marker,
// before its last block is cut; bad codes and lost restart markers are damage. Bytes of
// nothing before a marker, common in camera files, cost no pixel and stay a warning.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER: jumpWith(cinfo, kTruncated);
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC: jumpWith(cinfo, kDamaged);
    default: break;
    }
}

// An arithmetic coder leaves out the zero bytes its data would end with, and the decoder
// reads zeros in their place once it meets the marker after the data. A scan leaves out a
// few dozen at most (40 for 11000 x 11000 pixels almost all black); one cut short and closed
// with a marker needs hundreds and more, and without a word gives garbage for the blocks that
// were never stored. A progressive scan that refines the blocks' mean values codes a bit a
// block at even odds whatever the picture, so its zeros are no measure.
constexpr int kMaxLeftOutZeros = 256;

bool refinesMeans(const jpeg_decompress_struct& cinfo)
{
    return cinfo.progressive_mode && cinfo.Ss == 0 && cinfo.Ah != 0;
}

// The file's bytes for libjpeg, handed over in pieces that end where a marker begins, so
// that the decoder asks for the bytes after the data of a scan. While an arithmetic-coded
// scan still has blocks to decode, it is given the zeros the coder left out one by one, and
// the file is cut when it takes more than a coder leaves out.
struct MemorySource {
    jpeg_source_mgr pub{};
    const JOCTET* data = nullptr;
    size_t size = 0;
    size_t served = 0;
    bool countZeros = false;
    int zeros = 0;
};

MemorySource& sourceOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<MemorySource*>(cinfo->src);
}

// Where the first marker after `from` begins (with the fill bytes before it), or the end;
// stuffed zeros and restart markers lie within a scan's data.
size_t nextMarker(const JOCTET* data, size_t size, size_t from)
{
    for (size_t at = from; at < size;) {
        const auto* ff = static_cast<const JOCTET*>(std::memchr(data + at, 0xFF, size - at));
        if (!ff)
            break;
        const size_t start = size_t(ff - data);
        size_t code = start + 1;
        while (code < size && data[code] == 0xFF)
            ++code;
        if (code < size && start > from && data[code] != 0 && (data[code] < JPEG_RST0 || data[code] > JPEG_RST0 + 7))
            return start;
        at = code + 1;
    }
    return size;
}

void initSource(j_decompress_ptr) {}

void termSource(j_decompress_ptr) {}

boolean fillSource(j_decompress_ptr cinfo)
{
    static const JOCTET zero = 0;
    static const JOCTET end[] = {0xFF, JPEG_EOI};
    MemorySource& src = sourceOf(cinfo);
    if (src.countZeros && src.served < src.size && cinfo->input_iMCU_row < cinfo->total_iMCU_rows
        && !refinesMeans(*cinfo)) {
        if (++src.zeros > kMaxLeftOutZeros)
            jumpWith(reinterpret_cast<j_common_ptr>(cinfo), kTruncated);
        src.pub.next_input_byte = &zero;
        src.pub.bytes_in_buffer = 1;
        return TRUE;
    }
    src.zeros = 0;
    if (src.served == src.size) {
        // As libjpeg's own sources do: a warning, and the end of the picture in place of the
        // missing bytes.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src.pub.next_input_byte = end;
        src.pub.bytes_in_buffer = sizeof end;
        return TRUE;
    }
    const size_t next = nextMarker(src.data, src.size, src.served);
    src.pub.next_input_byte = src.data + src.served;
    src.pub.bytes_in_buffer = next - src.served;
    src.served = next;
    return TRUE;
}

void skipSource(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& pub = *cinfo->src;
    while (size_t(count) > pub.bytes_in_buffer) {
        count -= long(pub.bytes_in_buffer);
        pub.bytes_in_buffer = 0;
        (*pub.fill_input_buffer)(cinfo);
    }
    pub.next_input_byte += count;
    pub.bytes_in_buffer -= size_t(count);
}

void setSource(jpeg_decompress_struct& cinfo, MemorySource& src, QByteArrayView data)
{
    src.pub.init_source = initSource;
    src.pub.fill_input_buffer = fillSource;
    src.pub.skip_input_data = skipSource;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = termSource;
    src.data = reinterpret_cast<const JOCTET*>(data.data());
    src.size = size_t(data.size());
    cinfo.src = &src.pub;
}

// Huffman coding spends at least one bit on every block of the first component (its DC
// difference, in the first scan of a progressive file too), so a file shorter than that is
// cut, whatever its header says; found before the picture and the decoder's buffers are
// allocated. Arithmetic coding can store a flat picture in almost nothing and is not bounded.
bool tooShortForItsBlocks(const jpeg_decompress_struct& cinfo, qsizetype bytes)
{
    if (cinfo.arith_code || cinfo.num_components < 1)
        return false;
    const jpeg_component_info& first = cinfo.comp_info[0];
    return quint64(bytes) * 8 < quint64(first.width_in_blocks) * first.height_in_blocks;
}

// What the scans read so far cover: their blocks, counted as each scan begins, and the
// components they name (a bit each).
struct Progress {
    jpeg_progress_mgr pub{};
    int scan = 0;
    quint64 blocks = 0;
    unsigned components = 0;
};

// Counts the scan libjpeg has just begun, and refuses the file when its scans, one pass each
// over their blocks, come to more work than any standard file of the largest picture.
void countScan(j_decompress_ptr cinfo)
{
    auto& progress = *reinterpret_cast<Progress*>(cinfo->progress);
    progress.scan = cinfo->input_scan_number;
    if (progress.scan > kMaxScans)
        jumpWith(reinterpret_cast<j_common_ptr>(cinfo),
                 QT_TRANSLATE_NOOP("zv::imaging", "The JPEG file has too many scans"));
    for (int i = 0; i < cinfo->comps_in_scan; ++i) {
        const jpeg_component_info& component = *cinfo->cur_comp_info[i];
        progress.blocks += quint64(component.width_in_blocks) * component.height_in_blocks;
        progress.components |= 1u << component.component_index;
    }
    if (progress.blocks > kMaxScanBlocks)
        jumpWith(reinterpret_cast<j_common_ptr>(cinfo),
                 QT_TRANSLATE_NOOP("zv::imaging", "The JPEG file has too many scans for a picture of its size"));
}

// Called before each row of a scan and each marker read between scans.
void onProgress(j_common_ptr cinfo)
{
    auto* decompressor = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompressor->input_scan_number != reinterpret_cast<Progress*>(cinfo->progress)->scan)
        countScan(decompressor);
}

// Whole, once every scan is read: a scan named every component of the frame and, in a
// progressive file, brought every coefficient it began to full precision (coef_bits 0), the
// mean values of every component first. A file that ends after some scans, closed with an
// end marker, shows a green or grey picture or a blur of it otherwise. A coefficient that no
// scan sends (-1) is the encoder's choice, and zero.
bool isWhole(const jpeg_decompress_struct& cinfo, unsigned scanned)
{
    if (scanned != (1u << cinfo.num_components) - 1)
        return false;
    if (!cinfo.progressive_mode)
        return true;
    for (int c = 0; c < cinfo.num_components; ++c) {
        if (cinfo.coef_bits[c][0] != 0)
            return false;
        for (int k = 1; k < DCTSIZE2; ++k)
            if (cinfo.coef_bits[c][k] > 0)
                return false;
    }
    return true;
}

void initErrors(ErrorManager& err, jpeg_common_struct& cinfo)
{
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onErrorExit;
    err.pub.emit_message = onMessage;
    err.reason = "";
    err.detail[0] = '\0';
}

template <class Step> bool guarded(ErrorManager& err, Step&& step)
{
    if (setjmp(err.jump))
        return false;
    step();
    return true;
}

[[noreturn]] void fail(const ErrorManager& err)
{
    std::string text = "JPEG: " + QCoreApplication::translate("zv::imaging", err.reason).toStdString();
    if (err.detail[0] != '\0')
        text += std::string(" (") + err.detail + ")";
    throw CodecError(text);
}

struct Decompressor {
    Decompressor()
    {
        initErrors(err, *reinterpret_cast<jpeg_common_struct*>(&cinfo));
        progress.pub.progress_monitor = onProgress;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    Progress progress;
    MemorySource source;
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

namespace {

// Decodes the file at 1/scaleDenominator of its size, or only `area` of it at full size.
QImage decode(QByteArrayView data, int scaleDenominator, const QRect* area)
{
    if (scaleDenominator != 1 && scaleDenominator != 2 && scaleDenominator != 4 && scaleDenominator != 8)
        throw CodecError("JPEG: the scale must be 1/1, 1/2, 1/4 or 1/8");
    if (data.isEmpty() || quint64(data.size()) > std::numeric_limits<unsigned long>::max())
        throw CodecError("JPEG: "
                         + QCoreApplication::translate("zv::imaging", "the file is empty or too large").toStdString());

    Decompressor d;
    jpeg_decompress_struct& cinfo = d.cinfo;
    if (!guarded(d.err, [&] {
            jpeg_create_decompress(&cinfo);
            cinfo.mem->max_memory_to_use = kMaxImageBytes;
            cinfo.progress = &d.progress.pub;
            setSource(cinfo, d.source, data);
            jpeg_read_header(&cinfo, TRUE);
        }))
        fail(d.err);
    d.source.countZeros = cinfo.arith_code;

    // The source size bounds the decoder's own buffers, whatever the output scale.
    checkImageSize(cinfo.image_width, cinfo.image_height);
    if (tooShortForItsBlocks(cinfo, data.size()))
        refuse(kTruncated);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : kRgb32Space;
    cinfo.scale_num = 1;
    cinfo.scale_denom = scaleDenominator;
    if (!guarded(d.err, [&] { jpeg_calc_output_dimensions(&cinfo); }))
        fail(d.err);

    const QRect whole(0, 0, int(cinfo.output_width), int(cinfo.output_height));
    const QRect wanted = area ? *area & whole : whole;
    if (wanted.isEmpty())
        return QImage();
    QImage image = allocateImage(wanted.width(), wanted.height(), QImage::Format_RGB32);
    const bool cropped = wanted != whole;
    // A cropped row starts at the iMCU column the decoder chose, left of the wanted one.
    std::vector<JSAMPLE> row(cmyk || cropped ? size_t(cinfo.output_width) * 4 : 0);
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const bool inverted = cinfo.saw_Adobe_marker;
    if (!guarded(d.err, [&] {
            // The first scan, whose header was read with the frame's; a file of several scans
            // is then read whole.
            onProgress(reinterpret_cast<j_common_ptr>(&cinfo));
            jpeg_start_decompress(&cinfo);
            if (!isWhole(cinfo, d.progress.components))
                jumpWith(reinterpret_cast<j_common_ptr>(&cinfo), kTruncated);
            JDIMENSION left = JDIMENSION(wanted.x());
            if (cropped) {
                JDIMENSION width = JDIMENSION(wanted.width());
                jpeg_crop_scanline(&cinfo, &left, &width);
                jpeg_skip_scanlines(&cinfo, JDIMENSION(wanted.y()));
            }
            const JDIMENSION end = JDIMENSION(wanted.y() + wanted.height());
            const size_t skip = size_t(wanted.x()) - left;
            while (cinfo.output_scanline < end) {
                uchar* line = bits + stride * (cinfo.output_scanline - JDIMENSION(wanted.y()));
                if (!cmyk && !cropped) {
                    JSAMPROW rows[4];
                    const JDIMENSION count = std::min<JDIMENSION>(4, end - cinfo.output_scanline);
                    for (JDIMENSION i = 0; i < count; ++i)
                        rows[i] = line + stride * i;
                    jpeg_read_scanlines(&cinfo, rows, count);
                    continue;
                }
                JSAMPROW in = row.data();
                if (jpeg_read_scanlines(&cinfo, &in, 1) != 1)
                    continue;
                if (cmyk)
                    cmykToRgb32(in + skip * 4, reinterpret_cast<QRgb*>(line), JDIMENSION(wanted.width()), inverted);
                else
                    std::memcpy(line, in + skip * 4, size_t(wanted.width()) * 4);
            }
            // The rest is read too, so that a cut or damaged file fails here as a whole one does:
            // skipping decodes the data of the rows it skips, but a skip to the very end reads
            // nothing, so the last row is read.
            if (cinfo.output_scanline < cinfo.output_height) {
                if (cinfo.output_height - cinfo.output_scanline > 1)
                    jpeg_skip_scanlines(&cinfo, cinfo.output_height - cinfo.output_scanline - 1);
                JSAMPROW in = row.data();
                jpeg_read_scanlines(&cinfo, &in, 1);
            }
        }))
        fail(d.err);
    return image;
}

} // namespace

QImage decodeJpeg(QByteArrayView data, int scaleDenominator)
{
    return decode(data, scaleDenominator, nullptr);
}

QImage decodeJpegArea(QByteArrayView data, const QRect& area)
{
    return decode(data, 1, &area);
}

QImage loadJpeg(const QString& path, int scaleDenominator)
{
    return decodeJpeg(readFileBounded(path), scaleDenominator);
}

namespace {

// A device's bytes for libjpeg's reading of the header, a piece at a time; one that ends
// before the first scan is cut.
struct DeviceSource {
    jpeg_source_mgr pub{};
    QIODevice* device = nullptr;
    JOCTET buffer[4096];
};

boolean fillFromDevice(j_decompress_ptr cinfo)
{
    auto& src = *reinterpret_cast<DeviceSource*>(cinfo->src);
    const qint64 read = src.device->read(reinterpret_cast<char*>(src.buffer), sizeof src.buffer);
    if (read <= 0)
        jumpWith(reinterpret_cast<j_common_ptr>(cinfo), kTruncated);
    src.pub.next_input_byte = src.buffer;
    src.pub.bytes_in_buffer = size_t(read);
    return TRUE;
}

JOCTET nextByte(j_decompress_ptr cinfo)
{
    jpeg_source_mgr& src = *cinfo->src;
    if (src.bytes_in_buffer == 0)
        (*src.fill_input_buffer)(cinfo);
    --src.bytes_in_buffer;
    return *src.next_input_byte++;
}

// An APP1 segment, whose first six bytes tell an EXIF block; the rest is skipped.
boolean readApp1(j_decompress_ptr cinfo)
{
    long length = long(nextByte(cinfo)) << 8;
    length += nextByte(cinfo);
    length -= 2;
    static const JOCTET exif[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (length >= long(sizeof exif)) {
        bool same = true;
        for (const JOCTET expected : exif)
            same = nextByte(cinfo) == expected && same;
        static_cast<JpegHeader*>(cinfo->client_data)->exif |= same;
        length -= long(sizeof exif);
    }
    skipSource(cinfo, length);
    return TRUE;
}

} // namespace

JpegHeader readJpegHeader(QIODevice& device)
{
    JpegHeader header;
    DeviceSource source;
    source.device = &device;
    source.pub.init_source = initSource;
    source.pub.fill_input_buffer = fillFromDevice;
    source.pub.skip_input_data = skipSource;
    source.pub.resync_to_restart = jpeg_resync_to_restart;
    source.pub.term_source = termSource;
    Decompressor d;
    jpeg_decompress_struct& cinfo = d.cinfo;
    const bool read = guarded(d.err, [&] {
        jpeg_create_decompress(&cinfo);
        cinfo.mem->max_memory_to_use = kMaxImageBytes;
        cinfo.src = &source.pub;
        cinfo.client_data = &header;
        jpeg_set_marker_processor(&cinfo, JPEG_APP0 + 1, readApp1);
        jpeg_read_header(&cinfo, TRUE);
    });
    if (!read && d.err.reason == kDamaged) {
        switch (d.err.pub.msg_code) {
        case JERR_SOF_NO_SOS: break; // tables and a frame, then the end: the frame is told
        case JERR_NO_IMAGE:
        case JERR_SOS_NO_SOF: refuse(QT_TRANSLATE_NOOP("zv::imaging", "no frame header before the picture data"));
        case JERR_SOF_UNSUPPORTED: refuse(QT_TRANSLATE_NOOP("zv::imaging", "unsupported coding process"));
        case JERR_EMPTY_IMAGE: refuse(QT_TRANSLATE_NOOP("zv::imaging", "damaged frame header"));
        default: fail(d.err);
        }
    } else if (!read) {
        fail(d.err);
    }
    header.width = int(cinfo.image_width);
    header.height = int(cinfo.image_height);
    header.precision = cinfo.data_precision;
    header.components = cinfo.num_components;
    for (int i = 0; i < std::min(cinfo.num_components, 3); ++i)
        header.sampling[i] = std::max(1, cinfo.comp_info[i].h_samp_factor * cinfo.comp_info[i].v_samp_factor);
    return header;
}

namespace {

// Rows of a picture of `size` holding `part` at `origin` and black elsewhere, in the 32-bit
// layout the encoder reads. Whole rows of a 32-bit part are handed over as they are; the
// others are put together in a buffer of eight rows, one batch of the encoder.
class PartRows {
public:
    PartRows(const QImage& part, QPoint origin, QSize size)
        : part_(part),
          origin_(origin),
          width_(size.width()),
          direct_(origin.x() == 0 && part.width() == size.width()
                  && (part.format() == QImage::Format_RGB32 || part.format() == QImage::Format_ARGB32)),
          buffer_(size_t(width_) * 4 * 8, 0),
          black_(size_t(width_) * 4, 0)
    {
    }

    JSAMPROW row(int y, int slot)
    {
        const int py = y - origin_.y();
        if (py < 0 || py >= part_.height())
            return black_.data();
        if (direct_)
            return const_cast<JSAMPROW>(part_.constScanLine(py));
        auto* out = reinterpret_cast<std::uint32_t*>(buffer_.data() + size_t(slot) * width_ * 4);
        std::fill(out, out + width_, 0u);
        out += origin_.x();
        const uchar* in = part_.constScanLine(py);
        if (part_.format() == QImage::Format_Grayscale8) {
            for (int x = 0; x < part_.width(); ++x)
                out[x] = 0xFF000000u | in[x] * 0x010101u;
        } else {
            std::memcpy(out, in, size_t(part_.width()) * 4);
        }
        return reinterpret_cast<JSAMPROW>(out - origin_.x());
    }

private:
    QImage part_;
    QPoint origin_;
    int width_;
    bool direct_;
    std::vector<JSAMPLE> buffer_;
    std::vector<JSAMPLE> black_;
};

} // namespace

QByteArray encodeJpegPart(const QImage& part, QPoint origin, QSize size, const JpegSaveOptions& options)
{
    if (options.quality < 1 || options.quality > 100)
        throw CodecError("JPEG: the quality must lie between 1 and 100");
    if (size.isEmpty() || size.width() > JPEG_MAX_DIMENSION || size.height() > JPEG_MAX_DIMENSION)
        throw CodecError("JPEG: the picture is empty or too large to save");
    if (!part.isNull() && !QRect(QPoint(0, 0), size).contains(QRect(origin, part.size())))
        throw CodecError("JPEG: the stored part lies outside the picture");
    const bool usable = part.format() == QImage::Format_RGB32 || part.format() == QImage::Format_ARGB32
                        || part.format() == QImage::Format_Grayscale8;
    PartRows rows(part.isNull() || usable ? part : part.convertToFormat(QImage::Format_RGB32), origin, size);

    int hSamp = 1, vSamp = 1;
    if (options.subsampling != ChromaSubsampling::Yuv444 && !options.rgbComponents)
        hSamp = 2;
    if (options.subsampling == ChromaSubsampling::Yuv420 && !options.rgbComponents)
        vSamp = 2;

    Compressor c;
    jpeg_compress_struct& cinfo = c.cinfo;
    c.dest.pub.init_destination = initDestination;
    c.dest.pub.empty_output_buffer = growDestination;
    c.dest.pub.term_destination = termDestination;
    c.dest.initialCapacity = size_t(size.width()) * size.height() / 4 + 65536;
    if (!guarded(c.err, [&] {
            jpeg_create_compress(&cinfo);
            cinfo.dest = &c.dest.pub;
            cinfo.image_width = size.width();
            cinfo.image_height = size.height();
            cinfo.input_components = 4;
            cinfo.in_color_space = kRgb32Space;
            jpeg_set_defaults(&cinfo);
            if (options.rgbComponents)
                jpeg_set_colorspace(&cinfo, JCS_RGB);
            jpeg_set_quality(&cinfo, options.quality, TRUE);
            cinfo.optimize_coding = FALSE; // optimised tables save ~15% at five times the time
            cinfo.dct_method = JDCT_FLOAT; // the most accurate transform keeps repeated saves from drifting
            cinfo.comp_info[0].h_samp_factor = hSamp;
            cinfo.comp_info[0].v_samp_factor = vSamp;
            for (int i = 1; i < 3; ++i)
                cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
            jpeg_start_compress(&cinfo, TRUE);
            while (cinfo.next_scanline < cinfo.image_height) {
                JSAMPROW batch[8];
                const JDIMENSION count = std::min<JDIMENSION>(8, cinfo.image_height - cinfo.next_scanline);
                for (JDIMENSION i = 0; i < count; ++i)
                    batch[i] = rows.row(int(cinfo.next_scanline + i), int(i));
                jpeg_write_scanlines(&cinfo, batch, count);
            }
            jpeg_finish_compress(&cinfo);
        }))
        fail(c.err);
    return QByteArray(reinterpret_cast<const char*>(c.dest.data), qsizetype(c.dest.size));
}

QByteArray encodeJpeg(const QImage& image, const JpegSaveOptions& options)
{
    if (image.isNull())
        throw CodecError("JPEG: the picture is empty or too large to save");
    return encodeJpegPart(image, QPoint(0, 0), image.size(), options);
}

void saveJpeg(const QImage& image, const QString& path, const JpegSaveOptions& options)
{
    writeFileAtomically(path, encodeJpeg(image, options));
}

} // namespace zv::imaging
