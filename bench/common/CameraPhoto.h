#pragma once
// A 24-megapixel photo of a room as the benchmarks use it: smooth light across a wall and a
// floor, with sensor grain, so that it compresses like a camera's picture.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace zv::bench {

inline constexpr int CameraPhotoWidth = 6000, CameraPhotoHeight = 4000;

inline QImage CameraPhoto()
{
    QImage image(CameraPhotoWidth, CameraPhotoHeight, QImage::Format_RGB32);
    std::vector<double> across(CameraPhotoWidth);
    for (int x = 0; x < CameraPhotoWidth; ++x)
        across[std::size_t(x)] = std::sin(x * 0.004) + 0.3 * std::sin(x * 0.05);
    quint32 seed = 12345;
    for (int y = 0; y < CameraPhotoHeight; ++y) {
        const double down = std::cos(y * 0.003);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < CameraPhotoWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const double shade = 0.5 + 0.35 * across[std::size_t(x)] * down;
            const bool wall = x > CameraPhotoWidth / 3 && y < CameraPhotoHeight * 3 / 4;
            line[x] = qRgb(std::clamp(int((wall ? 220 : 120) * shade) + grain, 0, 255),
                           std::clamp(int((wall ? 190 : 140) * shade) + grain, 0, 255),
                           std::clamp(int((wall ? 140 : 170) * shade) + grain, 0, 255));
        }
    }
    return image;
}

} // namespace zv::bench
