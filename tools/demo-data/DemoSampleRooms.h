#pragma once
// The sample-room archive "Nuvo.qdb": the 35 demo rooms as layered Photoshop pictures,
// layer 0 the whole room, then one cropped layer per paintable surface.

#include <QByteArray>
#include <QString>

namespace zv::demo {

QByteArray EncodeSampleRoom(int roomType, int style);
// The fonts of the "DEMO" mark must be loaded.
void WriteSampleRoomArchive(const QString& archivePath);

} // namespace zv::demo
