#pragma once
// Pictures and the error-message helper shared by the work-area tests.

#include "platform/imaging/Region.h"
#include "platform/ui/Exception.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace zv::app::test {

// A photo-like picture: smooth light over the scene plus fine grain, in colour.
// The message of the program's own error that f raises, or "(no error)".
inline QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const zv::ui::Exception& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

inline QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) % 17) - 8;
            const auto level = [&](int base) { return std::clamp(base + grain, 0, 255); };
            image.setPixel(x, y, qRgb(level(40 + x * 3), level(60 + y * 3), level(200 - (x + y))));
        }
    return image;
}

// The largest channel difference between two pictures of one size, within an area or all over.
inline int maxDifference(const QImage& a, const QImage& b, const zv::imaging::Region* within = nullptr)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (within && !within->contains(x, y))
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace zv::app::test
