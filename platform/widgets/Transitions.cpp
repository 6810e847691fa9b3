/*
 * Composes one frame of a transition between two equal-sized 32-bit pixel buffers for a progress
 * between 0 and 1. composeTransition checks the sizes and settles the end cases, so compose and
 * its per-style kernels only see progress strictly between them. The kernels are built from row
 * copies through RowWriter and spanPerRow and from per-byte blends, in SSE2 or portable form with
 * the same arithmetic. Random-looking styles use a hash of coordinates, so a given progress always
 * gives the same frame. A name table maps styles to display names and back, matched ignoring ASCII
 * case.
 */
#include "platform/widgets/Transitions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

// The SSE2 paths, unless the build asks for the portable ones (./test.sh tests both).
#if defined(__SSE2__) && !defined(ZV_PORTABLE_KERNELS)
#define ZV_KERNELS_SSE2 1
#include <emmintrin.h>
#endif

namespace zv::widgets {

namespace {

using Pixel = std::uint32_t;

// The position of each name is its TransitionStyle value, because lookups cast between index and
// enum.
constexpr std::array<std::string_view, kTransitionStyleCount> kNames = {
    "Fade",
    "Fade through black",
    "Wipe from left",
    "Wipe from right",
    "Wipe from top",
    "Wipe from bottom",
    "Slide in from left",
    "Slide in from right",
    "Slide in from top",
    "Slide in from bottom",
    "Push from left",
    "Push from right",
    "Push from top",
    "Push from bottom",
    "Expand from left",
    "Expand from right",
    "Expand from top",
    "Expand from bottom",
    "Expand from centre",
    "Split from vert middle",
    "Split to vert middle",
    "Split from horz middle",
    "Split to horz middle",
    "Box out",
    "Box in",
    "Horizontal blinds",
    "Vertical blinds",
    "Checkerboard",
    "Circle out",
    "Circle in",
    "Diamond out",
    "Diamond in",
    "Diagonal from top left",
    "Diagonal from bottom right",
    "Dissolve",
    "Random horizontal bars",
    "Random vertical bars",
    "Uneven shred from bottom and vert middle",
    "Uneven shred from top",
    "Uneven shred from left",
};

// Alpha byte full, colour bytes zero.
constexpr Pixel kOpaqueBlack = 0xFF000000u;

char16_t foldAscii(char16_t c)
{
    // Only 'a' to 'z' change, so lower-case non-ASCII letters never match upper-case ones.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

bool sameIgnoringAsciiCase(std::string_view a, QStringView b)
{
    // The names are ASCII, so each byte lines up with one UTF-16 unit.
    if (a.size() != static_cast<std::size_t>(b.size()))
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The unsigned char cast keeps bytes above 0x7F from turning into negative values.
        if (foldAscii(static_cast<unsigned char>(a[i])) != foldAscii(b[static_cast<qsizetype>(i)].unicode()))
            return false;
    }
    return true;
}

// A well-mixed 32-bit hash of two coordinates: the same noise on every run.
constexpr std::uint32_t noise(std::uint32_t x, std::uint32_t y)
{
    // Only multiplies, xors and shifts of the inputs, so equal coordinates always give equal
    // output.
    std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The part of n that progress p in [0, 1] stands for: 0 at 0, n at 1.
int portion(double p, int n)
{
    // Half values round away from zero: p = 0.5 with n = 801 gives 401.
    return static_cast<int>(std::lround(p * n));
}

void copySpan(const Pixel* source, Pixel* target, int count)
{
    // Callers pass differences such as w - k, and a count of zero or below copies nothing.
    if (count > 0)
        std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(Pixel));
}

// f + (t - f) * a / 256 on all four bytes at once, exact at a = 0 and a = 256.
Pixel lerp(Pixel f, Pixel t, Pixel a)
{
    const Pixel b = 256 - a;
    // Red and blue sit in separate 16-bit lanes. Each lane sum is at most 255 * 256 = 65280, so
    // nothing carries into the next lane. At a = 256, b is 0 and t * 256 >> 8 is exactly t.
    const Pixel rb = (((f & 0x00FF00FFu) * b + (t & 0x00FF00FFu) * a) >> 8) & 0x00FF00FFu;
    // Shifting right before multiplying lands each product in the upper byte of its lane, so the
    // mask leaves the results already back in place with no shift.
    const Pixel ag = (((f >> 8) & 0x00FF00FFu) * b + ((t >> 8) & 0x00FF00FFu) * a) & 0xFF00FF00u;
    return rb | ag;
}

// composeTransition has already checked that all three views share width and height.
struct Frame {
    ConstPixelBuffer from;
    ConstPixelBuffer to;
    PixelBuffer out;
    int width;
    int height;
};

void copyAll(ConstPixelBuffer source, PixelBuffer out)
{
    // A single memcpy only works when neither buffer has padding after its rows; strides count
    // pixels.
    if (source.stride == source.width && out.stride == out.width) {
        std::memcpy(out.bits, source.bits, std::size_t(out.width) * std::size_t(out.height) * sizeof(Pixel));
        return;
    }
    for (int y = 0; y < out.height; ++y)
        copySpan(source.row(y), out.row(y), out.width);
}

// Fills one output row from left to right, each piece from either source.
class RowWriter {
public:
    // x_ is the write cursor. Every call continues from where the previous one stopped.
    RowWriter(const Frame& f, int y) : from_(f.from.row(y)), to_(f.to.row(y)), out_(f.out.row(y)), width_(f.width) {}

    void fromUntil(int end) { copyFrom(from_, end); }
    void toUntil(int end) { copyFrom(to_, end); }
    void take(bool showTo, int end) { copyFrom(showTo ? to_ : from_, end); }
    void fromToEnd() { fromUntil(width_); }

private:
    void copyFrom(const Pixel* source, int end)
    {
        // An end behind the cursor copies nothing and an end past the row stops at its edge, so
        // callers can pass unclipped ends such as x + k.
        end = std::clamp(end, x_, width_);
        copySpan(source + x_, out_ + x_, end - x_);
        x_ = end;
    }

    const Pixel* from_;
    const Pixel* to_;
    Pixel* out_;
    int width_;
    int x_ = 0;
};

struct Span {
    int begin;
    int end;
};

// Every row shows `to` over the row's span and `from` elsewhere; inverted swaps them.
template <typename SpanOfRow> void spanPerRow(const Frame& f, bool inverted, SpanOfRow spanOfRow)
{
    // Three takes per row: before the span, the span itself, then the rest. An empty or reversed
    // span leaves the whole row to one source.
    for (int y = 0; y < f.height; ++y) {
        const Span s = spanOfRow(y);
        RowWriter w(f, y);
        w.take(inverted, s.begin);
        w.take(!inverted, s.end);
        w.take(inverted, f.width);
    }
}

Span wholeRowIf(bool shown, int width)
{
    return {0, shown ? width : 0};
}

// Span of a centred band of length k in n.
Span centred(int k, int n)
{
    // Example: n = 10, k = 3 gives columns 3 to 5, so the odd spare column falls on the right.
    const int begin = (n - k) / 2;
    return {begin, begin + k};
}

// Pixel columns whose centres lie within half-width hw of the centre c.
Span around(double c, double hw, int width)
{
    // This also catches NaN and negative half-widths, as in a diamond row beyond its reach.
    if (!(hw > 0))
        return {0, 0};
    // Column x belongs when its centre x + 0.5 lies in [c - hw, c + hw]. With c = 5 and hw = 2
    // that is columns 3 to 6.
    const int begin = std::max(0, static_cast<int>(std::ceil(c - hw - 0.5)));
    const int end = std::min(width, static_cast<int>(std::floor(c + hw - 0.5)) + 1);
    return {begin, std::max(begin, end)};
}

// Blends a row a / 256 of the way from `from` to `to`; four pixels at a time where
// SSE2 is there, with the same arithmetic as lerp.
void blendRow(const Pixel* from, const Pixel* to, Pixel* out, int count, Pixel a)
{
    int x = 0;
#if defined(ZV_KERNELS_SSE2)
    // Weights are broadcast to 16-bit lanes, and bytes are widened against zero, so each lane
    // holds one channel.
    const __m128i toWeight = _mm_set1_epi16(static_cast<short>(a));
    const __m128i fromWeight = _mm_set1_epi16(static_cast<short>(256 - a));
    const __m128i zero = _mm_setzero_si128();
    const auto blendHalf = [&](__m128i f, __m128i t) {
        // A product sum is at most 65280. That fits an unsigned 16-bit lane, and the logical shift
        // then matches lerp exactly.
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(f, fromWeight), _mm_mullo_epi16(t, toWeight)), 8);
    };
    for (; x + 4 <= count; x += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
        const __m128i low = blendHalf(_mm_unpacklo_epi8(f, zero), _mm_unpacklo_epi8(t, zero));
        const __m128i high = blendHalf(_mm_unpackhi_epi8(f, zero), _mm_unpackhi_epi8(t, zero));
        // Every lane is at most 255 after the shift, so the saturating pack never clamps.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
#endif
    // This finishes the last 0 to 3 pixels, or the whole row without SSE2.
    for (; x < count; ++x)
        out[x] = lerp(from[x], to[x], a);
}

void fade(const Frame& f, double p)
{
    // a runs from 0 to 256, where 256 shows `to` unchanged.
    const Pixel a = static_cast<Pixel>(portion(p, 256));
    for (int y = 0; y < f.height; ++y)
        blendRow(f.from.row(y), f.to.row(y), f.out.row(y), f.width, a);
}

void fadeThroughBlack(const Frame& f, double p)
{
    const bool darkening = p < 0.5;
    const ConstPixelBuffer source = darkening ? f.from : f.to;
    // p = 0.5 gives a = 256, fully black. Below that `from` darkens, and above it `to` brightens
    // back.
    const Pixel a = static_cast<Pixel>(darkening ? portion(2 * p, 256) : 256 - portion(2 * p - 1, 256));
    // One black row serves every row of the frame.
    const std::vector<Pixel> black(static_cast<std::size_t>(f.width), kOpaqueBlack);
    for (int y = 0; y < f.height; ++y)
        blendRow(source.row(y), black.data(), f.out.row(y), f.width, a);
}

// `to` moves in from one side: over a still `from` (slide) or pushing it out (push).
void slideSideways(const Frame& f, double p, bool fromLeft, bool push)
{
    const int w = f.width;
    const int k = portion(p, w);
    for (int y = 0; y < f.height; ++y) {
        const Pixel* from = f.from.row(y);
        const Pixel* to = f.to.row(y);
        Pixel* out = f.out.row(y);
        if (fromLeft) {
            // The incoming part is the far edge of `to`. Push shifts `from` along with it, while
            // slide uncovers `from` in place.
            copySpan(to + (w - k), out, k);
            copySpan(push ? from : from + k, out + k, w - k);
        } else {
            copySpan(push ? from + k : from, out, w - k);
            copySpan(to, out + (w - k), k);
        }
    }
}

void slideVertically(const Frame& f, double p, bool fromTop, bool push)
{
    const int h = f.height;
    const int k = portion(p, h);
    for (int y = 0; y < h; ++y) {
        const Pixel* source;
        if (fromTop)
            source = y < k ? f.to.row(h - k + y) : f.from.row(push ? y - k : y);
        else
            source = y >= h - k ? f.to.row(y - (h - k)) : f.from.row(push ? y + k : y);
        copySpan(source, f.out.row(y), f.width);
    }
}

// `to` shrunk into a rectangle that grows to the whole frame, over `from`.
void expand(const Frame& f, int left, int top, int width, int height)
{
    // Nearest-neighbour column map from the rectangle back to `to`. With a width of 100 in a
    // 400-pixel frame, column i samples 4 * i. The 64-bit product avoids overflow.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i)
        columns[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<std::int64_t>(i) * f.width / width);
    for (int y = 0; y < f.height; ++y) {
        Pixel* out = f.out.row(y);
        // Rows outside the band copy `from`, so a zero height never reaches the division below.
        if (y < top || y >= top + height) {
            copySpan(f.from.row(y), out, f.width);
            continue;
        }
        const Pixel* to = f.to.row(static_cast<int>(static_cast<std::int64_t>(y - top) * f.height / height));
        const Pixel* from = f.from.row(y);
        if (width == f.width) {
            copySpan(to, out, f.width);
            continue;
        }
        // To the left and right of the rectangle, `from` stays in place.
        copySpan(from, out, left);
        for (int i = 0; i < width; ++i)
            out[left + i] = to[columns[static_cast<std::size_t>(i)]];
        copySpan(from + left + width, out + left + width, f.width - left - width);
    }
}

void circle(const Frame& f, double p, bool out)
{
    const double cx = f.width / 2.0;
    const double cy = f.height / 2.0;
    // The largest radius is half the diagonal, which reaches the corners at p = 1.
    const double radius = (out ? p : 1 - p) * std::hypot(cx, cy);
    spanPerRow(f, !out, [&](int y) {
        const double dy = y + 0.5 - cy;
        // This also covers a radius of 0, which otherwise would call sqrt on a negative number.
        if (!(std::abs(dy) < radius))
            return Span{0, 0};
        return around(cx, std::sqrt(radius * radius - dy * dy), f.width);
    });
}

// |dx| / (w/2) + |dy| / (h/2) < reach; the farthest pixel centres lie just inside 2.
void diamond(const Frame& f, double p, bool out)
{
    const double cx = f.width / 2.0;
    const double cy = f.height / 2.0;
    // reach runs from 0 to 2; a row whose normalised distance exceeds it gets a negative
    // half-width and so an empty span.
    const double reach = 2 * (out ? p : 1 - p);
    spanPerRow(f, !out, [&](int y) {
        const double dy = std::abs(y + 0.5 - cy) / cy;
        return around(cx, (reach - dy) * cx, f.width);
    });
}

// The dissolve's noise as a tile of 16-bit thresholds, repeated over the frame: a
// look-up per pixel instead of a hash, and small enough to stay in the cache.
constexpr int kNoiseTileBits = 8;
constexpr int kNoiseTileSize = 1 << kNoiseTileBits;

const std::vector<std::uint16_t>& noiseTile()
{
    // Built once, on the first call; keeping the low 16 bits of each hash gives the thresholds.
    static const std::vector<std::uint16_t> tile = [] {
        std::vector<std::uint16_t> values(std::size_t(kNoiseTileSize) * kNoiseTileSize);
        for (int y = 0; y < kNoiseTileSize; ++y)
            for (int x = 0; x < kNoiseTileSize; ++x)
                values[std::size_t(y) * kNoiseTileSize + x] =
                    static_cast<std::uint16_t>(noise(static_cast<Pixel>(x), static_cast<Pixel>(y)));
        return values;
    }();
    return tile;
}

void dissolve(const Frame& f, double p)
{
    // A pixel switches once its key drops below the threshold, and the threshold only grows, so a
    // switched pixel stays switched.
    const Pixel threshold = static_cast<Pixel>(portion(p, 0x10000));
    const std::uint16_t* tile = noiseTile().data();
    for (int y = 0; y < f.height; ++y) {
        const Pixel* from = f.from.row(y);
        const Pixel* to = f.to.row(y);
        Pixel* out = f.out.row(y);
        // The masks repeat the 256 by 256 tile across the frame.
        const std::uint16_t* keys = tile + std::size_t(y & (kNoiseTileSize - 1)) * kNoiseTileSize;
        for (int x = 0; x < f.width; ++x)
            out[x] = keys[x & (kNoiseTileSize - 1)] < threshold ? to[x] : from[x];
    }
}

constexpr int kBarSize = 4;
constexpr Pixel kBarSeed = 0x5BD1E995u;

bool barShown(int bar, Pixel threshold)
{
    // The same rule as the dissolve, per bar instead of per pixel, so a bar once shown stays
    // shown.
    return (noise(static_cast<Pixel>(bar), kBarSeed) & 0xFFFFu) < threshold;
}

// Bands of uneven length cutting the frame; each starts after its own delay and ends
// with the transition.
struct Band {
    int begin;
    int end;
    double delay;
};

constexpr double kShredSpread = 0.6;

std::vector<Band> unevenBands(int length, Pixel seed)
{
    // Bands are at least 1 long, so the loop always ends. A length of 960 gives bands from 10 to
    // 30, and the last is clipped to the length.
    const int shortest = std::max(1, length / 96);
    const int longest = std::max(shortest, length / 32);
    std::vector<Band> bands;
    for (int begin = 0, i = 0; begin < length; ++i) {
        const Pixel n = static_cast<Pixel>(i);
        const int size = shortest + static_cast<int>(noise(n, seed) % static_cast<Pixel>(longest - shortest + 1));
        const int end = std::min(length, begin + size);
        // The delay lies in [0, 1], taken from a hash with the seed inverted so it does not follow
        // the size.
        bands.push_back({begin, end, (noise(n, ~seed) & 0xFFFFu) / 65535.0});
        begin = end;
    }
    return bands;
}

double bandProgress(double p, double delay)
{
    // Delay 0 reaches 1 at p = 1 / 1.6 = 0.625, and delay 1 starts at p = 0.375 and reaches 1 at p
    // = 1, so every band is complete at the end.
    return std::clamp(p * (1 + kShredSpread) - kShredSpread * delay, 0.0, 1.0);
}

// Vertical shreds; each grows from the bottom edge, from the top edge or, for every
// second one with middleToo, from the vertical middle.
void verticalShred(const Frame& f, double p, bool fromTop, bool middleToo)
{
    struct Strip {
        int end;
        Span rows;
    };
    std::vector<Strip> strips;
    // The two seeds give different band layouts for the top and bottom variants.
    const std::vector<Band> bands = unevenBands(f.width, fromTop ? 0x1B873593u : 0xCC9E2D51u);
    strips.reserve(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const int k = portion(bandProgress(p, bands[i].delay), f.height);
        // The default grows up from the bottom edge; the branches below replace it.
        Span rows{f.height - k, f.height};
        if (fromTop)
            rows = {0, k};
        else if (middleToo && i % 2 == 1)
            rows = centred(k, f.height);
        strips.push_back({bands[i].end, rows});
    }
    // Strips are in column order and end where their bands end, so each take covers exactly one
    // strip.
    for (int y = 0; y < f.height; ++y) {
        RowWriter w(f, y);
        for (const Strip& s : strips)
            w.take(y >= s.rows.begin && y < s.rows.end, s.end);
    }
}

void horizontalShred(const Frame& f, double p)
{
    const std::vector<Band> bands = unevenBands(f.height, 0xE6546B64u);
    for (const Band& band : bands) {
        const int k = portion(bandProgress(p, band.delay), f.width);
        // Each row of the band shows `to` from the left edge up to the band's own progress.
        for (int y = band.begin; y < band.end; ++y) {
            RowWriter w(f, y);
            w.toUntil(k);
            w.fromToEnd();
        }
    }
}

void compose(TransitionStyle style, double p, const Frame& f)
{
    const int w = f.width;
    const int h = f.height;
    using S = TransitionStyle;
    switch (style) {
    case S::Fade: return fade(f, p);
    case S::FadeThroughBlack: return fadeThroughBlack(f, p);
    // Each lambda captures k once, so portion runs once per frame, not once per row.
    case S::WipeFromLeft: return spanPerRow(f, false, [k = portion(p, w)](int) { return Span{0, k}; });
    case S::WipeFromRight: return spanPerRow(f, false, [w, k = portion(p, w)](int) { return Span{w - k, w}; });
    case S::WipeFromTop: return spanPerRow(f, false, [w, k = portion(p, h)](int y) { return wholeRowIf(y < k, w); });
    case S::WipeFromBottom:
        return spanPerRow(f, false, [w, h, k = portion(p, h)](int y) { return wholeRowIf(y >= h - k, w); });
    case S::SlideInFromLeft: return slideSideways(f, p, true, false);
    case S::SlideInFromRight: return slideSideways(f, p, false, false);
    case S::SlideInFromTop: return slideVertically(f, p, true, false);
    case S::SlideInFromBottom: return slideVertically(f, p, false, false);
    case S::PushFromLeft: return slideSideways(f, p, true, true);
    case S::PushFromRight: return slideSideways(f, p, false, true);
    case S::PushFromTop: return slideVertically(f, p, true, true);
    case S::PushFromBottom: return slideVertically(f, p, false, true);
    case S::ExpandFromLeft: return expand(f, 0, 0, portion(p, w), h);
    case S::ExpandFromRight: return expand(f, w - portion(p, w), 0, portion(p, w), h);
    case S::ExpandFromTop: return expand(f, 0, 0, w, portion(p, h));
    case S::ExpandFromBottom: return expand(f, 0, h - portion(p, h), w, portion(p, h));
    case S::ExpandFromCentre: {
        const Span columns = centred(portion(p, w), w);
        const Span rows = centred(portion(p, h), h);
        return expand(f, columns.begin, rows.begin, columns.end - columns.begin, rows.end - rows.begin);
    }
    case S::SplitFromVertMiddle: return spanPerRow(f, false, [s = centred(portion(p, w), w)](int) { return s; });
    case S::SplitToVertMiddle: return spanPerRow(f, true, [s = centred(w - portion(p, w), w)](int) { return s; });
    case S::SplitFromHorzMiddle:
        return spanPerRow(
            f, false, [w, s = centred(portion(p, h), h)](int y) { return wholeRowIf(y >= s.begin && y < s.end, w); });
    case S::SplitToHorzMiddle:
        return spanPerRow(f, true, [w, s = centred(h - portion(p, h), h)](int y) {
            return wholeRowIf(y >= s.begin && y < s.end, w);
        });
    case S::BoxOut:
        return spanPerRow(f, false, [columns = centred(portion(p, w), w), rows = centred(portion(p, h), h)](int y) {
            return y >= rows.begin && y < rows.end ? columns : Span{0, 0};
        });
    case S::BoxIn:
        return spanPerRow(f, true,
                          [columns = centred(w - portion(p, w), w), rows = centred(h - portion(p, h), h)](int y) {
                              return y >= rows.begin && y < rows.end ? columns : Span{0, 0};
                          });
    case S::HorizontalBlinds: {
        // Bands are ceil(h / 10) rows: h = 95 gives bands of 10 rows, ten in all, the last one 5
        // rows long.
        const int band = (h + 9) / 10;
        return spanPerRow(f, false, [w, band, k = portion(p, band)](int y) { return wholeRowIf(y % band < k, w); });
    }
    case S::VerticalBlinds: {
        const int band = (w + 11) / 12;
        const int k = portion(p, band);
        for (int y = 0; y < h; ++y) {
            RowWriter row(f, y);
            for (int x = 0; x < w; x += band) {
                // The last blind may run past the width, and RowWriter clips it.
                row.toUntil(x + k);
                row.fromUntil(x + band);
            }
        }
        return;
    }
    case S::Checkerboard: {
        // Cells of one colour wipe in during the first half, the others during the second.
        const int cellWidth = (w + 7) / 8;
        const int cellHeight = (h + 5) / 6;
        // At p = 0.25 the first set of cells is half wiped and the second not started. Past 0.5
        // the first set is full and the second begins.
        const std::array<int, 2> k = {portion(std::min(1.0, 2 * p), cellWidth),
                                      portion(std::max(0.0, 2 * p - 1), cellWidth)};
        for (int y = 0; y < h; ++y) {
            RowWriter row(f, y);
            for (int i = 0, x = 0; x < w; ++i, x += cellWidth) {
                // The cell's column index plus its row index picks the set, alternating like a
                // chessboard.
                row.toUntil(x + k[static_cast<std::size_t>((i + y / cellHeight) % 2)]);
                row.fromUntil(x + cellWidth);
            }
        }
        return;
    }
    case S::CircleOut: return circle(f, p, true);
    case S::CircleIn: return circle(f, p, false);
    case S::DiamondOut: return diamond(f, p, true);
    case S::DiamondIn: return diamond(f, p, false);
    case S::DiagonalFromTopLeft:
        // Row y shows `to` where x + y < t, and a negative end is clipped to nothing. At p = 1, t
        // = w + h - 1 covers the farthest pixel, where x + y = w + h - 2.
        return spanPerRow(f, false, [t = portion(p, w + h - 1)](int y) { return Span{0, t - y}; });
    case S::DiagonalFromBottomRight:
        return spanPerRow(f, false, [w, h, t = portion(p, w + h - 1)](int y) {
            // Mirrored: column x shows `to` when (w - 1 - x) + (h - 1 - y) < t.
            return Span{w - (t - (h - 1 - y)), w};
        });
    case S::Dissolve: return dissolve(f, p);
    case S::RandomHorizontalBars:
        return spanPerRow(f, false, [w, t = static_cast<Pixel>(portion(p, 0x10000))](int y) {
            return wholeRowIf(barShown(y / kBarSize, t), w);
        });
    case S::RandomVerticalBars: {
        // Neighbouring bars of one source merge into a single run, the same on every row.
        const Pixel t = static_cast<Pixel>(portion(p, 0x10000));
        struct Run {
            bool shown;
            int end;
        };
        std::vector<Run> runs;
        for (int bar = 0, x = 0; x < w; ++bar, x += kBarSize) {
            const bool shown = barShown(bar, t);
            if (runs.empty() || runs.back().shown != shown)
                runs.push_back({shown, 0});
            // The last run may end past the width; RowWriter clips it on every row.
            runs.back().end = x + kBarSize;
        }
        for (int y = 0; y < h; ++y) {
            RowWriter row(f, y);
            for (const Run& run : runs)
                row.take(run.shown, run.end);
        }
        return;
    }
    case S::UnevenShredFromBottomAndVertMiddle: return verticalShred(f, p, false, true);
    case S::UnevenShredFromTop: return verticalShred(f, p, true, false);
    case S::UnevenShredFromLeft: return horizontalShred(f, p);
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    throw std::invalid_argument("unknown transition style");
}

void requireThirtyTwoBits(const QImage& image)
{
    // Only these three formats keep one 32-bit word per pixel.
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return;
    default: throw std::invalid_argument("transition pictures need 32-bit pixels");
    }
}

std::ptrdiff_t strideOf(const QImage& image)
{
    // Qt aligns scanlines to 32 bits, so the division is exact.
    return image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(Pixel));
}

} // namespace

QString transitionStyleName(TransitionStyle style)
{
    // at() throws std::out_of_range for a style past the table.
    const std::string_view name = kNames.at(static_cast<std::size_t>(style));
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QStringList transitionStyleNameList()
{
    QStringList names;
    names.reserve(kTransitionStyleCount);
    for (int i = 0; i < kTransitionStyleCount; ++i)
        names.push_back(transitionStyleName(static_cast<TransitionStyle>(i)));
    return names;
}

// Returns the first matching index, or -1 when no name matches.
int indexOfName(std::span<const std::string_view> names, QStringView name)
{
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (sameIgnoringAsciiCase(names[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

std::optional<TransitionStyle> findTransitionStyle(QStringView name)
{
    const int index = indexOfName(kNames, name);
    if (index < 0)
        return std::nullopt;
    return static_cast<TransitionStyle>(index);
}

PixelBuffer pixelsOf(QImage& image)
{
    requireThirtyTwoBits(image);
    // bits() detaches an image shared with other copies, so writes through this view stay in this
    // image.
    return {reinterpret_cast<Pixel*>(image.bits()), image.width(), image.height(), strideOf(image)};
}

ConstPixelBuffer pixelsOf(const QImage& image)
{
    requireThirtyTwoBits(image);
    // constBits() does not detach, so reading a shared picture never copies it.
    return {reinterpret_cast<const Pixel*>(image.constBits()), image.width(), image.height(), strideOf(image)};
}

void composeTransition(TransitionStyle style, double progress, ConstPixelBuffer from, ConstPixelBuffer to,
                       PixelBuffer out)
{
    const auto sameSize = [&](auto view) { return view.width == out.width && view.height == out.height; };
    // The check comes before any pixel is touched, so a mismatch throws with the output unchanged.
    if (!sameSize(from) || !sameSize(to) || out.width < 0 || out.height < 0)
        throw std::invalid_argument("transition frames differ in size");
    if (out.width == 0 || out.height == 0)
        return;
    // Zero, negative or NaN progress shows `from`, and 1 or more shows `to`, so the kernels only
    // see progress strictly between them.
    if (!(progress > 0))
        return copyAll(from, out);
    if (progress >= 1)
        return copyAll(to, out);
    compose(style, progress, Frame{from, to, out, out.width, out.height});
}

} // namespace zv::widgets
