#pragma once

#include <QPoint>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zv::imaging {

// A run of pixels [x0, x1) on one row.
struct Span {
    std::int32_t x0;
    std::int32_t x1;
    friend bool operator==(const Span&, const Span&) = default;
};

// A set of pixels stored as sorted, disjoint, non-touching spans per row. The point test
// is a row lookup and a binary search; every set operation is one merge per row, linear in
// the spans of both operands. An empty region is a valid value ("covers nothing").
//
// The spans are immutable and shared between copies, so a copy costs nothing: an area of
// a checkerboard holds hundreds of megabytes of spans. A set operation whose result is one
// of its operands (with an empty one, or both the same spans) gives that operand back.
class Region {
public:
    Region() = default;

    static Region fromRect(const QRect& r);
    // Pixels whose centres lie inside the ellipse inscribed in `bounds`, within `clip`.
    static Region ellipse(const QRect& bounds, const QRect& clip);
    // `bounds` with corners rounded by an ellipse of ew x eh pixels, within `clip`.
    static Region roundRect(const QRect& bounds, int ew, int eh, const QRect& clip);
    // Pixels whose centres lie inside the closed polygon, by the winding (non-zero) or the
    // alternate (even-odd) rule, within `clip`.
    static Region polygon(std::span<const QPoint> points, bool winding, const QRect& clip);

    bool isEmpty() const { return !data_; }
    QRect bounds() const;
    int top() const { return top_; }
    int bottom() const { return top_ + rowCount(); } // one past the last row
    std::span<const Span> row(int y) const;
    bool contains(int x, int y) const;
    std::int64_t area() const;
    std::size_t spanCount() const { return data_ ? data_->spans.size() : 0; }
    std::size_t memoryBytes() const;

    // Frees the storage beyond the spans, for a region kept long; copies only what has slack.
    void shrinkToFit();

    Region translated(int dx, int dy) const;
    Region intersected(const QRect& r) const;

    friend Region operator|(const Region& a, const Region& b);
    friend Region operator&(const Region& a, const Region& b);
    friend Region operator-(const Region& a, const Region& b);
    friend Region operator^(const Region& a, const Region& b);
    friend bool operator==(const Region& a, const Region& b);

private:
    friend class RegionBuilder;
    struct Data {
        std::vector<std::uint32_t> rowStart; // row r holds spans[rowStart[r], rowStart[r + 1])
        std::vector<Span> spans;
    };
    int rowCount() const { return data_ ? int(data_->rowStart.size()) - 1 : 0; }
    bool sameSpans(const Region& o) const { return data_ == o.data_ && top_ == o.top_ && left_ == o.left_; }

    int top_ = 0;
    int left_ = 0;
    int right_ = 0;
    std::shared_ptr<const Data> data_; // none when empty, else at least one span
};

// Builds a region row by row: rows in increasing order, spans of a row from left to right.
// Overlapping or touching spans of one row are merged; empty spans are dropped.
class RegionBuilder {
public:
    void reserve(std::size_t spans) { data_.spans.reserve(spans); }
    void add(int y, int x0, int x1);
    // All spans of row y at once, below every row added so far: sorted, non-empty and not
    // touching each other. Raises when they are not.
    void addRow(int y, std::span<const Span> spans);
    Region finish();

private:
    Region::Data data_;
    int top_ = 0;
    int left_ = 0;
    int right_ = 0;
    int row_ = 0;
    std::size_t rowFirst_ = 0;
};

} // namespace zv::imaging
