/*
 * Reads and writes Windows bitmaps through a bounds-checked byte reader. readLayout parses the
 * file and info headers, validates the compression and bit depth, and collects the palette and
 * channel masks. decodeRows or decodeRunLength then fills a 32-bit image, putting file row order
 * into top-down order. Encoding always writes an uncompressed 24-bit bottom-up file with a 40-byte
 * info header. Any damaged or unsupported input ends in a CodecError.
 */
#include "platform/imaging/codecs/Bmp.h"

#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace zv::imaging {

namespace {

enum Compression : quint32 { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiAlphaBitFields = 6 };

[[noreturn]] void bad(const char* what)
{
    throw CodecError("BMP: " + QCoreApplication::translate("zv::imaging", what).toStdString());
}

struct Layout {
    BmpHeader header;
    bool topDown = false;
    quint32 compression = BiRgb;
    quint32 pixelOffset = 0;
    std::array<quint32, 4> masks{}; // red, green, blue, alpha
    std::vector<QRgb> palette;
};

// One channel taken out of a packed pixel through its bit mask, widened to 8 bits.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;

    // The shift and width come from the mask's lowest set bit and its bit count. A zero mask
    // stands for an absent channel, which reads as 0.
    explicit Channel(quint32 m) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
    int value(quint32 pixel) const
    {
        if (!mask)
            return 0;
        const quint32 v = (pixel & mask) >> shift;
        // Wide channels keep their top 8 bits. Narrow ones are scaled to 0..255: a 5-bit value of
        // 16 gives 16*255/31 = 131, and 31 gives 255.
        return bits >= 8 ? int(v >> (bits - 8)) : int(v * 255 / ((1u << bits) - 1));
    }
};

Layout readLayout(ByteReader& in)
{
    Layout l;
    if (in.u8() != 'B' || in.u8() != 'M')
        bad(QT_TRANSLATE_NOOP("zv::imaging", "not a bitmap file"));
    // Skips the file size and the reserved fields. pixelOffset then locates the pixel data
    // independently of the header length.
    in.skip(8);
    l.pixelOffset = in.u32le();
    const quint32 headerSize = in.u32le();
    const qint64 headerStart = in.pos();
    qint64 width = 0, height = 0;
    int bpp = 0;
    quint32 colours = 0;
    if (headerSize == 12) {
        width = in.u16le();
        // The 12-byte core header stores height as 16 bits; the signed cast keeps a negative,
        // top-down height.
        height = qint16(in.u16le());
        in.skip(2);
        bpp = in.u16le();
    } else if (headerSize >= 40 && headerSize <= 124) {
        width = in.i32le();
        height = in.i32le();
        in.skip(2);
        bpp = in.u16le();
        l.compression = in.u32le();
        in.skip(12);
        colours = in.u32le();
        in.skip(4);
        // Headers of 52 bytes or more carry the red, green and blue masks inside them, and from 56
        // bytes the alpha mask as well.
        if (headerSize >= 52)
            for (int i = 0; i < (headerSize >= 56 ? 4 : 3); ++i)
                l.masks[i] = in.u32le();
    } else {
        bad(QT_TRANSLATE_NOOP("zv::imaging", "unknown header"));
    }
    // headerStart follows the 4-byte size field, so this seeks to the header's end, past fields
    // that are not read.
    in.seek(headerStart + headerSize - 4);
    // With a plain 40-byte header, bit-field masks follow the header instead.
    if (headerSize == 40 && (l.compression == BiBitFields || l.compression == BiAlphaBitFields))
        for (int i = 0; i < (l.compression == BiAlphaBitFields ? 4 : 3); ++i)
            l.masks[i] = in.u32le();

    l.topDown = height < 0;
    // Clamping to one past the limit keeps oversized values above the limit while fitting in int.
    l.header.width = int(qBound<qint64>(0, width, kMaxImageSide + 1));
    l.header.height = int(qBound<qint64>(0, height < 0 ? -height : height, kMaxImageSide + 1));
    l.header.bitsPerPixel = bpp;
    l.header.runLengthCoded = l.compression == BiRle8 || l.compression == BiRle4;

    const bool valid =
        (l.compression == BiRgb && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32))
        || (l.compression == BiRle8 && bpp == 8) || (l.compression == BiRle4 && bpp == 4)
        || ((l.compression == BiBitFields || l.compression == BiAlphaBitFields) && (bpp == 16 || bpp == 32));
    if (!valid)
        bad(QT_TRANSLATE_NOOP("zv::imaging", "unsupported kind of bitmap"));
    if (bpp <= 8) {
        // A zero or too-large colour count means the full 2^bpp entries.
        const quint32 count = colours == 0 || colours > (1u << bpp) ? (1u << bpp) : colours;
        const int entry = headerSize == 12 ? 3 : 4;
        for (quint32 i = 0; i < count; ++i) {
            uchar c[4];
            in.read(c, entry);
            l.palette.push_back(qRgb(c[2], c[1], c[0]));
        }
        // Padding with black lets every index the pixel data can hold, up to 2^bpp - 1, address
        // the palette.
        l.palette.resize(size_t(1) << bpp, qRgb(0, 0, 0));
    }
    // Uncompressed 16- and 32-bit pixels get default 5-5-5 and 8-8-8 masks with no alpha channel.
    if (l.compression == BiRgb && bpp == 16)
        l.masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (l.compression == BiRgb && bpp == 32)
        l.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    return l;
}

void decodeRows(ByteReader& in, const Layout& l, QImage& image)
{
    const int width = image.width(), height = image.height(), bpp = l.header.bitsPerPixel;
    // Rows are padded to 4 bytes: a width of 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
    const qint64 stride = (qint64(width) * bpp + 31) / 32 * 4;
    std::vector<uchar> row(stride);
    const Channel red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]), alpha(l.masks[3]);
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        in.read(row.data(), stride);
        // Files are bottom-up unless the height was negative.
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(l.topDown ? fileRow : height - 1 - fileRow));
        const uchar* p = row.data();
        switch (bpp) {
        case 1:
        case 4:
        case 8: {
            const int perByte = 8 / bpp, mask = (1 << bpp) - 1;
            for (int x = 0; x < width; ++x) {
                // Packed pixels run from the most significant bits: at 4 bits, x = 0 takes the
                // high nibble (shift 4) and x = 1 the low one.
                const int shift = 8 - bpp * (x % perByte + 1);
                out[x] = l.palette[(p[x / perByte] >> shift) & mask];
            }
            break;
        }
        case 24:
            for (int x = 0; x < width; ++x, p += 3)
                out[x] = qRgb(p[2], p[1], p[0]);
            break;
        default:
            for (int x = 0; x < width; ++x) {
                const quint32 v =
                    bpp == 16 ? qFromLittleEndian<quint16>(p + 2 * x) : qFromLittleEndian<quint32>(p + 4 * x);
                // 32-bit uncompressed files have a zero alpha mask, so they come out opaque.
                out[x] = qRgba(red.value(v), green.value(v), blue.value(v), l.masks[3] ? alpha.value(v) : 255);
            }
        }
    }
}

// Run-length coded rows; pixels the codes skip over keep palette entry 0.
void decodeRunLength(ByteReader& in, const Layout& l, QImage& image)
{
    // The codes are decoded from the whole rest of the stream in memory, and need() checks each
    // read against its end.
    const QByteArray coded = in.bytes(in.remaining());
    const auto* p = reinterpret_cast<const uchar*>(coded.constData());
    const auto* end = p + coded.size();
    const bool four = l.compression == BiRle4;
    const int width = image.width(), height = image.height();
    // The prefill gives the pixels that delta and line-end codes skip over their entry 0 colour.
    image.fill(l.palette[0]);
    int x = 0, y = 0;
    // Pixels past the row's end are dropped; x never runs beyond the width.
    auto put = [&](int index) {
        if (x < width) {
            reinterpret_cast<QRgb*>(image.scanLine(l.topDown ? y : height - 1 - y))[x] = l.palette[index];
            ++x;
        }
    };
    auto need = [&](qint64 n) {
        if (end - p < n)
            bad(QT_TRANSLATE_NOOP("zv::imaging", "the run-length data is truncated"));
    };
    while (y < height) {
        need(2);
        const int count = p[0], value = p[1];
        p += 2;
        // An encoded run repeats one byte. In 4-bit mode its two nibbles alternate, starting with
        // the high one.
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            need(2);
            // A delta moves right and down. x is clamped to the width, and a y past the height
            // ends the loop.
            x = std::min(width, x + p[0]);
            y += p[1];
            p += 2;
        } else {
            // An absolute run of value pixels takes value bytes, or half as many rounded up at 4
            // bits. It is padded to an even byte count: 5 pixels at 4 bits read 3 bytes plus 1.
            const int bytes = four ? (value + 1) / 2 : value;
            need(bytes + (bytes & 1));
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
            p += bytes + (bytes & 1);
        }
    }
}

} // namespace

BmpHeader readBmpHeader(QIODevice& device)
{
    ByteReader in(device);
    return readLayout(in).header;
}

QImage decodeBmp(QByteArrayView data)
{
    MemoryDevice memory(data);
    ByteReader in(memory.device());
    const Layout l = readLayout(in);
    // Only a non-zero alpha mask gives an alpha format.
    const bool hasAlpha = l.masks[3] != 0;
    QImage image =
        allocateImage(l.header.width, l.header.height, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Pixel data is located by the file's offset, not by where the header ended.
    in.seek(l.pixelOffset);
    if (l.header.runLengthCoded)
        decodeRunLength(in, l, image);
    else
        decodeRows(in, l, image);
    return image;
}

QImage loadBmp(const QString& path)
{
    return decodeBmp(readFileBounded(path));
}

QByteArray encodeBmp(const QImage& image)
{
    if (image.isNull())
        throw CodecError("BMP: the picture is empty");
    // ARGB32 is read directly, but only its colour channels are written.
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    const int width = source.width(), height = source.height();
    const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 pixelBytes = stride * height;
    constexpr int kHeaders = 14 + 40;
    // The file's size fields are 32-bit, so larger outputs are refused.
    if (pixelBytes + kHeaders > 0xFFFFFFFFll)
        throw CodecError(
            "BMP: " + QCoreApplication::translate("zv::imaging", "the picture is too large to save").toStdString());
    // Zero-filling covers the row padding and the header fields not written below, such as the
    // compression field, which stays uncompressed.
    QByteArray out(kHeaders + pixelBytes, '\0');
    auto* h = reinterpret_cast<uchar*>(out.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(out.size()), h + 2);
    qToLittleEndian<quint32>(kHeaders, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(width, h + 18);
    // A positive height marks the rows as bottom-up, so image row y is written to file row height
    // - 1 - y.
    qToLittleEndian<qint32>(height, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(24, h + 28);
    qToLittleEndian<quint32>(quint32(pixelBytes), h + 34);
    qToLittleEndian<qint32>(2835, h + 38); // 72 dots per inch
    qToLittleEndian<qint32>(2835, h + 42);
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uchar* o = h + kHeaders + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x, o += 3) {
            o[0] = uchar(qBlue(in[x]));
            o[1] = uchar(qGreen(in[x]));
            o[2] = uchar(qRed(in[x]));
        }
    }
    return out;
}

void saveBmp(const QImage& image, const QString& path)
{
    writeFileAtomically(path, encodeBmp(image));
}

} // namespace zv::imaging
