#pragma once

#include "platform/imaging/Constants.h"
#include "platform/imaging/Picture.h"

#include <array>
#include <cstdint>

// Operations on pictures. Those that change pixels act only inside the destination's
// region when it has one (an empty region: nothing changes), else on the whole picture.
namespace zv::imaging {

QRgb ToQRgb(TColor c);

void Fill(Picture& dst, TColor colour);

// Combines src into the rectangle `dstRect` of dst, src's pixel `srcPos` landing on the
// rectangle's top-left corner. flags CombineCopy (800): src replaces dst; CombineMultiply
// (1536): channel by channel dst * src / 255, exactly rounded, so white is the identity.
// The pixels changed are those of the rectangle inside dst's region when dst has one; when
// only src carries a region, inside src's region (moved with src); else the whole
// rectangle. So a surface copied into a region-less view changes only the surface.
void Combine(Picture& dst, const QRect& dstRect, const Picture& src, QPoint srcPos, int flags);

// A surface painted: the opaque colour multiplied channel by channel with `shade` (8-bit
// grey or 24-bit), which is what filling a copy of shade with the colour and multiplying it
// with shade give, inside `area` only, which the result carries as its region. Its pixels are
// computed when they are read, so Combine with CombineCopy into a picture without a region
// writes each pixel of the area once, reading the shade once.
Picture ShadedColour(const Picture& shade, std::shared_ptr<const Region> area, TColor colour);

// Grey level round((r*wr + g*wg + b*wb) / (wr + wg + wb)), so white stays white. Without a
// region the whole picture turns into an 8-bit grey picture (32-bit pictures keep their
// alpha and their format); with one, only its pixels turn grey.
void GrayscaleExt(Picture& dst, int wr, int wg, int wb);

// Brightness and contrast, -1000 to 1000, 0 leaving every pixel as it is; applied to red,
// green and blue through a table:
//   Intensity v: c' = c * (1000 + v) / 1000 (-1000 black, 1000 twice as bright)
//   Contrast v:  c' = 128 + (c - 128) * (1000 + v) / 1000 (-1000 flat grey, 1000 doubled)
// both rounded half away from zero and clamped to 0..255.
using ChannelTable = std::array<std::uint8_t, 256>;
ChannelTable IntensityTable(int value);
ChannelTable ContrastTable(int value);
void Intensity(Picture& dst, int value);
void Contrast(Picture& dst, int value);

// The alpha channel as an 8-bit grey picture (255 everywhere for an opaque picture).
Picture AlphaOf(const Picture& p);

// Bicubic (Catmull-Rom) resize, the kernel widened when reducing; colours are filtered
// premultiplied by alpha. A zero width or height keeps the aspect ratio. The region is
// not carried over.
Picture ResizedBicubic(const Picture& p, int width, int height);

// Draws src through the 8-bit `mask` (same coordinates as src) into `dstRect` of dst:
// dst := (src * a + dst * (255 - a)) / 255, limited to dst's region when it has one.
void FeatherAlphaBlend(Picture& dst, const QRect& dstRect, const Picture& src, QPoint srcPos, const Picture& mask);

// The whole picture to 1 bit per pixel, black and white, without dithering: a pixel turns
// white when its grey level (299/587/114) is at least 128. The region stays.
void ReduceToOneBit(Picture& p);

// Every pixel of exactly that colour (alpha ignored).
Region ColorRegion(const Picture& p, TColor colour);

} // namespace zv::imaging
