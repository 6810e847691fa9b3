#pragma once
// The toolbox's view of the colour catalogue, and the colours applied to Nuvo layers:
// one {name, screen colour} pair per entry.

#include <QColor>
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

// The one conversion between stored colours and Qt's: the low three bytes are red, green and
// blue; the high byte is not part of the colour.
inline QColor ToQColor(TColorValue color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline TColorValue FromQColor(const QColor& color)
{
    return TColorValue(color.red() | (color.green() << 8) | (color.blue() << 16));
}

} // namespace zv::app
