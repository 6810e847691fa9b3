#include "platform/imaging/codecs/ImageLimits.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/PixelBuffers.h"

#include <string>

namespace zv::imaging {

void checkImageSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        throw CodecError("The picture has no pixels");
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > kMaxImageBytes)
        throw CodecError("The picture is too large (" + std::to_string(width) + " x " + std::to_string(height)
                         + " pixels)");
}

QImage allocateImage(int width, int height, QImage::Format format)
{
    checkImageSize(width, height);
    QImage image = recycledImage(QSize(width, height), format);
    if (image.isNull())
        throw CodecError("Not enough memory for the picture");
    return image;
}

} // namespace zv::imaging
