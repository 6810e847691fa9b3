/*
 * Draws each toolbox button's picture at run time into 30-pixel pixmaps. A table maps button names
 * to glyph functions that stroke outlines on a QPainter. draw renders one glyph in a given ink
 * over an optional rounded background, and ToolBoxIcon makes an icon from four such pixmaps. Glyph
 * coordinates are pixels of the kSize square, so changing kSize does not rescale them.
 */
#include "app/forms/ToolBoxPictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace zv::app {

namespace {

// Side of every pixmap; it matches the 30 x 30 icon size TToolBoxButton asks for.
constexpr int kSize = 30;

using Glyph = std::function<void(QPainter&)>;

// Shared page outline, drawn by AdvGlowButton1 under its lens.
void page(QPainter& p)
{
    p.drawRect(QRectF(7, 4, 16, 21));
}

// Shared floppy outline: body, shutter at the top and label at the bottom; the save buttons draw
// it and add their own mark.
void disk(QPainter& p)
{
    p.drawRoundedRect(QRectF(5, 5, 20, 20), 2, 2);
    p.drawRect(QRectF(10, 5, 10, 6));
    p.drawRect(QRectF(9, 16, 12, 9));
}

// Lens and handle. The horizontal bar is drawn for plus or minus and the vertical one only for
// plus, so btnZoomOut shows a minus and btnZoomIn a plus.
void magnifier(QPainter& p, bool plus, bool minus)
{
    p.drawEllipse(QRectF(5, 4, 15, 15));
    p.drawLine(QPointF(18, 17), QPointF(25, 25));
    if (plus || minus)
        p.drawLine(QPointF(9, 11.5), QPointF(16, 11.5));
    if (plus)
        p.drawLine(QPointF(12.5, 8), QPointF(12.5, 15));
}

const QHash<QString, Glyph>& glyphs()
{
    // Built once, on the first call, and kept for the program's run; a name missing here gives
    // ToolBoxIcon an empty icon.
    static const QHash<QString, Glyph> table = {
        {QStringLiteral("btnOpen"),
         [](QPainter& p) {
             QPainterPath folder;
             folder.moveTo(4, 9);
             folder.lineTo(11, 9);
             folder.lineTo(13, 11);
             folder.lineTo(25, 11);
             folder.lineTo(25, 24);
             folder.lineTo(4, 24);
             folder.closeSubpath();
             p.drawPath(folder);
             p.drawLine(QPointF(4, 14), QPointF(25, 14));
         }},
        {QStringLiteral("btnSave"), disk},
        {QStringLiteral("btnSaveAs"),
         [](QPainter& p) {
             disk(p);
             p.drawLine(QPointF(19, 25), QPointF(27, 17));
         }},
        {QStringLiteral("btnPrint"),
         [](QPainter& p) {
             p.drawRect(QRectF(4, 12, 22, 9));
             p.drawRect(QRectF(9, 5, 12, 7));
             p.drawRect(QRectF(9, 18, 12, 8));
         }},
        {QStringLiteral("AdvGlowButton1"),
         [](QPainter& p) {
             page(p);
             p.drawEllipse(QRectF(12, 12, 10, 10));
             p.drawLine(QPointF(21, 21), QPointF(26, 26));
         }},
        {QStringLiteral("AdvGlowButton2"),
         [](QPainter& p) {
             p.drawRect(QRectF(4, 8, 22, 15));
             p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(15, 17), QPointF(26, 8)}));
         }},
        {QStringLiteral("AdvGlowButton3"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(4, 4, 22, 22));
             QFont font = p.font();
             font.setPixelSize(16);
             font.setBold(true);
             p.setFont(font);
             p.drawText(QRectF(4, 4, 22, 22), Qt::AlignCenter, QStringLiteral("?"));
         }},
        {QStringLiteral("AdvGlowButton4"),
         [](QPainter& p) {
             p.drawRect(QRectF(4, 8, 22, 15));
             p.drawPolygon(QPolygonF({QPointF(12, 11), QPointF(20, 15.5), QPointF(12, 20)}));
         }},
        {QStringLiteral("AdvGlowButton5"),
         [](QPainter& p) {
             // Dashed frame first, then a solid 2-pixel pen in the same ink for the cross, since
             // the dashed pen would otherwise stay set on the painter.
             QPen dashed = p.pen();
             dashed.setStyle(Qt::DashLine);
             p.setPen(dashed);
             p.drawRect(QRectF(5, 5, 20, 20));
             p.setPen(QPen(p.pen().color(), 2));
             p.drawLine(QPointF(10, 10), QPointF(20, 20));
             p.drawLine(QPointF(20, 10), QPointF(10, 20));
         }},
        {QStringLiteral("btnUndo"),
         [](QPainter& p) {
             QPainterPath arc;
             arc.moveTo(8, 12);
             arc.cubicTo(14, 5, 25, 8, 24, 17);
             arc.cubicTo(23, 23, 17, 25, 12, 24);
             p.drawPath(arc);
             p.drawPolyline(QPolygonF({QPointF(7, 6), QPointF(8, 12), QPointF(14, 12)}));
         }},
        {QStringLiteral("btnZoomIn"), [](QPainter& p) { magnifier(p, true, false); }},
        {QStringLiteral("btnZoomOut"), [](QPainter& p) { magnifier(p, false, true); }},
        {QStringLiteral("btnGrayScale"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(5, 5, 20, 20));
             QPainterPath half;
             half.moveTo(15, 5);
             // The arc starts at the top (90 degrees) and sweeps 180 degrees counter-clockwise to
             // the bottom, so closing and filling the path shades the left half grey.
             half.arcTo(QRectF(5, 5, 20, 20), 90, 180);
             half.closeSubpath();
             p.fillPath(half, QColor(0x90, 0x90, 0x90));
         }},
        {QStringLiteral("btnBlend"),
         [](QPainter& p) {
             p.drawEllipse(QRectF(4, 7, 15, 15));
             p.drawEllipse(QRectF(11, 7, 15, 15));
         }},
        {QStringLiteral("btnSaveSurface"),
         [](QPainter& p) {
             disk(p);
             p.fillRect(QRectF(11, 18, 8, 5), QColor(0x30, 0x90, 0x30));
         }},
        {QStringLiteral("btnMagicWand"),
         [](QPainter& p) {
             // Thick handle, then thinner rays around the point (22, 10); each new pen keeps the
             // ink colour of the one before.
             p.setPen(QPen(p.pen().color(), 2.5));
             p.drawLine(QPointF(6, 25), QPointF(19, 12));
             p.setPen(QPen(p.pen().color(), 1.2));
             for (const QLineF& ray :
                  {QLineF(22, 4, 22, 8), QLineF(22, 12, 22, 16), QLineF(16, 10, 20, 10), QLineF(24, 10, 28, 10)})
                 p.drawLine(ray);
         }},
        {QStringLiteral("AdvGlowButton8"), [](QPainter& p) { p.drawEllipse(QRectF(4, 8, 22, 14)); }},
        {QStringLiteral("btnFreeHandLasso"),
         [](QPainter& p) {
             QPainterPath loop;
             loop.moveTo(10, 22);
             loop.cubicTo(0, 16, 6, 5, 16, 6);
             loop.cubicTo(28, 7, 27, 19, 16, 19);
             loop.cubicTo(12, 19, 10, 21, 12, 26);
             p.drawPath(loop);
         }},
        {QStringLiteral("btnPolyLasso"),
         [](QPainter& p) {
             p.drawPolygon(
                 QPolygonF({QPointF(5, 20), QPointF(9, 6), QPointF(20, 9), QPointF(25, 18), QPointF(14, 25)}));
         }},
        {QStringLiteral("AdvGlowButton11"), [](QPainter& p) { p.drawRect(QRectF(5, 7, 20, 16)); }},
        {QStringLiteral("AdvGlowButton12"), [](QPainter& p) { p.drawRoundedRect(QRectF(5, 7, 20, 16), 5, 5); }},
    };
    return table;
}

QPixmap draw(const Glyph& glyph, QColor ink, QColor back)
{
    QPixmap pixmap(kSize, kSize);
    // Starts transparent so only the background tile and the glyph are opaque.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (back.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(back);
        // Drawn with no pen, so only its fill shows, inset by half a pixel so its antialiased edge
        // stays inside the square.
        painter.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 5, 5);
    }
    // Ink pen 1.6 pixels wide and no brush: glyphs are outlines unless they fill a shape
    // themselves, as btnGrayScale and btnSaveSurface do.
    painter.setPen(QPen(ink, 1.6));
    painter.setBrush(Qt::NoBrush);
    glyph(painter);
    return pixmap;
}

} // namespace

QIcon ToolBoxIcon(const QString& buttonName)
{
    // glyphs() returns the same static table on each call, so this iterator stays valid for the
    // comparison and the draws below.
    const auto found = glyphs().constFind(buttonName);
    if (found == glyphs().constEnd())
        return {};
    QIcon icon;
    // Normal: dark ink on no background; Active: blue ink on a light yellow tile; Disabled: grey
    // ink; checked (Normal, On): blue ink on a deeper yellow tile.
    icon.addPixmap(draw(*found, QColor(0x2b, 0x3a, 0x55), {}), QIcon::Normal);
    icon.addPixmap(draw(*found, QColor(0x0b, 0x4f, 0xa0), QColor(0xff, 0xf2, 0xc6)), QIcon::Active);
    icon.addPixmap(draw(*found, QColor(0xb0, 0xb0, 0xb0), {}), QIcon::Disabled);
    icon.addPixmap(draw(*found, QColor(0x0b, 0x4f, 0xa0), QColor(0xf5, 0xd9, 0x8a)), QIcon::Normal, QIcon::On);
    return icon;
}

} // namespace zv::app
