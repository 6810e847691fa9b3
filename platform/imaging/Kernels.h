#pragma once

#include <cstdint>

// Pixel kernels: pure functions over rows of pixels, free of pictures and widgets.
// 32-bit pixels are 0xAARRGGBB words; 8-bit pixels are grey levels.
namespace zv::imaging::kernels {

// round(n / 255) for 0 <= n <= 65535, exactly (proved by an exhaustive test).
constexpr std::uint32_t Div255(std::uint32_t n)
{
    n += 128;
    return (n + (n >> 8)) >> 8;
}
// round(a * b / 255): 255 is the identity of multiplication, 0 its zero.
constexpr std::uint32_t Mul255(std::uint32_t a, std::uint32_t b)
{
    return Div255(a * b);
}

constexpr std::uint32_t AlphaMask = 0xff000000u;

void Fill32(std::uint32_t* d, int n, std::uint32_t pixel);
void FillRgb32(std::uint32_t* d, int n, std::uint32_t rgb); // keeps each pixel's alpha
void Fill8(std::uint8_t* d, int n, std::uint8_t v);

void Copy32(std::uint32_t* d, const std::uint32_t* s, int n);
void Copy32Opaque(std::uint32_t* d, const std::uint32_t* s, int n); // alpha forced to 255
void Copy8(std::uint8_t* d, const std::uint8_t* s, int n);
void ExpandGrey(std::uint32_t* d, const std::uint8_t* s, int n); // opaque grey pixels

// Channel by channel d := d * s / 255 (red, green, blue); d keeps its alpha.
void Mul32(std::uint32_t* d, const std::uint32_t* s, int n);
void Mul32Grey(std::uint32_t* d, const std::uint8_t* s, int n);
void Mul8(std::uint8_t* d, const std::uint8_t* s, int n);
// d := the opaque colour rgb multiplied with s (what filling d with rgb, then multiplying
// it with s, gives), without reading d. For grey s through a table of the 256 products,
// made by ColourTable. `stream`: the stores bypass the caches, for areas far larger than
// them (a photo); the operation then ends with StreamFence().
void ColourTable(std::uint32_t rgb, std::uint32_t* table);
void ColourGrey(std::uint32_t* d, const std::uint8_t* s, int n, const std::uint32_t* table, bool stream);
void StreamFence();
// Whether n pixels are worth streaming (4 MB and more).
constexpr bool WorthStreaming(long long pixels)
{
    return pixels >= (1LL << 20);
}
void ColourRgb(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t rgb);

// d := s * a / 255 + d * (255 - a) / 255 per channel, rounded once; d keeps its alpha.
void Blend32(std::uint32_t* d, const std::uint32_t* s, const std::uint8_t* a, int n);

// Applies a table to red, green and blue (alpha untouched) or to grey levels.
void Lut32(std::uint32_t* d, int n, const std::uint8_t* lut);
void Lut8(std::uint8_t* d, int n, const std::uint8_t* lut);

// Weighted grey level round((r*wr + g*wg + b*wb) / (wr + wg + wb)) with an exact
// reciprocal; weights 0..1000, sum at least 1.
class GreyWeights {
public:
    GreyWeights(int wr, int wg, int wb);
    std::uint32_t operator()(std::uint32_t pixel) const
    {
        const std::uint64_t n =
            2 * (((pixel >> 16) & 0xff) * wr_ + ((pixel >> 8) & 0xff) * wg_ + (pixel & 0xff) * wb_) + sum_;
        return std::uint32_t((n * magic_) >> Shift);
    }

    // Equal weights: the grey level depends on r + g + b alone, so it comes from a table.
    bool equal() const { return wr_ == wg_ && wg_ == wb_; }
    const std::uint8_t* bySum() const { return bySum_; }

private:
    static constexpr int Shift = 34;
    std::uint32_t wr_, wg_, wb_, sum_;
    std::uint64_t magic_;
    std::uint8_t bySum_[766];
};
void Grey32To8(std::uint8_t* d, const std::uint32_t* s, int n, const GreyWeights& w);
void Grey32InPlace(std::uint32_t* d, int n, const GreyWeights& w); // keeps alpha

// One row of a 2:1 reduction: each output pixel is the rounded mean of a 2x2 block of the
// two input rows (the last column or row repeats when the input is odd-sized).
void Halve32(std::uint32_t* d, const std::uint32_t* s0, const std::uint32_t* s1, int dstWidth, int srcWidth);
void Halve8(std::uint8_t* d, const std::uint8_t* s0, const std::uint8_t* s1, int dstWidth, int srcWidth);

// Bit i of the result set when pixel i of the n (at most 64) lies within [lo, hi] on every
// byte: for 32-bit pixels each channel has its bounds (give alpha 0 to 255 to ignore it).
std::uint64_t InRangeBits32(const std::uint32_t* s, int n, std::uint32_t lo, std::uint32_t hi);
std::uint64_t InRangeBits8(const std::uint8_t* s, int n, std::uint8_t lo, std::uint8_t hi);

} // namespace zv::imaging::kernels
