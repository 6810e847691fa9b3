#include "platform/imaging/MagicWand.h"

#include "platform/imaging/ImagingError.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace zv::imaging {

namespace {

// One bit per pixel: set once the pixel belongs to the area.
class VisitedBits {
public:
    VisitedBits(int width, int height)
        : words_((std::size_t(width) + 63) / 64), bits_(words_ * std::size_t(height), 0) {}

    bool test(int x, int y) const { return (row(y)[x >> 6] >> (x & 63)) & 1; }

    void setRun(int y, int x0, int x1) // inclusive
    {
        std::uint64_t* r = row(y);
        for (int x = x0; x <= x1;) {
            const int bit = x & 63;
            const int n = std::min(64 - bit, x1 - x + 1);
            const std::uint64_t mask = (n == 64 ? ~0ull : ((1ull << n) - 1)) << bit;
            r[x >> 6] |= mask;
            x += n;
        }
    }

    // The first unset column in [x, end], or end + 1.
    int nextClear(int y, int x, int end) const
    {
        const std::uint64_t* r = row(y);
        while (x <= end) {
            const std::uint64_t free = ~r[x >> 6] >> (x & 63);
            if (free != 0)
                return std::min(end + 1, x + std::countr_zero(free));
            x = (x | 63) + 1;
        }
        return end + 1;
    }

private:
    std::uint64_t* row(int y) { return bits_.data() + std::size_t(y) * words_; }
    const std::uint64_t* row(int y) const { return bits_.data() + std::size_t(y) * words_; }
    std::size_t words_;
    std::vector<std::uint64_t> bits_;
};

struct Run {
    int y, x0, x1; // inclusive
};

template <class Match>
Region Flood(int width, int height, QPoint seed, Match match)
{
    VisitedBits visited(width, height);
    std::vector<Run> runs;
    std::vector<Run> pending; // rows to scan for more pixels, over [x0, x1]
    const auto fillFrom = [&](int x, int y) {
        int l = x, r = x;
        while (l > 0 && !visited.test(l - 1, y) && match(l - 1, y))
            --l;
        while (r + 1 < width && !visited.test(r + 1, y) && match(r + 1, y))
            ++r;
        visited.setRun(y, l, r);
        runs.push_back({y, l, r});
        const int a = std::max(0, l - 1), b = std::min(width - 1, r + 1);
        if (y > 0)
            pending.push_back({y - 1, a, b});
        if (y + 1 < height)
            pending.push_back({y + 1, a, b});
        return r;
    };
    fillFrom(seed.x(), seed.y());
    while (!pending.empty()) {
        const Run s = pending.back();
        pending.pop_back();
        for (int x = visited.nextClear(s.y, s.x0, s.x1); x <= s.x1; x = visited.nextClear(s.y, x, s.x1)) {
            if (match(x, s.y))
                x = fillFrom(x, s.y) + 2;
            else
                ++x;
        }
    }

    // Sort the runs by row (counting sort), then by column within a row.
    std::vector<std::uint32_t> first(std::size_t(height) + 1, 0);
    for (const Run& r : runs)
        ++first[std::size_t(r.y) + 1];
    for (int y = 0; y < height; ++y)
        first[std::size_t(y) + 1] += first[std::size_t(y)];
    std::vector<Span> sorted(runs.size());
    std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
    for (const Run& r : runs)
        sorted[next[std::size_t(r.y)]++] = {r.x0, r.x1 + 1};
    RegionBuilder b;
    b.reserve(sorted.size());
    for (int y = 0; y < height; ++y) {
        const auto begin = sorted.begin() + first[std::size_t(y)];
        const auto end = sorted.begin() + first[std::size_t(y) + 1];
        if (end - begin > 1)
            std::sort(begin, end, [](const Span& a, const Span& c) { return a.x0 < c.x0; });
        for (auto it = begin; it != end; ++it)
            b.add(y, it->x0, it->x1);
    }
    return b.finish();
}

} // namespace

Region MagicWand(const Picture& picture, QPoint seed, int tolerance)
{
    if (picture.isNull())
        throw ImagingError("No picture");
    if (tolerance < 0 || tolerance > 255)
        throw ImagingError("Tolerance out of range");
    if (!picture.rect().contains(seed))
        throw ImagingError("The point lies outside the picture");
    Picture p = picture.coveringForRead(picture.rect());
    if (p.format() == QImage::Format_Mono)
        p = Picture(p.toImage().convertToFormat(QImage::Format_Grayscale8));
    const QImage& img = p.pixels();
    const uchar* base = img.constBits();
    const qsizetype stride = img.bytesPerLine();
    const int w = img.width(), h = img.height();

    if (img.format() == QImage::Format_Grayscale8) {
        const int s = base[seed.y() * stride + seed.x()];
        const unsigned lo = unsigned(std::max(0, s - tolerance));
        const unsigned span = unsigned(std::min(255, s + tolerance)) - lo;
        return Flood(w, h, seed, [=](int x, int y) { return unsigned(base[y * stride + x]) - lo <= span; });
    }
    const std::uint32_t s = reinterpret_cast<const std::uint32_t*>(base + seed.y() * stride)[seed.x()];
    unsigned lo[3], span[3];
    for (int c = 0; c < 3; ++c) {
        const int v = int((s >> (8 * c)) & 0xff);
        lo[c] = unsigned(std::max(0, v - tolerance));
        span[c] = unsigned(std::min(255, v + tolerance)) - lo[c];
    }
    return Flood(w, h, seed, [=](int x, int y) {
        const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(base + y * stride)[x];
        return (p & 0xff) - lo[0] <= span[0] && ((p >> 8) & 0xff) - lo[1] <= span[1] &&
               ((p >> 16) & 0xff) - lo[2] <= span[2];
    });
}

} // namespace zv::imaging
