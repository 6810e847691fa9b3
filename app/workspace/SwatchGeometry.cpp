/*
 * Lays out the colour lists' swatches and finds the one under a point. Strip items use one swatch
 * width, from StripSwatchWidth, for drawing and for hit testing alike, so the two agree.
 * Combination items get their rectangles as fixed ratios of the client width and the item height,
 * each rounded half to even.
 */
#include "app/workspace/SwatchGeometry.h"

#include <algorithm>

namespace zv::app {

// Floors the quotient first, then rounds. C++ division truncates toward zero, so a negative
// remainder is moved into [0, d) and q is lowered by one. Example: -5 / 2 gives q = -2, r = -1,
// then r = 1, q = -3; that is a tie (2r == d) with odd q, so q rounds up to -2.
long long RoundHalfEven(long long n, long long d)
{
    long long q = n / d;
    long long r = n % d;
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return q;
}

// Example: a width of 100 with 3 groups gives 33, leaving a 1-pixel remainder at the right.
int StripSwatchWidth(int width, int groups)
{
    if (groups <= 0)
        return 0;
    return std::max(1, width / groups);
}

EdgeRect StripSwatchRect(const QRect& item, int groups, int k)
{
    const int w = StripSwatchWidth(item.width(), groups);
    return {item.left() + k * w, item.top(), item.left() + (k + 1) * w, item.top() + item.height() - 4};
}

int StripHitGroup(int clientWidth, int groups, int x)
{
    const int w = StripSwatchWidth(clientWidth, groups);
    if (w == 0)
        return -1;
    // Clamping sends x past the last swatch to the last group: x = 99 at width 100 with 3 groups
    // gives 3, which becomes 2.
    return std::clamp(x / w, 0, groups - 1);
}

CombinationLayout CombinationBlocks(int clientWidth, const QRect& item)
{
    // Kept in 64 bits so that multiplying the width and the height by the ratios cannot overflow
    // int.
    const long long W = clientWidth;
    const long long H = item.height();
    const int top = item.top();
    const int bottom = item.top() + item.height();
    CombinationLayout l;
    const int a = int(RoundHalfEven((W - 3) * 71 - W * 52, 71));
    l.blockA = {a, top + 3, a + int(RoundHalfEven(W * 52, 71)), top + 3 + int(RoundHalfEven(H * 89, 147))};
    l.halo = {0, bottom - int(RoundHalfEven(H * 4, 7)), int(RoundHalfEven(W * 49, 71)), bottom};
    l.blockB = {3, (bottom - 3) - int(RoundHalfEven(H * 26, 49)), 3 + int(RoundHalfEven(W * 46, 71)), bottom - 3};
    const int c = int(RoundHalfEven((W - 3) * 71 - W * 21, 71));
    l.blockC = {c, (bottom - 3) - int(RoundHalfEven(H, 3)), c + int(RoundHalfEven(W * 21, 71)), bottom - 3};
    return l;
}

CombinationBlock CombinationHit(const CombinationLayout& layout, QPoint p)
{
    if (layout.blockB.contains(p))
        return CombinationBlock::B;
    if (layout.blockA.contains(p))
        return CombinationBlock::A;
    if (layout.blockC.contains(p))
        return CombinationBlock::C;
    return CombinationBlock::None;
}

int CombinationGroupOf(CombinationBlock block, int groups)
{
    if (groups <= 0)
        return -1;
    switch (block) {
    case CombinationBlock::A: return 0;
    case CombinationBlock::B: return groups >= 2 ? 1 : 0;
    case CombinationBlock::C: return groups >= 3 ? 2 : groups - 1;
    case CombinationBlock::None: break;
    }
    return -1;
}

} // namespace zv::app
