/*
 * Reads the bit-packed rectangle, matrix and colour transform fields and plain RGB and RGBA
 * colours; the bit-packed readers align before and after, so each starts and ends on a byte
 * boundary.
 */
#include "platform/movie/SwfFields.h"

namespace zv::movie {

QRectF readRect(BitReader& r)
{
    r.align();
    const unsigned n = r.ub(5);
    // Order is x min, x max, y min, y max, each n bits signed.
    const double x0 = r.sb(n), x1 = r.sb(n), y0 = r.sb(n), y1 = r.sb(n);
    r.align();
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

QTransform readMatrix(BitReader& r)
{
    r.align();
    // Scale defaults to 1 and the rotate-skew pair to 0 when their flag bit is clear; the
    // translation is always read.
    double sx = 1, sy = 1, r0 = 0, r1 = 0;
    if (r.ub(1)) {
        const unsigned n = r.ub(5);
        sx = r.fb(n);
        sy = r.fb(n);
    }
    if (r.ub(1)) {
        const unsigned n = r.ub(5);
        r0 = r.fb(n);
        r1 = r.fb(n);
    }
    const unsigned n = r.ub(5);
    const double tx = r.sb(n);
    const double ty = r.sb(n);
    r.align();
    return QTransform(sx, r0, r1, sy, tx, ty);
}

ColorTransform readColorTransform(BitReader& r, bool withAlpha)
{
    r.align();
    ColorTransform c;
    // The add flag comes first but multipliers are read first; they are 8.8 fixed, so 256 reads as
    // 1.0 and 128 as 0.5.
    const bool hasAdd = r.ub(1);
    const bool hasMult = r.ub(1);
    const unsigned n = r.ub(4);
    if (hasMult) {
        c.mr = r.sb(n) / 256.0;
        c.mg = r.sb(n) / 256.0;
        c.mb = r.sb(n) / 256.0;
        if (withAlpha)
            c.ma = r.sb(n) / 256.0;
    }
    if (hasAdd) {
        c.ar = r.sb(n);
        c.ag = r.sb(n);
        c.ab = r.sb(n);
        if (withAlpha)
            c.aa = r.sb(n);
    }
    r.align();
    return c;
}

QColor readRgb(BitReader& r)
{
    const int red = r.u8(), green = r.u8(), blue = r.u8();
    return QColor(red, green, blue);
}

QColor readRgba(BitReader& r)
{
    const int red = r.u8(), green = r.u8(), blue = r.u8(), alpha = r.u8();
    return QColor(red, green, blue, alpha);
}

} // namespace zv::movie
