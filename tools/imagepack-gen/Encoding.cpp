/*
 * Checks that a drawn picture has the size its manifest entry gives for the language, then stores
 * it in one of two forms: a PNG written by Qt's encoder, or a Windows bitmap assembled by hand,
 * header bytes and all. Both helpers first convert the image to a 32-bit Qt format, so every scan
 * line can be read as QRgb words whatever format the drawing came in. encodePicture is the only
 * entry point; it chooses the form from the entry's StoredKind.
 */
#include "tools/imagepack-gen/Artwork.h"

#include <QBuffer>
#include <QImageWriter>

#include <stdexcept>

namespace zv::imagepack {
namespace {

// Writes `value` least significant byte first over four bytes that must already exist in `out`; it
// never grows the array.
void putWord(QByteArray& out, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char(value >> (8 * i) & 0xFF);
}
void putHalf(QByteArray& out, qsizetype at, quint16 value)
{
    out[at] = char(value & 0xFF);
    out[at + 1] = char(value >> 8);
}

// Windows bitmaps leave the fourth byte of a 32-bit BI_RGB pixel reserved (zero);
// readers must not take it for alpha.
QByteArray encodeBitmap(const QImage& source, int bits)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int bytesPerPixel = bits / 8;
    // Each row is padded up to a multiple of four bytes: a 3-pixel row at 24 bits needs 9 bytes,
    // and (9 + 3) & ~3 gives 12.
    const qsizetype stride = (qsizetype(image.width()) * bytesPerPixel + 3) & ~qsizetype(3);
    const qsizetype pixelBytes = stride * image.height();
    // A 14-byte file header followed by the 40-byte info header whose size is written at offset
    // 14.
    const qsizetype headerBytes = 54;
    const qsizetype fileBytes = (headerBytes + pixelBytes + 3) & ~qsizetype(3);
    // The zero fill supplies every field left unset, including compression 0 (BI_RGB) at offset
    // 30, the row padding and the reserved fourth byte of each 32-bit pixel.
    QByteArray out(fileBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    putWord(out, 2, quint32(fileBytes));
    putWord(out, 10, quint32(headerBytes));
    putWord(out, 14, 40);
    putWord(out, 18, quint32(image.width()));
    putWord(out, 22, quint32(image.height()));
    putHalf(out, 26, 1);
    putHalf(out, 28, quint16(bits));
    putWord(out, 34, quint32(pixelBytes));
    putWord(out, 38, 2835); // 72 dpi
    putWord(out, 42, 2835);
    for (int y = 0; y < image.height(); ++y) {
        // The first row in the file is the image's bottom line, which makes a positive height in
        // the header mean bottom-up.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1 - y));
        char* row = out.data() + headerBytes + stride * y;
        for (int x = 0; x < image.width(); ++x) {
            row[x * bytesPerPixel] = char(qBlue(line[x]));
            row[x * bytesPerPixel + 1] = char(qGreen(line[x]));
            row[x * bytesPerPixel + 2] = char(qRed(line[x]));
        }
    }
    return out;
}

QByteArray encodePng(const QImage& source, int bits)
{
    // At 32 bits ARGB32 keeps the alpha channel. Any other depth goes through RGB32, which drops
    // alpha, so the PNG comes out opaque.
    const QImage image = source.convertToFormat(bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Compression 9 makes the smallest file but takes longest to write.
    writer.setCompression(9);
    if (!writer.write(image))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

} // namespace

QByteArray encodePicture(const QImage& image, const PictureSpec& spec, Language language)
{
    const PictureSize& size = spec.size(language);
    if (image.width() != size.width || image.height() != size.height)
        throw std::runtime_error(spec.name + ": drawn at the wrong size");
    // Every kind other than Png is stored as a bitmap.
    return spec.kind == StoredKind::Png ? encodePng(image, size.bits) : encodeBitmap(image, size.bits);
}

} // namespace zv::imagepack
