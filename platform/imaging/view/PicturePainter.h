#pragma once

#include "platform/imaging/Picture.h"
#include "platform/imaging/Pyramid.h"
#include "platform/imaging/view/ViewGeometry.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace zv::imaging {

// Paints a picture at any zoom without scaling the whole of it: from the nearest of its
// reduced copies, only the part that is asked for, smoothly scaled.
//
// The copies follow the picture: the rectangles the caller marks dirty are reduced again
// at the next sync, and only those; a picture with other pixels than at the last sync and
// nothing marked is reduced again as a whole. The painter keeps no reference to the picture's
// pixels (that would make the next write into them copy the whole picture); it recognises
// them by their cache key.
class PicturePainter {
public:
    // Pixels of the picture inside `r` (picture coordinates) have changed or will change
    // before the next sync.
    void markDirty(const QRect& r) { dirty_ |= r; }
    void sync(const Picture& picture);
    // Paints the part of the synced picture that lies in `clip` (client coordinates).
    void paint(QPainter& painter, const Picture& picture, const ViewGeometry& g, const QRect& clip) const;
    // The bytes its copies of the picture take: the reductions, and the converted picture.
    qint64 copyBytes() const;

private:
    struct Key {
        qint64 cacheKey = 0;
        QSize size;
        QRect stored;
        QImage::Format format = QImage::Format_Invalid;
        friend bool operator==(const Key&, const Key&) = default;
    };
    const QImage& base(const Picture& picture) const;

    Key key_;
    QImage converted_; // the whole picture in a format the reductions take, when its own is not
    Pyramid pyramid_;
    QRect dirty_;
};

} // namespace zv::imaging
