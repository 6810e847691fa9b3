#include "Fixtures.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QFile>

#include <cmath>
#include <random>
#include <stdexcept>

#include <tiffio.h>

namespace zv::imaging::test {

QImage photoLike(int width, int height, std::uint32_t seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double shade = 0.5 + 0.5 * std::sin(x * 0.05) * std::cos(y * 0.03);
            const bool wall = x > width / 3;
            const int r = int((wall ? 200 : 90) * shade) + 30 + grain(random);
            const int g = int((wall ? 170 : 120) * shade) + 20 + grain(random);
            const int b = int((wall ? 120 : 160) * shade) + 10 + grain(random);
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    return image;
}

int maxChannelDiff(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        throw std::logic_error("pictures differ in size");
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

QByteArray jpegWithExif(ChromaSubsampling subsampling)
{
    QByteArray jpeg = encodeJpeg(photoLike(32, 16), {80, subsampling});
    // APP1 "Exif" with an empty little-endian TIFF block, right after the start marker.
    const QByteArray exif("\xFF\xE1\x00\x10"
                          "Exif\0\0"
                          "II*\0\x08\0\0\0",
                          18);
    jpeg.insert(2, exif);
    return jpeg;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray bmpRle8(QImage* expected)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255), black = qRgb(0, 0, 0);
    // Rows are stored bottom-up: file row 0 is the picture's last row.
    const QByteArray pixels("\x04\x01"                 // row 2: four of colour 1
                            "\x00\x00"                 // end of line
                            "\x00\x03\x02\x03\x01\x00" // row 1: absolute 2,3,1 (padded to a word)
                            "\x01\x02"                 // then one of colour 2
                            "\x00\x00"
                            "\x00\x02\x02\x00" // row 0: delta right 2, skipping two pixels
                            "\x02\x03"         // two of colour 3
                            "\x00\x01",        // end of picture
                            22);
    QByteArray file("BM", 2);
    const int paletteSize = 4 * 4;
    const int offset = 14 + 40 + paletteSize;
    auto u32 = [](QByteArray& b, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b.append(char(v >> (8 * i)));
    };
    auto u16 = [](QByteArray& b, quint16 v) {
        b.append(char(v));
        b.append(char(v >> 8));
    };
    u32(file, offset + pixels.size());
    u32(file, 0);
    u32(file, offset);
    u32(file, 40);
    u32(file, 4);
    u32(file, 3);
    u16(file, 1);
    u16(file, 8);
    u32(file, 1); // RLE8
    u32(file, quint32(pixels.size()));
    u32(file, 0);
    u32(file, 0);
    u32(file, 4);
    u32(file, 0);
    for (QRgb c : {black, red, green, blue}) {
        file.append(char(qBlue(c)));
        file.append(char(qGreen(c)));
        file.append(char(qRed(c)));
        file.append('\0');
    }
    file.append(pixels);
    QImage e(4, 3, QImage::Format_RGB32);
    const QRgb rows[3][4] = {{black, black, blue, blue}, {green, blue, red, green}, {red, red, red, red}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            e.setPixel(x, y, rows[y][x]);
    *expected = e;
    return file;
}

QByteArray gifTwoFrames()
{
    const QByteArray frame("\x2C\0\0\0\0\x01\0\x01\0\x00" // image descriptor, no local table
                           "\x02\x02\x44\x01\x00",        // LZW minimum code size 2, one sub-block, terminator
                           15);
    QByteArray gif("GIF89a\x01\0\x01\0\x80\0\0", 13);
    gif.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6)); // global table: black, white
    gif.append(frame);
    gif.append(frame);
    gif.append(';');
    return gif;
}

QByteArray gifGrey(const QImage& picture)
{
    const int w = picture.width(), h = picture.height();
    QByteArray gif("GIF89a", 6);
    gif.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8));
    gif.append("\xF7\0\0", 3); // a global table of 256 entries
    for (int i = 0; i < 256; ++i)
        gif.append(char(i)).append(char(i)).append(char(i));
    gif.append("\x2C\0\0\0\0", 5);
    gif.append(char(w & 0xFF)).append(char(w >> 8)).append(char(h & 0xFF)).append(char(h >> 8)).append('\0');
    gif.append('\x08'); // LZW minimum code size
    // 9-bit codes; a clear code before the table would grow keeps them 9 bits wide.
    QByteArray codes;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            codes.append(char(bits & 0xFF));
    };
    put(256);
    int sinceClear = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (++sinceClear == 254) {
                put(256);
                sinceClear = 0;
            }
            put(qGray(picture.pixel(x, y)));
        }
    }
    put(257);
    if (count > 0)
        codes.append(char(bits & 0xFF));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size())).append(block);
    }
    gif.append('\0').append(';');
    return gif;
}

QByteArray tiffPages(const QImage& page, int pages, bool jpeg)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.tif");
    TIFF* tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    if (!tif)
        throw std::runtime_error("cannot create the TIFF fixture");
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    for (int p = 0; p < pages; ++p) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
        if (jpeg) {
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
            TIFFSetField(tif, TIFFTAG_YCBCRSUBSAMPLING, uint16_t(2), uint16_t(2));
            TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
            TIFFSetField(tif, TIFFTAG_JPEGQUALITY, 90);
        } else {
            TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        }
        for (int y = 0; y < rgb.height(); ++y)
            TIFFWriteScanline(tif, const_cast<uchar*>(rgb.constScanLine(y)), uint32_t(y), 0);
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace zv::imaging::test
