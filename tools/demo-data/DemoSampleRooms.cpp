/*
 * Renders each demo room and turns it into a layered Photoshop picture, then packs every room type
 * and style into one archive. Layer 0 is the whole room at the origin, and each further layer is
 * one surface cut out of the room through its mask. Each archive entry is named by RoomEntryName.
 */
#include "tools/demo-data/DemoSampleRooms.h"

#include "tools/demo-data/DemoArchive.h"
#include "tools/demo-rooms/DemoRooms.h"

#include "platform/imaging/codecs/Psd.h"

namespace zv::demo {

QByteArray EncodeSampleRoom(int roomType, int style)
{
    const RoomPicture picture = RenderRoom(roomType, style);
    const QImage room = picture.room.convertToFormat(QImage::Format_ARGB32);
    std::vector<zv::imaging::ImageLayer> layers{{room, QPoint(0, 0), QStringLiteral("room")}};
    for (const RoomSurface& surface : picture.surfaces) {
        // The crop is taken from the unconverted room picture. A mask with no set pixel gives back
        // a value-initialized layer.
        SurfaceLayer layer = CropSurface(picture.room, surface.mask);
        layers.push_back({std::move(layer.image), layer.offset, surface.name});
    }
    return zv::imaging::encodePsd(room, layers);
}

void WriteSampleRoomArchive(const QString& archivePath)
{
    QList<MemoryEntry> entries;
    for (int type = FirstRoomType; type <= LastRoomType; ++type)
        for (int style = 1; style <= StyleCount; ++style)
            entries.append({RoomEntryName(type, style), EncodeSampleRoom(type, style)});
    WriteMemoryArchive(archivePath, entries);
}

} // namespace zv::demo
