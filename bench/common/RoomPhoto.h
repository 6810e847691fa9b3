#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zv::bench {

// A photo of a room as the benchmarks use it (6000 x 4000 by default, 24 megapixels):
// smooth light across a wall and a floor, with sensor grain.
inline QImage RoomPhoto(int width = 6000, int height = 4000)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::vector<double> across(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        across[std::size_t(x)] = std::sin(x * 0.004) + 0.3 * std::sin(x * 0.05);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        const double down = std::cos(y * 0.003);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const double shade = 0.5 + 0.35 * across[std::size_t(x)] * down;
            const bool wall = x > width / 3 && y < height * 3 / 4;
            line[x] = qRgb(std::clamp(int((wall ? 220 : 120) * shade) + grain, 0, 255),
                           std::clamp(int((wall ? 190 : 140) * shade) + grain, 0, 255),
                           std::clamp(int((wall ? 140 : 170) * shade) + grain, 0, 255));
        }
    }
    return image;
}

} // namespace zv::bench
