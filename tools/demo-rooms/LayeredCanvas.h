#pragma once
// A picture drawn together with one coverage mask per paintable surface. Whatever is drawn
// later hides what lies under it in every mask, so each mask ends up as the visible part
// of its surface, with anti-aliased edges.

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QSize>
#include <QStringList>

#include <vector>

namespace zv::demo {

struct RoomSurface {
    QString name;
    QImage mask; // Format_Alpha8, room-sized; 255 where the surface is fully visible
};

struct RoomPicture {
    QImage room; // Format_RGB32
    std::vector<RoomSurface> surfaces;
};

inline constexpr int NoSurface = -1;

class LayeredCanvas {
public:
    LayeredCanvas(QSize size, const QStringList& surfaceNames, QColor background);

    // Paints the shape; it becomes part of surface (NoSurface: of none) and leaves every
    // other mask.
    void fill(const QPainterPath& shape, const QBrush& brush, int surface = NoSurface);
    // Paints on the picture only: light and shade over whatever lies below.
    void shade(const QPainterPath& shape, const QBrush& brush);
    // Direct access for text and strokes that belong to no surface and hide nothing.
    QImage& picture() { return picture_; }
    QSize size() const { return picture_.size(); }

    RoomPicture finish() &&;

private:
    QImage picture_;
    QStringList names_;
    std::vector<QImage> masks_; // ARGB32_Premultiplied while drawing; the alpha counts
};

} // namespace zv::demo
