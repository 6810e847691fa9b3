#pragma once
// The toolbox's view of the colour catalogue, and the colours applied to Nuvo layers:
// one {name, screen colour} pair per entry.

#include <QList>
#include <QString>

namespace zv::app {

// A screen colour as the catalogue stores it: red in the low byte, then green, then blue.
// Signed, so that -1 can stand for "unpainted".
using TColorValue = qint32;
inline constexpr TColorValue clUnpainted = -1;

struct TqbtColorEntry {
    QString Name;
    TColorValue Color = 0;
};

using TqbtColorInfo = QList<TqbtColorEntry>;

} // namespace zv::app
