#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace zv::imaging {

enum class ChromaSubsampling { Yuv444, Yuv422, Yuv420 };

struct JpegSaveOptions {
    int quality = 90; // 1 (smallest) to 100 (best)
    ChromaSubsampling subsampling = ChromaSubsampling::Yuv444;
    // Stores red, green and blue as they are (an Adobe marker says so) instead of turning
    // them into YCbCr: at quality 100 no pixel moves by more than a level, at about 1.7
    // times the size. The subsampling does not apply.
    bool rgbComponents = false;
};

// Decodes a JPEG file image into Format_RGB32. scaleDenominator 2, 4 or 8 decodes straight
// to 1/2, 1/4 or 1/8 of the size (rounded up), which is how thumbnails stay cheap.
QImage decodeJpeg(QByteArrayView data, int scaleDenominator = 1);
QImage loadJpeg(const QString& path, int scaleDenominator = 1);
// Decodes only the pixels of `area` (clipped to the picture) into a Format_RGB32 picture of
// that size: rows above it are skipped and columns beside it cropped in the decoder, so a
// small area of a large file costs little time and memory. The file is still read to its
// end of data, so a damaged file fails as with decodeJpeg.
QImage decodeJpegArea(QByteArrayView data, const QRect& area);

// The frame as the decoder reads it, with the same reading of markers up to the first scan
// (or an end marker right after the tables), before anything of the picture is allocated.
struct JpegHeader {
    int width = 0;
    int height = 0;
    int precision = 0;
    int components = 0;
    int sampling[3] = {1, 1, 1}; // horizontal times vertical sampling of the first three components
    bool exif = false;           // an APP1 segment holds an EXIF block
};
// Throws CodecError for a header that is damaged, cut, or of a coding process not decoded.
JpegHeader readJpegHeader(QIODevice& device);

// Baseline 24-bit JPEG with JFIF header; alpha is dropped.
QByteArray encodeJpeg(const QImage& image, const JpegSaveOptions& options = {});
// The same for a picture of `size` whose pixels are `part` placed at `origin` and black
// elsewhere; rows are made as they are written, so nothing of the whole size is allocated.
QByteArray encodeJpegPart(const QImage& part, QPoint origin, QSize size, const JpegSaveOptions& options = {});
void saveJpeg(const QImage& image, const QString& path, const JpegSaveOptions& options = {});

} // namespace zv::imaging
