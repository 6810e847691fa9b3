/*
 * Row kernels over raw pixel arrays, each taking a count n of pixels. The 32-bit pixels hold alpha
 * in the AlphaMask bits and colour in the three bytes below it; the 8-bit ones hold grey. Most
 * kernels keep each destination pixel's alpha and change only the colour bytes. With SSE2, and
 * ZV_PORTABLE_KERNELS not defined, several kernels handle four or sixteen pixels a step and a
 * scalar loop finishes the rest. ColourGrey's streaming stores must be followed by StreamFence.
 * GreyWeights checks the grey weights once and precomputes the reciprocal and the equal-weight
 * table that the grey kernels use.
 */
#include "platform/imaging/Kernels.h"

#include "platform/imaging/ImagingError.h"

#include <algorithm>
#include <cstring>

// The SSE2 paths, unless the build asks for the portable ones (./test.sh tests both).
#if defined(__SSE2__) && !defined(ZV_PORTABLE_KERNELS)
#define ZV_KERNELS_SSE2 1
#include <emmintrin.h>
#endif

namespace zv::imaging::kernels {

void Fill32(std::uint32_t* d, int n, std::uint32_t pixel)
{
    std::fill_n(d, n, pixel);
}

void FillRgb32(std::uint32_t* d, int n, std::uint32_t rgb)
{
    // Clearing these bits in the colour lets the OR keep each pixel's own alpha.
    rgb &= ~AlphaMask;
    for (int i = 0; i < n; ++i)
        d[i] = (d[i] & AlphaMask) | rgb;
}

void Fill8(std::uint8_t* d, int n, std::uint8_t v)
{
    // n must not be negative here or in Copy32 and Copy8, because the size_t conversion would make
    // it huge.
    std::memset(d, v, std::size_t(n));
}

void Copy32(std::uint32_t* d, const std::uint32_t* s, int n)
{
    // Four bytes a pixel; memcpy needs the two ranges not to overlap.
    std::memcpy(d, s, std::size_t(n) * 4);
}

void Copy32Opaque(std::uint32_t* d, const std::uint32_t* s, int n)
{
    // Each pixel is made opaque, whatever the source alpha.
    for (int i = 0; i < n; ++i)
        d[i] = s[i] | AlphaMask;
}

void Copy8(std::uint8_t* d, const std::uint8_t* s, int n)
{
    std::memcpy(d, s, std::size_t(n));
}

void ExpandGrey(std::uint32_t* d, const std::uint8_t* s, int n)
{
    // Multiplying by 0x010101 repeats the grey byte into all three colour bytes: 0x80 becomes
    // 0x808080, made opaque.
    for (int i = 0; i < n; ++i)
        d[i] = AlphaMask | (std::uint32_t(s[i]) * 0x010101u);
}

#if defined(ZV_KERNELS_SSE2)
namespace {

// Eight 16-bit products a*b turned into round(a*b/255), the same steps as Div255.
inline __m128i Div255x8(__m128i prod)
{
    // Every lane stays below 2^16. For 255 * 255 = 65025, t is 65153, t >> 8 is 254, and (65153 +
    // 254) >> 8 gives 255.
    const __m128i t = _mm_add_epi16(prod, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Multiplies 16 bytes by 16 bytes with Mul255, then puts d's alpha bytes back.
inline __m128i Mul4(__m128i dv, __m128i sv)
{
    const __m128i zero = _mm_setzero_si128();
    // Bytes are widened to 16-bit lanes so products up to 65025 fit. The alpha bytes are
    // multiplied too but are replaced below.
    const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero)));
    const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero)));
    const __m128i alpha = _mm_set1_epi32(int(AlphaMask));
    // The packed products lose their alpha bytes and take d's instead.
    return _mm_or_si128(_mm_andnot_si128(alpha, _mm_packus_epi16(lo, hi)), _mm_and_si128(dv, alpha));
}

} // namespace
#endif

void Mul32(std::uint32_t* d, const std::uint32_t* s, int n)
{
    int i = 0;
#if defined(ZV_KERNELS_SSE2)
    // Four pixels a step, with unaligned loads and stores.
    for (; i + 4 <= n; i += 4) {
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Mul4(dv, sv));
    }
#endif
    // The leftover pixels, or the whole row without SSE2.
    for (; i < n; ++i) {
        const std::uint32_t a = d[i], b = s[i];
        d[i] = (a & AlphaMask) | (Mul255((a >> 16) & 0xff, (b >> 16) & 0xff) << 16)
               | (Mul255((a >> 8) & 0xff, (b >> 8) & 0xff) << 8) | Mul255(a & 0xff, b & 0xff);
    }
}

void Mul32Grey(std::uint32_t* d, const std::uint8_t* s, int n)
{
    int i = 0;
#if defined(ZV_KERNELS_SSE2)
    for (; i + 4 <= n; i += 4) {
        std::int32_t g;
        // memcpy reads the four grey bytes without alignment or aliasing concerns.
        std::memcpy(&g, s + i, 4);
        __m128i sv = _mm_cvtsi32_si128(g);
        sv = _mm_unpacklo_epi8(sv, sv);
        sv = _mm_unpacklo_epi16(sv, sv); // each grey byte repeated over its pixel's four bytes
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Mul4(dv, sv));
    }
#endif
    for (; i < n; ++i) {
        const std::uint32_t a = d[i], g = s[i];
        d[i] = (a & AlphaMask) | (Mul255((a >> 16) & 0xff, g) << 16) | (Mul255((a >> 8) & 0xff, g) << 8)
               | Mul255(a & 0xff, g);
    }
}

void ColourTable(std::uint32_t rgb, std::uint32_t* table)
{
    // table must hold 256 entries. Entry g is the opaque colour with each channel scaled by g
    // through Mul255, so ColourGrey needs one lookup per grey pixel.
    for (std::uint32_t g = 0; g < 256; ++g)
        table[g] = AlphaMask | (Mul255((rgb >> 16) & 0xff, g) << 16) | (Mul255((rgb >> 8) & 0xff, g) << 8)
                   | Mul255(rgb & 0xff, g);
}

void ColourGrey(std::uint32_t* d, const std::uint8_t* s, int n, const std::uint32_t* table, bool stream)
{
    int i = 0;
#if defined(ZV_KERNELS_SSE2)
    if (stream) {
        // Scalar stores until d + i is 16-byte aligned, which _mm_stream_si128 requires.
        for (; i < n && (reinterpret_cast<std::uintptr_t>(d + i) & 15) != 0; ++i)
            d[i] = table[s[i]];
        // Non-temporal stores bypass the cache, so the caller must call StreamFence before the
        // pixels are relied on.
        for (; i + 4 <= n; i += 4)
            _mm_stream_si128(
                reinterpret_cast<__m128i*>(d + i),
                _mm_setr_epi32(int(table[s[i]]), int(table[s[i + 1]]), int(table[s[i + 2]]), int(table[s[i + 3]])));
    }
#endif
    // The tail, and every pixel when not streaming or without SSE2.
    for (; i < n; ++i)
        d[i] = table[s[i]];
}

void StreamFence()
{
#if defined(ZV_KERNELS_SSE2)
    // Without SSE2 there is nothing to order, since only that path streams.
    _mm_sfence();
#endif
}

void ColourRgb(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t rgb)
{
    // Each output is this opaque colour multiplied channel by channel with the source.
    const std::uint32_t c = rgb | AlphaMask;
    int i = 0;
#if defined(ZV_KERNELS_SSE2)
    const __m128i cv = _mm_set1_epi32(int(c));
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         Mul4(cv, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
#endif
    // For the tail, d is first set to c, so Mul32 multiplies c by s and keeps c's opaque alpha;
    // the SSE2 loop likewise keeps cv's alpha.
    for (int j = i; j < n; ++j)
        d[j] = c;
    Mul32(d + i, s + i, n - i);
}

void Mul8(std::uint8_t* d, const std::uint8_t* s, int n)
{
    // The rounded 8-bit product of the two greys.
    for (int i = 0; i < n; ++i)
        d[i] = std::uint8_t(Mul255(d[i], s[i]));
}

void Blend32(std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* a, int n)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t w = a[i];
        // Weight 0 leaves the pixel and 255 takes the source colour, both without arithmetic; d's
        // alpha is kept in every case.
        if (w == 0)
            continue;
        const std::uint32_t p = d[i], q = s[i];
        if (w == 255) {
            d[i] = (p & AlphaMask) | (q & ~AlphaMask);
            continue;
        }
        const std::uint32_t v = 255 - w;
        const auto mix = [&](int shift) {
            // A weighted mean rounded by Div255: w = 128, q = 255, p = 0 gives 32640 / 255 = 128.
            return Div255(((q >> shift) & 0xff) * w + ((p >> shift) & 0xff) * v) << shift;
        };
        d[i] = (p & AlphaMask) | mix(16) | mix(8) | mix(0);
    }
}

void Lut32(std::uint32_t* d, int n, const std::uint8_t* lut)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = d[i];
        // The one table is applied to all three colour channels; alpha passes through.
        d[i] = (p & AlphaMask) | (std::uint32_t(lut[(p >> 16) & 0xff]) << 16)
               | (std::uint32_t(lut[(p >> 8) & 0xff]) << 8) | lut[p & 0xff];
    }
}

void Lut8(std::uint8_t* d, int n, const std::uint8_t* lut)
{
    for (int i = 0; i < n; ++i)
        d[i] = lut[d[i]];
}

GreyWeights::GreyWeights(int wr, int wg, int wb)
{
    // Each weight must be 0 to 1000, with at least one above zero so the divisor is never 0.
    if (wr < 0 || wg < 0 || wb < 0 || wr > 1000 || wg > 1000 || wb > 1000 || wr + wg + wb == 0)
        throw ImagingError("Invalid grayscale factors");
    wr_ = std::uint32_t(wr);
    wg_ = std::uint32_t(wg);
    wb_ = std::uint32_t(wb);
    sum_ = wr_ + wg_ + wb_;
    // Numerators stay below 2^21 and the divisor 2 * sum below 2^13, so the rounded-up
    // reciprocal with a shift of 21 + 13 gives the exact quotient.
    const std::uint64_t divisor = 2 * sum_;
    magic_ = ((std::uint64_t(1) << Shift) + divisor - 1) / divisor;
    // Channel sums run from 0 to 765, hence 766 entries. With (2v + 3) / 6, v = 2 gives 1 and v =
    // 765 gives 255.
    for (std::uint32_t v = 0; v < 766; ++v)
        bySum_[v] = std::uint8_t((2 * v + 3) / 6); // round(v / 3)
}

void Grey32To8(std::uint8_t* d, const std::uint32_t* s, int n, const GreyWeights& w)
{
    // With equal weights, the grey is the rounded mean of the three channels, taken from the bySum
    // table or the SSE2 path.
    if (w.equal()) {
        int i = 0;
#if defined(ZV_KERNELS_SSE2)
        // round((r + g + b) / 3) is floor((r + g + b + 1) / 3), exactly (x * 21846) >> 16 for
        // x up to 766: sixteen pixels a step.
        const __m128i low = _mm_set1_epi32(0xff), one = _mm_set1_epi32(1), third = _mm_set1_epi16(21846);
        const auto sums = [&](const std::uint32_t* p) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i sum =
                _mm_add_epi32(_mm_add_epi32(_mm_and_si128(v, low), _mm_and_si128(_mm_srli_epi32(v, 8), low)),
                              _mm_add_epi32(_mm_and_si128(_mm_srli_epi32(v, 16), low), one));
            return sum;
        };
        for (; i + 16 <= n; i += 16) {
            // Sums are at most 766, so the signed pack to 16 bits never saturates; mulhi keeps the
            // high half of x * 21846.
            const __m128i a = _mm_mulhi_epu16(_mm_packs_epi32(sums(s + i), sums(s + i + 4)), third);
            const __m128i b = _mm_mulhi_epu16(_mm_packs_epi32(sums(s + i + 8), sums(s + i + 12)), third);
            // Results are at most 255, so packing sixteen of them to bytes is exact.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(a, b));
        }
#endif
        const std::uint8_t* t = w.bySum();
        for (; i < n; ++i) {
            const std::uint32_t p = s[i];
            d[i] = t[((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)];
        }
        return;
    }
    for (int i = 0; i < n; ++i)
        d[i] = std::uint8_t(w(s[i]));
}

void Grey32InPlace(std::uint32_t* d, int n, const GreyWeights& w)
{
    // The grey goes into all three colour bytes, and alpha is kept.
    for (int i = 0; i < n; ++i)
        d[i] = (d[i] & AlphaMask) | (w(d[i]) * 0x010101u);
}

void Halve32(std::uint32_t* d, const std::uint32_t* s0, const std::uint32_t* s1, int dstWidth, int srcWidth)
{
    const auto one = [&](int x) {
        const int a = 2 * x;
        // The right partner is clamped to the last column, so an odd source width reuses its final
        // pixel: with width 5, x = 2 reads columns 4 and 4.
        const int b = std::min(a + 1, srcWidth - 1);
        // Red and blue, then alpha and green, summed two channels at a time.
        std::uint32_t rb = 0x00020002u, ag = 0x00020002u;
        for (std::uint32_t v : {s0[a], s0[b], s1[a], s1[b]}) {
            rb += v & 0x00ff00ffu;
            ag += (v >> 8) & 0x00ff00ffu;
        }
        // Shifting by 2 divides by 4, and the masks drop bits shifted in from the neighbouring
        // lane.
        d[x] = ((rb >> 2) & 0x00ff00ffu) | (((ag >> 2) & 0x00ff00ffu) << 8);
    };
    int x = 0;
#if defined(ZV_KERNELS_SSE2)
    // Two output pixels from four input pixels of each row; blocks wholly inside the row.
    const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
    // 2 * x + 4 <= srcWidth keeps all four loaded pixels inside the row, so no clamping is needed.
    for (; x + 2 <= dstWidth && 2 * x + 4 <= srcWidth; x += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + 2 * x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + 2 * x));
        const __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i hi = _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
        // lo holds pixels 0 and 1 of both rows as 16-bit channels. Adding its upper half to its
        // lower half sums the 2 by 2 block of the first output pixel; hi does the same for the
        // second.
        const __m128i first = _mm_add_epi16(lo, _mm_srli_si128(lo, 8));
        const __m128i second = _mm_add_epi16(hi, _mm_srli_si128(hi, 8));
        // The two sums are joined, rounded with + 2, divided by 4 and packed to two pixels, which
        // are stored as 8 bytes.
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), two), 2);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(sum, sum));
    }
#endif
    for (; x < dstWidth; ++x)
        one(x);
}

void Halve8(std::uint8_t* d, const std::uint8_t* s0, const std::uint8_t* s1, int dstWidth, int srcWidth)
{
    for (int x = 0; x < dstWidth; ++x) {
        const int a = 2 * x;
        const int b = std::min(a + 1, srcWidth - 1);
        // The same rounded 2 by 2 mean, one byte at a time.
        d[x] = std::uint8_t((s0[a] + s0[b] + s1[a] + s1[b] + 2) >> 2);
    }
}

std::uint64_t InRangeBits32(const std::uint32_t* s, int n, std::uint32_t lo, std::uint32_t hi)
{
    // Bit i stands for pixel i, so n must be at most 64.
    std::uint64_t bits = 0;
    int i = 0;
#if defined(ZV_KERNELS_SSE2)
    // A byte lies within its bounds when both saturated differences are 0.
    const __m128i l = _mm_set1_epi32(int(lo)), h = _mm_set1_epi32(int(hi)), zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i out = _mm_or_si128(_mm_subs_epu8(v, h), _mm_subs_epu8(l, v));
        // A pixel counts only when all four of its bytes, alpha included, are within bounds;
        // movemask gives one bit per pixel.
        bits |= std::uint64_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(out, zero)))) << i;
    }
#endif
    for (; i < n; ++i) {
        bool in = true;
        // Every byte, alpha included, must lie between the matching bytes of lo and hi.
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t c = (s[i] >> shift) & 0xff;
            in = in && c >= ((lo >> shift) & 0xff) && c <= ((hi >> shift) & 0xff);
        }
        bits |= std::uint64_t(in) << i;
    }
    return bits;
}

std::uint64_t InRangeBits8(const std::uint8_t* s, int n, std::uint8_t lo, std::uint8_t hi)
{
    std::uint64_t bits = 0;
    int i = 0;
#if defined(ZV_KERNELS_SSE2)
    const __m128i l = _mm_set1_epi8(char(lo)), h = _mm_set1_epi8(char(hi)), zero = _mm_setzero_si128();
    // Sixteen grey bytes a step give sixteen mask bits.
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i out = _mm_or_si128(_mm_subs_epu8(v, h), _mm_subs_epu8(l, v));
        bits |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(out, zero)))) << i;
    }
#endif
    for (; i < n; ++i)
        bits |= std::uint64_t(s[i] >= lo && s[i] <= hi) << i;
    return bits;
}

} // namespace zv::imaging::kernels
