#include "platform/imaging/codecs/ImageLimits.h"

#include "platform/imaging/codecs/CodecError.h"

#include <cstdlib>
#include <string>

#include <sys/mman.h>

namespace zv::imaging {

namespace {

// Photos are large: backing them with huge pages turns tens of thousands of first-touch page
// faults into a few dozen, which is most of what a fresh 24-megapixel picture costs.
constexpr qsizetype kHugePage = qsizetype(2) * 1024 * 1024;
constexpr qsizetype kHugePageThreshold = qsizetype(16) * 1024 * 1024;

void freePixels(void* pixels)
{
    std::free(pixels);
}

QImage allocateLarge(int width, int height, QImage::Format format, qsizetype bytesPerLine)
{
    const qsizetype bytes = (bytesPerLine * height + kHugePage - 1) / kHugePage * kHugePage;
    void* pixels = std::aligned_alloc(size_t(kHugePage), size_t(bytes));
    if (!pixels)
        return QImage();
    madvise(pixels, size_t(bytes), MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(pixels), width, height, bytesPerLine, format, freePixels, pixels);
    if (image.isNull())
        std::free(pixels);
    return image;
}

} // namespace

void checkImageSize(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        throw CodecError("The picture has no pixels");
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > kMaxImageBytes)
        throw CodecError("The picture is too large (" + std::to_string(width) + " x "
                         + std::to_string(height) + " pixels)");
}

QImage allocateImage(int width, int height, QImage::Format format)
{
    checkImageSize(width, height);
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype bytesPerLine = (qsizetype(width) * depth + 31) / 32 * 4;
    QImage image = bytesPerLine * height >= kHugePageThreshold
        ? allocateLarge(width, height, format, bytesPerLine)
        : QImage(width, height, format);
    if (image.isNull())
        throw CodecError("Not enough memory for the picture");
    return image;
}

} // namespace zv::imaging
