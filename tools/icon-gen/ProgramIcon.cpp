/*
 * Draws two square icons at any pixel size onto transparent premultiplied images. ProgramIcon
 * fills a rounded gradient tile inset by a sixteenth of the size; ProjectFileIcon draws a sheet
 * with a folded corner. Both then move the painter's origin to the fan's box and call drawFan,
 * which lays rounded blades about one pivot and covers the pivot with a light dot. Below 32 pixels
 * both switch to the small fan of three wider blades.
 */
#include "tools/icon-gen/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace zv::tools {

namespace {

// The swatches' colours, from warm to cool.
const QColor kSwatches[] = {QColor(0xd6, 0x3b, 0x2f), QColor(0xf0, 0x8a, 0x24), QColor(0xf3, 0xc6, 0x2b),
                            QColor(0x5c, 0xa8, 0x3f), QColor(0x2f, 0x7f, 0xc1)};

// Draws the fan into a box of the given side at the origin: blades turn about their
// lower-left end, as a maker's colour fan opens.
void drawFan(QPainter& p, double side, bool small)
{
    // Every length scales with side, so the fan keeps its shape at any size; the pivot sits at 22%
    // across and 80% down the box.
    const QPointF pivot(side * 0.22, side * 0.80);
    const double length = side * 0.70;
    const double width = side * (small ? 0.22 : 0.17);
    const int blades = small ? 3 : 5;
    for (int i = 0; i < blades; ++i) {
        // The small fan uses swatches 0, 2 and 4, 35 degrees apart. The large one uses all five,
        // 17.5 degrees apart. Both sweep from -80 to -10 degrees.
        const int colour = small ? i * 2 : i;
        const double angle = -80.0 + i * (small ? 35.0 : 17.5);
        p.save();
        p.translate(pivot);
        p.rotate(angle);
        QPainterPath blade;
        // The blade starts half a width behind the pivot, so its rounded end wraps around it, and
        // runs along the rotated x axis.
        blade.addRoundedRect(QRectF(-width / 2, -width / 2, length, width), width * 0.35, width * 0.35);
        p.setPen(QPen(QColor(0, 0, 0, 70), std::max(1.0, side / 96.0)));
        p.setBrush(kSwatches[colour]);
        p.drawPath(blade);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xf4, 0xf0));
    p.drawEllipse(pivot, side * 0.055, side * 0.055);
}

QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage ProgramIcon(int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 64 the inset is 4, giving a 56-pixel tile with corner radius 11.52.
    const double inset = size / 16.0;
    const QRectF tile(inset, inset, size - 2 * inset, size - 2 * inset);
    QLinearGradient shade(tile.topLeft(), tile.bottomRight());
    shade.setColorAt(0, QColor(0x1d, 0x6b, 0x7a));
    shade.setColorAt(1, QColor(0x0f, 0x3f, 0x4a));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(tile, size * 0.18, size * 0.18);
    p.translate(tile.topLeft());
    drawFan(p, tile.width(), size < 32);
    return image;
}

QImage ProjectFileIcon(int size)
{
    QImage image = canvas(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double left = size * 0.16;
    const double right = size * 0.84;
    const double top = size * 0.06;
    const double bottom = size * 0.94;
    const double fold = size * 0.22;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(0x6b, 0x73, 0x7c), std::max(1.0, size / 48.0)));
    p.setBrush(QColor(0xfb, 0xfb, 0xf8));
    p.drawPath(sheet);
    p.drawLine(QPointF(right - fold, top), QPointF(right - fold, top + fold));
    p.drawLine(QPointF(right - fold, top + fold), QPointF(right, top + fold));
    // The fan's box is 92% of the sheet's width, centred across it, and rises from 4% of the size
    // above the sheet's bottom edge.
    const double side = (right - left) * 0.92;
    p.translate(left + (right - left - side) / 2, bottom - side - size * 0.04);
    drawFan(p, side, size < 32);
    return image;
}

} // namespace zv::tools
