/*
 * Turns bitmap tag bodies into premultiplied ARGB32 images. Lossless data has its size checked
 * against the bitmap limits and the caller's pixel budget. It is then inflated to exactly the
 * bytes that size needs and converted per pixel, throwing on bad data. Encoded PNG, GIF or JPEG
 * data goes to QImageReader only after its header size passes, and otherwise yields a null image;
 * JPEG data first gets the shared tables and cleanJpeg.
 */
#include "platform/movie/BitmapDecoder.h"

#include "platform/movie/Inflate.h"
#include "platform/movie/MovieData.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace zv::movie {

namespace {

bool acceptableSize(qint64 w, qint64 h, qint64 maxPixels = kAnyPixels)
{
    // Products are taken in qint64, so 8192 x 8192 cannot overflow; 3000 x 1000 passes the
    // 4,194,304 limit but fails once maxPixels has fallen to 2,000,000.
    return w > 0 && h > 0 && w <= kMaxBitmapSide && h <= kMaxBitmapSide && w * h <= kMaxBitmapPixels
           && w * h <= maxPixels;
}

QByteArray inflateExactly(std::span<const std::uint8_t> in, qsizetype size)
{
    Inflater inflater(size);
    inflater.reserveLimit(); // the size is checked against the bitmap limits
    inflater.feed(in);
    // Short output means the data ended early; output beyond size is cut off by the limit, so
    // trailing input is ignored.
    if (inflater.output().size() != size)
        throw ReadError();
    return inflater.output();
}

QRgb premultiplied(int a, int r, int g, int b)
{
    // Premultiplied pixels need no colour channel above alpha, so stored colours above it are
    // clamped to it.
    return qRgba(std::min(r, a), std::min(g, a), std::min(b, a), a);
}

} // namespace

QImage decodeLossless(BitReader& r, bool alpha, qint64 maxPixels)
{
    // Format 3 is palette indices, 4 is 16-bit colour without alpha, 5 is four bytes per pixel;
    // anything else throws.
    const int format = r.u8();
    const int w = r.u16();
    const int h = r.u16();
    if (!acceptableSize(w, h, maxPixels))
        throw ReadError();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        throw ReadError();
    if (format == 3) {
        // The stored count is one less than the palette size, so 1..256 colours; with 256 palette
        // entries every index byte is in range, and unused entries stay transparent black.
        const int colors = r.u8() + 1;
        const int entry = alpha ? 4 : 3;
        // Index rows are padded to a multiple of four bytes: 4 RGB colours at w 5, h 2 need 12 +
        // stride 8 x 2 = 28 bytes.
        const qsizetype stride = (w + 3) & ~3;
        const QByteArray raw = inflateExactly(r.rest(), colors * entry + stride * h);
        const auto* p = reinterpret_cast<const std::uint8_t*>(raw.constData());
        std::vector<QRgb> palette(256, 0);
        for (int i = 0; i < colors; ++i) {
            const std::uint8_t* c = p + i * entry;
            palette[static_cast<std::size_t>(i)] =
                alpha ? premultiplied(c[3], c[0], c[1], c[2]) : qRgb(c[0], c[1], c[2]);
        }
        const std::uint8_t* pixels = p + colors * entry;
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = palette[pixels[y * stride + x]];
        }
    } else if (format == 4 && !alpha) {
        const qsizetype stride = (w * 2 + 3) & ~3;
        const QByteArray raw = inflateExactly(r.rest(), stride * h);
        const auto* p = reinterpret_cast<const std::uint8_t*>(raw.constData());
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                // A big-endian word holds 5 bits each of red, green and blue; expand maps 0..31 to
                // 0..255, so 16 becomes 131.
                const unsigned v = (p[y * stride + x * 2] << 8) | p[y * stride + x * 2 + 1];
                auto expand = [](unsigned c) { return static_cast<int>(c * 255 / 31); };
                line[x] = qRgb(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
            }
        }
    } else if (format == 5) {
        const QByteArray raw = inflateExactly(r.rest(), qsizetype{4} * w * h);
        const auto* p = reinterpret_cast<const std::uint8_t*>(raw.constData());
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* c = p + (qsizetype{y} * w + x) * 4;
                line[x] = alpha ? premultiplied(c[0], c[1], c[2], c[3]) : qRgb(c[1], c[2], c[3]);
            }
        }
    } else {
        throw ReadError();
    }
    return image;
}

QByteArray cleanJpeg(const QByteArray& data)
{
    const auto* d = reinterpret_cast<const std::uint8_t*>(data.constData());
    const qsizetype n = data.size();
    // Exactly one start marker leads the output; before the scan, start and end markers are
    // dropped and other segments copied, and from the scan on everything is appended unchanged.
    QByteArray out("\xFF\xD8", 2);
    qsizetype i = 0;
    while (i + 1 < n && d[i] == 0xFF) {
        const std::uint8_t m = d[i + 1];
        if (m == 0xFF) {
            ++i;
        } else if (m == 0xD8 || m == 0xD9) {
            i += 2;
        } else if (m == 0xDA) {
            break;
        } else if ((m >= 0xD0 && m <= 0xD7) || m == 0x01) {
            out.append(data.mid(i, 2));
            i += 2;
        } else {
            if (i + 4 > n)
                break;
            // The big-endian length counts its own two bytes but not the marker; a truncated or
            // impossible length stops the walk and the rest is copied as it is.
            const qsizetype len = (d[i + 2] << 8) | d[i + 3];
            if (len < 2 || i + 2 + len > n)
                break;
            out.append(data.mid(i, 2 + len));
            i += 2 + len;
        }
    }
    out.append(data.mid(i));
    return out;
}

QImage decodeEncoded(std::span<const std::uint8_t> data, const QByteArray& jpegTables, qint64 maxPixels)
{
    QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    const char* format = nullptr;
    if (bytes.startsWith("\x89PNG")) {
        format = "png";
    } else if (bytes.startsWith("GIF8")) {
        format = "gif";
    } else if (bytes.startsWith("\xFF\xD8") || bytes.startsWith("\xFF\xD9")) {
        format = "jpeg";
        bytes = cleanJpeg(jpegTables + bytes);
    } else {
        return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    // Only the header is read here, so an oversized picture is rejected before any pixels are
    // decoded.
    const QSize size = reader.size();
    if (!acceptableSize(size.width(), size.height(), maxPixels))
        return {};
    QImage image = reader.read();
    if (image.isNull() || !acceptableSize(image.width(), image.height(), maxPixels))
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage decodeJpegWithAlpha(BitReader& r, qint64 maxPixels)
{
    // The first u32 is the picture's byte length, and the rest of the body is the zlib-compressed
    // alpha.
    const std::uint32_t alphaOffset = r.u32();
    const auto picture = r.take(alphaOffset);
    QImage image = decodeEncoded(picture, {}, maxPixels);
    // Alpha is applied only to JPEG data (first byte 0xFF); other pictures and null images are
    // returned as they are.
    if (image.isNull() || !(picture.size() > 1 && picture[0] == 0xFF))
        return image;
    const qsizetype pixels = qsizetype{image.width()} * image.height();
    // One alpha byte per pixel; damaged or short alpha data leaves the picture without it rather
    // than failing the bitmap.
    Inflater inflater(pixels);
    try {
        inflater.feed(r.rest());
    } catch (const DecompressionError&) {
        return image;
    }
    const QByteArray& alpha = inflater.output();
    if (alpha.size() != pixels)
        return image;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            line[x] =
                qRgba(qRed(c), qGreen(c), qBlue(c), static_cast<std::uint8_t>(alpha[qsizetype{y} * image.width() + x]));
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace zv::movie
