/*
 * Paints each tool cursor, chosen by number, onto a transparent antialiased 32 x 32 ARGB image,
 * most shapes through stroke's white-under-black pens. RegisterToolCursors walks the ToolCursors
 * table in order and wraps each picture in a QCursor at the table's hot spot. That hot spot lands
 * on a tip of the drawing, such as the centre 5, 26 of the paint cursor's plus sign.
 */
#include "app/data/ToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zv::app {

namespace {

// A white halo under a black line keeps every cursor visible on dark and light photos.
void stroke(QPainter& p, const QPainterPath& path, const QBrush& fill = Qt::NoBrush)
{
    // The halo has no fill; the fill comes with the black pass and covers the halo's inner half,
    // leaving a white rim outside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setBrush(fill);
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

QPainterPath plusSign(QPointF centre, qreal half, bool vertical = true)
{
    // Without vertical only the bar is drawn, which is the minus sign of zoom out.
    QPainterPath path = line(centre - QPointF(half, 0), centre + QPointF(half, 0));
    if (vertical)
        path.addPath(line(centre - QPointF(0, half), centre + QPointF(0, half)));
    return path;
}

void drawPaint(QPainter& p)
{
    // The paint can, tilted to pour towards the lower left.
    p.save();
    // save and restore keep the translation and rotation to the can; the stream and plus sign use
    // plain cursor coordinates.
    p.translate(21, 11);
    p.rotate(-40);
    QPainterPath can;
    can.addRoundedRect(QRectF(-6, -7, 12, 14), 2, 2);
    stroke(p, can, QColor(0x80, 0x80, 0x80));
    QPainterPath handle;
    handle.moveTo(-6, -5);
    handle.cubicTo(-6, -14, 6, -14, 6, -5);
    stroke(p, handle);
    p.restore();
    QPainterPath stream(QPointF(13, 13));
    stream.cubicTo(10, 15, 11, 19, 9, 21);
    stroke(p, stream, QColor(0x00, 0x00, 0xFF));
    stroke(p, plusSign({5, 26}, 5));
}

void drawLasso(QPainter& p)
{
    QPainterPath loop;
    loop.addEllipse(QRectF(6, 3, 22, 14));
    stroke(p, loop);
    QPainterPath rope(QPointF(10, 15));
    rope.cubicTo(6, 20, 12, 24, 8, 29);
    stroke(p, rope);
    stroke(p, plusSign({25, 26}, 3.5));
}

void drawPolyLasso(QPainter& p)
{
    QPainterPath loop;
    loop.addPolygon(QPolygonF({{8, 20}, {11, 4}, {24, 2}, {30, 12}, {20, 19}, {8, 20}}));
    stroke(p, loop);
    stroke(p, line({8, 20}, {6, 30}));
    stroke(p, plusSign({24, 26}, 3.5));
}

void drawMagicWand(QPainter& p)
{
    QPainterPath wand = line({3, 29}, {23, 9});
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wand);
    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wand);
    QPainterPath sparkle = plusSign({27.5, 3.5}, 3.5);
    sparkle.addPath(line({25, 6}, {30, 1}));
    sparkle.addPath(line({25, 1}, {30, 6}));
    stroke(p, sparkle);
}

void drawHand(QPainter& p)
{
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 14, 16, 14), 5, 5);
    // Fingers sit at x 8.5, 12.5, 16.5 and 20.5; the first and fourth start 3 lower, so they are
    // shorter.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(8.5 + i * 4, 3 + (i == 0 || i == 3 ? 3 : 0), 3.5, 14), 1.7, 1.7);
    hand.addRoundedRect(QRectF(2, 15, 10, 4), 2, 2);
    // simplified merges palm, fingers and thumb into one outline, so their overlaps show no inner
    // edges.
    stroke(p, hand.simplified(), QColor(0xF2, 0xD6, 0xB8));
}

void drawMagnifier(QPainter& p, bool plus)
{
    // The handle goes first: its end at 18, 18 is about 8.5 from the lens centre, inside radius 9,
    // so the lens fill covers it.
    QPainterPath handle = line({18, 18}, {29, 29});
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    QPainterPath lens;
    lens.addEllipse(QPointF(12, 12), 9, 9);
    stroke(p, lens, QColor(0xE8, 0xF4, 0xFF));
    stroke(p, plusSign({12, 12}, 4.5, plus));
}

} // namespace

QImage ToolCursorPicture(int number)
{
    QImage image(ToolCursorSize, ToolCursorSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (number) {
    case 1: drawPaint(p); break;
    case 2: drawLasso(p); break;
    case 3: drawMagicWand(p); break;
    case 4: drawPolyLasso(p); break;
    case 5: drawHand(p); break;
    case 6:
    case 7: drawMagnifier(p, number == 6); break;
    // An unknown number gives a null image, not a blank one.
    default: return {};
    }
    return image;
}

void RegisterToolCursors(const CursorRegistrar& registerCursor)
{
    for (const ToolCursor& c : ToolCursors)
        registerCursor(c.number,
                       QCursor(QPixmap::fromImage(ToolCursorPicture(c.number)), c.hotSpot.x(), c.hotSpot.y()));
}

} // namespace zv::app
