#pragma once

#include "platform/imaging/Region.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zv::imaging {

// Bounds of every picture the kit makes or accepts.
constexpr int MaxPictureSide = 65535;
constexpr long long MaxPicturePixels = 1LL << 28;
void CheckPictureSize(long long width, long long height);

// An image of uninitialised pixels; photo-sized buffers are recycled (see Picture.cpp).
QImage NewPixels(QSize size, QImage::Format format);

// A picture and the region it carries. Copies share the pixels (QImage implicit sharing)
// and the region until one of them is written, so copying between controls and lists is
// cheap. "No region" (hasRegion() false) and an empty region are different: an operation
// limited by an empty region touches nothing.
//
// The pixels may be stored for a part of the picture only (storedRect()): a surface keeps
// just its region's bounding box. Pixels outside the stored part read as opaque black and
// are stored again as soon as an operation writes them.
//
// Pixel formats: Grayscale8 (8 bits), RGB32 (24 bits, opaque), ARGB32 (32 bits with
// alpha, not premultiplied) and Mono (1 bit, only as the result of a colour reduction).
class Picture {
public:
    Picture() = default;
    explicit Picture(const QImage& image);
    static Picture Create(int width, int height, int bitsPerPixel); // black, no region
    // A picture of `size` that stores only `part`, placed at `origin` inside it; an empty
    // part stores nothing (a 24-bit picture). No region.
    static Picture Part(QSize size, const QImage& part, QPoint origin);

    bool isNull() const { return size_.isEmpty(); }
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }
    QSize size() const { return size_; }
    QRect rect() const { return QRect(QPoint(0, 0), size_); }
    int bitsPerPixel() const;
    QImage::Format format() const { return format_; }

    const QImage& pixels() const;
    QRect storedRect() const { return QRect(origin_, stored_); }
    QImage toImage() const; // the whole picture, unstored parts filled in

    bool hasRegion() const { return region_ != nullptr; }
    const Region* region() const { return region_.get(); }
    const std::shared_ptr<const Region>& sharedRegion() const { return region_; }
    void setRegion(Region region); // clipped to the picture
    void setRegion(std::shared_ptr<const Region> region);
    void clearRegion() { region_.reset(); }

    // Keeps only the region's bounding box of the pixels (nothing when the region is empty).
    void cropToRegionBounds();

    // For the operations: makes the stored part cover `r` (clipped to the picture) and
    // detaches the pixels; `format` promotes them (8 to 32 bits, 1 bit to 8 or 32 bits).
    // `overwritesAll`: the caller writes every whole pixel of `r`, so when `r` covers the
    // stored part its old content need not be kept, converted or copied.
    QImage& writablePixels(const QRect& r, QImage::Format format, bool overwritesAll = false);
    // The same for a caller that writes every pixel of `overwrites` (inside `r`) and no
    // other. Pixels shared with another picture are then not copied first: the picture takes
    // a buffer of its own and fetches the pixels no write has covered when it is read, so
    // that surfaces drawn one by one over all of a photo write each pixel once.
    QImage& writablePixels(const QRect& r, QImage::Format format, const Region& overwrites);
    // A picture whose stored part covers `r`, for reading.
    Picture coveringForRead(const QRect& r) const;
    // New pixels for the stored part at `origin`; the size and the region stay.
    void replacePixels(QImage pixels, QPoint origin);
    std::size_t memoryBytes() const;

    // A deferred fill: the stored part, `stored`, is the opaque colour `rgb`, multiplied
    // channel by channel with `shade` when it has one. Fill and Combine record it instead of
    // writing pixels, so that filling a surface, multiplying it with its grey picture and
    // copying it into a view is one pass over memory. Reading the pixels computes them.
    struct Tint {
        Tint(QRgb c, std::shared_ptr<const Picture> s, QPoint o);
        QRgb rgb;
        std::shared_ptr<const Picture> shade;  // 8-bit grey or 24-bit
        QPoint offset;                         // shade point = picture point + offset
        std::array<std::uint32_t, 256> byGrey; // the colour times each grey level
        mutable std::mutex computing;          // copies compute the pixels once, together
        mutable QImage computed;
    };
    const Tint* tint() const { return tint_.get(); }
    void setTint(const QRect& stored, QRgb rgb);
    void setTintShade(const Picture& shade, QPoint offset);
    // The tinted pixels of row y, columns [x0, x1), into d (32 bits per pixel); `stream` as
    // for kernels::ColourGrey.
    static void TintRow(const Tint& t, std::uint32_t* d, int y, int x0, int x1, bool stream);

private:
    void resolve() const;
    void fetchUnwritten() const;

    // The pixels still to be fetched from the buffer the picture shared before a write.
    struct Unwritten {
        QImage from;         // the old buffer: the same format and stored part
        Region left;         // picture coordinates
        std::mutex fetching; // copies fetch the pixels once, together
        bool done = false;
    };

    // Reading a picture may compute its deferred pixels, so a Picture object (not its
    // copies) must not be read from two threads at once.
    mutable QImage pixels_;
    mutable std::shared_ptr<const Tint> tint_;
    mutable std::shared_ptr<Unwritten> unwritten_; // shared by copies, which share pixels_
    QSize stored_;
    QImage::Format format_ = QImage::Format_Invalid;
    QPoint origin_;
    QSize size_;
    std::shared_ptr<const Region> region_;
};

// A list of pictures with a current item. Appending or inserting stores a copy (sharing its
// pixels); inserting never moves the current index; deleting clamps it to the last item;
// writing the current picture of an empty list creates item 0.
class BitmapList {
public:
    int count() const { return int(items_.size()); }
    int index() const { return index_; }
    void setIndex(int index);
    const Picture& current() const; // a null picture when the list is empty
    Picture& writableCurrent();     // raises when the list is empty
    const Picture& at(int i) const;
    void setCurrent(const Picture& p);
    void insert(int at, const Picture& p); // at -1 appends
    void remove(int first, int count);
    void clear();

private:
    std::vector<Picture> items_;
    int index_ = 0;
};

} // namespace zv::imaging
