#include "app/workspace/uSurfaceInfo.h"

#include "app/data/uImageDBUtilities.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/Tiff.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Text.h"

#include <QHash>
#include <QtEndian>

#include <cstring>

namespace zv::app {

using namespace zv::imaging;

namespace {

constexpr qsizetype NameOffset = 0;
constexpr qsizetype AppliedOffset = 256;
constexpr qsizetype ColorOffset = 260;
constexpr qsizetype ColorNameOffset = 264;
constexpr qsizetype MaskSizeOffset = 520;
constexpr qsizetype ImageSizeOffset = 524;

QHash<SurfaceId, TSurfaceInfo*>& liveSurfaces()
{
    static QHash<SurfaceId, TSurfaceInfo*> surfaces;
    return surfaces;
}

[[noreturn]] void invalidFile() { throw SurfaceInfoError(QString::fromLatin1(StrMsgInvalidSurfaceInfoFile)); }

void putText(QByteArray& header, qsizetype offset, const QString& text)
{
    const QByteArray bytes = zv::ui::encodeWindows1253(text).left(SurfaceInfoTextMax);
    header[offset] = char(bytes.size());
    std::memcpy(header.data() + offset + 1, bytes.constData(), std::size_t(bytes.size()));
}

QString getText(QByteArrayView header, qsizetype offset)
{
    const auto length = qsizetype(quint8(header[offset]));
    return zv::ui::decodeWindows1253(header.sliced(offset + 1, length).toByteArray());
}

void putInt(QByteArray& header, qsizetype offset, qint32 value)
{
    qToLittleEndian(value, header.data() + offset);
}

qint32 getInt(QByteArrayView header, qsizetype offset) { return qFromLittleEndian<qint32>(header.data() + offset); }

qint32 storedSize(qsizetype bytes)
{
    if (bytes > qsizetype(INT32_MAX))
        throw CodecError("The surface is too large to store");
    return qint32(bytes);
}

// Sets bits [x0, x1) of a most-significant-bit-first row, whole bytes at a time.
void setBits(uchar* line, int x0, int x1)
{
    const int firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
    const auto head = uchar(0xFF >> (x0 & 7));
    const auto tail = uchar(0xFF << (7 - ((x1 - 1) & 7)));
    if (firstByte == lastByte) {
        line[firstByte] |= uchar(head & tail);
        return;
    }
    line[firstByte] |= head;
    std::memset(line + firstByte + 1, 0xFF, std::size_t(lastByte - firstByte - 1));
    line[lastByte] |= tail;
}

// The area as a 1-bit picture: white (1) inside, black (0) outside.
QImage maskOf(const Region* area, QSize size)
{
    QImage mask = allocateImage(size.width(), size.height(), QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);
    if (!area)
        return mask;
    const Region inside = area->intersected(QRect(QPoint(0, 0), size));
    for (int y = inside.top(); y < inside.bottom(); ++y) {
        uchar* line = mask.scanLine(y);
        for (const Span& s : inside.row(y))
            setBits(line, s.x0, s.x1);
    }
    return mask;
}

QSize probedSize(QByteArrayView picture)
{
    const FileInfo info = probeData(picture);
    checkImageSize(info.width, info.height);
    return QSize(info.width, info.height);
}

} // namespace

QByteArray SurfaceInfoBytes(const TSurfaceInfo& info)
{
    if (!info.ImageControl.HasBitmap())
        throw ImagingError("No picture");
    const QImage picture = info.ImageControl.Bitmap().toImage();
    const QByteArray jpeg = encodeJpeg(picture, SurfacePictureJpeg);
    const QByteArray mask = encodeTiffG4(maskOf(info.Region.region(), picture.size()));

    QByteArray file(SurfaceInfoHeaderSize, '\0');
    putText(file, NameOffset, info.Name);
    file[AppliedOffset] = char(info.Applied ? 1 : 0);
    putInt(file, ColorOffset, qint32(info.Color));
    putText(file, ColorNameOffset, info.ColorName);
    putInt(file, MaskSizeOffset, storedSize(mask.size()));
    putInt(file, ImageSizeOffset, storedSize(jpeg.size()));
    file.reserve(SurfaceInfoHeaderSize + jpeg.size() + mask.size());
    file += jpeg;
    file += mask;
    return file;
}

void SaveSurfaceInfo(const TSurfaceInfo& info, const QString& fileName)
{
    writeFileAtomically(fileName, SurfaceInfoBytes(info));
}

TSurfaceInfo::TSurfaceInfo()
{
    static SurfaceId last = 0;
    id_ = ++last;
    liveSurfaces().insert(id_, this);
}

TSurfaceInfo::~TSurfaceInfo()
{
    liveSurfaces().remove(id_);
}

TSurfaceInfo* TSurfaceInfo::FromId(SurfaceId id)
{
    return id ? liveSurfaces().value(id) : nullptr;
}

qsizetype TSurfaceInfo::LiveCount()
{
    return liveSurfaces().size();
}

std::unique_ptr<TSurfaceInfo> TSurfaceInfo::CreateFromFile(const QString& fileName)
{
    return CreateFromData(readFileBounded(fileName));
}

std::unique_ptr<TSurfaceInfo> TSurfaceInfo::CreateFromData(QByteArrayView file)
{
    if (file.size() < SurfaceInfoHeaderSize)
        invalidFile();
    const qint64 maskSize = getInt(file, MaskSizeOffset);
    const qint64 imageSize = getInt(file, ImageSizeOffset);
    const qint64 left = file.size() - SurfaceInfoHeaderSize;
    if (maskSize < 0 || imageSize < 0 || imageSize > left || maskSize > left - imageSize)
        invalidFile();
    const QByteArrayView pictureBytes = file.sliced(SurfaceInfoHeaderSize, imageSize);
    const QByteArrayView maskBytes = file.sliced(SurfaceInfoHeaderSize + imageSize, maskSize);
    const QSize size = probedSize(pictureBytes);
    if (probedSize(maskBytes) != size)
        invalidFile();

    auto info = std::make_unique<TSurfaceInfo>();
    info->Name = getText(file, NameOffset);
    info->Applied = file[AppliedOffset] != 0;
    info->Color = TColor(getInt(file, ColorOffset));
    info->ColorName = getText(file, ColorNameOffset);

    const QImage picture = decodeImage(pictureBytes);
    const QImage mask = decodeImage(maskBytes);
    if (picture.size() != size || mask.size() != size)
        invalidFile();
    info->ImageControl.SetBitmap(Picture(picture));
    ImagingControl scratch;
    scratch.SetBitmap(Picture(mask));
    scratch.SetRgnColor(0xFFFFFF, L_RGN_SET);
    info->Region = scratch.GetRgnHandle();
    info->ImageControl.SetRgnHandle(info->Region, 0, 0, L_RGN_SET);
    return info;
}

QString MakeTempFileName(const QString& prefix)
{
    if (prefix.contains(QLatin1Char('/')) || prefix.contains(QChar(0)))
        throw ArchiveTempFileError(QString::fromLatin1(StrMsgCouldNotCreateTempFile));
    try {
        return zv::sys::processTempFolder().createFile(prefix);
    } catch (const zv::sys::TempFileError&) {
        throw ArchiveTempFileError(QString::fromLatin1(StrMsgCouldNotCreateTempFile));
    }
}

} // namespace zv::app
