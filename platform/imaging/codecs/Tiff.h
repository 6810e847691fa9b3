#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QIODevice>
#include <QString>

namespace zv::imaging {

// Facts of a TIFF file's first page plus its page count, read without decoding pixels.
// format is FILE_TIF_JPEG(_411/_422) for JPEG compression, FILE_CCITT_GROUP4 for Group 4,
// FILE_TIF otherwise.
struct TiffInfo {
    int format = 0;
    int pages = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
TiffInfo readTiffInfo(QIODevice& device);

// One page. 1-bit black-and-white pages come back as Format_Mono with colour 0 black and
// colour 1 white whatever the file's photometric; others as Format_RGB32, or Format_ARGB32
// when the page has an alpha channel.
QImage decodeTiff(QByteArrayView data, int page = 0);
QImage loadTiff(const QString& path, int page = 0);

// A 1-bit CCITT Group 4 TIFF of the picture: a pixel is white when its grey level is 128 or
// more, black otherwise.
QByteArray encodeTiffG4(const QImage& image);
void saveTiffG4(const QImage& image, const QString& path);

} // namespace zv::imaging
