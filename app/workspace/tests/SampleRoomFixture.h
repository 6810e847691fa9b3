#pragma once
// A small layered sample room for the tests: a 40 x 30 room of smooth light and three
// layers. Layer 1 at (4, 4), 16 x 12, opaque; layer 2 overlaps it, runs past the room's
// right edge and has a see-through column at its left end; layer 3 is see-through.

#include "platform/imaging/Constants.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/codecs/Psd.h"

#include <QImage>

#include <vector>

namespace zv::app::test {

inline constexpr QSize RoomSize(40, 30);

// Smooth light, never black or white, so that a multiplied colour shows.
inline QImage RoomPicture()
{
    QImage room(RoomSize, QImage::Format_ARGB32);
    for (int y = 0; y < room.height(); ++y)
        for (int x = 0; x < room.width(); ++x)
            room.setPixel(x, y, qRgb(100 + 3 * x, 90 + 4 * y, 180 - 2 * x));
    return room;
}

inline QImage Layer(QSize size, int alpha)
{
    QImage layer(size, QImage::Format_ARGB32);
    layer.fill(qRgba(10, 20, 30, alpha));
    return layer;
}

inline std::vector<zv::imaging::ImageLayer> FixtureLayers()
{
    QImage second = Layer({30, 10}, 128);
    for (int y = 0; y < 10; ++y)
        second.setPixel(0, y, qRgba(0, 0, 0, 0));
    return {{RoomPicture(), {0, 0}, "room"},
            {Layer({16, 12}, 255), {4, 4}, "wall"},
            {second, {14, 8}, "floor"},
            {Layer({8, 8}, 0), {2, 20}, "glass"}};
}

// What painting a room pixel with a colour gives: channel by channel room * colour / 255.
inline QRgb Multiplied(QRgb room, zv::imaging::TColor colour)
{
    using zv::imaging::kernels::Mul255;
    return qRgb(int(Mul255(qRed(room), zv::imaging::TColorRed(colour))),
                int(Mul255(qGreen(room), zv::imaging::TColorGreen(colour))),
                int(Mul255(qBlue(room), zv::imaging::TColorBlue(colour))));
}

} // namespace zv::app::test
