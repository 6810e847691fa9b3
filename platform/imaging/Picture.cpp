/*
 * Stores a picture as a pixel buffer that may cover only part of it, together with a region that
 * copies share, and keeps two kinds of deferred work that copies also share. A Tint records a
 * fill, optionally multiplied by a shade, and an Unwritten lists the pixels still to be fetched
 * from a buffer the picture shared before a write. resolve() settles both, fetching first, and
 * readers such as pixels, toImage, cropToRegionBounds and coveringForRead call it before touching
 * pixels_. Operations get writable storage through the writablePixels overloads, which grow the
 * stored part with black, convert the format and detach shared buffers. BitmapList holds Pictures
 * by value with a clamped current index.
 */
#include "platform/imaging/Picture.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/codecs/PixelBuffers.h"

#include <QCoreApplication>

#include <cstring>
#include <mutex>

namespace zv::imaging {

// The arguments are long long, so the product of 65535 by 65535 cannot overflow before it is
// compared with MaxPicturePixels.
void CheckPictureSize(long long width, long long height)
{
    if (width < 1 || height < 1 || width > MaxPictureSide || height > MaxPictureSide
        || width * height > MaxPicturePixels)
        throw ImagingError("Picture size out of range");
}

namespace {

// MonoLSB becomes Mono, which differs only in bit order. Any format not listed becomes ARGB32 when
// it has alpha and RGB32 otherwise, so a 16-bit grey image, for example, is stored as RGB32.
QImage::Format SupportedFormat(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_Mono: return image.format();
    case QImage::Format_MonoLSB: return QImage::Format_Mono;
    default: return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    }
}

// An image of uninitialised pixels, large ones recycled.
QImage NewImage(QSize size, QImage::Format format)
{
    QImage image = recycledImage(size, format);
    if (image.isNull())
        throw ImagingError(
            QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());
    return image;
}

// The pixels of `part` of an 8- or 32-bit image in a buffer of their own.
QImage Copied(const QImage& image, const QRect& part)
{
    // Assumes whole bytes per pixel, so depth / 8 is 1 or 4, and assumes `part` lies inside
    // `image`. The result never shares its buffer with the source.
    QImage out = NewImage(part.size(), image.format());
    const int bytes = image.depth() / 8;
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(out.scanLine(y), image.constScanLine(part.y() + y) + part.x() * bytes,
                    std::size_t(part.width() * bytes));
    return out;
}

// Opaque black in each format: index 0 of a black-and-white Mono colour table, level 0 in grey,
// and only the alpha bits in the 32-bit formats. This is how unstored pixels read.
QImage BlackImage(QSize size, QImage::Format format)
{
    QImage image = NewImage(size, format);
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

// Returns the image itself, sharing its buffer, when no conversion is needed. Grey to 32 bits goes
// row by row through the ExpandGrey kernel into a recycled buffer. Every other pair is left to
// QImage::convertToFormat, and its null result on failure becomes an error.
QImage Converted(const QImage& image, QImage::Format format)
{
    if (image.isNull() || image.format() == format)
        return image;
    if (image.format() == QImage::Format_Grayscale8
        && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)) {
        QImage out = NewImage(image.size(), format);
        for (int y = 0; y < image.height(); ++y)
            kernels::ExpandGrey(reinterpret_cast<std::uint32_t*>(out.scanLine(y)), image.constScanLine(y),
                                image.width());
        return out;
    }
    QImage out = image.convertToFormat(format);
    if (out.isNull())
        throw ImagingError(
            QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());
    return out;
}

} // namespace

QImage NewPixels(QSize size, QImage::Format format)
{
    return NewImage(size, format);
}

// A null image leaves the default picture, whose empty size_ makes it null. Otherwise the whole
// image becomes the stored part at origin (0, 0), and an input already in a supported format
// shares its buffer with the caller's QImage.
Picture::Picture(const QImage& image)
{
    if (image.isNull())
        return;
    CheckPictureSize(image.width(), image.height());
    format_ = SupportedFormat(image);
    pixels_ = Converted(image, format_);
    size_ = stored_ = image.size();
}

// 24 bits is stored as RGB32, with one unused byte per pixel. Any depth other than 1, 8, 24 or 32
// raises.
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

// The part is checked against the picture here and against the size limits through the
// constructor. With a null part the constructed picture is still null, so the format is set to
// RGB32 by hand while origin and stored size stay empty; setting size_ last is what makes the
// result non-null.
Picture Picture::Part(QSize size, const QImage& part, QPoint origin)
{
    CheckPictureSize(size.width(), size.height());
    if (!part.isNull() && !QRect(QPoint(0, 0), size).contains(QRect(origin, part.size())))
        throw ImagingError("The stored part lies outside the picture");
    Picture p(part);
    if (part.isNull())
        p.format_ = QImage::Format_RGB32;
    else
        p.origin_ = origin;
    p.size_ = size;
    return p;
}

// A null picture, whose format is Invalid, also reports 24.
int Picture::bitsPerPixel() const
{
    switch (format_) {
    case QImage::Format_Mono: return 1;
    case QImage::Format_Grayscale8: return 8;
    case QImage::Format_ARGB32: return 32;
    default: return 24;
    }
}

const QImage& Picture::pixels() const
{
    resolve();
    return pixels_;
}

// Unwritten pixels are fetched before any tint is computed. The tint's pixels are computed under
// its mutex into the Tint itself, so copies sharing that Tint compute them once and all take the
// same buffer. Dropping tint_ afterwards marks this object resolved, while the buffer lives on in
// the other copies.
void Picture::resolve() const
{
    if (unwritten_)
        fetchUnwritten();
    if (!tint_)
        return;
    {
        const std::lock_guard lock(tint_->computing);
        if (tint_->computed.isNull()) {
            QImage out = NewImage(stored_, QImage::Format_RGB32);
            const bool stream = kernels::WorthStreaming(std::int64_t(stored_.width()) * stored_.height());
            for (int y = 0; y < stored_.height(); ++y)
                TintRow(*tint_, reinterpret_cast<std::uint32_t*>(out.scanLine(y)), origin_.y() + y, origin_.x(),
                        origin_.x() + stored_.width(), stream);
            kernels::StreamFence();
            tint_->computed = std::move(out);
        }
        pixels_ = tint_->computed;
    }
    tint_.reset();
}

// Writes through constBits, because bits() would detach pixels_ and give the fetched pixels to
// this object only. The first copy to take the lock fills the spans in `left` from the old buffer,
// which has the same stored part, so one byte offset serves both. Releasing `from` frees the old
// buffer, and `done` stops later copies from repeating the work.
void Picture::fetchUnwritten() const
{
    {
        Unwritten& u = *unwritten_;
        const std::lock_guard lock(u.fetching);
        if (!u.done) {
            // Into the buffer this picture's copies share: they all wait for these pixels.
            uchar* bits = const_cast<uchar*>(pixels_.constBits());
            const qsizetype stride = pixels_.bytesPerLine();
            const int bytes = pixels_.depth() / 8;
            for (int y = u.left.top(); y < u.left.bottom(); ++y) {
                const int row = y - origin_.y();
                for (const Span& s : u.left.row(y)) {
                    // Span columns are in picture coordinates. Subtracting the origin gives the
                    // byte offset within the stored row: a span from x 120 with origin x 100 at 32
                    // bits starts at byte 80.
                    const qsizetype at = qsizetype(s.x0 - origin_.x()) * bytes;
                    std::memcpy(bits + row * stride + at, u.from.constScanLine(row) + at,
                                std::size_t(s.x1 - s.x0) * std::size_t(bytes));
                }
            }
            u.from = QImage();
            u.done = true;
        }
    }
    unwritten_.reset();
}

// y, x0 and x1 are in the tinted picture's coordinates. The offset moves them into the shade, and
// the shade's origin moves them into its stored buffer. The shade's pixels_ are read without
// resolve(), which relies on setTintShade having resolved the shade before storing it.
void Picture::TintRow(const Tint& t, std::uint32_t* d, int y, int x0, int x1, bool stream)
{
    const int n = x1 - x0;
    if (!t.shade) {
        kernels::Fill32(d, n, t.rgb | kernels::AlphaMask);
        return;
    }
    const Picture& s = *t.shade;
    const QImage& img = s.pixels_;
    const int sy = y + t.offset.y() - s.origin_.y();
    const int sx = x0 + t.offset.x() - s.origin_.x();
    if (img.format() == QImage::Format_Grayscale8)
        kernels::ColourGrey(d, img.constScanLine(sy) + sx, n, t.byGrey.data(), stream);
    else
        kernels::ColourRgb(d, reinterpret_cast<const std::uint32_t*>(img.constScanLine(sy)) + sx, n, t.rgb);
}

// The table of the colour times each grey level is filled only for a grey shade, the one case in
// which TintRow reads it.
Picture::Tint::Tint(QRgb c, std::shared_ptr<const Picture> s, QPoint o) : rgb(c), shade(std::move(s)), offset(o)
{
    if (shade && shade->format() == QImage::Format_Grayscale8)
        kernels::ColourTable(rgb, byGrey.data());
}

// Drops any pixels and any pending fetch, while the size and the region stay. The stored part
// becomes `stored`; the colour keeps its alpha bits cleared here, and they are set again when rows
// are produced.
void Picture::setTint(const QRect& stored, QRgb rgb)
{
    unwritten_.reset();
    pixels_ = QImage();
    format_ = QImage::Format_RGB32;
    origin_ = stored.topLeft();
    stored_ = stored.size();
    tint_ = std::make_shared<const Tint>(rgb & ~kernels::AlphaMask, nullptr, QPoint());
}

// Only an unshaded tint can take a shade, and the shade must store every pixel the tint covers
// once moved by `offset`. The shade is resolved first so that TintRow can read its buffer without
// locking, and the copy kept in the Tint shares that buffer.
void Picture::setTintShade(const Picture& shade, QPoint offset)
{
    if (!tint_ || tint_->shade || !shade.storedRect().contains(storedRect().translated(offset)))
        throw ImagingError("No deferred fill to multiply");
    shade.resolve();
    tint_ = std::make_shared<const Tint>(tint_->rgb, std::make_shared<const Picture>(shade), offset);
}

// When the stored part is the whole picture, the buffer is returned shared. Otherwise a full-size
// black image receives the stored rows at the origin.
QImage Picture::toImage() const
{
    resolve();
    if (isNull() || storedRect() == rect())
        return pixels_;
    QImage out = BlackImage(size_, format_);
    const int bytes = pixels_.depth() / 8;
    for (int y = 0; y < pixels_.height(); ++y)
        std::memcpy(out.scanLine(origin_.y() + y) + origin_.x() * bytes, pixels_.constScanLine(y),
                    std::size_t(pixels_.width() * bytes));
    return out;
}

// From here on the region is shared, not copied, by every copy of the picture.
void Picture::setRegion(Region region)
{
    if (isNull())
        throw ImagingError("No picture");
    // A region inside the picture, as a wand's area of megabytes is, is moved, not copied.
    if (!rect().contains(region.bounds()))
        region = region.intersected(rect());
    region.shrinkToFit();
    region_ = std::make_shared<const Region>(std::move(region));
}

// A null pointer clears the region. An empty region is never clipped, whatever its bounds report,
// and a region already inside the picture stays shared with the caller.
void Picture::setRegion(std::shared_ptr<const Region> region)
{
    if (isNull())
        throw ImagingError("No picture");
    if (region && !rect().contains(region->bounds()) && !region->isEmpty())
        region = std::make_shared<const Region>(region->intersected(rect()));
    region_ = std::move(region);
}

// Resolving first makes pixels_ real before it is cut. When the region's box misses the stored
// part, nothing stays stored and every pixel then reads as black. Otherwise the box is copied into
// its own buffer: bounds (10, 10, 50, 50) over a fully stored 200×100 picture keep 50×50 pixels at
// origin (10, 10).
void Picture::cropToRegionBounds()
{
    if (!region_ || format_ == QImage::Format_Mono) // 1-bit pictures stay whole
        return;
    resolve();
    const QRect keep = region_->bounds() & storedRect();
    if (keep == storedRect())
        return;
    if (keep.isEmpty()) {
        pixels_ = QImage();
        origin_ = {};
        stored_ = {};
        return;
    }
    pixels_ = Copied(pixels_, keep.translated(-origin_));
    origin_ = keep.topLeft();
    stored_ = keep.size();
}

// There are two paths. When the caller overwrites all of a `need` that covers the stored part, old
// content is never read: the buffer is reused only if it is untinted, in the right format, exactly
// the needed rectangle and unshared, and is otherwise replaced by an uninitialised one of need's
// size. On the other path the pixels are resolved, converted, grown with black to the union of the
// stored and needed parts, and detached by copying.
QImage& Picture::writablePixels(const QRect& r, QImage::Format format, bool overwritesAll)
{
    if (isNull())
        throw ImagingError("No picture");
    if (format == QImage::Format_Mono)
        throw ImagingError("Unsupported bits per pixel");
    const QRect need = r & rect();
    const QRect stored = storedRect();
    // Example: a 300×300 picture stores (0, 0, 100, 100) and r is (0, 0, 200, 200). need contains
    // the stored part, so a new 200×200 buffer is taken without copying the old 100×100 pixels.
    if (overwritesAll && !need.isEmpty() && (stored.isEmpty() || need.contains(stored))) {
        unwritten_.reset(); // every pixel is written
        if (tint_ || format != format_ || need != stored || !pixels_.isDetached()) {
            tint_.reset();
            pixels_ = NewImage(need.size(), format);
            format_ = format;
            origin_ = need.topLeft();
            stored_ = need.size();
        }
        return pixels_;
    }
    resolve();
    if (format != format_) {
        pixels_ = Converted(pixels_, format);
        format_ = format;
    }
    // An empty need grows nothing and only converts and detaches. This happens when r lies outside
    // the picture, or when GrayscaleExt passes QRect() to promote a 1-bit picture.
    if (!need.isEmpty() && !stored.contains(need)) {
        const QRect grown = pixels_.isNull() ? need : (stored | need);
        QImage out = BlackImage(grown.size(), format_);
        const int bytes = pixels_.depth() / 8;
        for (int y = 0; y < pixels_.height(); ++y)
            std::memcpy(out.scanLine(stored.y() - grown.y() + y) + (stored.x() - grown.x()) * bytes,
                        pixels_.constScanLine(y), std::size_t(pixels_.width() * bytes));
        pixels_ = std::move(out);
        origin_ = grown.topLeft();
        stored_ = grown.size();
    }
    if (!pixels_.isNull() && !pixels_.isDetached())
        pixels_ = Copied(pixels_, pixels_.rect());
    return pixels_;
}

// The deferral applies only to an untinted, non-Mono picture already in `format`, whose stored
// part holds all of need, with the overwrites inside need. Anything else falls back to the copying
// overload.
QImage& Picture::writablePixels(const QRect& r, QImage::Format format, const Region& overwrites)
{
    const QRect need = r & rect();
    if (!tint_ && format == format_ && format_ != QImage::Format_Mono && !pixels_.isNull() && !need.isEmpty()
        && storedRect().contains(need) && need.contains(overwrites.bounds())) {
        // This object alone holds both the pending fetch and the buffer. Pixels about to be
        // written need no fetch, so they come off the list, and the buffer is returned as it is.
        if (unwritten_ && unwritten_.use_count() == 1 && pixels_.isDetached()) {
            unwritten_->left = unwritten_->left - overwrites;
            if (unwritten_->left.isEmpty())
                unwritten_.reset();
            return pixels_;
        }
        // The pixels left unwritten are copied later, as a region; an area of many spans
        // (a checkerboard) would make that region cost as much as the pixels, so they are
        // then copied at once.
        const qint64 leftSpans = qint64(overwrites.spanCount()) + stored_.height();
        // Only a shared buffer is worth deferring; an unshared one is written in place by the
        // fallback. A pending fetch held by other copies also falls back, which resolves it.
        // Example: with 1000 rows, 10,000 overwritten spans and a 4,000,000-byte buffer, the test
        // passes while a Span is at most 45 bytes.
        if (!unwritten_ && !pixels_.isDetached() && leftSpans * qint64(sizeof(Span)) * 8 <= pixels_.sizeInBytes()) {
            auto u = std::make_shared<Unwritten>();
            u->left = Region::fromRect(storedRect()) - overwrites;
            u->from = pixels_;
            pixels_ = NewImage(stored_, format_);
            if (!u->left.isEmpty())
                unwritten_ = std::move(u);
            return pixels_;
        }
    }
    return writablePixels(r, format);
}

// Leaves this picture untouched. A copy sharing its buffer is grown, and growing copies the stored
// pixels into a buffer of the copy's own.
Picture Picture::coveringForRead(const QRect& r) const
{
    resolve();
    const QRect need = r & rect();
    if (need.isEmpty() || storedRect().contains(need))
        return *this;
    Picture copy = *this;
    copy.writablePixels(need, format_);
    return copy;
}

// The format follows the new buffer, so a grey or 1-bit image changes the picture's depth.
void Picture::replacePixels(QImage pixels, QPoint origin)
{
    tint_.reset();
    unwritten_.reset();
    format_ = pixels.format();
    pixels_ = std::move(pixels);
    origin_ = origin;
    stored_ = pixels_.size();
}

// A pending tint counts as the 4 bytes per stored pixel that its RGB32 buffer will take once
// computed.
std::size_t Picture::memoryBytes() const
{
    const std::size_t pixels =
        tint_ ? std::size_t(stored_.width()) * std::size_t(stored_.height()) * 4 : std::size_t(pixels_.sizeInBytes());
    return pixels + (region_ ? region_->memoryBytes() : 0);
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

// An `at` equal to count appends as well; -1 is shorthand for it. index_ is not moved, so after an
// insertion before the current item, the index names the item that was just before it.
void BitmapList::insert(int at, const Picture& p)
{
    if (at == -1)
        at = count();
    if (at < 0 || at > count())
        throw ImagingError("Bitmap list index out of range");
    items_.insert(items_.begin() + at, p);
}

// first may equal count when n is 0. After erasing, the index is clamped into the remaining items,
// or to 0 when none remain: index 4 of 5 items, after 3 items are removed, becomes 1.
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
