/*
 * Keeps reduced copies of a picture in step with it and paints from them. sync builds a key from
 * the pixels' cache key, size, stored rectangle and format, and compares it with the last one: it
 * skips, reduces only the dirty rectangles again, or rebuilds the Pyramid. paint picks a level by
 * scale, takes the source rectangle it needs without copying, and draws it scaled under a clip.
 */
#include "platform/imaging/view/PicturePainter.h"

#include <QPainter>

#include <cmath>

namespace zv::imaging {

namespace {

// Only a picture stored whole, in one of three formats, is reduced from its own pixels; any other
// goes through a converted RGB32 copy.
bool Reducible(const Picture& picture)
{
    const QImage::Format f = picture.format();
    return picture.storedRect() == picture.rect()
           && (f == QImage::Format_Grayscale8 || f == QImage::Format_RGB32 || f == QImage::Format_ARGB32);
}

// The rectangle `r` of `img`, sharing its pixels.
QImage Part(const QImage& img, const QRect& r)
{
    // The byte offset of the left column is left times bits per pixel over 8, e.g. 40 bytes for
    // left 10 at 32 bits; the result points into img's buffer, so img must stay alive while it is
    // drawn.
    const uchar* bits = img.constScanLine(r.top()) + std::ptrdiff_t(r.left()) * img.depth() / 8;
    return QImage(bits, r.width(), r.height(), img.bytesPerLine(), img.format());
}

} // namespace

void PicturePainter::sync(const Picture& picture)
{
    // A null picture drops every copy and the key, so the next picture is rebuilt from scratch.
    if (picture.isNull()) {
        *this = PicturePainter();
        return;
    }
    const QImage& pixels = picture.pixels();
    const Key key{pixels.cacheKey(), picture.size(), picture.storedRect(), picture.format()};
    // Unchanged pixels and nothing marked means the reductions are current.
    if (key == key_ && dirty_.isEmpty())
        return;
    // The cache key is left out, since pixels written in place change it while the layout stays.
    const bool sameShape = key.size == key_.size && key.stored == key_.stored && key.format == key_.format;
    if (!Reducible(picture)) {
        // Pictures the reductions cannot take are converted and reduced again whole at every
        // change.
        converted_ = picture.toImage().convertToFormat(QImage::Format_RGB32);
        pyramid_ = Pyramid(converted_);
    } else if (sameShape && !dirty_.isEmpty()) {
        converted_ = QImage();
        // Only the marked rectangles are reduced again.
        pyramid_.update(pixels, dirty_);
    } else {
        converted_ = QImage();
        // A new shape, or changed pixels with nothing marked, rebuilds every level.
        pyramid_ = Pyramid(pixels);
    }
    key_ = key;
    // Dirty rectangles are cleared only once they have reached the reductions.
    dirty_ = QRect();
}

qint64 PicturePainter::copyBytes() const
{
    qint64 bytes = converted_.sizeInBytes();
    // Level 0 is not counted here: it is the picture itself, or converted_, which is already
    // counted.
    for (int i = 1; i <= pyramid_.levelCount(); ++i)
        bytes += pyramid_.level(i).sizeInBytes();
    return bytes;
}

const QImage& PicturePainter::base(const Picture& picture) const
{
    return converted_.isNull() ? picture.pixels() : converted_;
}

void PicturePainter::paint(QPainter& painter, const Picture& picture, const ViewGeometry& g, const QRect& clip) const
{
    if (picture.isNull())
        return;
    const QRect target = clip & g.paintedRect().toAlignedRect();
    if (target.isEmpty())
        return;
    // At a scale of 1 or more the full-size base is drawn.
    const int level = g.scale() < 1.0 ? pyramid_.levelForScale(g.scale()) : 0;
    const QImage& img = level == 0 ? base(picture) : pyramid_.level(level);
    const double k = g.scale() * double(1 << level); // client pixels per pixel of the level
    const QPointF o = g.paintOrigin();
    // The level's pixels under the target, with one more around for the smooth filter.
    const int x0 = int(std::floor((target.left() - o.x()) / k)) - 1;
    // E.g. target.left 100, o.x 40, k 1.2: (100 − 40) / 1.2 = 50, so x0 = 49.
    const int y0 = int(std::floor((target.top() - o.y()) / k)) - 1;
    // right + 1 is the exclusive edge, so the last target column is covered.
    const int x1 = int(std::ceil((target.right() + 1 - o.x()) / k)) + 1;
    const int y1 = int(std::ceil((target.bottom() + 1 - o.y()) / k)) + 1;
    // Clipping to the image keeps Part inside its buffer.
    const QRect source = QRect(x0, y0, x1 - x0, y1 - y0) & img.rect();
    if (source.isEmpty())
        return;
    // save and restore keep the clip and the hint from reaching later drawing.
    painter.save();
    painter.setClipRect(target);
    // At k = 1 the pixels are copied without filtering.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, k != 1.0);
    // Source pixels times k plus the origin puts the level exactly where its pixels fall; the clip
    // trims the extra border.
    painter.drawImage(
        QRectF(o.x() + source.left() * k, o.y() + source.top() * k, source.width() * k, source.height() * k),
        Part(img, source));
    painter.restore();
}

} // namespace zv::imaging
