/*
 * Wraps the room-picture library's C interface so that its failures become RoomPictureError and
 * its texts land in a TImageInfo. The record inside TImageInfo carries two callbacks and an Owner
 * pointer back to that TImageInfo. The library calls these during GetImageInfo, and they copy
 * bounded UTF-8 text into the owner's fields. ImageCount and CopyImage check each function
 * pointer, count and size the library reports before copying a picture into a QImage.
 */
#include "app/data/RoomPictures.h"

#include <array>

namespace zv::app {

namespace {

[[noreturn]] void fail(const QString& message)
{
    throw RoomPictureError(message.toStdString());
}

// The UTF-8 text, cut to the bound without splitting a character.
QString boundedText(const char* text, int32_t length)
{
    if (!text || length <= 0)
        return {};
    int n = length > kMaxRoomTextBytes ? kMaxRoomTextBytes : length;
    // When cut, n steps back over continuation bytes (10xxxxxx) until text[n] starts a character,
    // so a character straddling the bound is dropped whole. text[n] is inside the given length
    // because n < length.
    if (n < length)
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
    return QString::fromUtf8(text, n);
}

TImageInfo* ownerOf(TImgStruct* info)
{
    return info ? static_cast<TImageInfo*>(info->Owner) : nullptr;
}

// Called from inside the library: nothing may be thrown through its frames.
void setFileName(TImgStruct* info, const char* text, int32_t length) noexcept
{
    if (TImageInfo* owner = ownerOf(info))
        owner->FileName = boundedText(text, length);
}

void addColor(TImgStruct* info, const char* text, int32_t length) noexcept
{
    TImageInfo* owner = ownerOf(info);
    // Colours beyond kMaxRoomColors are ignored without an error.
    if (owner && owner->Colors.size() < kMaxRoomColors)
        owner->Colors.append(boundedText(text, length));
}

void resetRecord(TImgStruct& record, TImageInfo* owner)
{
    record.Extra1 = 0;
    record.Extra2 = 0;
    record.SetFileName = setFileName;
    record.AddColor = addColor;
    record.Owner = owner;
}

} // namespace

QString RoomLibraryName(int roomType, int styleNo)
{
    static constexpr std::array<const char*, 7> prefixes{"pBTR", "pKTR", "pOFF", "pKDR", "pLRR", "pBDR", "pOUT"};
    // Room types 3 to 9 map onto the seven prefixes in order, so type 5 with style 2 gives
    // "pOFF2.bpl". Any other type gives an empty name.
    if (roomType < 3 || roomType > 9)
        return {};
    return QLatin1String(prefixes[size_t(roomType - 3)]) + QString::number(styleNo) + QLatin1String(".bpl");
}

TImageInfo::TImageInfo()
{
    resetRecord(record_, this);
}

int ImageCount(const TImageList* list)
{
    if (!list)
        return 0;
    if (!list->Count)
        fail(QStringLiteral("The picture list cannot count its pictures."));
    const int32_t count = list->Count(list);
    if (count < 0)
        fail(QStringLiteral("The picture list reports %1 pictures.").arg(count));
    return count;
}

QImage CopyImage(const TImageList* list, int index)
{
    const int count = ImageCount(list);
    // Messages number pictures from 1, so index 4 in a list of 4 reports "no picture 5 in a list
    // of 4".
    if (index < 0 || index >= count)
        fail(QStringLiteral("There is no picture %1 in a list of %2.").arg(index + 1).arg(count));
    if (!list->Size || !list->Copy)
        fail(QStringLiteral("The picture list cannot copy its pictures."));
    int32_t width = 0, height = 0;
    if (list->Size(list, index, &width, &height) != 0)
        fail(QStringLiteral("The size of picture %1 cannot be read.").arg(index + 1));
    // The size is bounded before the QImage is allocated, so a bogus size cannot request an
    // oversized buffer.
    if (width < 1 || height < 1 || width > kMaxRoomPictureSide || height > kMaxRoomPictureSide)
        fail(QStringLiteral("Picture %1 has an impossible size of %2 x %3.").arg(index + 1).arg(width).arg(height));
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        fail(QStringLiteral("There is not enough memory for picture %1.").arg(index + 1));
    // Passing QImage's own bytesPerLine makes the library write with the image's row stride, and
    // Format_RGB32 has the 0xffRRGGBB layout the interface uses.
    if (list->Copy(list, index, image.bits(), int32_t(image.bytesPerLine()), width, height) != 0)
        fail(QStringLiteral("Picture %1 cannot be copied.").arg(index + 1));
    return image;
}

void ReadImageInfo(TGetImageInfoProc proc, int imageNo, int colorFamily, TImageInfo& info)
{
    if (!proc)
        fail(QStringLiteral("The room-picture library does not describe its pictures."));
    // Clearing first means texts the library does not set this time come back empty rather than
    // left over from an earlier picture.
    info.FileName.clear();
    info.Colors.clear();
    // The library may have changed the record on an earlier call.
    resetRecord(*info.record(), &info);
    proc(imageNo, colorFamily, info.record());
}

} // namespace zv::app
