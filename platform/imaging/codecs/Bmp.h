#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QIODevice>
#include <QString>

namespace zv::imaging {

// Header facts of a Windows bitmap, read without touching its pixels.
struct BmpHeader {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool runLengthCoded = false;
};
BmpHeader readBmpHeader(QIODevice& device);

// Reads 1/4/8-bit paletted (raw, RLE8, RLE4), 16/24/32-bit (raw or bit fields), bottom-up or
// top-down. Result: Format_RGB32, or Format_ARGB32 when the file has an alpha mask.
QImage decodeBmp(QByteArrayView data);
QImage loadBmp(const QString& path);

// A 24-bit bottom-up bitmap; alpha is dropped.
QByteArray encodeBmp(const QImage& image);
void saveBmp(const QImage& image, const QString& path);

} // namespace zv::imaging
