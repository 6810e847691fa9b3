#pragma once

#include "platform/imaging/Region.h"

#include <QPointF>

#include <ostream>
#include <string>
#include <vector>

namespace zv::imaging::test {

// Masks written as rows of '#' (inside) and '.' (outside).
inline Region RegionOf(const std::vector<std::string>& rows)
{
    RegionBuilder b;
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < int(rows[std::size_t(y)].size()); ++x)
            if (rows[std::size_t(y)][std::size_t(x)] == '#')
                b.add(y, x, x + 1);
    return b.finish();
}

inline std::vector<std::string> MaskOf(const Region& r, int w, int h)
{
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x)
            row += r.contains(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

} // namespace zv::imaging::test

inline void PrintTo(const QPointF& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
