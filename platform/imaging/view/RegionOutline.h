#pragma once

#include "platform/imaging/Region.h"
#include "platform/imaging/view/ViewGeometry.h"

#include <QImage>
#include <QRect>

// The animated outline of a region as a view shows it: worked out in client pixels, so
// that its cost follows the screen, not the picture.
namespace zv::imaging {

// The part of `region` that a view with geometry `g` shows inside `clip`, in client pixels:
// a client pixel belongs to it when the picture pixel under its centre does.
Region ClientRegion(const Region& region, const ViewGeometry& g, const QRect& clip);

// The pixels of `region` with a left, right, upper or lower neighbour outside it: a line
// one pixel wide along the inside of its edge.
Region Boundary(const Region& region);

// The outline of `region` in the client rectangle `clip`. Edges where the region only
// leaves the clip are not part of it.
Region ClientOutline(const Region& region, const ViewGeometry& g, const QRect& clip);

// Marching ants: dashes of four black and four white pixels along the diagonals, moved
// by one pixel per phase step (the pattern repeats after AntsPhases steps).
constexpr int AntsPhases = 8;
bool AntsBlack(int x, int y, int phase);

// The ants on `outline`, as a picture of its bounding rectangle: transparent off the outline.
QImage AntsImage(const Region& outline, int phase);

} // namespace zv::imaging
