#include "platform/imaging/codecs/Jpeg2000.h"

#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/imaging/codecs/SniffFormat.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <openjpeg.h>

namespace zv::imaging {

namespace {

// OpenJPEG sets up some ten kilobytes for every tile while it reads the main header, so a
// small file declaring tens of thousands of tiles would cost hundreds of megabytes before any
// pixel; photos have one tile or a few hundred.
constexpr quint64 kMaxTiles = 4096;
constexpr quint32 kMaxComponents = 4;
constexpr OPJ_SIZE_T kStreamChunk = 64 * 1024;

[[noreturn]] void bad(const char* what)
{
    throw CodecError("JPEG 2000: " + QCoreApplication::translate("zv::imaging", what).toStdString());
}

quint64 ceilDiv(quint64 a, quint64 b)
{
    return (a + b - 1) / b;
}

// Samples of a component, one every `step` points of the reference grid, in [from, to).
quint64 samplesBetween(quint64 from, quint64 to, quint64 step)
{
    return ceilDiv(to, step) - ceilDiv(from, step);
}

struct ComponentLayout {
    quint32 dx = 1;
    quint32 dy = 1;
    quint32 precision = 8;
};

// What the limits are checked on: the reference grid, the components, the tiles, and the
// channels a palette turns the first component into.
struct Layout {
    quint64 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<ComponentLayout> components;
    quint64 tiles = 1;
    quint32 paletteChannels = 0;
};

struct Step {
    quint32 dx, dy;
};

// The picture is shown at the resolution of its finest component.
Step finestStep(const Layout& l)
{
    Step s{UINT32_MAX, UINT32_MAX};
    for (const ComponentLayout& c : l.components) {
        s.dx = std::min(s.dx, c.dx);
        s.dy = std::min(s.dy, c.dy);
    }
    return s;
}

// What OpenJPEG's reading of the headers costs is bounded by the components and tiles.
void checkHeader(const Layout& l)
{
    if (l.components.empty() || l.components.size() > kMaxComponents || l.paletteChannels > kMaxComponents)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "unsupported number of components"));
    if (l.x1 <= l.x0 || l.y1 <= l.y0)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    for (const ComponentLayout& c : l.components)
        if (c.dx == 0 || c.dy == 0 || c.precision == 0 || c.precision > 31)
            bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    if (l.tiles > kMaxTiles)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "too many tiles"));
}

// What decoding costs: the picture and OpenJPEG's components.
void checkSize(const Layout& l)
{
    const Step step = finestStep(l);
    const auto width = qint64(samplesBetween(l.x0, l.x1, step.dx));
    const auto height = qint64(samplesBetween(l.y0, l.y1, step.dy));
    checkImageSize(width, height);
    // OpenJPEG holds every component as 32-bit samples, and a palette adds its channels at
    // the size of the first. Within the side limit these sums cannot overflow.
    quint64 samples = 0;
    for (const ComponentLayout& c : l.components)
        samples += samplesBetween(l.x0, l.x1, c.dx) * samplesBetween(l.y0, l.y1, c.dy);
    const ComponentLayout& first = l.components.front();
    samples += quint64(l.paletteChannels) * samplesBetween(l.x0, l.x1, first.dx) * samplesBetween(l.y0, l.y1, first.dy);
    checkDecoderMemory(qint64(samples * 4), width, height);
}

// The codestream's size marker, which the standard puts right after its start.
Layout readSiz(ByteReader& in)
{
    if (in.u16be() != 0xFF4F || in.u16be() != 0xFF51)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    const quint32 length = in.u16be();
    in.skip(2); // capabilities
    Layout l;
    l.x1 = in.u32be();
    l.y1 = in.u32be();
    l.x0 = in.u32be();
    l.y0 = in.u32be();
    const quint64 tileWidth = in.u32be(), tileHeight = in.u32be();
    const quint64 tileX0 = in.u32be(), tileY0 = in.u32be();
    const quint32 count = in.u16be();
    if (length != 38 + 3 * count || tileWidth == 0 || tileHeight == 0 || l.x1 <= l.x0 || l.y1 <= l.y0 || tileX0 > l.x0
        || tileY0 > l.y0 || tileX0 + tileWidth <= l.x0 || tileY0 + tileHeight <= l.y0)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    if (count == 0 || count > kMaxComponents)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "unsupported number of components"));
    l.tiles = ceilDiv(l.x1 - tileX0, tileWidth) * ceilDiv(l.y1 - tileY0, tileHeight);
    for (quint32 i = 0; i < count; ++i) {
        ComponentLayout c;
        c.precision = (in.u8() & 0x7Fu) + 1;
        c.dx = in.u8();
        c.dy = in.u8();
        l.components.push_back(c);
    }
    return l;
}

constexpr quint32 boxType(const char (&name)[5])
{
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 | quint32(uchar(name[2])) << 8
           | quint32(uchar(name[3]));
}

struct Box {
    quint32 type;
    qint64 start; // of the contents
    qint64 end;
};

// A box within `limit`; the codestream box may run past it, as in a cut file, whose
// codestream OpenJPEG then finds cut.
Box readBox(ByteReader& in, qint64 limit)
{
    const qint64 at = in.pos();
    quint64 length = in.u32be();
    const quint32 type = in.u32be();
    if (length == 1) {
        length = quint64(in.u32be()) << 32;
        length |= in.u32be();
    } else if (length == 0) {
        length = quint64(limit - at); // the last box runs to the end
    }
    if (length < quint64(in.pos() - at) || (length > quint64(limit - at) && type != boxType("jp2c")))
        bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    return {type, in.pos(), at + qint64(std::min(length, quint64(limit - at)))};
}

// The JP2 boxes up to the codestream: the palette's channel count from the header box, then
// the codestream's own size marker.
Layout readJp2Layout(ByteReader& in)
{
    const qint64 end = in.size();
    quint32 palette = 0;
    for (qint64 at = in.pos(); at < end;) {
        in.seek(at);
        const Box box = readBox(in, end);
        if (box.type == boxType("jp2c")) {
            Layout l = readSiz(in);
            l.paletteChannels = palette;
            return l;
        }
        if (box.type == boxType("jp2h")) {
            for (qint64 inner = box.start; inner < box.end;) {
                in.seek(inner);
                const Box part = readBox(in, box.end);
                if (part.type == boxType("pclr")) {
                    if (part.end - part.start < 3)
                        bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
                    in.skip(2); // entries
                    palette = std::max<quint32>(palette, in.u8());
                }
                inner = part.end;
            }
        }
        at = box.end;
    }
    bad(QT_TRANSLATE_NOOP("zv::imaging", "no picture in the file"));
}

// Read by our own bounded parser before OpenJPEG sees the file, so that nothing of a hostile
// header is allocated; OpenJPEG's reading of it is checked again.
Layout scanLayout(QIODevice& device, ImageKind kind)
{
    const qint64 start = device.pos();
    ByteReader in(device);
    const Layout l = kind == ImageKind::Jp2 ? readJp2Layout(in) : readSiz(in);
    checkHeader(l);
    in.seek(start);
    return l;
}

Layout layoutOf(const opj_image_t& image, const Layout& scanned)
{
    Layout l = scanned;
    l.x0 = image.x0;
    l.y0 = image.y0;
    l.x1 = image.x1;
    l.y1 = image.y1;
    l.components.clear();
    for (OPJ_UINT32 i = 0; i < image.numcomps && image.comps; ++i)
        l.components.push_back({image.comps[i].dx, image.comps[i].dy, image.comps[i].prec});
    return l;
}

// OpenJPEG reads through these callbacks, never past the end of the bytes or device given.
class MemorySource {
public:
    explicit MemorySource(QByteArrayView data) : data_(data) {}
    qint64 size() const { return data_.size(); }
    qint64 pos() const { return pos_; }
    qint64 read(void* into, qint64 count)
    {
        const qint64 n = std::min(count, size() - pos_);
        std::memcpy(into, data_.data() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    bool seek(qint64 to)
    {
        pos_ = to;
        return true;
    }

private:
    QByteArrayView data_;
    qint64 pos_ = 0;
};

class DeviceSource {
public:
    explicit DeviceSource(QIODevice& device) : device_(device), base_(device.pos()), size_(device.size() - base_) {}
    qint64 size() const { return size_; }
    qint64 pos() const { return pos_; }
    qint64 read(void* into, qint64 count)
    {
        const qint64 n = device_.read(static_cast<char*>(into), std::min(count, size_ - pos_));
        if (n > 0)
            pos_ += n;
        return n;
    }
    bool seek(qint64 to)
    {
        if (!device_.seek(base_ + to))
            return false;
        pos_ = to;
        return true;
    }

private:
    QIODevice& device_;
    qint64 base_;
    qint64 size_;
    qint64 pos_ = 0;
};

template <class Source> OPJ_SIZE_T readFrom(void* into, OPJ_SIZE_T count, void* user)
{
    auto& source = *static_cast<Source*>(user);
    const qint64 n = source.read(into, qint64(std::min<OPJ_SIZE_T>(count, OPJ_SIZE_T(source.size()))));
    return n > 0 ? OPJ_SIZE_T(n) : OPJ_SIZE_T(-1);
}

template <class Source> OPJ_OFF_T skipIn(OPJ_OFF_T count, void* user)
{
    auto& source = *static_cast<Source*>(user);
    if (count < 0)
        return -1;
    const qint64 n = std::min<qint64>(count, source.size() - source.pos());
    return source.seek(source.pos() + n) ? n : -1;
}

template <class Source> OPJ_BOOL seekIn(OPJ_OFF_T to, void* user)
{
    auto& source = *static_cast<Source*>(user);
    return to >= 0 && to <= source.size() && source.seek(to) ? OPJ_TRUE : OPJ_FALSE;
}

void quiet(const char*, void*) {}

struct Message {
    char text[256] = "";
};

// OpenJPEG's messages are kept, not printed: the first error words the failure. Nothing here
// may throw, as OpenJPEG's C code is between this and the decoder.
void keepFirst(const char* message, void* user)
{
    auto& kept = *static_cast<Message*>(user);
    if (kept.text[0] != '\0' || !message)
        return;
    std::snprintf(kept.text, sizeof kept.text, "%s", message);
    for (size_t n = std::strlen(kept.text); n > 0 && (kept.text[n - 1] == '\n' || kept.text[n - 1] == '\r'); --n)
        kept.text[n - 1] = '\0';
}

struct CodecDeleter {
    void operator()(opj_codec_t* c) const { opj_destroy_codec(c); }
};
struct StreamDeleter {
    void operator()(opj_stream_t* s) const { opj_stream_destroy(s); }
};
struct ImageDeleter {
    void operator()(opj_image_t* i) const { opj_image_destroy(i); }
};

class Decoder {
public:
    template <class Source> Decoder(ImageKind kind, Source& source)
    {
        codec_.reset(opj_create_decompress(kind == ImageKind::Jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K));
        stream_.reset(opj_stream_create(kStreamChunk, OPJ_TRUE));
        if (!codec_ || !stream_)
            bad(QT_TRANSLATE_NOOP("zv::imaging", "not enough memory"));
        opj_codec_t* codec = codec_.get();
        opj_set_info_handler(codec, quiet, nullptr);
        opj_set_warning_handler(codec, quiet, nullptr);
        opj_set_error_handler(codec, keepFirst, &message_);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        if (!opj_setup_decoder(codec, &parameters))
            fail(QT_TRANSLATE_NOOP("zv::imaging", "cannot start decompression"));
        // A cut or damaged file is an error, not a picture grey where its data ends.
        opj_decoder_set_strict_mode(codec, OPJ_TRUE);
        // No worker threads, whatever OPJ_NUM_THREADS says: the kit itself decides what is
        // decoded side by side. Without thread support in the library this fails harmlessly.
        opj_codec_set_threads(codec, 0);
        opj_stream_t* stream = stream_.get();
        opj_stream_set_read_function(stream, readFrom<Source>);
        opj_stream_set_skip_function(stream, skipIn<Source>);
        opj_stream_set_seek_function(stream, seekIn<Source>);
        opj_stream_set_user_data(stream, &source, nullptr);
        opj_stream_set_user_data_length(stream, OPJ_UINT64(source.size()));
    }

    const opj_image_t& readHeader()
    {
        opj_image_t* image = nullptr;
        const bool read = opj_read_header(stream_.get(), codec_.get(), &image);
        image_.reset(image);
        if (!read || !image)
            fail(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
        return *image;
    }

    const opj_image_t& decode()
    {
        if (!opj_decode(codec_.get(), stream_.get(), image_.get()))
            fail(QT_TRANSLATE_NOOP("zv::imaging", "damaged picture data"));
        return *image_;
    }

private:
    [[noreturn]] void fail(const char* what) const
    {
        // OpenJPEG's own message, which has no translation, follows our reason.
        if (message_.text[0] != '\0')
            throw CodecError("JPEG 2000: " + QCoreApplication::translate("zv::imaging", what).toStdString() + " ("
                             + message_.text + ")");
        bad(what);
    }

    Message message_;
    std::unique_ptr<opj_codec_t, CodecDeleter> codec_;
    std::unique_ptr<opj_stream_t, StreamDeleter> stream_;
    std::unique_ptr<opj_image_t, ImageDeleter> image_;
};

// One decoded component as the picture reads it: which sample each column takes, and how a
// sample becomes a level from 0 to 255.
struct Plane {
    const OPJ_INT32* data = nullptr;
    qint64 width = 0;
    qint64 height = 0;
    quint32 dy = 1;
    qint64 firstRow = 0; // of the component on the reference grid
    std::vector<qint64> columns;
    qint64 offset = 0; // makes a signed sample unsigned
    qint64 top = 255;
    qint64 centre = 128;
    double scale = 1.0;

    const OPJ_INT32* row(qint64 gridY) const
    {
        const qint64 r = std::clamp<qint64>(gridY / dy - firstRow, 0, height - 1);
        return data + r * width;
    }
    qint64 unsignedAt(const OPJ_INT32* line, int x) const
    {
        return std::clamp<qint64>(qint64(line[columns[size_t(x)]]) + offset, 0, top);
    }
    double level(const OPJ_INT32* line, int x) const { return double(unsignedAt(line, x)) * scale; }
    double centred(const OPJ_INT32* line, int x) const { return double(unsignedAt(line, x) - centre) * scale; }
};

int toByte(double v)
{
    return int(std::clamp(v, 0.0, 255.0) + 0.5);
}

QImage toPicture(const opj_image_t& image)
{
    const quint32 count = image.numcomps;
    if (count == 0 || count > kMaxComponents || !image.comps)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "unsupported number of components"));
    Layout layout;
    layout.x0 = image.x0;
    layout.y0 = image.y0;
    layout.x1 = image.x1;
    layout.y1 = image.y1;
    for (quint32 i = 0; i < count; ++i)
        layout.components.push_back({image.comps[i].dx, image.comps[i].dy, image.comps[i].prec});
    // A palette may have made new components: the limits hold for them too.
    checkHeader(layout);
    checkSize(layout);
    const Step step = finestStep(layout);
    const int width = int(samplesBetween(layout.x0, layout.x1, step.dx));
    const int height = int(samplesBetween(layout.y0, layout.y1, step.dy));
    const quint64 left = ceilDiv(layout.x0, step.dx), top = ceilDiv(layout.y0, step.dy);

    std::vector<Plane> planes(count);
    for (quint32 i = 0; i < count; ++i) {
        const opj_image_comp_t& c = image.comps[i];
        if (!c.data)
            bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged picture data"));
        if (c.w != samplesBetween(layout.x0, layout.x1, c.dx) || c.h != samplesBetween(layout.y0, layout.y1, c.dy))
            bad(QT_TRANSLATE_NOOP("zv::imaging", "the components differ in size"));
        Plane& p = planes[i];
        p.data = c.data;
        p.width = c.w;
        p.height = c.h;
        p.dy = c.dy;
        p.firstRow = qint64(ceilDiv(layout.y0, c.dy));
        const auto firstColumn = qint64(ceilDiv(layout.x0, c.dx));
        p.columns.resize(size_t(width));
        for (int x = 0; x < width; ++x)
            p.columns[size_t(x)] =
                std::clamp<qint64>(qint64((left + quint64(x)) * step.dx / c.dx) - firstColumn, 0, p.width - 1);
        p.top = (qint64(1) << c.prec) - 1;
        p.centre = qint64(1) << (c.prec - 1);
        p.offset = c.sgnd ? p.centre : 0;
        p.scale = 255.0 / double(p.top);
    }

    // A bare codestream names no alpha channel: the one past grey or colour is taken as it.
    const bool cmyk = image.color_space == OPJ_CLRSPC_CMYK;
    int alpha = -1;
    bool premultiplied = false;
    for (quint32 i = 0; i < count && alpha < 0; ++i) {
        if (image.comps[i].alpha == 1 || image.comps[i].alpha == 2) {
            alpha = int(i);
            premultiplied = image.comps[i].alpha == 2;
        }
    }
    if (alpha < 0 && (count == 2 || (count == 4 && !cmyk)))
        alpha = int(count) - 1;
    std::vector<const Plane*> colour;
    for (quint32 i = 0; i < count; ++i)
        if (int(i) != alpha)
            colour.push_back(&planes[i]);
    if (colour.size() == 2 || (colour.size() == 4) != cmyk || image.color_space == OPJ_CLRSPC_EYCC)
        bad(colour.size() == 2 ? QT_TRANSLATE_NOOP("zv::imaging", "unsupported number of components")
                               : QT_TRANSLATE_NOOP("zv::imaging", "unsupported colour space"));
    // Without a colour space, chroma coarser than luma can only be YCbCr.
    const auto coarser = [&](int i) {
        const opj_image_comp_t& luma = image.comps[colour[0] - planes.data()];
        const opj_image_comp_t& chroma = image.comps[colour[size_t(i)] - planes.data()];
        return quint64(chroma.dx) * chroma.dy > quint64(luma.dx) * luma.dy;
    };
    const bool ycc = colour.size() == 3
                     && (image.color_space == OPJ_CLRSPC_SYCC
                         || (image.color_space == OPJ_CLRSPC_UNSPECIFIED && coarser(1) && coarser(2)));

    QImage picture = allocateImage(width, height,
                                   alpha < 0       ? QImage::Format_RGB32
                                   : premultiplied ? QImage::Format_ARGB32_Premultiplied
                                                   : QImage::Format_ARGB32);
    std::vector<const OPJ_INT32*> rows(count);
    for (int y = 0; y < height; ++y) {
        const qint64 gridY = qint64((top + quint64(y)) * step.dy);
        for (quint32 i = 0; i < count; ++i)
            rows[i] = planes[i].row(gridY);
        const auto rowOf = [&](const Plane* p) { return rows[size_t(p - planes.data())]; };
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            if (colour.size() == 1) {
                r = g = b = toByte(colour[0]->level(rowOf(colour[0]), x));
            } else if (ycc) {
                const double luma = colour[0]->level(rowOf(colour[0]), x);
                const double cb = colour[1]->centred(rowOf(colour[1]), x);
                const double cr = colour[2]->centred(rowOf(colour[2]), x);
                r = toByte(luma + 1.402 * cr);
                g = toByte(luma - 0.344136 * cb - 0.714136 * cr);
                b = toByte(luma + 1.772 * cb);
            } else if (cmyk) {
                const double k = 255.0 - colour[3]->level(rowOf(colour[3]), x);
                r = toByte((255.0 - colour[0]->level(rowOf(colour[0]), x)) * k / 255.0);
                g = toByte((255.0 - colour[1]->level(rowOf(colour[1]), x)) * k / 255.0);
                b = toByte((255.0 - colour[2]->level(rowOf(colour[2]), x)) * k / 255.0);
            } else {
                r = toByte(colour[0]->level(rowOf(colour[0]), x));
                g = toByte(colour[1]->level(rowOf(colour[1]), x));
                b = toByte(colour[2]->level(rowOf(colour[2]), x));
            }
            int a = 255;
            if (alpha >= 0) {
                a = toByte(planes[size_t(alpha)].level(rows[size_t(alpha)], x));
                if (premultiplied) {
                    r = std::min(r, a);
                    g = std::min(g, a);
                    b = std::min(b, a);
                }
            }
            line[x] = qRgba(r, g, b, a);
        }
    }
    if (premultiplied)
        picture.convertTo(QImage::Format_ARGB32);
    return picture;
}

ImageKind kindOf(QByteArrayView head)
{
    const ImageKind kind = sniffFormat(head);
    if (kind != ImageKind::Jp2 && kind != ImageKind::J2k)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "damaged header"));
    return kind;
}

} // namespace

Jpeg2000Info readJpeg2000Info(QIODevice& device)
{
    const ImageKind kind = kindOf(device.peek(8));
    const Layout scanned = scanLayout(device, kind);
    DeviceSource source(device);
    Decoder decoder(kind, source);
    // The size is reported, not judged: a picture too large fails when it is decoded.
    const Layout header = layoutOf(decoder.readHeader(), scanned);
    checkHeader(header);
    const Step step = finestStep(header);
    Jpeg2000Info info;
    info.format = kind == ImageKind::Jp2 ? FILE_JP2 : FILE_J2K;
    info.width = int(std::min<quint64>(samplesBetween(header.x0, header.x1, step.dx), INT_MAX));
    info.height = int(std::min<quint64>(samplesBetween(header.y0, header.y1, step.dy), INT_MAX));
    for (const ComponentLayout& c : header.components)
        info.bitsPerPixel += int(c.precision);
    return info;
}

QImage decodeJpeg2000(QByteArrayView data)
{
    const ImageKind kind = kindOf(data.first(std::min<qsizetype>(8, data.size())));
    MemoryDevice memory(data);
    const Layout scanned = scanLayout(memory.device(), kind);
    checkSize(scanned);
    MemorySource source(data);
    Decoder decoder(kind, source);
    const Layout header = layoutOf(decoder.readHeader(), scanned);
    checkHeader(header);
    checkSize(header);
    return toPicture(decoder.decode());
}

} // namespace zv::imaging
