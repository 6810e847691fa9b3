/*
 * Turns a shape body into layers of filled and stroked QPainterPaths. parseShape reads the style
 * arrays, then walks the edge records with a pen, handing each edge and the current fill and line
 * selections to a Group. A record that brings new style arrays finishes the current Group into a
 * layer and starts another. On finish, a Group chains each fill style's edges into closed contours
 * with chainFill and each line style's edges into strokes with chainLine.
 */
#include "platform/movie/ShapeParser.h"

#include "platform/movie/SwfFields.h"

#include <unordered_map>

namespace zv::movie {

namespace {

struct Point {
    qint64 x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct PointHash {
    std::size_t operator()(const Point& p) const
    {
        return std::hash<quint64>()(static_cast<quint64>(p.x) * 1000003u ^ static_cast<quint64>(p.y));
    }
};

// One edge in absolute path units; a straight edge keeps control equal to to, so a reversed
// straight edge stays straight.
struct Edge {
    Point from, control, to;
    bool curved = false;
    // Swapping the ends while keeping the control point traces the same quadratic the other way.
    Edge reversed() const { return {to, control, from, curved}; }
};

QPointF qp(const Point& p)
{
    return QPointF(static_cast<double>(p.x), static_cast<double>(p.y));
}

// Only control and to are used: the path's current point must already be e.from, which chainFill
// and chainLine arrange.
void appendEdge(QPainterPath& path, const Edge& e)
{
    if (e.curved)
        path.quadTo(qp(e.control), qp(e.to));
    else
        path.lineTo(qp(e.to));
}

// Follows edges end to start into contours; every edge is used once.
QPainterPath chainFill(const std::vector<Edge>& edges)
{
    // Pushing indices from last to first leaves each point's list in descending order, so back()
    // yields the lowest index first: for edges 2 and 5 starting at one point the list is [5, 2]
    // and edge 2 is followed first.
    std::unordered_map<Point, std::vector<std::size_t>, PointHash> starts;
    for (std::size_t i = edges.size(); i-- > 0;)
        starts[edges[i].from].push_back(i);
    std::vector<bool> used(edges.size(), false);
    // Gives the lowest-index unused edge starting at p, or -1 when none is left; used indices met
    // on the way are popped for good.
    auto takeFrom = [&](const Point& p) -> std::ptrdiff_t {
        const auto it = starts.find(p);
        if (it == starts.end())
            return -1;
        while (!it->second.empty()) {
            const std::size_t i = it->second.back();
            it->second.pop_back();
            if (!used[i])
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    };
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // Each unused edge opens a contour, followed until it returns to its start or no unused edge
    // continues from its end; closeSubpath closes it either way.
    for (std::size_t first = 0; first < edges.size(); ++first) {
        if (used[first])
            continue;
        const Point start = edges[first].from;
        path.moveTo(qp(start));
        std::ptrdiff_t i = static_cast<std::ptrdiff_t>(first);
        while (i >= 0) {
            used[static_cast<std::size_t>(i)] = true;
            const Edge& e = edges[static_cast<std::size_t>(i)];
            appendEdge(path, e);
            if (e.to == start)
                break;
            i = takeFrom(e.to);
        }
        path.closeSubpath();
    }
    return path;
}

// Keeps record order and starts a new subpath only where an edge does not begin at the previous
// edge's end, so connected runs stroke as one polyline.
QPainterPath chainLine(const std::vector<Edge>& edges)
{
    QPainterPath path;
    bool started = false;
    Point last;
    for (const Edge& e : edges) {
        if (!started || !(e.from == last))
            path.moveTo(qp(e.from));
        appendEdge(path, e);
        last = e.to;
        started = true;
    }
    return path;
}

FillStyle readFillStyle(BitReader& r, int version)
{
    FillStyle f;
    const int type = r.u8();
    // Type 0x00 is solid, 0x10 linear, 0x12 and 0x13 radial (0x13 adds a focal value), 0x40 to
    // 0x43 bitmap; any other type throws ReadError.
    switch (type) {
    case 0x00: f.color = version >= 3 ? readRgba(r) : readRgb(r); break;
    case 0x10:
    case 0x12:
    case 0x13: {
        f.kind = type == 0x10 ? FillStyle::Kind::LinearGradient : FillStyle::Kind::RadialGradient;
        f.matrix = readMatrix(r);
        f.spread = static_cast<int>(r.ub(2));
        r.ub(2); // interpolation mode: always drawn in RGB
        // A 4-bit count allows at most 15 stops; each ratio byte maps 0..255 onto 0..1, so 128
        // gives about 0.502.
        const unsigned count = r.ub(4);
        for (unsigned i = 0; i < count; ++i) {
            const double ratio = r.u8() / 255.0;
            f.stops.push_back({ratio, version >= 3 ? readRgba(r) : readRgb(r)});
        }
        // The focal value is 8.8 fixed: 128 reads as 0.5.
        if (type == 0x13)
            f.focal = r.s16() / 256.0;
        if (f.stops.empty()) {
            f.kind = FillStyle::Kind::Solid;
            f.color = Qt::transparent;
        }
        break;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        f.kind = FillStyle::Kind::Bitmap;
        f.bitmap = r.u16();
        f.matrix = readMatrix(r);
        // 0x40 and 0x41 are smoothed, 0x42 and 0x43 are not.
        f.smooth = type < 0x42;
        break;
    default: throw ReadError();
    }
    return f;
}

std::size_t readCount(BitReader& r, int version)
{
    std::size_t n = r.u8();
    // 0xFF escapes to a 16-bit count from version 2 on; in version 1 it means 255 styles.
    if (n == 0xFF && version >= 2)
        n = r.u16();
    return n;
}

std::vector<FillStyle> readFillStyles(BitReader& r, int version)
{
    std::vector<FillStyle> styles(readCount(r, version));
    for (auto& s : styles)
        s = readFillStyle(r, version);
    return styles;
}

Qt::PenCapStyle capStyle(unsigned v)
{
    // 1 is flat, 2 square, 0 and any other value round.
    return v == 1 ? Qt::FlatCap : v == 2 ? Qt::SquareCap : Qt::RoundCap;
}

std::vector<LineStyle> readLineStyles(BitReader& r, int version)
{
    std::vector<LineStyle> styles(readCount(r, version));
    for (auto& s : styles) {
        s.width = r.u16();
        // Before version 4 a line style is only a width and a colour, RGBA from version 3.
        if (version < 4) {
            s.color = version >= 3 ? readRgba(r) : readRgb(r);
            continue;
        }
        s.cap = capStyle(r.ub(2));
        const unsigned join = r.ub(2);
        s.join = join == 1 ? Qt::BevelJoin : join == 2 ? Qt::MiterJoin : Qt::RoundJoin;
        const bool hasFill = r.ub(1);
        r.ub(11); // scaling hints, reserved bits, no-close flag and end cap
        if (join == 2)
            s.miterLimit = r.u16() / 256.0;
        if (hasFill) {
            // A filled stroke gets one colour: the solid colour, a gradient's first stop, or
            // transparent for a bitmap fill, whose stop list is empty.
            const FillStyle f = readFillStyle(r, version);
            s.color = f.kind == FillStyle::Kind::Solid ? f.color
                      : f.stops.empty()                ? QColor(Qt::transparent)
                                                       : f.stops.front().color;
        } else {
            s.color = readRgba(r);
        }
    }
    return styles;
}

// Edges of one style group, collected per style before chaining.
class Group {
public:
    Group(std::vector<FillStyle> fills, std::vector<LineStyle> lines)
        : fills_(std::move(fills)), lines_(std::move(lines)), fillEdges_(fills_.size()), lineEdges_(lines_.size())
    {
    }

    // Style indices are 1-based, 0 meaning none, and an index past the arrays is ignored. Edges
    // with the fill on their left (fill0) are stored reversed, so each fill's edges can chain head
    // to tail.
    void add(const Edge& e, unsigned fill0, unsigned fill1, unsigned line)
    {
        if (fill0 >= 1 && fill0 <= fillEdges_.size())
            fillEdges_[fill0 - 1].push_back(e.reversed());
        if (fill1 >= 1 && fill1 <= fillEdges_.size())
            fillEdges_[fill1 - 1].push_back(e);
        if (line >= 1 && line <= lineEdges_.size())
            lineEdges_[line - 1].push_back(e);
    }

    // One path per style that received edges, in style-array order.
    ShapeLayer finish() const
    {
        ShapeLayer layer;
        for (std::size_t i = 0; i < fills_.size(); ++i)
            if (!fillEdges_[i].empty())
                layer.fills.emplace_back(chainFill(fillEdges_[i]), fills_[i]);
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (!lineEdges_[i].empty())
                layer.lines.emplace_back(chainLine(lineEdges_[i]), lines_[i]);
        return layer;
    }

    bool empty() const
    {
        for (const auto& e : fillEdges_)
            if (!e.empty())
                return false;
        for (const auto& e : lineEdges_)
            if (!e.empty())
                return false;
        return true;
    }

private:
    std::vector<FillStyle> fills_;
    std::vector<LineStyle> lines_;
    std::vector<std::vector<Edge>> fillEdges_;
    std::vector<std::vector<Edge>> lineEdges_;
};

} // namespace

Shape parseShape(BitReader& r, int version, qint64& recordBudget)
{
    Shape shape;
    shape.bounds = readRect(r).normalized();
    if (version >= 4) {
        readRect(r); // edge bounds
        r.u8();      // stroke hint flags
    }
    auto fills = readFillStyles(r, version);
    auto lines = readLineStyles(r, version);
    unsigned fillBits = r.ub(4);
    unsigned lineBits = r.ub(4);
    Group group(std::move(fills), std::move(lines));

    Point pen;
    unsigned fill0 = 0, fill1 = 0, line = 0;
    // Every record, edge or style change, counts against both the per-shape cap and the caller's
    // movie-wide budget; spending either throws ReadError.
    for (int records = 0;; ++records) {
        if (records >= kMaxShapeRecords || --recordBudget < 0)
            throw ReadError();
        if (r.ub(1) == 0) {
            const unsigned flags = r.ub(5);
            if (flags == 0)
                break;
            // A move sets the pen to an absolute position without making an edge.
            if (flags & 0x01) {
                const unsigned n = r.ub(5);
                pen.x = r.sb(n);
                pen.y = r.sb(n);
            }
            if (flags & 0x02)
                fill0 = r.ub(fillBits);
            if (flags & 0x04)
                fill1 = r.ub(fillBits);
            if (flags & 0x08)
                line = r.ub(lineBits);
            // New style arrays close the current layer if it has edges and bring new index bit
            // widths; fill0, fill1 and line keep their values.
            if (flags & 0x10) {
                if (!group.empty())
                    shape.layers.push_back(group.finish());
                auto newFills = readFillStyles(r, version);
                auto newLines = readLineStyles(r, version);
                fillBits = r.ub(4);
                lineBits = r.ub(4);
                group = Group(std::move(newFills), std::move(newLines));
            }
            continue;
        }
        Edge e;
        e.from = pen;
        const bool straight = r.ub(1);
        // Coordinates take the 4-bit field plus 2 bits, from 2 to 17.
        const unsigned n = r.ub(4) + 2;
        if (straight) {
            qint64 dx = 0, dy = 0;
            // A general line carries both deltas; otherwise a second bit picks vertical (dy only)
            // or horizontal (dx only).
            if (r.ub(1)) {
                dx = r.sb(n);
                dy = r.sb(n);
            } else if (r.ub(1)) {
                dy = r.sb(n);
            } else {
                dx = r.sb(n);
            }
            e.to = {pen.x + dx, pen.y + dy};
            e.control = e.to;
        } else {
            // Control is relative to the pen and the end relative to the control: pen (100, 50),
            // control delta (10, 0) and anchor delta (10, 20) give control (110, 50) and end (120,
            // 70).
            const qint64 cx = r.sb(n), cy = r.sb(n), ax = r.sb(n), ay = r.sb(n);
            e.control = {pen.x + cx, pen.y + cy};
            e.to = {e.control.x + ax, e.control.y + ay};
            e.curved = true;
        }
        pen = e.to;
        group.add(e, fill0, fill1, line);
    }
    if (!group.empty())
        shape.layers.push_back(group.finish());
    return shape;
}

} // namespace zv::movie
