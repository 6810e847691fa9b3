/*
 * Reads and writes Photoshop documents limited to 8-bit RGB. readLayout walks the header, the
 * layer records and the channel data that follows them. It records where each layer channel starts
 * and where the layer section ends, which is where the merged picture begins. readLayer and
 * readMerged then seek to that data and decode the channel planes into the byte lanes of 32-bit
 * pixels through putChannel. Layer channels may be raw, PackBits, zip or zip with prediction; the
 * merged picture may be raw or PackBits. encodePsd builds a whole document in memory with Writer
 * and always writes PackBits. Every public entry point reparses the layout from the first byte.
 */
#include "platform/imaging/codecs/Psd.h"

#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <QCoreApplication>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <zlib.h>

namespace zv::imaging {

namespace {

constexpr int kMaxChannels = 56;
constexpr quint16 kModeRgb = 3;

enum Compression : quint16 { Raw = 0, PackBits = 1, Zip = 2, ZipPredicted = 3 };

[[noreturn]] void bad(const char* what)
{
    throw CodecError("PSD: " + QCoreApplication::translate("zv::imaging", what).toStdString());
}

struct ChannelRef {
    int id = 0;
    qint64 offset = 0; // of the channel's compression field
    qint64 length = 0;
};

struct LayerRecord {
    QPoint offset;
    QSize size;
    std::vector<ChannelRef> channels;
    QString name;
};

struct Layout {
    PsdHeader header;
    std::vector<LayerRecord> layers;
    qint64 mergedOffset = 0;
};

// Maps a channel id to the bit shift of its lane in a 0xAARRGGBB pixel: red 16, green 8, blue 0,
// transparency (-1) 24. Mask and other ids give -1 and are skipped by the callers.
int shiftOf(int channelId)
{
    switch (channelId) {
    case 0: return 16;
    case 1: return 8;
    case 2: return 0;
    case -1: return 24;
    default: return -1;
    }
}

bool isBlockSignature(quint32 sig)
{
    return sig == 0x3842494D /* 8BIM */ || sig == 0x38423634 /* 8B64 */;
}

PsdHeader readHeader(ByteReader& in)
{
    if (in.u32be() != 0x38425053 /* 8BPS */)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "not a Photoshop file"));
    if (in.u16be() != 1)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "only the ordinary document format is supported"));
    // Six reserved bytes.
    in.skip(6);
    PsdHeader h;
    h.channels = in.u16be();
    const quint32 height = in.u32be(), width = in.u32be();
    // Oversized sides are clamped to one past the limit, so they still fit an int yet fail the
    // later checkImageSize.
    h.width = int(std::min<quint32>(width, kMaxImageSide + 1));
    h.height = int(std::min<quint32>(height, kMaxImageSide + 1));
    h.depth = in.u16be();
    const quint16 mode = in.u16be();
    if (h.channels < 3 || h.channels > kMaxChannels || h.depth != 8 || mode != kModeRgb)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "only 8-bit RGB documents are supported"));
    // Both blocks are length-prefixed and carry nothing this reader needs.
    in.skip(in.u32be()); // colour mode data
    in.skip(in.u32be()); // image resources
    return h;
}

LayerRecord readRecord(ByteReader& in)
{
    LayerRecord r;
    const qint32 top = in.i32be(), left = in.i32be(), bottom = in.i32be(), right = in.i32be();
    // Computed in 64 bits, because the difference of two extreme 32-bit edges would overflow an
    // int.
    const qint64 width = qint64(right) - left, height = qint64(bottom) - top;
    if (width < 0 || height < 0)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "a layer has a bad rectangle"));
    // A layer with no area is accepted without the size check and decodes to a null image.
    if (width > 0 && height > 0)
        checkImageSize(width, height);
    r.offset = QPoint(left, top);
    r.size = QSize(int(width), int(height));
    const int channels = in.u16be();
    if (channels > kMaxChannels)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "a layer has too many channels"));
    for (int i = 0; i < channels; ++i) {
        ChannelRef c;
        c.id = in.i16be();
        // Only the length is known here; readLayout fills in each offset once it reaches the
        // channel data.
        c.length = in.u32be();
        r.channels.push_back(c);
    }
    if (!isBlockSignature(in.u32be()))
        bad(QT_TRANSLATE_NOOP("zv::imaging", "a layer record is damaged"));
    // The blend mode key (4), then opacity, clipping, flags and a filler byte.
    in.skip(8); // blend mode, opacity, clipping, flags, filler
    const qint64 extra = in.u32be();
    const qint64 extraEnd = in.pos() + extra;
    if (extra > in.remaining())
        bad(QT_TRANSLATE_NOOP("zv::imaging", "a layer record is truncated"));
    in.skip(in.u32be()); // layer mask
    in.skip(in.u32be()); // blending ranges
    const int nameLength = in.u8();
    r.name = QString::fromLatin1(in.bytes(nameLength));
    // Pads the Pascal name so that its length byte plus the text fill whole groups of four: a
    // 5-byte name gets (4 - 6 % 4) % 4 = 2 pad bytes.
    in.skip((4 - (1 + nameLength) % 4) % 4);
    // Tagged blocks have a 12-byte header of signature, key and length. An unknown signature or a
    // block running past extraEnd ends the walk, and the seek to extraEnd below resynchronises
    // either way.
    while (in.pos() + 12 <= extraEnd) {
        if (!isBlockSignature(in.u32be()))
            break;
        const quint32 key = in.u32be();
        const qint64 length = in.u32be();
        const qint64 next = in.pos() + length;
        if (next > extraEnd)
            break;
        if (key == 0x6C756E69 /* luni */ && length >= 4) {
            // The UTF-16 character count is capped by what the block can hold, so a lying count
            // cannot read past it.
            const qint64 count = std::min<qint64>(in.u32be(), (length - 4) / 2);
            const QByteArray utf16 = in.bytes(count * 2);
            QString name(count, Qt::Uninitialized);
            for (qint64 i = 0; i < count; ++i)
                name[i] = QChar(qFromBigEndian<quint16>(utf16.constData() + 2 * i));
            r.name = name;
        }
        in.seek(next);
    }
    in.seek(extraEnd);
    return r;
}

Layout readLayout(ByteReader& in)
{
    Layout l;
    l.header = readHeader(in);
    const qint64 sectionLength = in.u32be();
    const qint64 sectionEnd = in.pos() + sectionLength;
    if (sectionLength > in.remaining())
        bad(QT_TRANSLATE_NOOP("zv::imaging", "the layer section is truncated"));
    if (sectionLength >= 4) {
        const qint64 infoLength = in.u32be();
        if (infoLength >= 2) {
            // A negative count only marks the merged picture's transparency; the layer count is
            // its absolute value.
            const int count = std::abs(int(in.i16be()));
            for (int i = 0; i < count; ++i)
                l.layers.push_back(readRecord(in));
            // Channel data follows all records, in record order and then channel order. Each
            // offset points at the channel's 2-byte compression field.
            for (LayerRecord& r : l.layers)
                for (ChannelRef& c : r.channels) {
                    c.offset = in.pos();
                    in.skip(c.length);
                }
        }
    }
    // Seeking to the declared end skips any global mask and tagged data; the merged picture begins
    // there.
    in.seek(sectionEnd);
    l.mergedOffset = sectionEnd;
    l.header.layers = int(l.layers.size());
    return l;
}

// PackBits: a header byte n < 128 copies n + 1 bytes, n > 128 repeats the next byte 257 - n
// times, 128 is padding. Returns false unless exactly `size` bytes come out.
bool unpackBits(const uchar* in, qint64 inSize, uchar* out, qint64 size)
{
    qint64 i = 0, o = 0;
    while (i < inSize && o < size) {
        // A header of 128 consumes one byte and writes nothing. For example, FE 41 repeats 0x41
        // 257 - 254 = 3 times.
        const int n = in[i++];
        if (n < 128) {
            const qint64 count = n + 1;
            if (i + count > inSize || o + count > size)
                return false;
            std::copy_n(in + i, count, out + o);
            i += count;
            o += count;
        } else if (n > 128) {
            const qint64 count = 257 - n;
            if (i >= inSize || o + count > size)
                return false;
            std::fill_n(out + o, count, in[i++]);
            o += count;
        }
    }
    return o == size;
}

void packBits(const uchar* in, int size, QByteArray& out)
{
    int i = 0;
    while (i < size) {
        int run = 1;
        // Runs of two or more equal bytes become a repeat, coded 257 - run: three bytes give 0xFE,
        // and the cap of 128 gives 129.
        while (i + run < size && run < 128 && in[i + run] == in[i])
            ++run;
        if (run >= 2) {
            out.append(char(257 - run));
            out.append(char(in[i]));
            i += run;
            continue;
        }
        int literal = 1;
        // A literal stops just before a pair of equal bytes, so the pair can open a run; at most
        // 128 bytes give a header of 127.
        while (i + literal < size && literal < 128
               && !(i + literal + 1 < size && in[i + literal] == in[i + literal + 1]))
            ++literal;
        out.append(char(literal - 1));
        out.append(reinterpret_cast<const char*>(in + i), literal);
        i += literal;
    }
}

void inflateInto(const QByteArray& packed, uchar* out, qint64 size)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "cannot start decompression"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    z.next_out = out;
    z.avail_out = uInt(size);
    // One call with all input and all output. Success means the output was filled exactly; an
    // unfinished stream end or unused input is tolerated as long as every byte arrived.
    const int result = inflate(&z, Z_FINISH);
    const bool complete = z.avail_out == 0 && (result == Z_STREAM_END || result == Z_OK || result == Z_BUF_ERROR);
    inflateEnd(&z);
    if (!complete)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "compressed channel data is damaged"));
}

// Decodes `rows` rows of `width` bytes of one channel, each row handed to put(y, bytes).
template <class Put>
void readPlanes(ByteReader& in, quint16 compression, int width, int rows, qint64 available, Put&& put)
{
    std::vector<uchar> row(static_cast<size_t>(width));
    switch (compression) {
    case Raw:
        for (int y = 0; y < rows; ++y) {
            in.read(row.data(), width);
            put(y, row.data());
        }
        break;
    case PackBits: {
        // PackBits channels start with a table of the packed byte count of each row, then the
        // rows.
        std::vector<quint16> counts(static_cast<size_t>(rows));
        for (int y = 0; y < rows; ++y)
            counts[y] = in.u16be();
        for (int y = 0; y < rows; ++y) {
            const QByteArray packed = in.bytes(counts[y]);
            if (!unpackBits(reinterpret_cast<const uchar*>(packed.constData()), packed.size(), row.data(), width))
                bad(QT_TRANSLATE_NOOP("zv::imaging", "run-length data is damaged"));
            put(y, row.data());
        }
        break;
    }
    case Zip:
    case ZipPredicted: {
        std::vector<uchar> plane(size_t(width) * rows);
        // available is everything after the compression field. The whole plane is inflated in one
        // go, because the rows are not delimited.
        inflateInto(in.bytes(available), plane.data(), qint64(plane.size()));
        for (int y = 0; y < rows; ++y) {
            uchar* r = plane.data() + size_t(width) * y;
            if (compression == ZipPredicted)
                for (int x = 1; x < width; ++x)
                    r[x] = uchar(r[x] + r[x - 1]);
            put(y, r);
        }
        break;
    }
    default: bad(QT_TRANSLATE_NOOP("zv::imaging", "unknown channel compression"));
    }
}

void putChannel(QImage& image, int shift, int y, const uchar* bytes)
{
    auto* p = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Clears only the target lane; shift 8 gives a mask of 0xFFFF00FF.
    const quint32 keep = ~(0xFFu << shift);
    for (int x = 0; x < image.width(); ++x)
        p[x] = (p[x] & keep) | (quint32(bytes[x]) << shift);
}

ImageLayer readLayer(QIODevice& device, int index)
{
    ByteReader in(device);
    const Layout l = readLayout(in);
    if (index < 0 || index >= int(l.layers.size()))
        bad(QT_TRANSLATE_NOOP("zv::imaging", "no such layer"));
    const LayerRecord& r = l.layers[size_t(index)];
    ImageLayer layer{QImage(), r.offset, r.name};
    if (r.size.isEmpty())
        return layer;
    layer.image = allocateImage(r.size.width(), r.size.height(), QImage::Format_ARGB32);
    // Pixels start as opaque black, so a missing colour channel stays 0 and a missing transparency
    // channel leaves the layer opaque.
    layer.image.fill(qRgba(0, 0, 0, 255));
    for (const ChannelRef& c : r.channels) {
        const int shift = shiftOf(c.id);
        // Unknown ids, and channels too short to hold a compression field, are left out.
        if (shift < 0 || c.length < 2)
            continue;
        in.seek(c.offset);
        const quint16 compression = in.u16be();
        // The 2 bytes of the compression field are subtracted, so zip data gets exactly the bytes
        // that follow it.
        readPlanes(in, compression, r.size.width(), r.size.height(), c.length - 2,
                   [&](int y, const uchar* bytes) { putChannel(layer.image, shift, y, bytes); });
    }
    return layer;
}

QImage readMerged(QIODevice& device)
{
    ByteReader in(device);
    const Layout l = readLayout(in);
    checkImageSize(l.header.width, l.header.height);
    const bool alpha = l.header.channels >= 4;
    QImage image = allocateImage(l.header.width, l.header.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(qRgba(0, 0, 0, 255));
    in.seek(l.mergedOffset);
    // Unlike layers, the merged picture has a single compression field for all of its channels.
    const quint16 compression = in.u16be();
    if (compression != Raw && compression != PackBits)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "unknown compression of the merged picture"));
    const int used = alpha ? 4 : 3;
    const int height = image.height();
    if (compression == Raw) {
        for (int c = 0; c < used; ++c)
            readPlanes(in, Raw, image.width(), height, 0,
                       [&](int y, const uchar* bytes) { putChannel(image, shiftOf(c == 3 ? -1 : c), y, bytes); });
        return image;
    }
    // One table of row lengths for every channel comes first, then the rows.
    std::vector<quint16> counts(size_t(l.header.channels) * height);
    for (quint16& count : counts)
        count = in.u16be();
    std::vector<uchar> row(static_cast<size_t>(image.width()));
    for (int c = 0; c < used; ++c)
        for (int y = 0; y < height; ++y) {
            const QByteArray packed = in.bytes(counts[size_t(c) * height + y]);
            if (!unpackBits(reinterpret_cast<const uchar*>(packed.constData()), packed.size(), row.data(),
                            image.width()))
                bad(QT_TRANSLATE_NOOP("zv::imaging", "run-length data is damaged"));
            putChannel(image, shiftOf(c == 3 ? -1 : c), y, row.data());
        }
    return image;
}

class Writer {
public:
    // The document being built, all in big-endian order.
    QByteArray bytes;

    void u8(int v) { bytes.append(char(v)); }
    void u16(int v)
    {
        u8(v >> 8);
        u8(v);
    }
    void u32(quint32 v)
    {
        u16(int(v >> 16));
        u16(int(v & 0xFFFF));
    }
    void raw(const char* text, qsizetype n) { bytes.append(text, n); }
    void raw(const QByteArray& b) { bytes.append(b); }
    void pad(int multiple)
    {
        // Pads to a multiple of the buffer's total size, so offsets inside an outer buffer line up
        // only when this buffer starts aligned there.
        while (bytes.size() % multiple)
            u8(0);
    }
};

quint8 channelByte(QRgb p, int shift)
{
    return quint8(p >> shift);
}

// A PackBits-coded channel: the table of row lengths, then the rows.
QByteArray packChannel(const QImage& image, int shift, bool withCompressionField)
{
    const int width = image.width(), height = image.height();
    Writer out;
    // Layer channels each carry their own compression field. The merged picture has one shared
    // field, written by encodePsd.
    if (withCompressionField)
        out.u16(PackBits);
    QByteArray rows;
    std::vector<uchar> row(static_cast<size_t>(width));
    std::vector<quint16> counts;
    for (int y = 0; y < height; ++y) {
        const auto* p = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = channelByte(p[x], shift);
        const qsizetype before = rows.size();
        packBits(row.data(), width, rows);
        // Row lengths are stored as 16 bits.
        counts.push_back(quint16(rows.size() - before));
    }
    for (quint16 c : counts)
        out.u16(c);
    out.raw(rows);
    return out.bytes;
}

void writeLayerRecord(Writer& w, const ImageLayer& layer, const std::vector<QByteArray>& channelData)
{
    const QSize size = layer.image.isNull() ? QSize(0, 0) : layer.image.size();
    w.u32(quint32(layer.offset.y()));
    w.u32(quint32(layer.offset.x()));
    w.u32(quint32(qint64(layer.offset.y()) + size.height()));
    w.u32(quint32(qint64(layer.offset.x()) + size.width()));
    // Ids in the same order as channelData, which encodePsd fills from shifts 24, 16, 8 and 0.
    // Written as 16-bit two's complement, so -1 becomes 0xFFFF.
    static constexpr int kIds[] = {-1, 0, 1, 2};
    w.u16(4);
    for (size_t i = 0; i < 4; ++i) {
        w.u16(kIds[i] & 0xFFFF);
        w.u32(quint32(channelData[i].size()));
    }
    // The block signature and the normal blend mode.
    w.raw("8BIMnorm", 8);
    w.u8(255); // opacity
    w.u8(0);   // clipping
    w.u8(0);   // flags: visible
    w.u8(0);
    Writer extra;
    extra.u32(0); // no layer mask
    extra.u32(0); // no blending ranges
    const QByteArray latin = layer.name.toLatin1().left(255);
    extra.u8(int(latin.size()));
    extra.raw(latin);
    // extra already holds the two 4-byte length fields, so padding the whole buffer pads the
    // length byte and name to four, matching what readRecord skips.
    extra.pad(4);
    extra.raw("8BIMluni", 8);
    const QString name = layer.name.left(32767);
    // A 4-byte count plus 2 bytes per character, rounded to a multiple of four: 3 characters give
    // 4 + 6 + 2 = 12.
    extra.u32(quint32(4 + 2 * name.size() + (name.size() % 2 ? 2 : 0)));
    extra.u32(quint32(name.size()));
    for (QChar ch : name)
        extra.u16(ch.unicode());
    extra.pad(4);
    w.u32(quint32(extra.bytes.size()));
    w.raw(extra.bytes);
}

} // namespace

PsdHeader readPsdHeader(QIODevice& device)
{
    ByteReader in(device);
    return readLayout(in).header;
}

ImageLayer decodePsdLayer(QByteArrayView data, int index)
{
    MemoryDevice memory(data);
    return readLayer(memory.device(), index);
}

ImageLayer loadPsdLayer(const QString& path, int index)
{
    zv::files::DataFile file = openImageFile(path);
    return readLayer(file.device(), index);
}

QImage decodePsd(QByteArrayView data)
{
    MemoryDevice memory(data);
    return readMerged(memory.device());
}

QImage loadPsd(const QString& path)
{
    zv::files::DataFile file = openImageFile(path);
    return readMerged(file.device());
}

QByteArray encodePsd(const QImage& merged, const std::vector<ImageLayer>& layers)
{
    if (merged.isNull())
        throw CodecError("PSD: the merged picture is empty");
    if (layers.size() > 32767)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "too many layers"));
    const bool alpha = merged.hasAlphaChannel();
    const QImage canvas = merged.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    Writer w;
    w.raw("8BPS", 4);
    w.u16(1);
    w.raw("\0\0\0\0\0\0", 6);
    w.u16(alpha ? 4 : 3);
    w.u32(quint32(canvas.height()));
    w.u32(quint32(canvas.width()));
    w.u16(8);
    w.u16(kModeRgb);
    w.u32(0); // colour mode data
    w.u32(0); // image resources

    Writer info;
    if (!layers.empty()) {
        // A negative count says the merged picture's first extra channel is its transparency.
        info.u16((alpha ? -int(layers.size()) : int(layers.size())) & 0xFFFF);
        std::vector<std::vector<QByteArray>> data;
        for (const ImageLayer& layer : layers) {
            std::vector<QByteArray> channels;
            if (layer.image.isNull()) {
                // A zero-sized layer gets four channels that are only a raw compression field.
                // readLayer returns before reading them.
                channels.assign(4, QByteArray("\0\0", 2));
            } else {
                const QImage argb = layer.image.convertToFormat(QImage::Format_ARGB32);
                for (int shift : {24, 16, 8, 0})
                    channels.push_back(packChannel(argb, shift, true));
            }
            writeLayerRecord(info, layer, channels);
            data.push_back(std::move(channels));
        }
        // All records come first, then all channel data in the same order, which is where
        // readLayout expects the offsets.
        for (const auto& channels : data)
            for (const QByteArray& c : channels)
                info.raw(c);
        info.pad(4);
    }
    const quint32 infoLength = quint32(info.bytes.size());
    // The section length counts the 4-byte info length, the info itself and the 4-byte global mask
    // length.
    w.u32(layers.empty() ? 0 : 4 + infoLength + 4);
    if (!layers.empty()) {
        w.u32(infoLength);
        w.raw(info.bytes);
        w.u32(0); // global layer mask
    }

    w.u16(PackBits);
    std::vector<QByteArray> planes;
    // Red, green, blue, then transparency, matching the channel order readMerged uses.
    for (int shift : alpha ? std::vector<int>{16, 8, 0, 24} : std::vector<int>{16, 8, 0})
        planes.push_back(packChannel(canvas, shift, false));
    // Every plane starts with its own row table; the merged picture wants all tables first.
    const qsizetype table = qsizetype(canvas.height()) * 2;
    for (const QByteArray& p : planes)
        w.raw(p.constData(), table);
    for (const QByteArray& p : planes)
        w.raw(p.constData() + table, p.size() - table);
    return w.bytes;
}

void savePsd(const QString& path, const QImage& merged, const std::vector<ImageLayer>& layers)
{
    writeFileAtomically(path, encodePsd(merged, layers));
}

} // namespace zv::imaging
