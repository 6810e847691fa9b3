#pragma once

#include <cstdint>

namespace zv::bench {

// Mixes the bits of x: noise for generated photos that is the same on every run.
inline std::uint32_t Hash(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace zv::bench
