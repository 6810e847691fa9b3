/*
 * Keeps an opaque RGB picture and one premultiplied ARGB mask per named surface, all of one size,
 * with every mask starting fully transparent. fill paints the picture through shade, then adds the
 * shape to its own mask and cuts it out of every other mask. finish, callable only on an rvalue,
 * moves the picture out and turns each mask into 8-bit alpha paired with its name, in the same
 * order.
 */
#include "tools/demo-rooms/LayeredCanvas.h"

#include <QPainter>

namespace zv::demo {

LayeredCanvas::LayeredCanvas(QSize size, const QStringList& surfaceNames, QColor background)
    : picture_(size, QImage::Format_RGB32), names_(surfaceNames)
{
    picture_.fill(background);
    for (qsizetype i = 0; i < surfaceNames.size(); ++i) {
        QImage mask(size, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        masks_.push_back(std::move(mask));
    }
}

void LayeredCanvas::fill(const QPainterPath& shape, const QBrush& brush, int surface)
{
    shade(shape, brush);
    for (size_t i = 0; i < masks_.size(); ++i) {
        QPainter painter(&masks_[i]);
        painter.setRenderHint(QPainter::Antialiasing);
        // An index that matches no mask, NoSurface included, cuts the shape out of every mask and
        // adds it to none.
        painter.setCompositionMode(int(i) == surface ? QPainter::CompositionMode_SourceOver
                                                     : QPainter::CompositionMode_DestinationOut);
        painter.fillPath(shape, Qt::white);
    }
}

void LayeredCanvas::shade(const QPainterPath& shape, const QBrush& brush)
{
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, brush);
}

RoomPicture LayeredCanvas::finish() &&
{
    RoomPicture result{std::move(picture_), {}};
    for (size_t i = 0; i < masks_.size(); ++i)
        result.surfaces.push_back({names_[qsizetype(i)], masks_[i].convertToFormat(QImage::Format_Alpha8)});
    return result;
}

} // namespace zv::demo
