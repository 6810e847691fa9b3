#include "platform/imaging/view/RegionOutline.h"

#include "platform/imaging/BitRuns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace zv::imaging {

namespace {

// Calls f(cy, x0, x1) for the client pixels [x0, x1) of row cy in `clip` whose picture pixels
// `region` holds, rows from the top, runs of a row from the left (they may touch). Spans of
// the picture left and right of the clip are passed over.
template <class F> void ForClientRuns(const Region& region, const ViewGeometry& g, const QRect& clip, F f)
{
    if (region.isEmpty() || clip.isEmpty())
        return;
    const double s = g.scale();
    const QPointF o = g.paintOrigin();
    // Client column of the first pixel whose centre lies at or right of picture column x.
    const auto column = [&](int x) { return std::ceil(x * s + o.x() - 0.5); };
    const double left = clip.left(), right = clip.right() + 1;
    for (int cy = clip.top(); cy <= clip.bottom(); ++cy) {
        const double by = std::floor((cy + 0.5 - o.y()) / s);
        if (by < region.top() || by >= region.bottom())
            continue;
        const std::span<const Span> row = region.row(int(by));
        auto span = std::partition_point(row.begin(), row.end(), [&](const Span& p) { return column(p.x1) <= left; });
        for (; span != row.end(); ++span) {
            const double x0 = std::max(column(span->x0), left);
            if (x0 >= right)
                break;
            const double x1 = std::min(column(span->x1), right);
            if (x0 < x1)
                f(cy, int(x0), int(x1));
        }
    }
}

} // namespace

Region ClientRegion(const Region& region, const ViewGeometry& g, const QRect& clip)
{
    RegionBuilder out;
    ForClientRuns(region, g, clip, [&](int y, int x0, int x1) { out.add(y, x0, x1); });
    return out.finish();
}

Region Boundary(const Region& region)
{
    const Region interior = region & region.translated(1, 0) & region.translated(-1, 0) & region.translated(0, 1)
                            & region.translated(0, -1);
    return region - interior;
}

Region ClientOutline(const Region& region, const ViewGeometry& g, const QRect& clip)
{
    // The client region in bits, with one pixel more around the clip, so that the clip's own
    // edges are no boundary, and an empty row above and below that.
    if (clip.isEmpty())
        return Region();
    const QRect wider = clip.adjusted(-1, -1, 1, 1);
    const int words = (wider.width() + 63) / 64;
    std::vector<std::uint64_t> bits(std::size_t(words) * std::size_t(wider.height() + 2), 0);
    const auto row = [&](int r) { return bits.data() + std::size_t(r + 1) * std::size_t(words); };
    ForClientRuns(region, g, wider, [&](int cy, int x0, int x1) {
        std::uint64_t* line = row(cy - wider.top());
        for (int x = x0 - wider.left(), end = x1 - wider.left(); x < end;) {
            const int bit = x & 63, n = std::min(64 - bit, end - x);
            line[x >> 6] |= (n == 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1)) << bit;
            x += n;
        }
    });
    // The boundary of the clip's rows: the pixels with a left, right, upper or lower neighbour
    // outside; the columns of the wider rectangle beside the clip left out.
    RegionBuilder out;
    std::vector<Span> spans;
    const int lastColumn = wider.width() - 2;
    for (int r = 1; r + 1 < wider.height(); ++r) {
        const std::uint64_t *up = row(r - 1), *line = row(r), *down = row(r + 1);
        spans.clear();
        AppendBitRuns(
            words, wider.left(),
            [&](int w) {
                const std::uint64_t c = line[w];
                const std::uint64_t left = (c << 1) | (w > 0 ? line[w - 1] >> 63 : 0);
                const std::uint64_t right = (c >> 1) | (w + 1 < words ? line[w + 1] << 63 : 0);
                std::uint64_t edge = c & ~(left & right & up[w] & down[w]);
                if (w == 0)
                    edge &= ~std::uint64_t(1);
                if (w == lastColumn >> 6)
                    edge &=
                        (lastColumn & 63) == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << ((lastColumn & 63) + 1)) - 1;
                else if (w > lastColumn >> 6)
                    edge = 0;
                return edge;
            },
            spans);
        out.addRow(wider.top() + r, spans);
    }
    return out.finish();
}

bool AntsBlack(int x, int y, int phase)
{
    return unsigned(x + y - phase) % AntsPhases < AntsPhases / 2;
}

QImage AntsImage(const Region& outline, int phase)
{
    const QRect bounds = outline.bounds();
    if (bounds.isEmpty())
        return QImage();
    QImage image(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = outline.top(); y < outline.bottom(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y - bounds.top()));
        for (const Span& span : outline.row(y))
            for (int x = span.x0; x < span.x1; ++x)
                line[x - bounds.left()] = AntsBlack(x, y, phase) ? 0xff000000u : 0xffffffffu;
    }
    return image;
}

} // namespace zv::imaging
