#include "platform/imaging/view/RegionOutline.h"

#include <cmath>
#include <cstdint>

namespace zv::imaging {

Region ClientRegion(const Region& region, const ViewGeometry& g, const QRect& clip)
{
    RegionBuilder out;
    if (region.isEmpty() || clip.isEmpty())
        return out.finish();
    const double s = g.scale();
    const QPointF o = g.paintOrigin();
    // Client column of the first pixel whose centre lies at or right of picture column x.
    const auto column = [&](int x) { return std::ceil(x * s + o.x() - 0.5); };
    for (int cy = clip.top(); cy <= clip.bottom(); ++cy) {
        const double by = std::floor((cy + 0.5 - o.y()) / s);
        if (by < region.top() || by >= region.bottom())
            continue;
        for (const Span& span : region.row(int(by))) {
            const double x0 = std::max(column(span.x0), double(clip.left()));
            const double x1 = std::min(column(span.x1), double(clip.right() + 1));
            if (x0 < x1)
                out.add(cy, int(x0), int(x1));
        }
    }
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
    // One pixel more around the clip, so that the clip's own edges are no boundary.
    const QRect wider = clip.adjusted(-1, -1, 1, 1);
    return Boundary(ClientRegion(region, g, wider)).intersected(clip);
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
