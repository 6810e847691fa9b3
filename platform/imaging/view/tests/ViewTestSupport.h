#pragma once

#include "platform/imaging/Region.h"
#include "platform/imaging/tests/TestPictures.h"

#include <QPointF>

#include <ostream>
#include <string>
#include <vector>

namespace zv::imaging::test {

// A region drawn as rows of '#' (inside) and '.' (outside), the inverse of MaskOf.
inline Region RegionOf(const std::vector<std::string>& rows)
{
    RegionBuilder b;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '#')
                b.add(y, x, x + 1);
    return b.finish();
}

} // namespace zv::imaging::test

inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}
