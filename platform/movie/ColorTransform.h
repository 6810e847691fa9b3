#pragma once
// A colour transform: each channel times a factor plus an offset, clamped to 0..255.

#include <QColor>

namespace zv::movie {

struct ColorTransform {
    double mr = 1, mg = 1, mb = 1, ma = 1;
    double ar = 0, ag = 0, ab = 0, aa = 0;

    bool isIdentity() const
    {
        return mr == 1 && mg == 1 && mb == 1 && ma == 1 && ar == 0 && ag == 0 && ab == 0 && aa == 0;
    }
    // Only the alpha factor differs from the identity.
    bool isAlphaOnly() const { return mr == 1 && mg == 1 && mb == 1 && ar == 0 && ag == 0 && ab == 0 && aa == 0; }
    QColor apply(const QColor& c) const;
    // This transform applied after inner.
    ColorTransform after(const ColorTransform& inner) const;
};

} // namespace zv::movie
