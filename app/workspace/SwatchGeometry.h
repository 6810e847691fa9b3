#pragma once
// Where the colour lists draw their swatches and which swatch lies under the mouse, free of
// widgets. Rectangles are given by their edges, right and bottom exclusive, in the list's
// client coordinates.
//
// A catalogue or favourites item is a strip of equal swatches, one per group, over the item's
// width less a remainder, leaving its bottom 4 pixels in the list's colour. A combination item
// is three rounded blocks: A (first colour) at the top right, B (second) at the bottom left with
// a halo of the list's colour cut out of A round it, and C (third) at the bottom right.

#include <QPoint>
#include <QRect>

namespace zv::app {

struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool contains(QPoint p) const { return left <= p.x() && p.x() < right && top <= p.y() && p.y() < bottom; }
    QRect toRect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const EdgeRect&) const = default;
};

// n / d rounded to the nearest integer, halves to even; d > 0.
long long RoundHalfEven(long long n, long long d);

// The width of each of groups swatches across width pixels: width div groups, but at least 1
// when there are more groups than pixels (the swatches past the right edge are not seen); 0
// when there is no group.
int StripSwatchWidth(int width, int groups);

// Swatch k (0-based) of an item with groups swatches.
EdgeRect StripSwatchRect(const QRect& item, int groups, int k);

// The group (0-based) under x in a list clientWidth wide; past the last swatch the last group
// counts; -1 when the item has no group.
int StripHitGroup(int clientWidth, int groups, int x);

struct CombinationLayout {
    EdgeRect blockA;
    EdgeRect halo;
    EdgeRect blockB;
    EdgeRect blockC;
};

// The blocks of a combination item: clientWidth is the list's client width, item the item's
// rectangle (its height is the item height).
CombinationLayout CombinationBlocks(int clientWidth, const QRect& item);

enum class CombinationBlock { None, A, B, C };

// The block under p, tested B, then A, then C; None in a margin or the halo outside B.
CombinationBlock CombinationHit(const CombinationLayout& layout, QPoint p);

// The group (0-based) whose colour a block shows in an item of groups groups: A the first,
// B the second, C the third; with two groups C shows the second, with one group every block
// the first; -1 when the item has no group or for None.
int CombinationGroupOf(CombinationBlock block, int groups);

} // namespace zv::app
