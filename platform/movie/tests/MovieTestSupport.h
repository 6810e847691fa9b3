#pragma once
// Small movies for the player's tests.

#include "platform/movie/MoviePlayer.h"
#include "tools/swf/SwfWriter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImageWriter>
#include <QThread>

namespace zv::movie::test {

// Runs the event loop until the player's load has ended; false when it did not in time.
inline bool finishLoading(MoviePlayer& player, int ms = 20000)
{
    const QDeadlineTimer deadline(ms);
    while (player.isLoading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return !player.isLoading();
}

inline const QRect kRect(2000, 1500, 4000, 3000); // stage pixels 100..300 x 75..225

// A 400x300 stage on a blue ground with a red rectangle in the middle, turned green
// on the second frame.
inline QByteArray twoFrameMovie(bool compressed = false, double rate = 12)
{
    swf::MovieWriter m(8, QSize(400, 300), rate);
    m.setBackgroundColor(QColor(0, 0, 255));
    m.defineShape(1, swf::ShapeBuilder::rectangle(kRect, QColor(255, 0, 0)));
    m.defineShape(2, swf::ShapeBuilder::rectangle(kRect, QColor(0, 255, 0)));
    m.placeObject2(1, 1, swf::Matrix{});
    m.showFrame();
    m.placeObject2(1, 2, swf::Matrix{}, std::nullopt, true);
    m.showFrame();
    return m.finish(compressed);
}

inline QByteArray jpegOf(const QImage& image, const char* format = "JPEG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    writer.write(image);
    return bytes;
}

inline QImage solidImage(QColor c, int w = 16, int h = 16)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// A shape showing bitmap `bitmap` stretched over the rectangle of kRect.
inline swf::ShapeBuilder bitmapRectangle(quint16 bitmap, int bitmapWidth, int bitmapHeight)
{
    swf::ShapeBuilder s;
    swf::Matrix m;
    m.sx = kRect.width() / static_cast<double>(bitmapWidth);
    m.sy = kRect.height() / static_cast<double>(bitmapHeight);
    m.tx = kRect.left();
    m.ty = kRect.top();
    s.setStyle(0, s.addBitmapFill(bitmap, m), 0);
    s.moveTo(kRect.left(), kRect.top());
    s.lineTo(kRect.right() + 1, kRect.top());
    s.lineTo(kRect.right() + 1, kRect.bottom() + 1);
    s.lineTo(kRect.left(), kRect.bottom() + 1);
    s.lineTo(kRect.left(), kRect.top());
    return s;
}

// A movie that uses every kind of tag the player reads, and a few it skips.
inline QByteArray richMovie(bool compressed)
{
    swf::MovieWriter m(8, QSize(400, 300), 24);
    m.setBackgroundColor(QColor(10, 20, 30));
    m.tag(12, QByteArray("\x96\x02\x00\x08\x00\x1d\x00", 7)); // a script: skipped
    swf::ShapeBuilder s;
    const int red = s.addSolidFill(QColor(255, 0, 0, 200));
    const int line = s.addLine(40, Qt::white);
    s.setStyle(0, red, line);
    s.moveTo(0, 0);
    s.lineTo(2000, 0);
    s.curveTo(3000, 1000, 2000, 2000);
    s.lineTo(0, 0);
    s.newStyles();
    swf::Matrix g;
    g.sx = g.sy = 0.1;
    const int grad = s.addLinearGradient(g, {{0, Qt::yellow}, {255, Qt::cyan}});
    s.setStyle(grad, 0, 0);
    s.moveTo(100, 100);
    s.lineTo(100, 900);
    s.lineTo(900, 900);
    s.lineTo(100, 100);
    m.defineShape(1, s, 3);
    m.defineShape(2, swf::ShapeBuilder::rectangle(QRect(0, 0, 800, 600), Qt::green), 1);
    m.defineShape(3, swf::ShapeBuilder::rectangle(QRect(0, 0, 800, 600), Qt::blue, std::pair{20, Qt::black}), 4);
    m.defineBitsLossless(10, solidImage(Qt::magenta, 4, 3), false);
    m.defineBitsLosslessPalette(11, solidImage(QColor(0, 0, 0, 128), 5, 2), true);
    m.defineBitsJpeg2(12, jpegOf(solidImage(Qt::darkGreen, 8, 8)));
    m.defineBitsJpeg3(13, jpegOf(solidImage(Qt::gray, 8, 8)), QByteArray(64, '\x40'));
    m.defineBitsWithTables(14, jpegOf(solidImage(Qt::darkCyan, 8, 8)));
    m.defineShape(15, bitmapRectangle(12, 8, 8), 2);
    swf::TagStream sprite;
    sprite.placeObject2(1, 2, swf::Matrix{});
    sprite.showFrame();
    sprite.placeObject2(1, 3, swf::Matrix{}, std::nullopt, true);
    sprite.showFrame();
    m.defineSprite(20, sprite);
    m.placeObject(1, 1, swf::Matrix::make(1, 10, 100, 100), swf::CxForm{128, 256, 256, 256, 10, 0, 0, 0});
    m.placeObject2(2, 20, swf::Matrix::make(2, 0, 3000, 3000));
    m.placeObject2(3, 15, swf::Matrix{}, std::nullopt, false, quint16{4});
    m.placeObject2(4, 10, swf::Matrix::make(20, 0, 0, 0));
    m.placeObject3(5, 11, swf::Matrix::make(20, 0, 4000, 0));
    m.showFrame();
    m.removeObject(1, 1);
    m.placeObject2(2, std::nullopt, swf::Matrix::make(1, 45, 3000, 3000), swf::CxForm{}, true);
    m.showFrame();
    m.removeObject2(2);
    m.placeObject2(6, 13, swf::Matrix::make(20, 0, 0, 0));
    m.placeObject2(7, 14, swf::Matrix::make(20, 0, 200, 0));
    m.showFrame();
    return m.finish(compressed);
}

// Movies made to stall a painter. One bitmap of the largest size (a few KB of zlib data)
// placed at 200 depths, each with a colour transform, the same one or one of its own per depth.
inline constexpr int kLargestBitmapSide = 2048;
static_assert(qint64{kLargestBitmapSide} * kLargestBitmapSide == kMaxBitmapPixels);
inline QByteArray bitmapAtManyDepths(bool sameTransform)
{
    constexpr int side = kLargestBitmapSide;
    swf::MovieWriter m(8, QSize(400, 300), 12);
    m.defineBitsLosslessDeflated(1, side, side, swf::deflated(QByteArray(side * side * 4, '\x7f')));
    for (int depth = 1; depth <= 200; ++depth) {
        const int factor = sameTransform ? 200 : 56 + depth;
        m.placeObject2(quint16(depth), 1, swf::Matrix::make(0.1, depth, 0, 0),
                       swf::CxForm{factor, 256, 256, 256, 10, 0, 0, 0});
    }
    m.showFrame();
    return m.finish(true);
}

// A shape of 100000 edges that each cross the whole stage, filled and stroked, at 100 depths.
inline QByteArray zigzagAtManyDepths()
{
    swf::MovieWriter m(8, QSize(400, 300), 12);
    swf::ShapeBuilder zigzag;
    zigzag.setStyle(0, zigzag.addSolidFill(Qt::red), zigzag.addLine(20, Qt::black));
    zigzag.moveTo(0, 0);
    for (int i = 1; i <= 100000; ++i)
        zigzag.lineTo((i % 400) * 20, (i % 2) * 6000);
    m.defineShape(1, zigzag);
    for (int depth = 1; depth <= 100; ++depth)
        m.placeObject2(quint16(depth), 1, swf::Matrix{});
    m.showFrame();
    return m.finish(true);
}

} // namespace zv::movie::test
