#pragma once

#include "platform/imaging/codecs/Jpeg.h"
#include "tests/support/PngBytes.h"

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace zv::imaging::test {

using zv::test::pngBytes;

// Smooth shading with edges and a little grain, like a small photo of a room.
QImage photoLike(int width, int height, std::uint32_t seed = 1);

// Largest difference of any colour channel between two pictures of the same size.
int maxChannelDiff(const QImage& a, const QImage& b);

QByteArray jpegWithExif(ChromaSubsampling subsampling);

// The picture as libjpeg itself writes it, in ways our encoder does not: arithmetic coding,
// a progressive file, restart markers every few rows, or CMYK or YCCK (with the Adobe marker)
// whose inverted inks are the picture's red, green and blue, so that it shows the picture.
enum class LibjpegInks { None, Cmyk, Ycck };
struct LibjpegWriting {
    bool arithmetic = false;
    bool progressive = false;
    int restartRows = 0;
    LibjpegInks inks = LibjpegInks::None;
};
QByteArray libjpegFile(const QImage& picture, const LibjpegWriting& how);
// One scan of a script: its components (0 the luma, 1 and 2 the chroma), the band of
// coefficients first to last, and the bits of successive approximation (high 0 for a
// coefficient's first scan; low the bits left for later scans). A script whose every scan
// sends the whole band 0 to 63 is a sequential file.
struct LibjpegScan {
    std::vector<int> components;
    int first = 0;
    int last = 63;
    int high = 0;
    int low = 0;
};
// The picture written by a script of scans.
QByteArray libjpegFile(const QImage& picture, bool arithmetic, const std::vector<LibjpegScan>& scans);

// The JPEG with its frame behind the bytes FF 00, which a reader that takes them for a marker
// skips with the 23 bytes after them, as the two bytes that follow say; libjpeg takes all
// four for stray bytes and reads the frame, then skips a frame of `shown` pixels as a
// comment, which is where such a reader finds one.
QByteArray withFrameBehindStrayBytes(const QByteArray& jpeg, QSize shown);

// 4 x 3 RLE8 bitmap using runs, an absolute run, a delta and end codes; *expected is what it shows.
QByteArray bmpRle8(QImage* expected);

// Two frames of 1 x 1.
QByteArray gifTwoFrames();
// The picture in 256 greys, as a GIF whose codes are all literals.
QByteArray gifGrey(const QImage& picture);

// A TIFF of RGB pages written by libtiff; jpeg chooses JPEG compression with 4:2:0 YCbCr.
QByteArray tiffPages(const QImage& page, int pages, bool jpeg);

// One component of a JPEG 2000 fixture: its samples row by row, one every dx x dy pixels.
struct J2kComponent {
    std::vector<int> samples;
    int precision = 8;
    bool isSigned = false;
    int dx = 1;
    int dy = 1;
    bool alpha = false; // marked as the alpha channel (a JP2 file says so in its header)
};
enum class J2kColour { Unspecified, Srgb, Grey, Sycc };
struct J2kOptions {
    bool jp2 = true; // a JP2 file, or else a bare codestream
    J2kColour colour = J2kColour::Srgb;
    int tileSide = 0; // 0: one tile
};
// Lossless JPEG 2000 written by OpenJPEG's encoder.
QByteArray encodeJ2k(int width, int height, const std::vector<J2kComponent>& components, const J2kOptions& options);
// The picture's 8-bit channels as components: grey (its red), grey and alpha, RGB or RGBA.
std::vector<J2kComponent> j2kComponentsOf(const QImage& picture, int count);

} // namespace zv::imaging::test
