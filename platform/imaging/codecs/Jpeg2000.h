#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QIODevice>

namespace zv::imaging {

// Facts of a JPEG 2000 file (a JP2 file or a bare codestream) read from its headers alone.
// format is FILE_JP2 or FILE_J2K; width and height are those of the decoded picture, and
// bitsPerPixel adds up the precision of the stored components.
struct Jpeg2000Info {
    int format = 0;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};
Jpeg2000Info readJpeg2000Info(QIODevice& device);

// Decodes through OpenJPEG into Format_RGB32, or Format_ARGB32 when the file has an alpha
// channel. Grey, RGB, sYCC and CMYK pictures of one to four components are read, of any
// precision (scaled to 8 bits), signed or not, with subsampled components upsampled to the
// finest one; a palette is applied.
QImage decodeJpeg2000(QByteArrayView data);

} // namespace zv::imaging
