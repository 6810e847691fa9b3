/*
 * Builds the preview tool bar's icons as vector drawings instead of bitmaps. previewIcon wraps
 * each PreviewIcon value in a DrawnIconEngine, and Qt asks that engine for a pixmap at whatever
 * size it needs. The engine creates a transparent pixmap, has draw() paint the picture with Canvas
 * primitives on a 20 x 20 grid scaled to that pixmap, and tints the result grey in disabled mode.
 * Nothing is cached, so every request paints the picture again.
 */
#include "app/reports/PreviewIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// kInk draws outlines and text, kPaper fills sheets, kAccent draws arrows, triangles and bars, and
// kGreen draws the printer lamp and the hills.
const QColor kInk(0x33, 0x3a, 0x44);
const QColor kPaper(0xfc, 0xfc, 0xfa);
const QColor kAccent(0x1f, 0x6f, 0xc5);
const QColor kGreen(0x3c, 0x9a, 0x4a);

// Drawing in a 20 x 20 grid, scaled to the pixmap.
class Canvas {
public:
    // Every later coordinate is in grid units. For a 40 x 40 pixmap the scale is 2 pixels per
    // unit; a pixmap that is not square stretches the picture.
    Canvas(QPainter& p, QSize size) : p_(p)
    {
        p_.setRenderHint(QPainter::Antialiasing);
        p_.scale(size.width() / 20.0, size.height() / 20.0);
    }

    // Draws a sheet whose top-right corner is folded down by 30% of the width. For r = (6, 5, 8,
    // 10) the fold is 2.4, so the cut runs from (11.6, 5) to (14, 7.4). The two extra lines draw
    // the crease.
    void page(QRectF r)
    {
        QPainterPath path;
        const double fold = r.width() * 0.3;
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - fold, r.top());
        path.lineTo(r.right(), r.top() + fold);
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        p_.setPen(QPen(kInk, 1.2));
        p_.setBrush(kPaper);
        p_.drawPath(path);
        p_.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
        p_.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
    }

    void lines(QRectF r, int count)
    {
        p_.setPen(QPen(kInk.lighter(170), 1));
        for (int i = 0; i < count; ++i) {
            const double y = r.top() + i * 2.2;
            p_.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        }
    }

    // Each head stroke starts at the tip on a copy of the shaft that points back to from. The copy
    // is cut to 3 units and turned 30 degrees to each side of the shaft's angle.
    void arrow(QPointF from, QPointF to, const QColor& colour)
    {
        p_.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawLine(from, to);
        const QLineF shaft(to, from);
        for (const double turn : {30.0, -30.0}) {
            QLineF head(to, from);
            head.setLength(3.0);
            head.setAngle(shaft.angle() + turn);
            p_.drawLine(head);
        }
    }

    // The tip is at height 10 and the base runs vertically from 4.5 to 15.5. A tip left of the
    // base points left (FirstPage, PreviousPage); a tip right of it points right (NextPage,
    // LastPage).
    void triangle(double tipX, double baseX)
    {
        QPolygonF shape;
        shape << QPointF(tipX, 10) << QPointF(baseX, 4.5) << QPointF(baseX, 15.5);
        p_.setPen(QPen(kAccent.darker(130), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(kAccent);
        p_.drawPolygon(shape);
    }

    // The bar spans the same 4.5 to 15.5 height as the triangle's base, so the two line up as a
    // stop mark.
    void bar(double x)
    {
        p_.setPen(Qt::NoPen);
        p_.setBrush(kAccent.darker(130));
        p_.drawRoundedRect(QRectF(x, 4.5, 2.2, 11), 0.6, 0.6);
    }

    // The handle is drawn first so that the lens fill covers where the handle begins.
    void magnifier(QPointF centre, double radius)
    {
        p_.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        const QPointF handle = centre + QPointF(radius * 0.75, radius * 0.75);
        p_.drawLine(handle, handle + QPointF(4.5, 4.5));
        p_.setPen(QPen(kInk, 1.4));
        p_.setBrush(QColor(0xe4, 0xef, 0xfa));
        p_.drawEllipse(centre, radius, radius);
    }

    // Drawing order sets the layering: the rear sheet, then the body over it, then the front sheet
    // with two text lines, then the lamp.
    void printer()
    {
        p_.setPen(QPen(kInk, 1.1));
        p_.setBrush(kPaper);
        p_.drawRect(QRectF(5.5, 2, 9, 6));
        p_.setBrush(QColor(0x9a, 0xa3, 0xad));
        p_.drawRoundedRect(QRectF(1.5, 7.5, 17, 7.5), 1.5, 1.5);
        p_.setBrush(kPaper);
        p_.drawRect(QRectF(5.5, 12, 9, 6));
        lines(QRectF(7, 14.3, 6, 0), 2);
        p_.setPen(Qt::NoPen);
        p_.setBrush(kGreen);
        p_.drawEllipse(QPointF(15.8, 10), 0.9, 0.9);
    }

    QPainter& painter() { return p_; }

private:
    QPainter& p_;
};

// Each PreviewIcon value has a case here, and every picture uses grid coordinates.
void draw(PreviewIcon icon, QPainter& painter, QSize size)
{
    Canvas c(painter, size);
    switch (icon) {
    case PreviewIcon::ZoomFit:
        c.page(QRectF(6, 5, 8, 10));
        c.arrow({4.5, 4.5}, {1.5, 1.5}, kAccent);
        c.arrow({15.5, 4.5}, {18.5, 1.5}, kAccent);
        c.arrow({4.5, 15.5}, {1.5, 18.5}, kAccent);
        c.arrow({15.5, 15.5}, {18.5, 18.5}, kAccent);
        break;
    case PreviewIcon::ZoomToWidth:
        c.page(QRectF(5, 2, 10, 16));
        c.arrow({10, 10}, {1.2, 10}, kAccent);
        c.arrow({10, 10}, {18.8, 10}, kAccent);
        break;
    case PreviewIcon::Zoom100: {
        c.magnifier({8, 8}, 6);
        QFont font;
        font.setPixelSize(6);
        font.setBold(true);
        c.painter().setFont(font);
        c.painter().setPen(kInk);
        // The font's pixel size of 6 is in grid units too, so the text grows with the icon. It is
        // centred in the lens's 12-unit square.
        c.painter().drawText(QRectF(2, 2, 12, 12), Qt::AlignCenter, QStringLiteral("1:1"));
        break;
    }
    case PreviewIcon::FirstPage:
        c.bar(3);
        c.triangle(6, 16);
        break;
    case PreviewIcon::PreviousPage: c.triangle(4.5, 14.5); break;
    case PreviewIcon::NextPage: c.triangle(15.5, 5.5); break;
    case PreviewIcon::LastPage:
        c.triangle(14, 4);
        c.bar(14.8);
        break;
    case PreviewIcon::GotoPage:
        c.page(QRectF(8, 2, 10, 14));
        c.lines(QRectF(10, 8, 6, 0), 3);
        c.arrow({1.5, 17}, {9, 11}, kAccent);
        break;
    case PreviewIcon::Find:
        c.page(QRectF(2, 1.5, 11, 14));
        c.lines(QRectF(4, 6, 6, 0), 3);
        c.magnifier({12, 12}, 3.8);
        break;
    case PreviewIcon::PrintSetup: {
        c.printer();
        QPainter& p = c.painter();
        p.setPen(QPen(kAccent.darker(130), 1));
        p.setBrush(kAccent);
        p.drawEllipse(QPointF(16, 16), 3.4, 3.4);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 16), 1.2, 1.2);
        break;
    }
    case PreviewIcon::Print: c.printer(); break;
    case PreviewIcon::SaveReport: {
        QPainter& p = c.painter();
        p.setPen(QPen(kInk, 1.1));
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(2, 2, 16, 16), 1.5, 1.5);
        p.setBrush(kPaper);
        p.drawRect(QRectF(5, 2, 10, 6));
        p.drawRect(QRectF(5, 11, 10, 7));
        break;
    }
    case PreviewIcon::LoadReport: {
        QPainter& p = c.painter();
        p.setPen(QPen(kInk, 1.1));
        p.setBrush(QColor(0xe8, 0xb9, 0x4a));
        QPolygonF folder;
        folder << QPointF(1.5, 5) << QPointF(7, 5) << QPointF(8.5, 6.5) << QPointF(18.5, 6.5) << QPointF(18.5, 16.5)
               << QPointF(1.5, 16.5);
        p.drawPolygon(folder);
        break;
    }
    case PreviewIcon::SaveAsJpg: {
        QPainter& p = c.painter();
        p.setPen(QPen(kInk, 1.1));
        p.setBrush(QColor(0xcf, 0xe6, 0xf7));
        p.drawRect(QRectF(1.5, 3, 14, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf2, 0xb1, 0x2e));
        p.drawEllipse(QPointF(11.5, 6.5), 1.6, 1.6);
        p.setBrush(kGreen);
        QPolygonF hills;
        hills << QPointF(2, 13.5) << QPointF(6.5, 7.5) << QPointF(9.5, 11) << QPointF(11.5, 9.5) << QPointF(15, 13.5);
        p.drawPolygon(hills);
        c.arrow({15.5, 9.5}, {15.5, 18.5}, kAccent.darker(120));
        break;
    }
    }
}

// Draws the picture afresh for each size asked for.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(PreviewIcon icon) : icon_(icon) {}

    // Paints the pixmap made for the target rectangle's size into that rectangle.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pixmap(size);
        // The pixmap starts transparent so that only the drawn shapes cover the tool bar.
        pixmap.fill(Qt::transparent);
        {
            // The painter lives in its own scope, so it has finished with the pixmap before the
            // pixmap is returned.
            QPainter painter(&pixmap);
            draw(icon_, painter, size);
            // SourceIn keeps each pixel's coverage but replaces its colour with translucent grey.
            // The shape stays the same while its colours go.
            if (mode == QIcon::Disabled) {
                painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
                painter.fillRect(pixmap.rect(), QColor(150, 150, 150, 140));
            }
        }
        return pixmap;
    }

    // QIcon uses clone to copy its engine. The copy only needs the icon value, because nothing
    // else is stored.
    QIconEngine* clone() const override { return new DrawnIconEngine(icon_); }

private:
    PreviewIcon icon_;
};

} // namespace

// The returned QIcon owns the engine.
QIcon previewIcon(PreviewIcon icon)
{
    return QIcon(new DrawnIconEngine(icon));
}
