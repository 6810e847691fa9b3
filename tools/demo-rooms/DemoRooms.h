#pragma once
// The demo rooms: seven room types in five styles, drawn in perspective with light neutral
// paintable surfaces under soft light, so that a colour multiplied over a surface looks
// like paint on it. Deterministic: the same picture comes out on every run.

#include "tools/demo-rooms/LayeredCanvas.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace zv::demo {

// Room types as the program numbers them: 3 bathroom ... 9 exterior.
inline constexpr int FirstRoomType = 3;
inline constexpr int LastRoomType = 9;
inline constexpr int StyleCount = 5;
inline constexpr QSize RoomSize{800, 600};

// "bathroom", "kitchen", "office", "kids", "living room", "bedroom", "outside".
QString RoomWord(int roomType);
// The room word followed by the style digit, as the sample-room archive names its entries.
QString RoomEntryName(int roomType, int style);

// Registers DejaVu Sans Bold from fontDir for the "DEMO" mark; false when it is missing.
bool LoadRoomFonts(const QString& fontDir);

// Raises std::invalid_argument for a room type outside 3..9 or a style outside 1..5.
RoomPicture RenderRoom(int roomType, int style);

// The visible part of one surface: its pixels with the mask as alpha (Format_ARGB32),
// cropped to the mask's bounding box; a null image at (0, 0) for an empty mask.
struct SurfaceLayer {
    QImage image;
    QPoint offset;
};
SurfaceLayer CropSurface(const QImage& room, const QImage& mask);

// The room with colours[i] multiplied over surface i, through its mask's coverage, as paint
// keeps the shading under it. Surfaces without a colour stay as they are.
QImage PaintSurfaces(const RoomPicture& picture, const QList<QColor>& colours);

} // namespace zv::demo
