#pragma once

#include "platform/imaging/Picture.h"

namespace zv::imaging {

// The magic wand: the pixels reachable from `seed` through 8-connected neighbours (diagonals
// included) whose red, green and blue each differ from the seed pixel's by at most
// `tolerance` (0 to 255). Every pixel is compared with the seed's colour, not with its
// neighbour's, so the area cannot creep along a gradient. Alpha is ignored. Raises when the
// seed lies outside the picture or the tolerance is out of range.
Region MagicWand(const Picture& picture, QPoint seed, int tolerance);

} // namespace zv::imaging
