/*
 * Builds and combines pixel regions stored as per-row span lists. RegionBuilder appends spans row
 * by row into one spans vector plus a rowStart index, merging touching spans, and finish hands
 * that data to a Region that shares it immutably between copies. The shape constructors test pixel
 * centres with exact integer arithmetic and feed the rows they find to a builder. The set
 * operators walk both operands row by row and merge their spans through a boolean operation. Every
 * result passes through a builder, so rows must be produced from top to bottom.
 */
#include "platform/imaging/Region.h"

#include "platform/imaging/ImagingError.h"

#include <algorithm>
#include <limits>

namespace zv::imaging {

void RegionBuilder::add(int y, int x0, int x1)
{
    // Empty or reversed spans are dropped before any state changes, so a builder that receives
    // only empty spans stays empty.
    if (x1 <= x0)
        return;
    std::vector<Span>& spans = data_.spans;
    std::vector<std::uint32_t>& rowStart = data_.rowStart;
    // Both vectors are empty only for a fresh or just-finished builder, so this branch starts the
    // first row and seeds the bounds from that span.
    if (spans.empty() && rowStart.empty()) {
        top_ = row_ = y;
        rowStart.push_back(0);
        left_ = x0;
        right_ = x1;
        rowFirst_ = 0;
    } else if (y < row_) {
        throw ImagingError("Region rows must be added in order");
    }
    // Each row passed over gets a rowStart equal to the current span count. Rows without spans
    // therefore get zero-length slices: after rows 5 and 8, rowStart holds 0, n, n, n for rows 5
    // to 8.
    while (row_ < y) {
        rowStart.push_back(std::uint32_t(spans.size()));
        rowFirst_ = spans.size();
        ++row_;
    }
    // A span merges only with the last span of the same row. Touching also counts, since x0 ==
    // back.x1 joins [0,4) and [4,6) into [0,6).
    if (spans.size() > rowFirst_ && x0 <= spans.back().x1) {
        if (x0 < spans.back().x0)
            throw ImagingError("Region spans must be added from left to right");
        spans.back().x1 = std::max(spans.back().x1, x1);
    } else {
        spans.push_back({x0, x1});
    }
    left_ = std::min(left_, x0);
    right_ = std::max(right_, x1);
}

void RegionBuilder::addRow(int y, std::span<const Span> spans)
{
    if (spans.empty())
        return;
    // An empty builder accepts any y. Otherwise y must lie strictly below the current row, because
    // the spans after the first are appended raw and could not be merged into an existing row.
    if (!data_.spans.empty() && y <= row_)
        throw ImagingError("Region rows must be added in order");
    for (std::size_t i = 0; i < spans.size(); ++i)
        if (spans[i].x1 <= spans[i].x0 || (i > 0 && spans[i].x0 <= spans[i - 1].x1))
            throw ImagingError("Region spans must be added from left to right");
    // The first span goes through add, so the row bookkeeping and left_ are updated. The rest are
    // already known to be sorted and separated, so they are appended directly.
    add(y, spans.front().x0, spans.front().x1);
    data_.spans.insert(data_.spans.end(), spans.begin() + 1, spans.end());
    right_ = std::max(right_, spans.back().x1);
}

Region RegionBuilder::finish()
{
    Region out;
    if (!data_.spans.empty()) {
        // A closing sentinel lets row(r) read its span count as rowStart[r + 1] - rowStart[r] for
        // the last row too.
        data_.rowStart.push_back(std::uint32_t(data_.spans.size()));
        // A row's start is small beside its spans: trimmed here, so that a region built to
        // its exact span count is never copied for slack.
        data_.rowStart.shrink_to_fit();
        out.top_ = top_;
        out.left_ = left_;
        out.right_ = right_;
        out.data_ = std::make_shared<const Region::Data>(std::move(data_));
    }
    // The builder is reset, so it can be reused for a new region.
    data_ = Region::Data();
    top_ = left_ = right_ = row_ = 0;
    rowFirst_ = 0;
    return out;
}

Region Region::fromRect(const QRect& r)
{
    RegionBuilder b;
    if (r.width() > 0 && r.height() > 0) {
        // A rectangle needs exactly one span per row.
        b.reserve(std::size_t(r.height()));
        for (int y = r.top(); y <= r.bottom(); ++y)
            b.add(y, r.left(), r.left() + r.width());
    }
    return b.finish();
}

namespace {

// Rasterises a convex shape symmetric about the centre of `bounds`: on every row the pixels
// inside form one interval around the middle column, found by binary search on `inside`.
template <class Inside> Region convexShape(const QRect& bounds, const QRect& clip, Inside inside)
{
    RegionBuilder b;
    const QRect area = bounds & clip;
    if (area.isEmpty())
        return b.finish();
    const int l = bounds.left();
    const int r = l + bounds.width(); // exclusive
    const int mid = l + (bounds.width() - 1) / 2;
    // Only rows of bounds that also lie in clip are scanned. Columns outside clip are still
    // searched and cut afterwards, because the symmetry needs the full width.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // For a convex shape symmetric about mid, a row containing any pixel contains mid, so a
        // row whose middle is outside is empty.
        if (!inside(mid, y))
            continue;
        // This is a lower-bound search: inside(mid) holds, and the shape's pixels to the left of
        // mid form a run that ends at mid.
        int lo = l, hi = mid; // first inside column in [lo, hi]
        while (lo < hi) {
            const int m = lo + (hi - lo) / 2;
            if (inside(m, y))
                hi = m;
            else
                lo = m + 1;
        }
        const int x0 = lo;
        lo = mid;
        hi = r - 1; // last inside column in [lo, hi]
        while (lo < hi) {
            // Rounding the midpoint up is what makes the loop end: with lo = 5 and hi = 6, m is 6,
            // not 5, so lo = m always advances.
            const int m = lo + (hi - lo + 1) / 2;
            if (inside(m, y))
                lo = m;
            else
                hi = m - 1;
        }
        // lo + 1 turns the last inside column into an exclusive end. Both ends are then clipped,
        // and add drops the span if it became empty.
        b.add(y, std::max(x0, area.left()), std::min(lo + 1, area.left() + area.width()));
    }
    return b.finish();
}

using Wide = __int128;

// Shape coordinates are bounded so that the exact integer tests below cannot overflow.
void checkShapeRect(const QRect& r)
{
    // With coordinates up to 2^24, doubled values stay near 2^26. Products of four such terms stay
    // near 2^104, inside the 128-bit range used by Wide.
    constexpr int limit = 1 << 24;
    if (r.left() < -limit || r.top() < -limit || r.width() > limit || r.height() > limit || r.left() > limit
        || r.top() > limit)
        throw ImagingError("Shape coordinates out of range");
}

} // namespace

Region Region::ellipse(const QRect& bounds, const QRect& clip)
{
    checkShapeRect(bounds);
    // Doubled coordinates: pixel centre (2x + 1, 2y + 1), centre (2l + w, 2t + h), semi-axes w, h.
    const Wide cx = Wide(2) * bounds.left() + bounds.width();
    const Wide cy = Wide(2) * bounds.top() + bounds.height();
    const Wide a2 = Wide(bounds.width()) * bounds.width();
    const Wide b2 = Wide(bounds.height()) * bounds.height();
    return convexShape(bounds, clip, [&](int x, int y) {
        const Wide dx = Wide(2) * x + 1 - cx;
        const Wide dy = Wide(2) * y + 1 - cy;
        return dx * dx * b2 + dy * dy * a2 <= a2 * b2;
    });
}

Region Region::roundRect(const QRect& bounds, int ew, int eh, const QRect& clip)
{
    checkShapeRect(bounds);
    // Doubled coordinates; corner ellipses of (doubled) radii rx, ry.
    const Wide rx = std::clamp(ew, 0, bounds.width());
    const Wide ry = std::clamp(eh, 0, bounds.height());
    // A zero radius means square corners, which is simply the clipped rectangle.
    if (rx == 0 || ry == 0)
        return fromRect(bounds & clip);
    const Wide x0 = Wide(2) * bounds.left() + rx;
    const Wide x1 = Wide(2) * (bounds.left() + bounds.width()) - rx;
    const Wide y0 = Wide(2) * bounds.top() + ry;
    const Wide y1 = Wide(2) * (bounds.top() + bounds.height()) - ry;
    return convexShape(bounds, clip, [&](int x, int y) {
        const Wide px = Wide(2) * x + 1;
        const Wide py = Wide(2) * y + 1;
        // dx and dy measure how far the pixel centre lies outside the inner rectangle of corner
        // centres. Along the straight edges one of them is 0, so the test reduces to a band.
        const Wide dx = px < x0 ? x0 - px : (px > x1 ? px - x1 : 0);
        const Wide dy = py < y0 ? y0 - py : (py > y1 ? py - y1 : 0);
        return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
    });
}

Region Region::polygon(std::span<const QPoint> points, bool winding, const QRect& clip)
{
    struct Edge {
        std::int64_t x0, y0, dx, dy; // from (x0, y0), dy > 0
        int yMin, yMax;              // rows [yMin, yMax) whose centres the edge crosses
        int dir;
    };
    constexpr int limit = 1 << 24;
    std::vector<Edge> edges;
    edges.reserve(points.size());
    // Each point is range-checked once, as the start of its edge. The edge from the last point
    // wraps back to the first.
    for (std::size_t i = 0; i < points.size(); ++i) {
        QPoint a = points[i];
        QPoint b = points[(i + 1) % points.size()];
        if (std::abs(a.x()) > limit || std::abs(a.y()) > limit)
            throw ImagingError("Shape coordinates out of range");
        // Horizontal edges cross no row centre, so they cannot change the inside state.
        if (a.y() == b.y())
            continue;
        int dir = 1;
        // Edges are stored pointing downwards, and dir keeps their original direction for the
        // winding count.
        if (a.y() > b.y()) {
            std::swap(a, b);
            dir = -1;
        }
        edges.push_back({a.x(), a.y(), std::int64_t(b.x()) - a.x(), std::int64_t(b.y()) - a.y(), a.y(), b.y(), dir});
    }
    RegionBuilder builder;
    if (edges.empty() || clip.isEmpty())
        return builder.finish();
    // Edges are sorted by first row, so the sweep can activate them in order through next.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.yMin < b.yMin; });

    struct Crossing {
        std::int64_t x; // first pixel column whose centre lies right of the crossing
        int dir;
    };
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    const int yFirst = std::max(clip.top(), edges.front().yMin);
    int yLast = edges.front().yMax;
    for (const Edge& e : edges)
        yLast = std::max(yLast, e.yMax);
    const int yEnd = std::min(clip.top() + clip.height(), yLast);
    const std::int64_t cl = clip.left();
    const std::int64_t cr = std::int64_t(clip.left()) + clip.width();
    // Edges that start above the clip but reach into it are activated up front. Edges that end
    // above it are passed over for good.
    while (next < edges.size() && edges[next].yMin < yFirst) {
        if (edges[next].yMax > yFirst)
            active.push_back(&edges[next]);
        ++next;
    }
    for (int y = yFirst; y < yEnd; ++y) {
        while (next < edges.size() && edges[next].yMin <= y)
            active.push_back(&edges[next++]);
        // An edge is active for rows yMin through yMax - 1 only, so each shared vertex is counted
        // once.
        std::erase_if(active, [y](const Edge* e) { return e->yMax <= y; });
        if (active.empty())
            continue;
        crossings.clear();
        for (const Edge* e : active) {
            // 2 * crossing x = num / den at the row centre y + 0.5; the first pixel centre
            // at or right of it is ceil((num - den) / (2 den)).
            const std::int64_t den = e->dy;
            const std::int64_t num = 2 * e->x0 * den + (2 * std::int64_t(y) + 1 - 2 * e->y0) * e->dx;
            const std::int64_t n = num - den;
            const std::int64_t d = 2 * den;
            // This is the ceiling of n / d for both signs. Example: edge (0,0)-(4,4) at y = 1
            // gives num 12, n 8, d 8, q 1, and pixel 1's centre at 1.5 lies on the crossing.
            const std::int64_t q = n >= 0 ? (n + d - 1) / d : -((-n) / d);
            crossings.push_back({q, e->dir});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int w = 0;
        // Each gap between consecutive crossings is inside or outside according to the running
        // winding sum, using non-zero or odd parity. The last crossing only closes a gap.
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            w += crossings[i].dir;
            const bool in = winding ? w != 0 : (w & 1) != 0;
            if (in) {
                const std::int64_t a = std::max(crossings[i].x, cl);
                const std::int64_t b = std::min(crossings[i + 1].x, cr);
                // Spans of one row come out sorted, because the crossings are sorted. Gaps that
                // touch are merged by add.
                if (a < b)
                    builder.add(y, int(a), int(b));
            }
        }
    }
    return builder.finish();
}

QRect Region::bounds() const
{
    if (isEmpty())
        return {};
    // The height is the row count, which includes any rows without spans between the top and the
    // bottom.
    return QRect(left_, top_, right_ - left_, rowCount());
}

std::span<const Span> Region::row(int y) const
{
    if (y < top_ || y >= bottom())
        return {};
    const int r = y - top_;
    const std::vector<std::uint32_t>& start = data_->rowStart;
    // The span points into the shared data, so it stays valid only while some Region holds that
    // data.
    return std::span<const Span>(data_->spans.data() + start[r], start[r + 1] - start[r]);
}

bool Region::contains(int x, int y) const
{
    const auto spans = row(y);
    // upper_bound finds the first span starting right of x. Only the span before it can contain x,
    // because the spans are sorted and disjoint.
    auto it = std::upper_bound(spans.begin(), spans.end(), x, [](int v, const Span& s) { return v < s.x0; });
    return it != spans.begin() && x < std::prev(it)->x1;
}

std::int64_t Region::area() const
{
    std::int64_t sum = 0;
    if (data_)
        for (const Span& s : data_->spans)
            sum += s.x1 - s.x0;
    return sum;
}

std::size_t Region::memoryBytes() const
{
    return sizeof(Region)
           + (data_ ? data_->rowStart.capacity() * sizeof(std::uint32_t) + data_->spans.capacity() * sizeof(Span) : 0);
}

void Region::shrinkToFit()
{
    // A copy is made only when there is slack. Other Regions still holding the old data keep it
    // unchanged.
    if (data_ && (data_->rowStart.capacity() > data_->rowStart.size() || data_->spans.capacity() > data_->spans.size()))
        data_ = std::make_shared<const Data>(
            Data{std::vector<std::uint32_t>(data_->rowStart), std::vector<Span>(data_->spans)});
}

Region Region::translated(int dx, int dy) const
{
    Region r = *this;
    if (r.isEmpty())
        return r;
    // Spans hold only x values, so a vertical move shifts top_ and keeps sharing the data. A
    // horizontal move must copy and shift every span.
    r.top_ += dy;
    if (dx == 0)
        return r;
    r.left_ += dx;
    r.right_ += dx;
    Data moved = *data_;
    for (Span& s : moved.spans) {
        s.x0 += dx;
        s.x1 += dx;
    }
    r.data_ = std::make_shared<const Data>(std::move(moved));
    return r;
}

Region Region::intersected(const QRect& rect) const
{
    const QRect b = bounds();
    // When the rectangle already covers the bounds, the shared data is handed back unchanged.
    if (rect.contains(b))
        return *this;
    RegionBuilder out;
    const QRect area = b & rect;
    if (area.isEmpty())
        return out.finish();
    const int l = rect.left();
    const int r = rect.left() + rect.width();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (const Span& s : row(y))
            out.add(y, std::max(s.x0, l), std::min(s.x1, r));
    return out.finish();
}

namespace {

// Merges the spans of one row of two regions under a boolean operation with op(0, 0) == 0.
template <class Op> void mergeRow(std::span<const Span> a, std::span<const Span> b, int y, RegionBuilder& out, Op op)
{
    // The sentinel marks an exhausted row. Finding it as the minimum of both sides ends the sweep.
    constexpr std::int32_t none = std::numeric_limits<std::int32_t>::max();
    std::size_t i = 0, j = 0;
    bool inA = false, inB = false, in = false;
    std::int32_t start = 0;
    for (;;) {
        const std::int32_t na = i < a.size() ? (inA ? a[i].x1 : a[i].x0) : none;
        const std::int32_t nb = j < b.size() ? (inB ? b[j].x1 : b[j].x0) : none;
        // The sweep visits span edges of both rows in increasing x. At each edge it toggles
        // membership and emits a span whenever op's result changes.
        const std::int32_t x = std::min(na, nb);
        if (x == none)
            break;
        if (na == x) {
            if (inA)
                ++i;
            inA = !inA;
        }
        // Both rows may change at the same x, as when a ends at 4 and b starts at 4. Toggling both
        // before evaluating op avoids a zero-width gap. For a = [0,4) and b = [2,6), | emits [0,6)
        // and & emits [2,4).
        if (nb == x) {
            if (inB)
                ++j;
            inB = !inB;
        }
        const bool now = op(inA, inB);
        if (now != in) {
            if (now)
                start = x;
            else
                out.add(y, start, x);
            in = now;
        }
    }
}

template <class Op> Region combine(const Region& a, const Region& b, Op op)
{
    RegionBuilder out;
    // The op is probed once, to see whether rows present in only one operand survive: | keeps
    // both, & keeps neither, - keeps only a's.
    const bool keepA = op(true, false);
    const bool keepB = op(false, true);
    // An empty operand's top is 0, so the other operand's top is used in its place.
    const int top = std::min(a.isEmpty() ? b.top() : a.top(), b.isEmpty() ? a.top() : b.top());
    const int bottom = std::max(a.bottom(), b.bottom());
    out.reserve(a.spanCount() + b.spanCount());
    for (int y = top; y < bottom; ++y) {
        const auto ra = a.row(y);
        const auto rb = b.row(y);
        if (rb.empty()) {
            if (keepA)
                for (const Span& s : ra)
                    out.add(y, s.x0, s.x1);
        } else if (ra.empty()) {
            if (keepB)
                for (const Span& s : rb)
                    out.add(y, s.x0, s.x1);
        } else {
            mergeRow(ra, rb, y, out, op);
        }
    }
    return out.finish();
}

} // namespace

Region operator|(const Region& a, const Region& b)
{
    if (a.isEmpty())
        return b;
    // sameSpans compares the shared pointer and the offsets, not the contents, so equal regions
    // built separately still go through combine.
    if (b.isEmpty() || a.sameSpans(b))
        return a;
    return combine(a, b, [](bool x, bool y) { return x || y; });
}

Region operator&(const Region& a, const Region& b)
{
    // Disjoint bounds cannot share any pixel, so the merge is skipped.
    if (a.isEmpty() || b.isEmpty() || !a.bounds().intersects(b.bounds()))
        return {};
    if (a.sameSpans(b))
        return a;
    return combine(a, b, [](bool x, bool y) { return x && y; });
}

Region operator-(const Region& a, const Region& b)
{
    if (a.isEmpty() || b.isEmpty() || !a.bounds().intersects(b.bounds()))
        return a;
    if (a.sameSpans(b))
        return {};
    return combine(a, b, [](bool x, bool y) { return x && !y; });
}

Region operator^(const Region& a, const Region& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    if (a.sameSpans(b))
        return {};
    return combine(a, b, [](bool x, bool y) { return x != y; });
}

bool operator==(const Region& a, const Region& b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() == b.isEmpty();
    // left_ and right_ follow from the spans, so comparing top, rowStart and spans is enough when
    // the data is not shared.
    return a.sameSpans(b)
           || (a.top_ == b.top_ && a.data_->rowStart == b.data_->rowStart && a.data_->spans == b.data_->spans);
}

} // namespace zv::imaging
