#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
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

// Baseline 24-bit JPEG with JFIF header; alpha is dropped.
QByteArray encodeJpeg(const QImage& image, const JpegSaveOptions& options = {});
void saveJpeg(const QImage& image, const QString& path, const JpegSaveOptions& options = {});

} // namespace zv::imaging
