/*
 * Size checks made before pixels are allocated. The picture bound and the decoder bound share one
 * too-large message.
 */
#include "platform/imaging/codecs/ImageLimits.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/PixelBuffers.h"

#include <QCoreApplication>

#include <string>

namespace zv::imaging {

namespace {

[[noreturn]] void tooLarge(qint64 width, qint64 height)
{
    throw CodecError(QCoreApplication::translate("zv::imaging", "The picture is too large (%1 x %2 pixels)")
                         .arg(width)
                         .arg(height)
                         .toStdString());
}

} // namespace

void checkImageSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        throw CodecError(QCoreApplication::translate("zv::imaging", "The picture has no pixels").toStdString());
    // The side checks come first, so the product is formed only from sides of at most 30000 and
    // cannot overflow. For example, 11585 x 11585 passes (536,848,900 bytes), while 11586 x 11586
    // does not.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > kMaxImageBytes)
        tooLarge(width, height);
}

void checkDecoderMemory(qint64 bytes, qint64 width, qint64 height)
{
    // A negative byte count is refused as well.
    if (bytes < 0 || bytes > kMaxImageBytes)
        tooLarge(width, height);
}

QImage allocateImage(int width, int height, QImage::Format format)
{
    checkImageSize(width, height);
    QImage image = recycledImage(QSize(width, height), format);
    if (image.isNull())
        throw CodecError(QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());
    return image;
}

} // namespace zv::imaging
