#include "platform/imaging/Picture.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Kernels.h"

#include <cstring>

namespace zv::imaging {

void CheckPictureSize(long long width, long long height)
{
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide ||
        width * height > MaxPicturePixels)
        throw ImagingError("Picture size out of range");
}

namespace {

QImage::Format SupportedFormat(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_Mono:
        return image.format();
    case QImage::Format_MonoLSB:
        return QImage::Format_Mono;
    default:
        return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
}

QImage BlackImage(QSize size, QImage::Format format)
{
    QImage image(size, format);
    if (image.isNull())
        throw ImagingError("Not enough memory for the picture");
    if (format == QImage::Format_Mono) {
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        image.fill(0);
    } else if (format == QImage::Format_Grayscale8) {
        image.fill(0);
    } else {
        image.fill(kernels::AlphaMask);
    }
    return image;
}

QImage Converted(const QImage& image, QImage::Format format)
{
    if (image.isNull() || image.format() == format)
        return image;
    if (image.format() == QImage::Format_Grayscale8 &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)) {
        QImage out(image.size(), format);
        if (out.isNull())
            throw ImagingError("Not enough memory for the picture");
        for (int y = 0; y < image.height(); ++y)
            kernels::ExpandGrey(reinterpret_cast<std::uint32_t*>(out.scanLine(y)), image.constScanLine(y),
                                image.width());
        return out;
    }
    QImage out = image.convertToFormat(format);
    if (out.isNull())
        throw ImagingError("Not enough memory for the picture");
    return out;
}

} // namespace

Picture::Picture(const QImage& image)
{
    if (image.isNull())
        return;
    CheckPictureSize(image.width(), image.height());
    format_ = SupportedFormat(image);
    pixels_ = Converted(image, format_);
    size_ = image.size();
}

Picture Picture::Create(int width, int height, int bitsPerPixel)
{
    CheckPictureSize(width, height);
    QImage::Format format;
    switch (bitsPerPixel) {
    case 1: format = QImage::Format_Mono; break;
    case 8: format = QImage::Format_Grayscale8; break;
    case 24: format = QImage::Format_RGB32; break;
    case 32: format = QImage::Format_ARGB32; break;
    default: throw ImagingError("Unsupported bits per pixel");
    }
    return Picture(BlackImage(QSize(width, height), format));
}

int Picture::bitsPerPixel() const
{
    switch (format_) {
    case QImage::Format_Mono: return 1;
    case QImage::Format_Grayscale8: return 8;
    case QImage::Format_ARGB32: return 32;
    default: return 24;
    }
}

QImage Picture::toImage() const
{
    if (isNull() || storedRect() == rect())
        return pixels_;
    QImage out = BlackImage(size_, format_);
    const int bytes = pixels_.depth() / 8;
    for (int y = 0; y < pixels_.height(); ++y)
        std::memcpy(out.scanLine(origin_.y() + y) + origin_.x() * bytes, pixels_.constScanLine(y),
                    std::size_t(pixels_.width() * bytes));
    return out;
}

void Picture::setRegion(Region region)
{
    if (isNull())
        throw ImagingError("No picture");
    region_ = std::make_shared<const Region>(region.intersected(rect()));
}

void Picture::setRegion(std::shared_ptr<const Region> region)
{
    if (isNull())
        throw ImagingError("No picture");
    if (region && !rect().contains(region->bounds()) && !region->isEmpty())
        region = std::make_shared<const Region>(region->intersected(rect()));
    region_ = std::move(region);
}

void Picture::cropToRegionBounds()
{
    if (!region_ || format_ == QImage::Format_Mono) // 1-bit pictures stay whole
        return;
    const QRect keep = region_->bounds() & storedRect();
    if (keep == storedRect())
        return;
    if (keep.isEmpty()) {
        pixels_ = QImage();
        origin_ = {};
        return;
    }
    pixels_ = pixels_.copy(keep.translated(-origin_));
    if (pixels_.isNull())
        throw ImagingError("Not enough memory for the picture");
    origin_ = keep.topLeft();
}

QImage& Picture::writablePixels(const QRect& r, QImage::Format format)
{
    if (isNull())
        throw ImagingError("No picture");
    if (format == QImage::Format_Mono)
        throw ImagingError("Unsupported bits per pixel");
    const QRect need = r & rect();
    const QRect stored = storedRect();
    if (format != format_) {
        pixels_ = Converted(pixels_, format);
        format_ = format;
    }
    if (!need.isEmpty() && !stored.contains(need)) {
        const QRect grown = pixels_.isNull() ? need : (stored | need);
        QImage out = BlackImage(grown.size(), format_);
        const int bytes = pixels_.depth() / 8;
        for (int y = 0; y < pixels_.height(); ++y)
            std::memcpy(out.scanLine(stored.y() - grown.y() + y) + (stored.x() - grown.x()) * bytes,
                        pixels_.constScanLine(y), std::size_t(pixels_.width() * bytes));
        pixels_ = std::move(out);
        origin_ = grown.topLeft();
    }
    if (!pixels_.isNull() && pixels_.bits() == nullptr)
        throw ImagingError("Not enough memory for the picture");
    return pixels_;
}

Picture Picture::coveringForRead(const QRect& r) const
{
    const QRect need = r & rect();
    if (need.isEmpty() || storedRect().contains(need))
        return *this;
    Picture copy = *this;
    copy.writablePixels(need, format_);
    return copy;
}

void Picture::replacePixels(QImage pixels, QPoint origin)
{
    format_ = pixels.format();
    pixels_ = std::move(pixels);
    origin_ = origin;
}

std::size_t Picture::memoryBytes() const
{
    return std::size_t(pixels_.sizeInBytes()) + (region_ ? region_->memoryBytes() : 0);
}

void BitmapList::setIndex(int index)
{
    if (index < 0 || index >= count())
        throw ImagingError("Bitmap list index out of range");
    index_ = index;
}

const Picture& BitmapList::current() const
{
    static const Picture none;
    return items_.empty() ? none : items_[std::size_t(index_)];
}

Picture& BitmapList::writableCurrent()
{
    if (items_.empty())
        throw ImagingError("No picture");
    return items_[std::size_t(index_)];
}

const Picture& BitmapList::at(int i) const
{
    if (i < 0 || i >= count())
        throw ImagingError("Bitmap list index out of range");
    return items_[std::size_t(i)];
}

void BitmapList::setCurrent(const Picture& p)
{
    if (items_.empty()) {
        items_.push_back(p);
        index_ = 0;
    } else {
        items_[std::size_t(index_)] = p;
    }
}

void BitmapList::insert(int at, const Picture& p)
{
    if (at == -1)
        at = count();
    if (at < 0 || at > count())
        throw ImagingError("Bitmap list index out of range");
    items_.insert(items_.begin() + at, p);
}

void BitmapList::remove(int first, int n)
{
    if (first < 0 || n < 0 || first > count() || n > count() - first)
        throw ImagingError("Bitmap list index out of range");
    items_.erase(items_.begin() + first, items_.begin() + first + n);
    index_ = std::clamp(index_, 0, std::max(0, count() - 1));
}

void BitmapList::clear()
{
    items_.clear();
    index_ = 0;
}

} // namespace zv::imaging
