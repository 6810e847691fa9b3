#include "platform/imaging/MagicWand.h"

#include "platform/imaging/BitRuns.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/Parallel.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace zv::imaging {

namespace {

// The wand's working memory, one bit per pixel in 64-bit words, each word of match bits
// beside the word of the area's bits for the same pixels, in tiles of four rows (a cache
// line), so that the fill finds the rows above and below at hand as well as the next words
// of a row. It is kept from call to call: on a photo, mapping and clearing fresh pages
// for it cost as much as the fill. Between calls every `taken` word and `known` are zero.
struct Scratch {
    struct Cell {
        std::uint64_t match; // the pixels within the tolerance, once `known`
        std::uint64_t taken; // the pixels of the area
    };
    std::vector<Cell> cells;          // in tiles of TileRows rows
    std::vector<std::uint64_t> known; // one bit per chunk of a row: its match bits worked out
    // A stretch [x0, x1] of row y to scan for more of the area, next to the run [l, r] of
    // row y - dir that queued it.
    struct Segment {
        int y, x0, x1;
        int dir, l, r;
    };
    std::vector<Segment> pending; // a stack, its size only grows
    // Once every match bit is known, the area is found by labelling the runs of all matching
    // pixels, strip by strip of rows on up to four threads, rather than by the one-thread fill.
    struct Strip {
        std::vector<Span> runs;              // of matching pixels, row by row
        std::vector<std::uint32_t> rowStart; // row y0 + i holds runs[rowStart[i], rowStart[i + 1])
        std::vector<std::uint32_t> parent;   // union-find over the strip's runs
        std::vector<std::uint8_t> inArea;    // by the strip's root runs
        std::vector<Span> area;              // the area's spans, row by row
        std::vector<std::uint32_t> areaStart;
        bool failed = false;

        std::size_t bytes() const
        {
            return (runs.capacity() + area.capacity()) * sizeof(Span)
                   + (rowStart.capacity() + parent.capacity() + areaStart.capacity()) * sizeof(std::uint32_t)
                   + inArea.capacity();
        }
    };
    std::vector<Strip> strips;

    void fit(std::size_t words, std::size_t knownWords)
    {
        if (cells.size() < words)
            cells.resize(words, Cell{0, 0});
        if (known.size() < knownWords)
            known.resize(knownWords, 0);
    }
};

constexpr int TileRows = 4;

// Match bits are worked out for 1024 pixels at a time (4 KB of a 32-bit row): the fill
// reaches rows in no order the processor could foresee, and a whole page read in one go
// costs less than its words read one by one between other pages.
constexpr int ChunkWords = 8;

// The buffers kept for the next call serve pictures of up to 64 megapixels (16 MB), and the
// strips' runs of an area of a few million.
constexpr std::size_t KeptWords = (std::size_t(64) << 20) / 64;
constexpr std::size_t KeptStripBytes = std::size_t(64) << 20;

std::mutex keptLock;
Scratch kept;

// The area of the seed: maximal runs of matching pixels, row by row. A run reaches every
// matching pixel of the rows above and below from one column left of it to one column
// right (8-connected), so each run taken queues those two stretches, and the runs of their
// matching pixels not yet taken are taken in turn. `matchWord(y, w)` gives the match bits of
// row y's pixels [64 w, 64 w + 63], 0 past the last column.
// Where the pixels the match bits come from lie.
struct PixelRows {
    const uchar* base;
    qsizetype stride;
    int bytes; // per pixel
};

// Rows of a strip the runs are labelled in, and at most so many strips.
constexpr int StripRows = 64;
constexpr int MaxStrips = 64;

// The root of k, halving the path on the way. Roots are the smallest runs of their sets.
std::uint32_t Find(std::vector<std::uint32_t>& parent, std::uint32_t k)
{
    while (parent[k] != k) {
        parent[k] = parent[parent[k]];
        k = parent[k];
    }
    return k;
}

void Unite(std::vector<std::uint32_t>& parent, std::uint32_t a, std::uint32_t b)
{
    a = Find(parent, a);
    b = Find(parent, b);
    if (a < b)
        parent[b] = a;
    else if (b < a)
        parent[a] = b;
}

// Calls f(i, j) for each run i of up[upBegin, upEnd) and j of down[downBegin, downEnd), rows
// one above the other, that touch by a side or a corner.
template <class F>
void Touching(const std::vector<Span>& up, std::uint32_t i, std::uint32_t upEnd, const std::vector<Span>& down,
              std::uint32_t j, std::uint32_t downEnd, F f)
{
    while (i < upEnd && j < downEnd) {
        const Span a = up[i], b = down[j];
        if (a.x1 < b.x0) {
            ++i;
        } else if (b.x1 < a.x0) {
            ++j;
        } else {
            f(i, j);
            if (a.x1 < b.x1)
                ++i;
            else
                ++j;
        }
    }
}

template <class MatchWord> class Flood {
public:
    Flood(Scratch& s, PixelRows pixels, int width, int height, MatchWord matchWord)
        : s_(s),
          pixels_(pixels),
          width_(width),
          height_(height),
          words_((width + 63) / 64),
          knownWords_((words_ + ChunkWords * 64 - 1) / (ChunkWords * 64)),
          matchWord_(matchWord)
    {
        s_.fit(std::size_t(words_) * std::size_t((height + TileRows - 1) / TileRows * TileRows),
               std::size_t(knownWords_) * std::size_t(height));
    }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    // Leaves the scratch as it found it, also when building the region fails.
    ~Flood()
    {
        if (bottom_ < top_)
            return;
        const int first = allKnown_ ? 0 : std::max(0, top_ - 1);
        const int last = allKnown_ ? height_ - 1 : std::min(height_ - 1, bottom_ + 1);
        if (!cleared_)
            for (int w = 0; w < words_; ++w)
                for (int y = top_; y <= bottom_; ++y)
                    cell(y, w).taken = 0;
        std::memset(s_.known.data() + std::size_t(first) * knownWords_, 0,
                    std::size_t(last - first + 1) * std::size_t(knownWords_) * 8);
    }

    Region run(QPoint seed)
    {
        const int y = seed.y(), x = seed.x();
        take(y, start(y, x), end(y, x), {y, x, x, 0, x, x});
        while (depth_ > 0 && !textured_) {
            const Scratch::Segment g = s_.pending[--depth_];
            scan(g);
        }
        return textured_ ? labelled(seed) : region();
    }

private:
    Scratch::Cell& cell(int y, int w) const
    {
        return s_.cells[(std::size_t(y / TileRows) * std::size_t(words_) + std::size_t(w)) * TileRows
                        + std::size_t(y % TileRows)];
    }

    std::uint64_t& known(int y, int chunk)
    {
        return s_.known[std::size_t(y) * std::size_t(knownWords_) + std::size_t(chunk >> 6)];
    }

    // Word w of row y with its match bits worked out.
    Scratch::Cell& at(int y, int w)
    {
        const int chunk = w / ChunkWords;
        const std::uint64_t bit = std::uint64_t(1) << (chunk & 63);
        std::uint64_t& k = known(y, chunk);
        if (!(k & bit)) {
            k |= bit;
            match(y, chunk);
            textured_ = textured_ || (++worked_ >= matchAllAfter_ && runs_ >= 2 * worked_);
        }
        return cell(y, w);
    }

    void match(int y, int chunk)
    {
        const int first = chunk * ChunkWords, last = std::min(words_, first + ChunkWords);
        // All the chunk's cache lines asked for at once, rather than one after the other.
        const uchar* pixels = pixels_.base + y * pixels_.stride;
        const int end = std::min(width_, last * 64) * pixels_.bytes;
        for (int at = first * 64 * pixels_.bytes; at < end; at += 64)
            __builtin_prefetch(pixels + at);
        for (int v = first; v < last; ++v)
            cell(y, v).match = matchWord_(y, v);
    }

    // The match bits of row y not worked out yet.
    void matchRest(int y)
    {
        for (int c = 0; c < chunks_; ++c) {
            std::uint64_t& k = known(y, c);
            const std::uint64_t bit = std::uint64_t(1) << (c & 63);
            if (!(k & bit)) {
                k |= bit;
                match(y, c);
            }
        }
    }

    // The last column of the matching run through x.
    int end(int y, int x)
    {
        int w = x >> 6;
        std::uint64_t out = ~at(y, w).match >> (x & 63);
        while (out == 0 && ++w < words_) {
            out = ~at(y, w).match;
            x = w << 6;
        }
        return out == 0 ? width_ - 1 : x + std::countr_zero(out) - 1;
    }

    // The first column of the matching run through x.
    int start(int y, int x)
    {
        int w = x >> 6;
        std::uint64_t out = ~at(y, w).match << (63 - (x & 63));
        while (out == 0 && --w >= 0) {
            out = ~at(y, w).match;
            x = (w << 6) + 63;
        }
        return out == 0 ? 0 : x - std::countl_zero(out) + 1;
    }

    void push(const Scratch::Segment& g)
    {
        if (depth_ == s_.pending.size())
            s_.pending.resize(std::max<std::size_t>(1024, 2 * depth_));
        s_.pending[depth_++] = g;
    }

    // Takes the run [l, r] of row y, found by scanning `from`.
    void take(int y, int l, int r, const Scratch::Segment& from)
    {
        for (int x = l; x <= r;) {
            const int bit = x & 63;
            const int n = std::min(64 - bit, r - x + 1);
            cell(y, x >> 6).taken |= (n == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1)) << bit;
            x += n;
        }
        ++runs_;
        top_ = std::min(top_, y);
        bottom_ = std::max(bottom_, y);
        left_ = std::min(left_, l);
        right_ = std::max(right_, r);
        const int a = std::max(0, l - 1), b = std::min(width_ - 1, r + 1);
        for (const int dir : {-1, 1}) {
            if (y + dir < 0 || y + dir >= height_)
                continue;
            if (dir != -from.dir) {
                push({y + dir, a, b, dir, l, r});
                continue;
            }
            // Towards the run that queued this one: all of that run is taken, so only what
            // lies beside it needs a look.
            if (a < from.l)
                push({y + dir, a, std::min(b, from.l - 1), dir, l, r});
            if (b > from.r)
                push({y + dir, std::max(a, from.r + 1), b, dir, l, r});
        }
    }

    // Takes the runs through the matching pixels of the segment not taken yet.
    void scan(const Scratch::Segment& g)
    {
        const int y = g.y;
        for (int x = g.x0; x <= g.x1;) {
            const int w = x >> 6;
            const Scratch::Cell& c = at(y, w);
            const std::uint64_t free = (c.match & ~c.taken) >> (x & 63);
            if (free == 0) {
                x = (w + 1) << 6;
                continue;
            }
            x += std::countr_zero(free);
            if (x > g.x1)
                break;
            const int r = end(y, x);
            take(y, start(y, x), r, g);
            x = r + 2; // r + 1 does not match
        }
    }

    // The 8-connected component of the seed among all matching pixels. Each strip of rows, on
    // its own thread (four at most), works out the rest of its match bits and joins its runs that touch from row
    // to row; the strips' roots are joined across the strips' edges, and each strip hands over
    // the runs of the seed's root.
    Region labelled(QPoint seed)
    {
        allKnown_ = true;
        const int count = std::clamp(height_ / StripRows, 1, MaxStrips);
        if (s_.strips.size() < std::size_t(count))
            s_.strips.resize(std::size_t(count));
        const auto first = [&](int i) { return int(std::int64_t(height_) * i / count); };
        ForBands(count, 1, [&](int a, int b) {
            for (int i = a; i < b; ++i)
                guard(s_.strips[std::size_t(i)], [&](Scratch::Strip& st) { label(st, first(i), first(i + 1)); });
        });
        throwIfFailed(count);
        cleared_ = true;

        // The strips' root runs joined across their edges, in a union-find of their own.
        std::vector<std::uint32_t> base(std::size_t(count) + 1, 0); // the strips' first global run
        for (int i = 0; i < count; ++i)
            base[std::size_t(i) + 1] = base[std::size_t(i)] + std::uint32_t(s_.strips[std::size_t(i)].runs.size());
        std::vector<std::uint32_t> edgeRoot;   // global root runs on the strips' edges, sorted by strip
        std::vector<std::uint32_t> edgeParent; // by index into edgeRoot
        const auto node = [&](std::uint32_t global) {
            const auto it = std::lower_bound(edgeRoot.begin(), edgeRoot.end(), global);
            return std::uint32_t(it - edgeRoot.begin());
        };
        for (int i = 0; i < count; ++i) {
            const Scratch::Strip& st = s_.strips[std::size_t(i)];
            const std::size_t rows = st.rowStart.size() - 1;
            for (const std::size_t r : {std::size_t(0), rows - 1})
                for (std::uint32_t k = st.rowStart[r]; k < st.rowStart[r + 1]; ++k)
                    edgeRoot.push_back(base[std::size_t(i)] + st.parent[k]);
        }
        std::sort(edgeRoot.begin(), edgeRoot.end());
        edgeRoot.erase(std::unique(edgeRoot.begin(), edgeRoot.end()), edgeRoot.end());
        edgeParent.resize(edgeRoot.size());
        for (std::uint32_t k = 0; k < edgeParent.size(); ++k)
            edgeParent[k] = k;
        for (int i = 1; i < count; ++i) {
            const Scratch::Strip& up = s_.strips[std::size_t(i) - 1];
            const Scratch::Strip& down = s_.strips[std::size_t(i)];
            const std::size_t last = up.rowStart.size() - 2;
            Touching(up.runs, up.rowStart[last], up.rowStart[last + 1], down.runs, down.rowStart[0], down.rowStart[1],
                     [&](std::uint32_t a, std::uint32_t b) {
                         Unite(edgeParent, node(base[std::size_t(i) - 1] + up.parent[a]),
                               node(base[std::size_t(i)] + down.parent[b]));
                     });
        }

        // The seed's root and every root joined to it.
        int seedStrip = 0;
        while (first(seedStrip + 1) <= seed.y())
            ++seedStrip;
        const Scratch::Strip& home = s_.strips[std::size_t(seedStrip)];
        const std::size_t seedRow = std::size_t(seed.y() - first(seedStrip));
        std::uint32_t seedRun = home.rowStart[seedRow];
        while (home.runs[seedRun].x1 <= seed.x())
            ++seedRun;
        const std::uint32_t seedRoot = base[std::size_t(seedStrip)] + home.parent[seedRun];
        s_.strips[std::size_t(seedStrip)].inArea[home.parent[seedRun]] = 1;
        const std::uint32_t seedNode = node(seedRoot);
        if (seedNode < edgeRoot.size() && edgeRoot[seedNode] == seedRoot) {
            const std::uint32_t want = Find(edgeParent, seedNode);
            for (std::uint32_t k = 0; k < edgeRoot.size(); ++k)
                if (Find(edgeParent, k) == want) {
                    const auto i =
                        std::size_t(std::upper_bound(base.begin(), base.end(), edgeRoot[k]) - base.begin()) - 1;
                    s_.strips[i].inArea[edgeRoot[k] - base[i]] = 1;
                }
        }

        ForBands(count, 1, [&](int a, int b) {
            for (int i = a; i < b; ++i)
                guard(s_.strips[std::size_t(i)], [](Scratch::Strip& st) { gather(st); });
        });
        throwIfFailed(count);
        RegionBuilder out;
        std::size_t spans = 0;
        for (int i = 0; i < count; ++i)
            spans += s_.strips[std::size_t(i)].area.size();
        out.reserve(spans);
        for (int i = 0; i < count; ++i) {
            const Scratch::Strip& st = s_.strips[std::size_t(i)];
            for (std::size_t r = 0; r + 1 < st.areaStart.size(); ++r)
                out.addRow(first(i) + int(r),
                           std::span(st.area).subspan(st.areaStart[r], st.areaStart[r + 1] - st.areaStart[r]));
        }
        return out.finish();
    }

    // Runs f(strip), noting rather than throwing a failure: the bands must not throw.
    template <class F> static void guard(Scratch::Strip& st, F f)
    {
        try {
            st.failed = false;
            f(st);
        } catch (...) {
            st.failed = true;
        }
    }

    void throwIfFailed(int count) const
    {
        for (int i = 0; i < count; ++i)
            if (s_.strips[std::size_t(i)].failed)
                throw std::bad_alloc();
    }

    // The strip's runs of matching pixels in rows [y0, y1), each pointing at the root of its
    // component within the strip; the bits the fill took there cleared on the way.
    void label(Scratch::Strip& st, int y0, int y1)
    {
        st.runs.clear();
        st.rowStart.clear();
        for (int y = y0; y < y1; ++y) {
            matchRest(y);
            st.rowStart.push_back(std::uint32_t(st.runs.size()));
            const auto word = [&](int w) {
                Scratch::Cell& c = cell(y, w);
                c.taken = 0;
                return c.match;
            };
            AppendBitRuns(words_, 0, word, st.runs);
        }
        st.rowStart.push_back(std::uint32_t(st.runs.size()));
        st.parent.resize(st.runs.size());
        for (std::uint32_t k = 0; k < st.parent.size(); ++k)
            st.parent[k] = k;
        for (std::size_t r = 1; r + 1 < st.rowStart.size(); ++r)
            Touching(st.runs, st.rowStart[r - 1], st.rowStart[r], st.runs, st.rowStart[r], st.rowStart[r + 1],
                     [&](std::uint32_t a, std::uint32_t b) { Unite(st.parent, a, b); });
        for (std::uint32_t k = 0; k < st.parent.size(); ++k)
            st.parent[k] = st.parent[st.parent[k]]; // roots come first, so one step reaches them
        st.inArea.assign(st.runs.size(), 0);
    }

    // The spans of the strip's runs whose root is in the area, row by row.
    static void gather(Scratch::Strip& st)
    {
        st.area.clear();
        st.areaStart.clear();
        for (std::size_t r = 0; r + 1 < st.rowStart.size(); ++r) {
            st.areaStart.push_back(std::uint32_t(st.area.size()));
            for (std::uint32_t k = st.rowStart[r]; k < st.rowStart[r + 1]; ++k)
                if (st.inArea[st.parent[k]])
                    st.area.push_back(st.runs[k]);
        }
        st.areaStart.push_back(std::uint32_t(st.area.size()));
    }

    // The area as spans, its bits cleared on the way.
    Region region()
    {
        RegionBuilder b;
        b.reserve(runs_); // taken runs never touch, so each is one span
        const int w0 = left_ >> 6, w1 = right_ >> 6;
        std::vector<Span> row;
        for (int y = top_; y <= bottom_; ++y) {
            row.clear();
            AppendBitRuns(
                w1 - w0 + 1, w0 << 6, [&](int w) { return std::exchange(cell(y, w0 + w).taken, 0); }, row);
            b.addRow(y, row);
        }
        cleared_ = true;
        return b.finish();
    }

    Scratch& s_;
    const PixelRows pixels_;
    const int width_, height_, words_, knownWords_;
    MatchWord matchWord_;
    const int chunks_ = (words_ + ChunkWords - 1) / ChunkWords; // of a row
    const std::size_t matchAllAfter_ = std::int64_t(width_) * height_ >= (std::int64_t(1) << 22)
                                           ? std::size_t(chunks_) * std::size_t(height_) / 8
                                           : std::numeric_limits<std::size_t>::max();
    std::size_t worked_ = 0; // chunks
    // An area that has spread over an eighth of a large picture's chunks, with two runs or
    // more to a chunk, is a textured surface, likely to need most of them: it is labelled
    // with the rest worked out on up to four threads. A smooth area, of few long runs, goes on
    // working out what it needs.
    bool textured_ = false;
    bool allKnown_ = false;
    std::size_t runs_ = 0;
    std::size_t depth_ = 0; // of the pending stack
    bool cleared_ = false;  // the area's bits
    int top_ = height_, bottom_ = -1, left_ = width_, right_ = -1;
};

template <class MatchWord> Region FloodFrom(PixelRows pixels, int width, int height, QPoint seed, MatchWord matchWord)
{
    std::unique_lock lock(keptLock, std::try_to_lock);
    Scratch own; // while another thread holds the kept buffers
    Scratch& s = lock.owns_lock() ? kept : own;
    Region area = Flood(s, pixels, width, height, matchWord).run(seed);
    if (s.cells.size() > KeptWords)
        s = Scratch();
    std::size_t stripBytes = 0;
    for (const Scratch::Strip& st : s.strips)
        stripBytes += st.bytes();
    if (stripBytes > KeptStripBytes)
        s.strips = {};
    return area;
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
    const auto columns = [w](int word) { return std::min(64, w - 64 * word); };

    if (img.format() == QImage::Format_Grayscale8) {
        const int s = base[seed.y() * stride + seed.x()];
        const auto lo = std::uint8_t(std::max(0, s - tolerance)), hi = std::uint8_t(std::min(255, s + tolerance));
        return FloodFrom({base, stride, 1}, w, h, seed, [=](int y, int word) {
            return kernels::InRangeBits8(base + y * stride + 64 * word, columns(word), lo, hi);
        });
    }
    const std::uint32_t s = reinterpret_cast<const std::uint32_t*>(base + seed.y() * stride)[seed.x()];
    std::uint32_t lo = 0, hi = 0xff000000u; // alpha ignored
    for (int shift = 0; shift < 24; shift += 8) {
        const int v = int((s >> shift) & 0xff);
        lo |= std::uint32_t(std::max(0, v - tolerance)) << shift;
        hi |= std::uint32_t(std::min(255, v + tolerance)) << shift;
    }
    return FloodFrom({base, stride, 4}, w, h, seed, [=](int y, int word) {
        return kernels::InRangeBits32(reinterpret_cast<const std::uint32_t*>(base + y * stride) + 64 * word,
                                      columns(word), lo, hi);
    });
}

} // namespace zv::imaging
