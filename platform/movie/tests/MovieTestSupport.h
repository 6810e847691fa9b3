#pragma once
// Shared by the player's tests: the application object and small movies.

#include "tools/swf/SwfWriter.h"

#include <QApplication>

namespace zv::movie::test {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zv_movie_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

// A 400x300 stage on a blue ground with a red rectangle in the middle (100..300, 75..225),
// and on a second frame the rectangle turned green.
inline QByteArray twoFrameMovie(bool compressed = false, double rate = 12)
{
    swf::MovieWriter m(8, QSize(400, 300), rate);
    m.setBackgroundColor(QColor(0, 0, 255));
    m.defineShape(1, swf::ShapeBuilder::rectangle(QRect(2000, 1500, 4000, 3000), QColor(255, 0, 0)));
    m.defineShape(2, swf::ShapeBuilder::rectangle(QRect(2000, 1500, 4000, 3000), QColor(0, 255, 0)));
    m.placeObject2(1, 1, swf::Matrix{});
    m.showFrame();
    m.placeObject2(1, 2, swf::Matrix{}, std::nullopt, true);
    m.showFrame();
    return m.finish(compressed);
}

} // namespace zv::movie::test
