#pragma once

#include "bench/common/Hash.h"

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cstdint>

namespace zv::bench {

// A pixel of the mortar in the middle of the photo: the bed joint under the middle course.
inline QPoint BrickMortarSeed(int width = 6000, int height = 4000)
{
    const int y = (height / 2) / 58 * 58 + 53;
    return QPoint(width / 2, y);
}

// A textured photo as the benchmarks use it (6000 x 4000 by default, 24 megapixels): a brick
// wall in running bond under a soft light, every pixel with grain. The mortar is one net
// across the whole photo; at tolerance 25 a wand click on it (BrickMortarSeed) takes the net
// with ragged edges and a few percent of its pixels left out as holes, some fifty spans a row.
inline QImage BrickPhoto(int width = 6000, int height = 4000)
{
    constexpr int brickW = 120, brickH = 50, joint = 8;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const int course = y / (brickH + joint);
        const bool bedJoint = y % (brickH + joint) >= brickH;
        const int shift = course % 2 ? (brickW + joint) / 2 : 0;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int bx = x + shift;
            const bool mortar = bedJoint || bx % (brickW + joint) >= brickW;
            const std::uint32_t n = Hash(std::uint32_t(y) * 24593u + std::uint32_t(x) * 3u + 1u);
            // Grain: the sum of two uniform draws, -29 to 29, most of it within 25.
            const int grain = int(n & 31) * 13 / 16 + int((n >> 5) & 31) * 13 / 16 - 25;
            const int light = (x - width / 2) * 8 / width + (y - height / 2) * 6 / height;
            int r, g, b;
            if (mortar) {
                r = 186 + light + grain;
                g = 178 + light + grain + int((n >> 10) & 3) - 1;
                b = 164 + light + grain + int((n >> 12) & 3) - 1;
            } else {
                const std::uint32_t tone = Hash(std::uint32_t(course) * 7919u + std::uint32_t(bx / (brickW + joint)));
                const int shade = int(tone % 31) - 15;
                r = 150 + shade + light + grain;
                g = 72 + shade / 2 + light + grain / 2;
                b = 56 + shade / 3 + light + grain / 2;
            }
            line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
        }
    }
    // Around the seed the mortar's own colour without grain, so that a click near it, also
    // on the photo saved as a JPEG, compares with that colour.
    const QPoint seed = BrickMortarSeed(width, height);
    for (int y = seed.y() - 3; y <= seed.y() + 4; ++y)
        for (int x = seed.x() - 8; x <= seed.x() + 8; ++x)
            image.setPixel(x, y, qRgb(186, 178, 164));
    return image;
}

} // namespace zv::bench
