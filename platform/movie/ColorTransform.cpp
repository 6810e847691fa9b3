/*
 * Applies and composes per-channel factor-and-offset colour transforms.
 */
#include "platform/movie/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace zv::movie {

namespace {
int channel(int v, double m, double a)
{
    // Rounds to the nearest integer, then clamps: 200 x 0.5 + 10 gives 110, and 200 x 2 gives 255.
    return static_cast<int>(std::clamp(std::lround(v * m + a), 0L, 255L));
}
} // namespace

QColor ColorTransform::apply(const QColor& c) const
{
    return QColor(channel(c.red(), mr, ar), channel(c.green(), mg, ag), channel(c.blue(), mb, ab),
                  channel(c.alpha(), ma, aa));
}

ColorTransform ColorTransform::after(const ColorTransform& inner) const
{
    ColorTransform r;
    r.mr = inner.mr * mr;
    r.mg = inner.mg * mg;
    r.mb = inner.mb * mb;
    r.ma = inner.ma * ma;
    // Offsets compose as (x·mi + ai)·m + a, so the inner offset is scaled by this transform's
    // factor.
    r.ar = inner.ar * mr + ar;
    r.ag = inner.ag * mg + ag;
    r.ab = inner.ab * mb + ab;
    r.aa = inner.aa * ma + aa;
    return r;
}

} // namespace zv::movie
