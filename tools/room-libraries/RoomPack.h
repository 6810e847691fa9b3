#pragma once
// What goes into the room-picture libraries: the catalogue's swatches sorted into the
// eight colour families, the choice of colours for each picture, and the pack that holds
// the pictures.

#include "tools/demo-rooms/LayeredCanvas.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace zv::demo {

inline constexpr int ColourFamilyCount = 8;

// 1 black and grey, 2 blue, 3 green, 4 orange, 5 purple, 6 red, 7 white and neutral,
// 8 yellow; by saturation and lightness first, then by hue.
int ColourFamily(const QColor& colour);

struct NamedColour {
    QString name;
    QColor colour;
};
// The demo catalogue's swatches of each family (index 0 is family 1), in catalogue order,
// each name once.
std::array<QList<NamedColour>, ColourFamilyCount> FamilySwatches();

// One picture: the colours painted over the room's surfaces, in surface order.
struct PlannedPicture {
    QString fileName;
    QList<NamedColour> shades;
};
// The pictures of one family of one library: 3 or 4, with 1 to surfaceCount shades each,
// the counts varying from picture to picture. Deterministic.
QList<PlannedPicture> PlanFamily(int roomType, int style, int family, int surfaceCount,
                                 const QList<NamedColour>& swatches);

// Interiors: the side walls (surface 0) become two surfaces, split at the middle of the
// back wall (surface 1); the right-hand one is appended as the last surface.
void SplitSideWalls(RoomPicture& picture);
// The colours to paint over an interior's split surfaces: the shades in surface order,
// white (which leaves a surface as it is) where shades run out, and the right-hand wall
// like the left one unless a shade of its own is left for it.
QList<QColor> SplitWallColours(const QList<NamedColour>& shades, int surfaceCount);

struct PackedPicture {
    int width = 0;
    int height = 0;
    QByteArray jpeg;
    QString fileName;
    QStringList shades;
};
// The pack (format in RoomPackFormat.h) of the families' pictures, family 1 first.
QByteArray EncodeRoomPack(const std::array<QList<PackedPicture>, ColourFamilyCount>& families);

} // namespace zv::demo
