/*
 * Implements the pixel operations on Picture: fills, copies and multiplies between pictures, grey
 * conversion, intensity and contrast tables, alpha extraction, bicubic resizing, a feathered
 * blend, reduction to 1 bit, and the region of pixels of one colour. Most writing operations clip
 * their work to the picture and its region (LimitBounds, CoversAll), get storage from
 * Picture::writablePixels through WriteRows or OverwriteRows, and walk the region's spans with
 * ForEachSpan, handing each run to a kernel through Rows pointers. Sources are read through
 * ReadableSource and ConstRows, which resolve deferred pixels. Fill, Combine and ShadedColour
 * record deferred fills on the picture, instead of writing pixels, where the conditions for that
 * hold.
 */
#include "platform/imaging/PixelOps.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/Parallel.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zv::imaging {

namespace k = kernels;

// qRgb makes the result opaque. The callers that need the colour alone clear the alpha bits again.
QRgb ToQRgb(TColor c)
{
    return qRgb(TColorRed(c), TColorGreen(c), TColorBlue(c));
}

namespace {

// Whole-photo passes split into bands of at least this many rows.
constexpr int RowsPerBand = 256;

bool Is32(QImage::Format f)
{
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
}

// The 32-bit format a picture is promoted to when it must hold colours.
QImage::Format ColourFormat(const Picture& p)
{
    return p.format() == QImage::Format_ARGB32 ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

QRect LimitBounds(const Region* limit, const QRect& rect)
{
    return limit ? (limit->bounds() & rect) : rect;
}

// Whether the limit covers every pixel of `affected` (its LimitBounds).
bool CoversAll(const Region* limit, const QRect& affected)
{
    // A region covers the rectangle only when it fills it: bounds equal to it and an area of width
    // times height. Bounds of 10×10 with area 100 pass, while area 99, one missing pixel, fails.
    // When the region reaches beyond `affected`, the bounds differ and the answer is false even if
    // `affected` is filled.
    return !limit
           || (limit->bounds() == affected && limit->area() == std::int64_t(affected.width()) * affected.height());
}

// Calls f(y, x0, x1) for every run of pixels of `rect` inside `limit` (all of `rect` when
// there is no limit).
template <class F> void ForEachSpan(const Region* limit, const QRect& rect, F f)
{
    if (rect.isEmpty())
        return;
    // QRect's bottom is inclusive, so the loops run up to bottom(). The right edge is left +
    // width, exclusive like a span's x1. Spans are cut to the rectangle's columns: a span [5, 20)
    // over columns [10, 15) gives f(y, 10, 15), and spans wholly outside give nothing.
    const int l = rect.left();
    const int r = rect.left() + rect.width();
    if (!limit) {
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            f(y, l, r);
        return;
    }
    const QRect area = limit->bounds() & rect;
    if (area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (const Span& s : limit->row(y)) {
            const int x0 = std::max(s.x0, l);
            const int x1 = std::min(s.x1, r);
            if (x0 < x1)
                f(y, x0, x1);
        }
}

// Row access in picture coordinates for the stored part of a picture.
struct Rows {
    uchar* base;
    qsizetype stride;
    QPoint origin;
    // Must be built after writablePixels, which may replace the buffer and move the stored part.
    // p32 assumes 4-byte pixels and p8 1-byte pixels, with x and y inside the stored part.
    Rows(QImage& image, QPoint o) : base(image.bits()), stride(image.bytesPerLine()), origin(o) {}
    std::uint32_t* p32(int y, int x) const
    {
        // Picture coordinates minus the stored origin give the buffer row and column: (120, 40)
        // with origin (100, 30) is row 10, pixel 20.
        return reinterpret_cast<std::uint32_t*>(base + (y - origin.y()) * stride) + (x - origin.x());
    }
    std::uint8_t* p8(int y, int x) const { return base + (y - origin.y()) * stride + (x - origin.x()); }
};
// Prepares dst for writing `affected` in `format`, then gives its rows (the stored part
// may have moved).
Rows WriteRows(Picture& dst, const QRect& affected, QImage::Format format, bool overwritesAll = false)
{
    QImage& pixels = dst.writablePixels(affected, format, overwritesAll);
    return Rows(pixels, dst.storedRect().topLeft());
}

// The same for a write of every pixel of `affected` inside `limit` (all of it without one),
// and of no other.
Rows OverwriteRows(Picture& dst, const QRect& affected, QImage::Format format, const Region* limit)
{
    // The overwritesAll path applies only when the limit fills `affected` and `affected` contains
    // the stored part, the case in which old content may be dropped. Otherwise the overwritten
    // area goes in as a Region inside `affected`, as that overload requires: the rectangle itself,
    // the limit unchanged when it already lies inside, or the limit clipped to `affected`.
    if (CoversAll(limit, affected) && (dst.storedRect().isEmpty() || affected.contains(dst.storedRect())))
        return WriteRows(dst, affected, format, true);
    QImage& pixels = CoversAll(limit, affected) ? dst.writablePixels(affected, format, Region::fromRect(affected))
                     : affected.contains(limit->bounds())
                         ? dst.writablePixels(affected, format, *limit)
                         : dst.writablePixels(affected, format, limit->intersected(affected));
    return Rows(pixels, dst.storedRect().topLeft());
}

struct ConstRows {
    const uchar* base;
    qsizetype stride;
    QPoint origin;
    // pixels() first resolves any deferred fill or pending fetch of p. The pointers stay valid
    // only while p keeps that buffer.
    explicit ConstRows(const Picture& p)
        : base(p.pixels().constBits()), stride(p.pixels().bytesPerLine()), origin(p.storedRect().topLeft())
    {
    }
    const std::uint32_t* p32(int y, int x) const
    {
        return reinterpret_cast<const std::uint32_t*>(base + (y - origin.y()) * stride) + (x - origin.x());
    }
    const std::uint8_t* p8(int y, int x) const { return base + (y - origin.y()) * stride + (x - origin.x()); }
};

// A readable source in 8 or 32 bits whose stored part covers `need`.
Picture ReadableSource(const Picture& src, const QRect& need)
{
    // A 1-bit source becomes a whole grey picture, which covers any need. Any other source comes
    // back sharing its pixels when its stored part already covers need, and as a grown copy
    // otherwise.
    if (src.format() != QImage::Format_Mono)
        return src.coveringForRead(need);
    Picture grey(src.toImage().convertToFormat(QImage::Format_Grayscale8));
    return grey;
}

void ApplyTable(Picture& dst, const ChannelTable& table)
{
    const Region* limit = dst.region();
    const QRect affected = LimitBounds(limit, dst.rect());
    if (affected.isEmpty())
        return;
    // Grey and 1-bit targets end up grey, because writablePixels promotes 1 bit to 8; 32-bit
    // targets keep their format. The pixels are read and rewritten, so no overwrite hint is
    // passed.
    const QImage::Format f = Is32(dst.format()) ? dst.format() : QImage::Format_Grayscale8;
    Rows rows = WriteRows(dst, affected, f);
    if (f == QImage::Format_Grayscale8)
        ForEachSpan(limit, affected, [&](int y, int x0, int x1) { k::Lut8(rows.p8(y, x0), x1 - x0, table.data()); });
    else
        ForEachSpan(limit, affected, [&](int y, int x0, int x1) { k::Lut32(rows.p32(y, x0), x1 - x0, table.data()); });
}

std::uint8_t Clamp255(long v)
{
    return std::uint8_t(std::clamp(v, 0L, 255L));
}

// Rounds halves away from zero for a positive divisor: RoundDiv(3, 2) is 2 and RoundDiv(-3, 2) is
// -2, where plain integer division gives 1 and -1.
long RoundDiv(long n, long d)
{
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

void CheckLevel(int value)
{
    if (value < -1000 || value > 1000)
        throw ImagingError("Value out of range");
}

} // namespace

// A grey target filled with a grey colour stays grey. Every other case promotes to 32 bits: ARGB32
// stays ARGB32, and anything else becomes RGB32.
void Fill(Picture& dst, TColor colour)
{
    const Region* limit = dst.region();
    const QRect affected = LimitBounds(limit, dst.rect());
    if (affected.isEmpty())
        return;
    const int r = TColorRed(colour), g = TColorGreen(colour), b = TColorBlue(colour);
    if (dst.format() == QImage::Format_Grayscale8 && r == g && g == b) {
        Rows rows = WriteRows(dst, affected, QImage::Format_Grayscale8, CoversAll(limit, affected));
        ForEachSpan(limit, affected,
                    [&](int y, int x0, int x1) { k::Fill8(rows.p8(y, x0), x1 - x0, std::uint8_t(r)); });
        return;
    }
    const QImage::Format f = ColourFormat(dst);
    const std::uint32_t rgb = ToQRgb(colour) & ~k::AlphaMask;
    const bool whole = CoversAll(limit, affected);
    // An opaque fill of a whole area that contains every stored pixel needs none of the old
    // content, so it is only recorded as a tint over `affected`. A later Combine can then multiply
    // it with a shade and copy it into another picture in one pass.
    if (f == QImage::Format_RGB32 && whole && (dst.storedRect().isEmpty() || affected.contains(dst.storedRect()))) {
        dst.setTint(affected, rgb); // written when read, or fused into a multiply and a copy
        return;
    }
    // Only an RGB32 fill of the whole area may discard old content. The ARGB32 path keeps the
    // existing pixels for FillRgb32 to write into.
    Rows rows = WriteRows(dst, affected, f, f == QImage::Format_RGB32 && whole);
    if (f == QImage::Format_RGB32)
        ForEachSpan(limit, affected,
                    [&](int y, int x0, int x1) { k::Fill32(rows.p32(y, x0), x1 - x0, rgb | k::AlphaMask); });
    else
        ForEachSpan(limit, affected, [&](int y, int x0, int x1) { k::FillRgb32(rows.p32(y, x0), x1 - x0, rgb); });
}

// Flags must be exactly CombineCopy or exactly CombineMultiply.
void Combine(Picture& dst, const QRect& dstRect, const Picture& src, QPoint srcPos, int flags)
{
    if (flags != CombineCopy && flags != CombineMultiply)
        throw ImagingError("Unsupported combine flags");
    if (dst.isNull() || src.isNull())
        throw ImagingError("No picture");
    const QPoint offset = srcPos - dstRect.topLeft(); // source point = destination point + offset
    // The work is cut to the destination and to the source's extent moved into destination
    // coordinates. dstRect at (10, 10) with srcPos (0, 0) gives offset (-10, -10), so a 50×50
    // source covers destination (10, 10) to (59, 59).
    const QRect rect = dstRect & dst.rect() & src.rect().translated(-offset);
    std::shared_ptr<const Region> moved;
    const Region* limit = dst.region();
    // Without a destination region, the source's region, moved into destination coordinates,
    // limits the work. `moved` keeps the translated copy alive for the rest of the call.
    if (!limit && src.hasRegion()) {
        if (offset.isNull()) {
            limit = src.region();
        } else {
            moved = std::make_shared<const Region>(src.region()->translated(-offset.x(), -offset.y()));
            limit = moved.get();
        }
    }
    const QRect affected = LimitBounds(limit, rect);
    if (affected.isEmpty())
        return;
    const bool whole = CoversAll(limit, affected);
    const Picture::Tint* tint = src.tint();
    // Copying a deferred fill: TintRow computes the source's colour, shaded or not, straight into
    // the destination rows, so the source's own buffer is never built. OverwriteRows may defer the
    // destination's other pixels, because only pixels inside the limit are written.
    if (flags == CombineCopy && tint && src.storedRect().contains(affected.translated(offset))) {
        // A deferred fill of the source is computed straight into the destination.
        Rows d = OverwriteRows(dst, affected, ColourFormat(dst), limit);
        const bool stream = k::WorthStreaming(std::int64_t(affected.width()) * affected.height());
        ForEachSpan(limit, affected, [&](int y, int x0, int x1) {
            Picture::TintRow(*tint, d.p32(y, x0), y + offset.y(), x0 + offset.x(), x1 + offset.x(), stream);
        });
        k::StreamFence();
        return;
    }
    const Picture source = ReadableSource(src, affected.translated(offset));
    const Picture::Tint* own = dst.tint();
    // Multiplying an unshaded tint that fills exactly its stored part by a grey or RGB32 source is
    // recorded as the tint's shade. The source covers `affected` moved by offset, which is what
    // setTintShade demands.
    if (flags == CombineMultiply && own && !own->shade && whole && affected == dst.storedRect()
        && (source.format() == QImage::Format_Grayscale8 || source.format() == QImage::Format_RGB32)) {
        dst.setTintShade(source, offset);
        return;
    }
    const bool srcGrey = source.format() == QImage::Format_Grayscale8;
    // The result stays grey only when both sides are grey. A colour source promotes a grey
    // destination to RGB32.
    const QImage::Format f =
        srcGrey && dst.format() == QImage::Format_Grayscale8 ? QImage::Format_Grayscale8 : ColourFormat(dst);
    // Copy writes exactly the limit's pixels, so the destination's other pixels may be fetched
    // later. Multiply reads the destination, so its content is kept.
    Rows d = flags == CombineCopy ? OverwriteRows(dst, affected, f, limit) : WriteRows(dst, affected, f);
    const ConstRows s(source);
    const int ox = offset.x(), oy = offset.y();
    if (f == QImage::Format_Grayscale8) {
        if (flags == CombineCopy)
            ForEachSpan(limit, affected,
                        [&](int y, int x0, int x1) { k::Copy8(d.p8(y, x0), s.p8(y + oy, x0 + ox), x1 - x0); });
        else
            ForEachSpan(limit, affected,
                        [&](int y, int x0, int x1) { k::Mul8(d.p8(y, x0), s.p8(y + oy, x0 + ox), x1 - x0); });
    } else if (srcGrey) {
        if (flags == CombineCopy)
            ForEachSpan(limit, affected,
                        [&](int y, int x0, int x1) { k::ExpandGrey(d.p32(y, x0), s.p8(y + oy, x0 + ox), x1 - x0); });
        else
            ForEachSpan(limit, affected,
                        [&](int y, int x0, int x1) { k::Mul32Grey(d.p32(y, x0), s.p8(y + oy, x0 + ox), x1 - x0); });
    } else if (flags == CombineMultiply) {
        ForEachSpan(limit, affected,
                    [&](int y, int x0, int x1) { k::Mul32(d.p32(y, x0), s.p32(y + oy, x0 + ox), x1 - x0); });
    } else if (f == QImage::Format_RGB32 && source.format() == QImage::Format_ARGB32) {
        // Copy32Opaque handles an ARGB32 source landing in an RGB32 destination; every other
        // 32-bit pair uses Copy32.
        ForEachSpan(limit, affected,
                    [&](int y, int x0, int x1) { k::Copy32Opaque(d.p32(y, x0), s.p32(y + oy, x0 + ox), x1 - x0); });
    } else {
        ForEachSpan(limit, affected,
                    [&](int y, int x0, int x1) { k::Copy32(d.p32(y, x0), s.p32(y + oy, x0 + ox), x1 - x0); });
    }
}

// Builds a picture the size of shade whose pixels inside the area's box are the colour multiplied
// by shade, recorded as a deferred shaded tint, and whose region is `area` clipped to the picture.
// A 1-bit shade is first made grey so that it can serve as a shade. `covering` is taken before
// setTint, because setTint discards out's pixels; it shares them when shade already stores the
// box.
Picture ShadedColour(const Picture& shade, std::shared_ptr<const Region> area, TColor colour)
{
    if (shade.isNull())
        throw ImagingError("No picture");
    if (!area)
        throw ImagingError("No region");
    Picture out = shade.format() == QImage::Format_Mono
                      ? Picture(shade.toImage().convertToFormat(QImage::Format_Grayscale8))
                      : shade;
    const QRect box = area->bounds() & out.rect();
    out.setRegion(std::move(area));
    if (box.isEmpty())
        return out; // its empty region limits every write to nothing
    const Picture covering = out.coveringForRead(box);
    out.setTint(box, ToQRgb(colour) & ~k::AlphaMask);
    out.setTintShade(covering, QPoint(0, 0));
    return out;
}

// Grey pictures are left as they are, and 1-bit pictures are only promoted to grey, which keeps
// their two levels.
void GrayscaleExt(Picture& dst, int wr, int wg, int wb)
{
    const k::GreyWeights w(wr, wg, wb);
    if (dst.isNull())
        throw ImagingError("No picture");
    if (dst.format() == QImage::Format_Grayscale8)
        return;
    if (dst.format() == QImage::Format_Mono) {
        dst.writablePixels(QRect(), QImage::Format_Grayscale8);
        return;
    }
    const Region* limit = dst.region();
    // Without a region, an RGB32 picture's stored part is replaced by an 8-bit buffer, converted
    // in bands of at least RowsPerBand rows on several threads, each band writing only its own
    // rows of out, and the stored origin is kept. An ARGB32 picture, or any picture with a region,
    // is rewritten in place and keeps its 32-bit format, so that pixels outside the region keep
    // their colour.
    if (!limit && dst.format() == QImage::Format_RGB32) {
        const QImage& in = dst.pixels();
        QImage out = NewPixels(in.size(), QImage::Format_Grayscale8);
        uchar* const bits = out.bits();
        const qsizetype stride = out.bytesPerLine();
        ForBands(in.height(), RowsPerBand, [&](int y0, int y1) {
            for (int y = y0; y < y1; ++y)
                k::Grey32To8(bits + y * stride, reinterpret_cast<const std::uint32_t*>(in.constScanLine(y)), in.width(),
                             w);
        });
        dst.replacePixels(std::move(out), dst.storedRect().topLeft());
        return;
    }
    const QRect affected = LimitBounds(limit, dst.rect());
    if (affected.isEmpty())
        return;
    Rows rows = WriteRows(dst, affected, dst.format());
    ForEachSpan(limit, affected, [&](int y, int x0, int x1) { k::Grey32InPlace(rows.p32(y, x0), x1 - x0, w); });
}

// Scales each level by (1000 + value) / 1000, rounded and clamped. Value 500 maps 100 to 150 and
// 200 to 255; value -1000 maps every level to 0; value 0 is the identity.
ChannelTable IntensityTable(int value)
{
    CheckLevel(value);
    ChannelTable t;
    for (int c = 0; c < 256; ++c)
        t[std::size_t(c)] = Clamp255(RoundDiv(long(c) * (1000 + value), 1000));
    return t;
}

// Moves each level away from 128 by the same factor. Value 1000 maps 200 to 255 (272 clamped) and
// 100 to 72; value -1000 maps every level to 128.
ChannelTable ContrastTable(int value)
{
    CheckLevel(value);
    ChannelTable t;
    for (int c = 0; c < 256; ++c)
        t[std::size_t(c)] = Clamp255(128 + RoundDiv(long(c - 128) * (1000 + value), 1000));
    return t;
}

// The table is built even for 0, so a value out of range raises before the identity case is
// skipped.
void Intensity(Picture& dst, int value)
{
    const ChannelTable t = IntensityTable(value);
    if (value != 0)
        ApplyTable(dst, t);
}

void Contrast(Picture& dst, int value)
{
    const ChannelTable t = ContrastTable(value);
    if (value != 0)
        ApplyTable(dst, t);
}

// Returns a grey picture of the whole size whose level is each pixel's alpha. Every pixel starts
// at 255, and only an ARGB32 picture's stored part overwrites that with the top byte of each
// pixel. Unstored pixels and pictures without alpha therefore read fully opaque.
Picture AlphaOf(const Picture& p)
{
    if (p.isNull())
        throw ImagingError("No picture");
    QImage alpha(p.size(), QImage::Format_Grayscale8);
    if (alpha.isNull())
        throw ImagingError(
            QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());
    alpha.fill(255);
    if (p.format() == QImage::Format_ARGB32) {
        const QImage& in = p.pixels();
        const QPoint o = p.storedRect().topLeft();
        for (int y = 0; y < in.height(); ++y) {
            const auto* s = reinterpret_cast<const std::uint32_t*>(in.constScanLine(y));
            std::uint8_t* d = alpha.scanLine(o.y() + y) + o.x();
            for (int x = 0; x < in.width(); ++x)
                d[x] = std::uint8_t(s[x] >> 24);
        }
    }
    return Picture(alpha);
}

namespace {

// Filter taps of one output coordinate.
struct Taps {
    int first;
    std::vector<float> weights;
};

// The cubic is 1 at 0, 0 at 1 and nothing from 2 on. Between 1 and 2 it is negative (-0.0625 at
// 1.5), so filtered values can overshoot the range 0 to 255.
float CatmullRom(float x)
{
    x = std::fabs(x);
    if (x < 1.0f)
        return (1.5f * x - 2.5f) * x * x + 1.0f;
    if (x < 2.0f)
        return ((-0.5f * x + 2.5f) * x - 4.0f) * x + 2.0f;
    return 0.0f;
}

// Gives, for each output pixel, the source range and normalised weights of a Catmull-Rom filter.
// When shrinking, the kernel is widened by the scale, so it spans all the source pixels an output
// pixel covers. Taps beyond either edge are folded onto the edge pixel. With 100 in and 50 out,
// the scale is 2 and the support 4; output 0 centres at 0.5, its taps run from -3 to 4, and those
// of -3 to -1 add to pixel 0, giving five weights.
std::vector<Taps> MakeTaps(int in, int out)
{
    const float scale = float(in) / float(out);
    const float widen = std::max(1.0f, scale);
    const float support = 2.0f * widen;
    std::vector<Taps> taps(static_cast<std::size_t>(out));
    for (int i = 0; i < out; ++i) {
        const float centre = (float(i) + 0.5f) * scale - 0.5f;
        const int a = int(std::floor(centre - support)) + 1;
        const int b = int(std::floor(centre + support));
        Taps& t = taps[std::size_t(i)];
        t.first = std::clamp(a, 0, in - 1);
        const int last = std::clamp(b, 0, in - 1);
        t.weights.assign(std::size_t(last - t.first + 1), 0.0f);
        float sum = 0.0f;
        for (int j = a; j <= b; ++j) {
            const float w = CatmullRom((float(j) - centre) / widen);
            t.weights[std::size_t(std::clamp(j, 0, in - 1) - t.first)] += w;
            sum += w;
        }
        // Dividing by the sum makes the weights add up to 1, so a flat area keeps its level.
        for (float& w : t.weights)
            w /= sum;
    }
    return taps;
}

} // namespace

Picture ResizedBicubic(const Picture& p, int width, int height)
{
    if (p.isNull())
        throw ImagingError("No picture");
    // A zero side is derived from the other to keep the aspect ratio, and is at least 1. A 400×300
    // picture resized to width 200 and height 0 gets height lround(300 × 200 / 400) = 150.
    if (width < 0 || height < 0 || (width == 0 && height == 0))
        throw ImagingError("Invalid picture size");
    if (height == 0)
        height = std::max(1, int(std::lround(double(p.height()) * width / p.width())));
    if (width == 0)
        width = std::max(1, int(std::lround(double(p.width()) * height / p.height())));
    CheckPictureSize(width, height);

    // 1-bit and grey pictures are filtered on one channel and come out grey. The others are read
    // as ARGB32 with four channels and written in their own format, with alpha 255 unless the
    // picture has alpha.
    const bool grey = p.format() == QImage::Format_Grayscale8 || p.format() == QImage::Format_Mono;
    const QImage in = grey ? p.toImage().convertToFormat(QImage::Format_Grayscale8)
                           : p.toImage().convertToFormat(QImage::Format_ARGB32);
    const bool alpha = p.format() == QImage::Format_ARGB32;
    const int channels = grey ? 1 : 4;
    const auto tx = MakeTaps(in.width(), width);
    const auto ty = MakeTaps(in.height(), height);
    QImage out(width, height, grey ? QImage::Format_Grayscale8 : p.format());
    if (out.isNull())
        throw ImagingError(
            QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());

    // Horizontally filtered source rows, premultiplied, computed once each as the output
    // rows move down (the taps of successive rows move monotonically).
    std::vector<std::vector<float>> cache;
    std::vector<int> cachedRow;
    // The ring has as many slots as the largest vertical tap count, and a row goes to slot row %
    // window. The rows of one output row are consecutive, so they never collide, and a row already
    // filtered for the previous output row is found in its slot.
    std::size_t window = 0;
    for (const Taps& t : ty)
        window = std::max(window, t.weights.size());
    cache.assign(window, std::vector<float>(std::size_t(width) * channels));
    cachedRow.assign(window, -1);
    std::vector<float> src(std::size_t(in.width()) * channels);
    // The returned reference is used up before the next call, which may then overwrite another
    // slot that is not needed again.
    const auto filteredRow = [&](int sy) -> const std::vector<float>& {
        const std::size_t slot = std::size_t(sy) % window;
        if (cachedRow[slot] == sy)
            return cache[slot];
        const uchar* line = in.constScanLine(sy);
        for (int x = 0; x < in.width(); ++x) {
            if (grey) {
                src[std::size_t(x)] = line[x];
                continue;
            }
            // Colours are premultiplied by alpha, so transparent pixels add nothing to their
            // neighbours' colours. Without alpha, the fourth channel is a constant 255.
            const float a = alpha ? float(line[4 * x + 3]) / 255.0f : 1.0f;
            for (int c = 0; c < 3; ++c)
                src[std::size_t(4 * x + c)] = float(line[4 * x + c]) * a;
            src[std::size_t(4 * x + 3)] = alpha ? float(line[4 * x + 3]) : 255.0f;
        }
        std::vector<float>& row = cache[slot];
        for (int x = 0; x < width; ++x) {
            const Taps& t = tx[std::size_t(x)];
            for (int c = 0; c < channels; ++c) {
                float v = 0.0f;
                for (std::size_t j = 0; j < t.weights.size(); ++j)
                    v += t.weights[j] * src[(std::size_t(t.first) + j) * channels + c];
                row[std::size_t(x) * channels + c] = v;
            }
        }
        cachedRow[slot] = sy;
        return row;
    };
    std::vector<float> acc(std::size_t(width) * channels);
    for (int y = 0; y < height; ++y) {
        const Taps& t = ty[std::size_t(y)];
        std::fill(acc.begin(), acc.end(), 0.0f);
        for (std::size_t j = 0; j < t.weights.size(); ++j) {
            const std::vector<float>& row = filteredRow(t.first + int(j));
            const float w = t.weights[j];
            for (std::size_t i = 0; i < acc.size(); ++i)
                acc[i] += w * row[i];
        }
        uchar* d = out.scanLine(y);
        for (int x = 0; x < width; ++x) {
            if (grey) {
                d[x] = Clamp255(std::lround(acc[std::size_t(x)]));
                continue;
            }
            // Alpha is clamped, then the colours are divided by it again, and a result with alpha
            // 0 gets colour 0. Every value is rounded and clamped, because the kernel's negative
            // lobes can overshoot.
            const float a = std::clamp(acc[std::size_t(4 * x + 3)], 0.0f, 255.0f);
            const float unpremultiply = alpha ? (a > 0.0f ? 255.0f / a : 0.0f) : 1.0f;
            for (int c = 0; c < 3; ++c)
                d[4 * x + c] = Clamp255(std::lround(acc[std::size_t(4 * x + c)] * unpremultiply));
            d[4 * x + 3] = alpha ? Clamp255(std::lround(a)) : 255;
        }
    }
    return Picture(out);
}

// Blends src into dst with a per-pixel weight from mask. The mask is addressed like src, through
// the same offset, and the work is cut to all three pictures and to dst's region; src's region
// plays no part. A grey source is expanded to RGB32 and a non-grey mask is made grey, so Blend32
// always gets 32-bit colours and 8-bit weights. The destination becomes colour and keeps its
// content, which the blend reads.
void FeatherAlphaBlend(Picture& dst, const QRect& dstRect, const Picture& src, QPoint srcPos, const Picture& mask)
{
    if (dst.isNull() || src.isNull() || mask.isNull())
        throw ImagingError("No picture");
    const QPoint offset = srcPos - dstRect.topLeft();
    const QRect rect = dstRect & dst.rect() & src.rect().translated(-offset) & mask.rect().translated(-offset);
    const Region* limit = dst.region();
    const QRect affected = LimitBounds(limit, rect);
    if (affected.isEmpty())
        return;
    const QRect need = affected.translated(offset);
    Picture colours = ReadableSource(src, need);
    if (colours.format() == QImage::Format_Grayscale8)
        colours = Picture(colours.toImage().convertToFormat(QImage::Format_RGB32));
    Picture weights = ReadableSource(mask, need);
    if (weights.format() != QImage::Format_Grayscale8)
        weights = Picture(weights.toImage().convertToFormat(QImage::Format_Grayscale8));
    Rows d = WriteRows(dst, affected, ColourFormat(dst));
    const ConstRows s(colours), a(weights);
    const int ox = offset.x(), oy = offset.y();
    ForEachSpan(limit, affected, [&](int y, int x0, int x1) {
        k::Blend32(d.p32(y, x0), s.p32(y + oy, x0 + ox), a.p8(y + oy, x0 + ox), x1 - x0);
    });
}

// Thresholds the whole picture at level 128, with unstored parts reading black. A grey level, or a
// level weighted 299/587/114 from a 32-bit pixel, of 128 or more sets the pixel's bit, index 1,
// which the colour table makes white. Each byte holds its leftmost pixel in its top bit, as
// Format_Mono stores them. The result stores the whole picture at (0, 0), and the region stays.
void ReduceToOneBit(Picture& p)
{
    if (p.isNull())
        throw ImagingError("No picture");
    if (p.format() == QImage::Format_Mono)
        return;
    const QImage in = p.toImage();
    QImage out(in.size(), QImage::Format_Mono);
    if (out.isNull())
        throw ImagingError(
            QCoreApplication::translate("zv::imaging", "Not enough memory for the picture").toStdString());
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    out.fill(0);
    const k::GreyWeights w(299, 587, 114);
    for (int y = 0; y < in.height(); ++y) {
        uchar* d = out.scanLine(y);
        const uchar* line = in.constScanLine(y);
        for (int x = 0; x < in.width(); ++x) {
            const std::uint32_t level =
                in.format() == QImage::Format_Grayscale8 ? line[x] : w(reinterpret_cast<const std::uint32_t*>(line)[x]);
            if (level >= 128)
                d[x >> 3] |= uchar(0x80 >> (x & 7));
        }
    }
    p.replacePixels(std::move(out), QPoint(0, 0));
}

namespace {

// Set bits of a word, without the processor's count instruction: the baseline x86-64 build
// would call a library routine for each std::popcount.
constexpr int CountBits(std::uint64_t v)
{
    // Sums the bits in pairs, then in nibbles, then in bytes, and the multiply adds the eight byte
    // counts into the top byte; 0b1011 gives 3.
    v -= (v >> 1) & 0x5555555555555555u;
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((v * 0x0101010101010101u) >> 56);
}

// The runs of `want` bits of a 1-bit picture, which are the spans of its region: counted
// first, the spans are built without growing, so an area of a checkerboard costs its spans
// once, not the spans and the slack of a growing copy. Rows are read 64 pixels at a time,
// the leftmost pixel in the word's top bit.
std::size_t MonoRuns(const QImage& img, int want)
{
    std::size_t runs = 0;
    const int w = img.width();
    const int whole = w / 64;
    const int tailBytes = (w % 64 + 7) / 8;
    // After the flip, a wanted pixel is a 1 bit whether want is 1 or 0. The tail mask keeps only
    // the row's last w % 64 real pixels, so padding bits, which the flip may set, never count.
    // Width 70 gives one whole word, one tail byte and a mask of the top 6 bits.
    const std::uint64_t flip = want ? 0 : ~std::uint64_t(0);
    const std::uint64_t tailMask = w % 64 ? ~std::uint64_t(0) << (64 - w % 64) : 0;
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        std::uint64_t previous = 0;
        // A run starts at a wanted pixel whose left neighbour is not wanted.
        const auto count = [&](std::uint64_t v) {
            // v >> 1 puts each pixel's left neighbour into its bit, and previous << 63 brings the
            // rightmost pixel of the word before to the top bit. A word starting 1100 1110, with
            // previous 0 and the rest zero, counts two runs. previous then holds this word's
            // rightmost pixel.
            runs += std::size_t(CountBits(v & ~((v >> 1) | (previous << 63))));
            previous = v & 1u;
        };
        for (int i = 0; i < whole; ++i) {
            std::uint64_t v;
            std::memcpy(&v, line + 8 * i, 8);
            v = qFromBigEndian(v) ^ flip;
            // A word with no wanted pixel holds no run and leaves no wanted pixel at its right
            // edge.
            if (v == 0) {
                previous = 0;
                continue;
            }
            count(v);
        }
        if (tailBytes != 0) {
            std::uint64_t v = 0;
            for (int b = 0; b < tailBytes; ++b)
                v |= std::uint64_t(line[8 * whole + b]) << (56 - 8 * b);
            count((v ^ flip) & tailMask);
        }
    }
    return runs;
}

} // namespace

// Builds the region of the pixels whose colour equals `colour`, ignoring alpha, in picture
// coordinates. When colour is 0, the whole picture is made stored first so that unstored pixels
// take part; for any other colour only the stored part is scanned. A 1-bit picture matches through
// its colour table, and when the colour matches neither entry the region comes out empty. For a
// 1-bit match, the builder is first reserved with the exact run count.
Region ColorRegion(const Picture& p, TColor colour)
{
    if (p.isNull())
        throw ImagingError("No picture");
    const std::uint32_t rgb = ToQRgb(colour) & ~k::AlphaMask;
    const Picture whole = colour == 0 ? p.coveringForRead(p.rect()) : p;
    const QImage& img = whole.pixels();
    const QPoint o = whole.storedRect().topLeft();
    RegionBuilder b;
    const int w = img.width();
    if (img.format() == QImage::Format_Mono) {
        if (rgb == (img.color(1) & ~k::AlphaMask))
            b.reserve(MonoRuns(img, 1));
        else if (rgb == (img.color(0) & ~k::AlphaMask))
            b.reserve(MonoRuns(img, 0));
    }
    // Scans a row as alternating runs of non-matching and matching pixels, and adds each matching
    // run in picture coordinates.
    const auto runs = [&](int y, auto match) {
        int x = 0;
        while (x < w) {
            while (x < w && !match(x))
                ++x;
            const int start = x;
            while (x < w && match(x))
                ++x;
            b.add(o.y() + y, o.x() + start, o.x() + x);
        }
    };
    for (int y = 0; y < img.height(); ++y) {
        const uchar* line = img.constScanLine(y);
        switch (img.format()) {
        case QImage::Format_Mono: {
            // When both table entries equal the colour, index 1 is chosen.
            const int want =
                rgb == (img.color(1) & ~k::AlphaMask) ? 1 : (rgb == (img.color(0) & ~k::AlphaMask) ? 0 : -1);
            if (want < 0)
                break;
            // Whole bytes of one kind are stepped over eight pixels at a time.
            const uchar other = want ? 0x00 : 0xFF, same = uchar(~other);
            const auto bit = [&](int x) { return ((line[x >> 3] >> (7 - (x & 7))) & 1) == want; };
            for (int x = 0;;) {
                // Aligned whole bytes are tested at once. A byte of unwanted pixels is skipped
                // eight at a time, and a byte of wanted pixels ends the skip as the start of a
                // run. The test x + 8 <= w keeps the padding bits of the row's last byte from
                // being stepped over as pixels.
                while (x < w && !((x & 7) == 0 && x + 8 <= w && line[x >> 3] == same) && !bit(x))
                    x += (x & 7) == 0 && x + 8 <= w && line[x >> 3] == other ? 8 : 1;
                if (x >= w)
                    break;
                const int start = x;
                while (x < w && (((x & 7) == 0 && x + 8 <= w && line[x >> 3] == same) || bit(x)))
                    x += (x & 7) == 0 && x + 8 <= w && line[x >> 3] == same ? 8 : 1;
                b.add(o.y() + y, o.x() + start, o.x() + x);
            }
            break;
        }
        case QImage::Format_Grayscale8: {
            const int r = TColorRed(colour);
            // A grey buffer holds only grey colours, so any other colour matches nothing.
            if (r == TColorGreen(colour) && r == TColorBlue(colour))
                runs(y, [&](int x) { return line[x] == r; });
            break;
        }
        default: {
            const auto* px = reinterpret_cast<const std::uint32_t*>(line);
            runs(y, [&](int x) { return (px[x] & ~k::AlphaMask) == rgb; });
        }
        }
    }
    return b.finish();
}

} // namespace zv::imaging
