#pragma once
// The program's side of the room-picture libraries: their file names, and reading a
// library's picture list and picture descriptions into objects of our own, bounded and
// copied, so that nothing refers into a library once it is unloaded.

#include "app/data/ImageStructure.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace zv::app {

// Raised when a library's list or description answers an error or an impossible size.
class RoomPictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "pBTR1.bpl" ... "pOUT5.bpl" for room types 3 to 9 and styles 1 to 5; empty for a room
// type outside 3 to 9. The style is written in decimal as it is.
QString RoomLibraryName(int roomType, int styleNo);

// The largest picture side and text a library may hand over.
inline constexpr int kMaxRoomPictureSide = 8192;
inline constexpr int kMaxRoomTextBytes = 4096;
inline constexpr int kMaxRoomColors = 64;

// The caller's record: TImgStruct with the texts it receives. Not copyable (the record
// points at its owner).
class TImageInfo {
public:
    TImageInfo();
    TImageInfo(const TImageInfo&) = delete;
    TImageInfo& operator=(const TImageInfo&) = delete;

    TImgStruct* record() { return &record_; }
    QString FileName;
    QStringList Colors;

private:
    TImgStruct record_;
};

// Number of pictures of a list; 0 for none. Raises RoomPictureError for a negative count.
int ImageCount(const TImageList* list);
// A deep copy of picture index (from 0) as Format_RGB32. Raises RoomPictureError for an
// index outside the list, a size outside 1 to kMaxRoomPictureSide, or a failed copy.
QImage CopyImage(const TImageList* list, int index);
// Calls the library's GetImageInfo, whose answer replaces FileName and Colors; texts beyond
// the bounds above are cut at a character, colours beyond kMaxRoomColors are dropped.
// Raises RoomPictureError for a missing entry point (null proc).
void ReadImageInfo(TGetImageInfoProc proc, int imageNo, int colorFamily, TImageInfo& info);

} // namespace zv::app
