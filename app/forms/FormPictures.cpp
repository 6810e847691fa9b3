/*
 * Paints the forms' stored pictures into fresh transparent ARGB32 images of the requested size,
 * with antialiasing. StoredPicture chooses the drawing by StoredArt. title writes centred,
 * word-wrapped text in a given pixel size. background fills a vertical gradient with a 35-pixel
 * band along the bottom. glyph draws a disc with a white player symbol on it.
 */
#include "app/forms/FormPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zv::app {

namespace {

const QColor kZepraBlue(0x1f, 0x4e, 0x8c);
const QColor kZepraOrange(0xe8, 0x7a, 0x1e);
const QColor kPaper(0xf4, 0xf1, 0xec);

// The text is centred both ways inside box and wraps at word breaks, so offsetting one edge of box
// moves the text's centre by half that offset.
void title(QPainter& p, const QRect& box, const QString& text, int pixelSize, const QColor& colour, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

void background(QPainter& p, QSize size, bool start)
{
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, start ? kZepraBlue : kPaper);
    // The start page runs from kZepraBlue down to the same colour made darker by
    // QColor::darker(160); other pages run from kPaper down to a fixed end colour.
    g.setColorAt(1, start ? kZepraBlue.darker(160) : QColor(0xdc, 0xd6, 0xcc));
    p.fillRect(QRect(QPoint(), size), g);
    // The band the footnote lies on.
    p.fillRect(QRect(0, size.height() - 35, size.width(), 35), start ? kZepraOrange : kZepraBlue);
}

// The disc is inset by one pixel on each side, and every symbol is placed as fractions of width
// and height, so it scales with size.
void glyph(QPainter& p, StoredArt art, QSize size)
{
    const QRectF r(QPointF(0, 0), QSizeF(size));
    p.setPen(Qt::NoPen);
    p.setBrush(kZepraBlue);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    p.setBrush(Qt::white);
    const qreal w = r.width(), h = r.height();
    QPainterPath path;
    switch (art) {
    case StoredArt::Play:
        path.moveTo(w * 0.38, h * 0.28);
        path.lineTo(w * 0.72, h * 0.5);
        path.lineTo(w * 0.38, h * 0.72);
        break;
    case StoredArt::Pause:
        // Two bars, each 11% of the width wide and 44% of the height high, with a gap between them
        // from 45% to 55% of the width.
        path.addRect(w * 0.34, h * 0.28, w * 0.11, h * 0.44);
        path.addRect(w * 0.55, h * 0.28, w * 0.11, h * 0.44);
        break;
    case StoredArt::Forward:
    case StoredArt::Rewind: {
        const bool fw = art == StoredArt::Forward;
        // Forward and Rewind share one triangle mirrored about the centre: Forward's tip sits at
        // 70% of the width and points right, Rewind's at 30% and points left.
        const qreal a = fw ? 0.3 : 0.7, b = fw ? 0.7 : 0.3;
        path.moveTo(w * a, h * 0.3);
        path.lineTo(w * b, h * 0.5);
        path.lineTo(w * a, h * 0.7);
        break;
    }
    // Any other art leaves the path empty, so only the disc is drawn.
    default: break;
    }
    p.drawPath(path);
}

} // namespace

QImage StoredPicture(StoredArt art, QSize size, const QString& caption)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect all(QPoint(), size);
    switch (art) {
    case StoredArt::StartScreen:
        background(p, size, true);
        // Growing the box 60 pixels upward lifts the name's centre by 30 pixels; the next line's
        // box, cut by 80 pixels at the top, puts its centre 40 pixels below the middle.
        title(p, all.adjusted(0, -60, 0, 0), QStringLiteral("ZEPRA Viewer"), 64, Qt::white);
        title(p, all.adjusted(0, 80, 0, 0), QStringLiteral("Viewer · Nuvo · Altus"), 22, QColor(0xdd, 0xe6, 0xf2),
              false);
        break;
    case StoredArt::MenuScreen:
    case StoredArt::Page:
        background(p, size, false);
        title(p, QRect(0, 24, size.width(), 60), caption.isEmpty() ? QStringLiteral("ZEPRA Viewer") : caption, 30,
              kZepraBlue);
        break;
    case StoredArt::Button:
        p.setPen(QPen(kZepraBlue, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(all).adjusted(2, 2, -2, -2), 10, 10);
        // The font size is a ninth of the height but never below 10 pixels: a picture 180 pixels
        // high gives 20, and one 45 pixels high gives 10.
        title(p, all.adjusted(6, 6, -6, -6), caption, std::max(10, size.height() / 9), kZepraBlue);
        break;
    case StoredArt::Exit:
    case StoredArt::Close:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x88, 0x88, 0x88));
        p.drawRoundedRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.setPen(QPen(Qt::white, 2));
        // Both strokes run between 28% and 72% of each side; on a 20 by 20 picture that is from
        // 5.6 to 14.4.
        p.drawLine(QPointF(size.width() * 0.28, size.height() * 0.28),
                   QPointF(size.width() * 0.72, size.height() * 0.72));
        p.drawLine(QPointF(size.width() * 0.72, size.height() * 0.28),
                   QPointF(size.width() * 0.28, size.height() * 0.72));
        break;
    case StoredArt::Play:
    case StoredArt::Pause:
    case StoredArt::Forward:
    case StoredArt::Rewind: glyph(p, art, size); break;
    case StoredArt::Badge:
        p.setPen(Qt::NoPen);
        p.setBrush(kZepraOrange);
        p.drawRoundedRect(QRectF(all), 6, 6);
        title(p, all, caption, size.height() / 2, Qt::white);
        break;
    case StoredArt::Splash: {
        // The whole image starts in SplashColorKey, so the corners outside the card, inset 8
        // pixels with a radius of 40, keep the see-through colour.
        image.fill(QColor::fromRgb(SplashColorKey));
        QRectF card = QRectF(all).adjusted(8, 8, -8, -8);
        p.setPen(Qt::NoPen);
        p.setBrush(kZepraBlue);
        p.drawRoundedRect(card, 40, 40);
        title(p, all.adjusted(0, -40, 0, 0), QStringLiteral("ZEPRA Viewer"), 48, Qt::white);
        title(p, QRect(178, 152, 351, 43), QStringLiteral("lumacraft design"), 18, QColor(0xdd, 0xe6, 0xf2), false);
        break;
    }
    case StoredArt::Help:
    case StoredArt::Update:
        p.setPen(Qt::NoPen);
        p.setBrush(kZepraBlue);
        p.drawEllipse(QRectF(all).adjusted(1, 1, -1, -1));
        title(p, all, art == StoredArt::Help ? QStringLiteral("?") : QStringLiteral("↻"), size.height() * 2 / 3,
              Qt::white);
        break;
    case StoredArt::Wait:
        p.fillRect(all, QColor(223, 228, 232));
        title(p, all, QStringLiteral("ZEPRA Viewer"), 40, kZepraBlue);
        break;
    }
    return image;
}

} // namespace zv::app
