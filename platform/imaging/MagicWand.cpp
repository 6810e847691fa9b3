#include "platform/imaging/MagicWand.h"

#include "platform/imaging/ImagingError.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

// The SSE2 paths, unless the build asks for the portable ones (./test.sh tests both).
#if defined(__SSE2__) && !defined(ZV_PORTABLE_KERNELS)
#define ZV_KERNELS_SSE2 1
#include <emmintrin.h>
#endif

namespace zv::imaging {

namespace {

// One bit per pixel: set once the pixel belongs to the area.
class VisitedBits {
public:
    VisitedBits(int width, int height) : words_((std::size_t(width) + 63) / 64), bits_(words_ * std::size_t(height), 0)
    {
    }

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

    // The first set column in [x, end], or end + 1.
    int nextSet(int y, int x, int end) const
    {
        const std::uint64_t* r = row(y);
        while (x <= end) {
            const std::uint64_t set = r[x >> 6] >> (x & 63);
            if (set != 0)
                return std::min(end + 1, x + std::countr_zero(set));
            x = (x | 63) + 1;
        }
        return end + 1;
    }

    // The last set column in [begin, x], or begin - 1.
    int prevSet(int y, int x, int begin) const
    {
        const std::uint64_t* r = row(y);
        while (x >= begin) {
            const std::uint64_t set = r[x >> 6] << (63 - (x & 63));
            if (set != 0)
                return std::max(begin - 1, x - std::countl_zero(set));
            x = (x & ~63) - 1;
        }
        return begin - 1;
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

// The test of one row's pixels: match(x); right(x, stop), the last column r in
// [x - 1, stop] such that all of [x, r] match; left(x, stop), the first column l in
// [stop, x + 1] such that all of [l, x] match.
template <class Pixel, class Test> struct RowTest {
    const Pixel* row;
    Test test;
    bool operator()(int x) const { return test(row[x]); }
    int right(int x, int stop) const
    {
        while (x <= stop && test(row[x]))
            ++x;
        return x - 1;
    }
    int left(int x, int stop) const
    {
        while (x >= stop && test(row[x]))
            --x;
        return x + 1;
    }
};

#if defined(ZV_KERNELS_SSE2)
// 32-bit rows, four pixels at a time: each byte within [lo, hi] (alpha: 0 to 255).
struct RowTest32 {
    const std::uint32_t* row;
    __m128i lo, hi;
    std::uint32_t lo32, hi32;

    bool operator()(int x) const { return one(row[x]); }
    bool one(std::uint32_t p) const
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t c = (p >> shift) & 0xff;
            if (c < ((lo32 >> shift) & 0xff) || c > ((hi32 >> shift) & 0xff))
                return false;
        }
        return true;
    }
    bool four(int x) const
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i in =
            _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, lo), v), _mm_cmpeq_epi8(_mm_min_epu8(v, hi), v));
        return _mm_movemask_epi8(in) == 0xffff;
    }
    int right(int x, int stop) const
    {
        while (x + 3 <= stop && four(x))
            x += 4;
        while (x <= stop && one(row[x]))
            ++x;
        return x - 1;
    }
    int left(int x, int stop) const
    {
        while (x - 3 >= stop && four(x - 3))
            x -= 4;
        while (x >= stop && one(row[x]))
            --x;
        return x + 1;
    }
};
#endif

// `rowMatch(y)` gives the test of row y's pixels (a RowTest).
template <class RowMatch> Region Flood(int width, int height, QPoint seed, RowMatch rowMatch)
{
    VisitedBits visited(width, height);
    std::vector<Run> runs;
    std::vector<Run> pending; // rows to scan for more pixels, over [x0, x1]
    runs.reserve(std::size_t(height) * 2);
    pending.reserve(std::size_t(height) * 2);
    const auto fillFrom = [&](int x, int y) {
        const auto match = rowMatch(y);
        // Extend up to the nearest area pixels on either side, then while colours match.
        const int leftStop = visited.prevSet(y, x - 1, 0) + 1;
        const int rightStop = visited.nextSet(y, x + 1, width - 1) - 1;
        const int l = match.left(x - 1, leftStop);
        const int r = match.right(x + 1, rightStop);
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
        const auto match = rowMatch(s.y);
        for (int x = visited.nextClear(s.y, s.x0, s.x1); x <= s.x1; x = visited.nextClear(s.y, x, s.x1)) {
            if (match(x))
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
        const auto test = [=](uchar v) { return unsigned(v) - lo <= span; };
        return Flood(w, h, seed, [=](int y) { return RowTest<uchar, decltype(test)>{base + y * stride, test}; });
    }
    const std::uint32_t s = reinterpret_cast<const std::uint32_t*>(base + seed.y() * stride)[seed.x()];
    unsigned lo[3], span[3];
    for (int c = 0; c < 3; ++c) {
        const int v = int((s >> (8 * c)) & 0xff);
        lo[c] = unsigned(std::max(0, v - tolerance));
        span[c] = unsigned(std::min(255, v + tolerance)) - lo[c];
    }
    const auto rowOf = [=](int y) { return reinterpret_cast<const std::uint32_t*>(base + y * stride); };
#if defined(ZV_KERNELS_SSE2)
    const std::uint32_t lo32 = lo[0] | (lo[1] << 8) | (lo[2] << 16);
    const std::uint32_t hi32 = (lo[0] + span[0]) | ((lo[1] + span[1]) << 8) | ((lo[2] + span[2]) << 16) | 0xff000000u;
    const __m128i lov = _mm_set1_epi32(int(lo32)), hiv = _mm_set1_epi32(int(hi32));
    return Flood(w, h, seed, [=](int y) { return RowTest32{rowOf(y), lov, hiv, lo32, hi32}; });
#else
    const auto test = [=](std::uint32_t p) {
        return (p & 0xff) - lo[0] <= span[0] && ((p >> 8) & 0xff) - lo[1] <= span[1]
               && ((p >> 16) & 0xff) - lo[2] <= span[2];
    };
    return Flood(w, h, seed, [=](int y) { return RowTest<std::uint32_t, decltype(test)>{rowOf(y), test}; });
#endif
}

} // namespace zv::imaging
