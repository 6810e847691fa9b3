/*
 * Builds half-resolution copies of 8-bit grey, RGB32 and ARGB32 pictures. Halved makes one level,
 * UpdateHalved recomputes only the destination pixels above a dirty source rectangle, and Reduced
 * goes down several halvings at once through buffers local to each band of rows. Pyramid chains
 * Halved from a base picture until a side would fall below MinSide, and its update redoes each
 * level from the one above, so it needs the same base it was built from. Large jobs are split into
 * row bands through ForBands; GreyCopy turns a colour photo into equal-weight grey.
 */
#include "platform/imaging/Pyramid.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/Parallel.h"
#include "platform/imaging/Picture.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zv::imaging {

namespace {

// Large reductions are split into bands of at least this many destination rows.
constexpr int RowsPerBand = 128;

bool Supported(const QImage& img)
{
    return img.format() == QImage::Format_Grayscale8 || img.format() == QImage::Format_RGB32
           || img.format() == QImage::Format_ARGB32;
}

} // namespace

QImage Halved(const QImage& src)
{
    if (!Supported(src))
        throw ImagingError("Unsupported pixel format");
    // Sizes round up, so a 5x3 source gives a 3x2 destination.
    QImage dst = NewPixels(QSize((src.width() + 1) / 2, (src.height() + 1) / 2), src.format());
    UpdateHalved(src, dst, src.rect());
    return dst;
}

void UpdateHalved(const QImage& src, QImage& dst, const QRect& srcDirty)
{
    const QRect dirty = srcDirty & src.rect();
    if (dirty.isEmpty())
        return;
    // Source pixel x lands on destination x/2, so dirty columns 3..6 become destination columns
    // 1..3 and n is 3.
    const int x0 = dirty.left() / 2, x1 = dirty.right() / 2; // inclusive destination columns
    const int y0 = dirty.top() / 2, y1 = dirty.bottom() / 2;
    const int n = x1 - x0 + 1;
    // Writing the rows of dst detaches it once, here, not in the bands.
    uchar* const bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    const auto rows = [&](int first, int last) {
        for (int y = y0 + first; y < y0 + last; ++y) {
            // On an odd-height source the last destination row pairs the last source row with
            // itself: with height 5 and y 2, a and b are both 4.
            const int a = 2 * y, b = std::min(2 * y + 1, src.height() - 1);
            if (src.format() == QImage::Format_Grayscale8) {
                kernels::Halve8(bits + y * stride + x0, src.constScanLine(a) + 2 * x0, src.constScanLine(b) + 2 * x0, n,
                                src.width() - 2 * x0);
            } else {
                kernels::Halve32(reinterpret_cast<std::uint32_t*>(bits + y * stride) + x0,
                                 reinterpret_cast<const std::uint32_t*>(src.constScanLine(a)) + 2 * x0,
                                 reinterpret_cast<const std::uint32_t*>(src.constScanLine(b)) + 2 * x0, n,
                                 src.width() - 2 * x0);
            }
        }
    };
    // Small updates (a repainted surface) stay on the calling thread.
    if (qint64(n) * (y1 - y0 + 1) < (qint64(1) << 18))
        rows(0, y1 - y0 + 1);
    else
        ForBands(y1 - y0 + 1, RowsPerBand, rows);
}

QImage Reduced(const QImage& src, int halvings)
{
    // Zero or fewer halvings return src unchanged, before the format is checked.
    if (halvings <= 0)
        return src;
    if (!Supported(src))
        throw ImagingError("Unsupported pixel format");
    if (halvings > 16)
        throw ImagingError("Reduction out of range");
    // Halvings of 3 give blocks of 8x8 source pixels, so a width of 20 reduces to 3.
    const int block = 1 << halvings;
    const bool grey = src.format() == QImage::Format_Grayscale8;
    const int bytes = grey ? 1 : 4;
    QImage dst = NewPixels(QSize((src.width() + block - 1) / block, (src.height() + block - 1) / block), src.format());
    uchar* const bits = dst.bits();
    const qsizetype stride = dst.bytesPerLine();
    // A band of whole blocks of rows reduces on its own: every level of it needs only its rows.
    const int bandRows = std::max(1, RowsPerBand * 2 / block);
    const auto band = [&](int y0, int y1) {
        std::vector<std::uint32_t> levels[2];
        const uchar* in = src.constScanLine(y0 * block);
        qsizetype inStride = src.bytesPerLine();
        // The last band stops at the source's bottom edge, so h may be fewer than block times its
        // rows.
        int w = src.width(), h = std::min(src.height(), y1 * block) - y0 * block;
        for (int level = 1; level <= halvings; ++level) {
            const int ow = (w + 1) / 2, oh = (h + 1) / 2;
            uchar* out = bits + y0 * stride;
            qsizetype outStride = stride;
            // Intermediate levels alternate between two buffers by level parity, so the level
            // being read is never the one being written; only the last level writes into dst, at
            // the band's first row.
            if (level < halvings) {
                std::vector<std::uint32_t>& buffer = levels[level % 2];
                // Buffer rows are rounded up to whole 32-bit words: 5 grey pixels take 8 bytes.
                outStride = (qsizetype(ow) * bytes + 3) / 4 * 4;
                buffer.resize(std::size_t(outStride / 4) * std::size_t(oh));
                out = reinterpret_cast<uchar*>(buffer.data());
            }
            for (int r = 0; r < oh; ++r) {
                const uchar* s0 = in + 2 * r * inStride;
                // An odd height pairs the last row with itself.
                const uchar* s1 = in + std::min(2 * r + 1, h - 1) * inStride;
                if (grey)
                    kernels::Halve8(out + r * outStride, s0, s1, ow, w);
                else
                    kernels::Halve32(reinterpret_cast<std::uint32_t*>(out + r * outStride),
                                     reinterpret_cast<const std::uint32_t*>(s0),
                                     reinterpret_cast<const std::uint32_t*>(s1), ow, w);
            }
            in = out;
            // The next level reads what this one just wrote.
            inStride = outStride;
            w = ow;
            h = oh;
        }
    };
    // A range handed out by ForBands may hold several bands, each reduced on its own.
    ForBands(dst.height(), bandRows, [&](int first, int last) {
        for (int y = first; y < last; y += bandRows)
            band(y, std::min(last, y + bandRows));
    });
    return dst;
}

Pyramid::Pyramid(const QImage& base)
{
    const QImage* prev = &base;
    // A level is added only while both halved sides stay at least MinSide, so levels_ starts at
    // half the base's size.
    while (prev->width() / 2 >= MinSide && prev->height() / 2 >= MinSide) {
        levels_.push_back(Halved(*prev));
        prev = &levels_.back();
    }
}

int Pyramid::levelForScale(double scale) const
{
    // Zero, negative and NaN scales choose the base, level 0.
    if (!(scale > 0.0))
        return 0;
    int level = 0;
    double size = 1.0;
    // Counts halvings while the next size still covers the scale: scale 0.3 goes 1 to 0.5, then
    // stops since 0.25 is below 0.3, giving 1; never more than levelCount.
    while (level < levelCount() && size / 2.0 >= scale) {
        size /= 2.0;
        ++level;
    }
    return level;
}

void Pyramid::update(const QImage& base, const QRect& dirty)
{
    const QImage* prev = &base;
    QRect r = dirty & base.rect();
    for (QImage& level : levels_) {
        // Once the dirty area is empty, no smaller level can change.
        if (r.isEmpty())
            return;
        UpdateHalved(*prev, level, r);
        // The dirty rectangle moves to the next level's coordinates the same way UpdateHalved maps
        // it, 3..6 becoming 1..3.
        r = QRect(QPoint(r.left() / 2, r.top() / 2), QPoint(r.right() / 2, r.bottom() / 2));
        prev = &level;
    }
}

QImage GreyCopy(const QImage& photo)
{
    // A grey photo comes back as it is.
    if (photo.format() == QImage::Format_Grayscale8)
        return photo;
    if (photo.format() != QImage::Format_RGB32 && photo.format() != QImage::Format_ARGB32)
        throw ImagingError("Unsupported pixel format");
    QImage grey = NewPixels(photo.size(), QImage::Format_Grayscale8);
    const kernels::GreyWeights w(333, 333, 333);
    for (int y = 0; y < photo.height(); ++y)
        kernels::Grey32To8(grey.scanLine(y), reinterpret_cast<const std::uint32_t*>(photo.constScanLine(y)),
                           photo.width(), w);
    return grey;
}

} // namespace zv::imaging
