#pragma once

#include "platform/imaging/Region.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace zv::imaging {

// Appends to `out` the runs of set bits of a row of `words` 64-bit words, as spans of the
// columns origin + 64 w + b for bit b of word w. word(w) gives word w and is called once for
// each w in turn.
template <class Word> void AppendBitRuns(int words, int origin, Word word, std::vector<Span>& out)
{
    std::uint64_t carry = 0;
    int open = -1;
    for (int w = 0; w < words; ++w) {
        const std::uint64_t bits = word(w);
        // A bit set in `edges` where a run begins or ends, from one column to the next.
        for (std::uint64_t edges = bits ^ ((bits << 1) | carry); edges != 0; edges &= edges - 1) {
            const int x = origin + (w << 6) + std::countr_zero(edges);
            if (open < 0) {
                open = x;
            } else {
                out.push_back({open, x});
                open = -1;
            }
        }
        carry = bits >> 63;
    }
    if (open >= 0)
        out.push_back({open, origin + (words << 6)});
}

} // namespace zv::imaging
