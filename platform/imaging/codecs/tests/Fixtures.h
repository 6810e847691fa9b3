#pragma once

#include "platform/imaging/codecs/Jpeg.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>

namespace zv::imaging::test {

// Smooth shading with edges and a little grain, like a small photo of a room.
QImage photoLike(int width, int height, std::uint32_t seed = 1);

// Largest difference of any colour channel between two pictures of the same size.
int maxChannelDiff(const QImage& a, const QImage& b);

QByteArray jpegWithExif(ChromaSubsampling subsampling);
QByteArray pngBytes(const QImage& image);

// 4 x 3 RLE8 bitmap using runs, an absolute run, a delta and end codes; *expected is what it shows.
QByteArray bmpRle8(QImage* expected);

// Two frames of 1 x 1.
QByteArray gifTwoFrames();
// The picture in 256 greys, as a GIF whose codes are all literals.
QByteArray gifGrey(const QImage& picture);

// A TIFF of RGB pages written by libtiff; jpeg chooses JPEG compression with 4:2:0 YCbCr.
QByteArray tiffPages(const QImage& page, int pages, bool jpeg);

} // namespace zv::imaging::test
