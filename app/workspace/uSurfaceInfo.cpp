/*
 * Reads and writes surface files: a fixed header of counted texts and little-endian ints, followed
 * by a JPEG picture and a Group 4 TIFF mask. SurfaceInfoBytes re-encodes the picture or mask only
 * when the cached encodings in encoded_ no longer match the control's picture and region, then
 * lays out the header. CreateFromData checks both lengths and both picture sizes through
 * storedPictures before any decode, takes the area decoded from the mask, then decodes only its
 * bounding box of the picture and seeds the cache with the bytes it read. A mutex-guarded table
 * maps each live surface's id to its object: the constructor adds the entry, the destructor
 * removes it, and FromId looks it up.
 */
#include "app/workspace/uSurfaceInfo.h"

#include "app/data/uImageDBUtilities.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoFormats.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/Tiff.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QHash>
#include <QtEndian>

#include <cstring>
#include <mutex>

namespace zv::app {

using namespace zv::imaging;

namespace {

// Byte offsets of the header fields; the last int at 524 ends at SurfaceInfoHeaderSize (528).
constexpr qsizetype NameOffset = 0;
constexpr qsizetype AppliedOffset = 256;
constexpr qsizetype ColorOffset = 260;
constexpr qsizetype ColorNameOffset = 264;
constexpr qsizetype MaskSizeOffset = 520;
constexpr qsizetype ImageSizeOffset = 524;

// Surfaces are made and freed on the worker threads that read a project, too.
struct LiveSurfaces {
    std::mutex mutex;
    // Only ever incremented, so the first id is 1 and 0 stays free to mean none.
    SurfaceId last = 0;
    QHash<SurfaceId, TSurfaceInfo*> surfaces;
};

// Built once on first use; C++ makes that first initialisation thread-safe.
LiveSurfaces& liveSurfaces()
{
    static LiveSurfaces live;
    return live;
}

[[noreturn]] void invalidFile()
{
    throw SurfaceInfoError(QString::fromLatin1(StrMsgInvalidSurfaceInfoFile));
}

// Writes the count byte, then at most 255 encoded bytes, which with the count fill the 256-byte
// field exactly; the header must already be zeroed so the rest of the field stays zero.
void putText(QByteArray& header, qsizetype offset, const QString& text)
{
    const QByteArray bytes = zv::ui::encodeWindows1253(text).left(SurfaceInfoTextMax);
    header[offset] = char(bytes.size());
    std::memcpy(header.data() + offset + 1, bytes.constData(), std::size_t(bytes.size()));
}

// The count is 0..255, so the slice never runs past the 256-byte field as long as the header is
// whole.
QString getText(QByteArrayView header, qsizetype offset)
{
    const auto length = qsizetype(quint8(header[offset]));
    return zv::ui::decodeWindows1253(header.sliced(offset + 1, length).toByteArray());
}

void putInt(QByteArray& header, qsizetype offset, qint32 value)
{
    qToLittleEndian(value, header.data() + offset);
}

qint32 getInt(QByteArrayView header, qsizetype offset)
{
    return qFromLittleEndian<qint32>(header.data() + offset);
}

// The header holds signed 32-bit lengths; a larger encoding is refused rather than wrapped.
qint32 storedSize(qsizetype bytes)
{
    if (bytes > qsizetype(INT32_MAX))
        throw CodecError(QCoreApplication::translate("zv::app", "The surface is too large to store").toStdString());
    return qint32(bytes);
}

// Sets bits [x0, x1) of a most-significant-bit-first row, whole bytes at a time.
void setBits(uchar* line, int x0, int x1)
{
    // Needs x0 < x1. Example x0=3, x1=13: byte 0 gets head 0xFF>>3 = 0x1F (bits 3..7), byte 1 gets
    // tail uchar(0xFF<<3) = 0xF8 (bits 8..12), and no byte lies between.
    const int firstByte = x0 >> 3, lastByte = (x1 - 1) >> 3;
    const auto head = uchar(0xFF >> (x0 & 7));
    const auto tail = uchar(0xFF << (7 - ((x1 - 1) & 7)));
    // Both ends in one byte: x0=2, x1=5 gives 0x3F & 0xF8 = 0x38, bits 2..4.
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
    // Every pixel starts black, so a null area gives an all-black mask.
    mask.fill(0);
    if (!area)
        return mask;
    // Clipped to the picture so setBits never writes past a scan line.
    const Region inside = area->intersected(QRect(QPoint(0, 0), size));
    for (int y = inside.top(); y < inside.bottom(); ++y) {
        uchar* line = mask.scanLine(y);
        for (const Span& s : inside.row(y))
            setBits(line, s.x0, s.x1);
    }
    return mask;
}

// Reads only the picture's header; checkImageSize raises for a size beyond the codecs' limits
// before any pixel is decoded.
FileInfo probed(QByteArrayView picture)
{
    const FileInfo info = probeData(picture);
    checkImageSize(info.width, info.height);
    return info;
}

struct StoredPictures {
    QByteArrayView picture;
    QByteArrayView mask;
    QSize size;
    int pictureFormat = 0;
    int pictureBitsPerPixel = 0;
    int maskFormat = 0;
};

StoredPictures storedPictures(QByteArrayView file)
{
    // A file that goes on after its mask is no file any writer makes.
    if (SurfaceInfoFileLength(file) != file.size())
        invalidFile();
    // SurfaceInfoFileLength has refused negative lengths and the total equals the file size, so
    // both slices lie inside the file.
    const qint64 imageSize = getInt(file, ImageSizeOffset);
    const qint64 maskSize = getInt(file, MaskSizeOffset);
    StoredPictures stored{
        file.sliced(SurfaceInfoHeaderSize, imageSize), file.sliced(SurfaceInfoHeaderSize + imageSize, maskSize), {}};
    const FileInfo picture = probed(stored.picture);
    const FileInfo mask = probed(stored.mask);
    stored.size = QSize(picture.width, picture.height);
    if (QSize(mask.width, mask.height) != stored.size)
        invalidFile();
    stored.pictureFormat = picture.format;
    stored.pictureBitsPerPixel = picture.bitsPerPixel;
    stored.maskFormat = mask.format;
    return stored;
}

// The pixels of the area's bounding box: only those are decoded from a JPEG file.
QImage decodedPart(QByteArrayView picture, int format, QSize size, const QRect& box)
{
    if (box.isEmpty())
        return {};
    // Only JPEG can be decoded by area; any other format is decoded whole, checked against the
    // probed size, then cropped.
    if (IsJpegFileFormat(format))
        return decodeJpegArea(picture, box);
    const QImage whole = decodeImage(picture);
    if (whole.size() != size)
        invalidFile();
    return whole.copy(box);
}

// A picture made from the decoloured photo is grey and is kept at 8 bits, as the work area
// keeps it; any other stays as it is.
QImage greyWhenGrey(const QImage& image)
{
    // Only 32-bit RGB pictures are tested; one coloured or non-opaque pixel returns the picture
    // unchanged.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) != qGreen(line[x]) || qRed(line[x]) != qBlue(line[x])
                || (image.format() == QImage::Format_ARGB32 && qAlpha(line[x]) != 255))
                return image;
    }
    // Every pixel has red equal to green and blue here, so red alone is its grey level.
    QImage grey = allocateImage(image.width(), image.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* out = grey.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            out[x] = uchar(qRed(in[x]));
    }
    return grey;
}

// A long text as a message quotes it.
QString shortened(const QString& text)
{
    // Cuts at 40 characters and marks the cut with an ellipsis.
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

} // namespace

bool TSurfaceInfo::EncodedPictures::showPicture(const Picture& p) const
{
    // A write to the pixels changes the cache key, so any edit misses; an empty picture means
    // nothing is cached yet.
    return !p.isNull() && p.pixels().cacheKey() == pixelsKey && p.storedRect() == stored && p.size() == size
           && p.format() == format && !picture.isEmpty();
}

bool TSurfaceInfo::EncodedPictures::showArea(const zv::imaging::Region* r) const
{
    // The bounds comparison rejects most changed areas before the full comparison; a null region
    // never matches, so a record without one re-encodes its black mask on each save.
    return r && area && !mask.isEmpty() && r->bounds() == area->bounds() && *r == *area;
}

void TSurfaceInfo::keepEncodedPicture(QByteArray picture) const
{
    const Picture& p = ImageControl.Bitmap();
    encoded_.pixelsKey = p.pixels().cacheKey();
    encoded_.stored = p.storedRect();
    encoded_.size = p.size();
    encoded_.format = p.format();
    encoded_.picture = std::move(picture);
}

void TSurfaceInfo::keepEncodedMask(QByteArray mask) const
{
    // A copy, so later changes to Region cannot alter the area the cached mask stands for.
    encoded_.area = Region.region() ? std::make_shared<const zv::imaging::Region>(*Region.region()) : nullptr;
    encoded_.mask = std::move(mask);
}

QByteArray SurfaceInfoBytes(const TSurfaceInfo& info)
{
    if (!info.ImageControl.HasBitmap())
        throw ImagingError("No picture");
    const Picture& picture = info.ImageControl.Bitmap();
    // Re-encodes only the stored rectangle of the picture, placed at its top-left, and only when
    // the cache no longer shows it.
    if (!info.encoded_.showPicture(picture))
        info.keepEncodedPicture(
            encodeJpegPart(picture.pixels(), picture.storedRect().topLeft(), picture.size(), SurfacePictureJpeg));
    if (!info.encoded_.showArea(info.Region.region()))
        info.keepEncodedMask(encodeTiffG4(maskOf(info.Region.region(), picture.size())));
    const QByteArray& jpeg = info.encoded_.picture;
    const QByteArray& mask = info.encoded_.mask;

    // Zero-filled, so the reserved bytes and the tails of both text fields are written as zeros.
    QByteArray file(SurfaceInfoHeaderSize, '\0');
    putText(file, NameOffset, info.Name);
    file[AppliedOffset] = char(info.Applied ? 1 : 0);
    putInt(file, ColorOffset, qint32(info.Color));
    putText(file, ColorNameOffset, info.ColorName);
    putInt(file, MaskSizeOffset, storedSize(mask.size()));
    putInt(file, ImageSizeOffset, storedSize(jpeg.size()));
    // One allocation for the picture and mask appended after the header.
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
    LiveSurfaces& live = liveSurfaces();
    const std::lock_guard lock(live.mutex);
    // Under the mutex, so surfaces made on different threads never share an id.
    id_ = ++live.last;
    live.surfaces.insert(id_, this);
}

TSurfaceInfo::~TSurfaceInfo()
{
    LiveSurfaces& live = liveSurfaces();
    const std::lock_guard lock(live.mutex);
    live.surfaces.remove(id_);
}

TSurfaceInfo* TSurfaceInfo::FromId(SurfaceId id)
{
    LiveSurfaces& live = liveSurfaces();
    const std::lock_guard lock(live.mutex);
    // Id 0 is never looked up; an unknown or freed id yields nullptr.
    return id ? live.surfaces.value(id) : nullptr;
}

qsizetype TSurfaceInfo::LiveCount()
{
    LiveSurfaces& live = liveSurfaces();
    const std::lock_guard lock(live.mutex);
    return live.surfaces.size();
}

std::unique_ptr<TSurfaceInfo> TSurfaceInfo::CreateFromFile(const QString& fileName)
{
    return CreateFromData(readFileBounded(fileName));
}

// qint64, so the header plus two maximal int32 lengths cannot overflow.
qint64 SurfaceInfoFileLength(QByteArrayView header)
{
    if (header.size() < SurfaceInfoHeaderSize)
        invalidFile();
    const qint64 maskSize = getInt(header, MaskSizeOffset);
    const qint64 imageSize = getInt(header, ImageSizeOffset);
    if (maskSize < 0 || imageSize < 0)
        invalidFile();
    return SurfaceInfoHeaderSize + imageSize + maskSize;
}

SurfaceInfoPictures SurfaceInfoPicturesOf(QByteArrayView file)
{
    const StoredPictures stored = storedPictures(file);
    return {stored.size, stored.pictureBitsPerPixel, stored.maskFormat, stored.mask.size()};
}

RgnHandle SurfaceInfoArea(QByteArrayView file)
{
    const StoredPictures stored = storedPictures(file);
    const QImage mask = decodeImage(stored.mask);
    if (mask.size() != stored.size)
        invalidFile();
    // A throwaway control turns the mask's white (0xFFFFFF) pixels into a region.
    ImagingControl scratch;
    scratch.SetBitmap(Picture(mask));
    scratch.SetRgnColor(0xFFFFFF, L_RGN_SET);
    return scratch.GetRgnHandle();
}

std::unique_ptr<TSurfaceInfo> TSurfaceInfo::CreateFromData(QByteArrayView file)
{
    return CreateFromData(file, SurfaceInfoArea(file));
}

std::unique_ptr<TSurfaceInfo> TSurfaceInfo::CreateFromData(QByteArrayView file, RgnHandle area)
{
    // Only a null handle is refused; an empty region is accepted.
    if (!area)
        throw ImagingError("No region");
    const StoredPictures stored = storedPictures(file);

    // The constructor registers the new surface under a fresh id.
    auto info = std::make_unique<TSurfaceInfo>();
    info->Name = getText(file, NameOffset);
    info->Applied = file[AppliedOffset] != 0;
    info->Color = TColor(getInt(file, ColorOffset));
    info->ColorName = getText(file, ColorNameOffset);

    // Only the area's bounding box of the picture is kept, so only that is decoded.
    info->Region = std::move(area);
    const QRect box = info->Region.region()->bounds();
    const QImage part = greyWhenGrey(decodedPart(stored.picture, stored.pictureFormat, stored.size, box));
    // A decoder returning another size than the box means the file does not match its header.
    if (part.size() != box.size())
        invalidFile();
    // The picture keeps the file's full size but holds pixels only for the box, at its top-left.
    info->ImageControl.SetBitmap(Picture::Part(stored.size, part, box.topLeft()));
    info->ImageControl.SetRgnHandle(info->Region, 0, 0, L_RGN_SET);
    // Saved again unchanged, the surface writes the very pictures it was read from.
    if (IsJpegFileFormat(stored.pictureFormat) && stored.maskFormat == FILE_CCITT_GROUP4) {
        info->keepEncodedPicture(stored.picture.toByteArray());
        info->keepEncodedMask(stored.mask.toByteArray());
    }
    return info;
}

std::optional<QString> StoredTextProblem(const QString& text)
{
    if (!zv::ui::isWindows1253Text(text)) {
        QString outside;
        // Each character outside the code page is listed once, in order of first appearance.
        for (const QChar c : text)
            if (!zv::ui::isWindows1253Text(QString(c)) && !outside.contains(c))
                outside += c;
        return zv::ui::format(ProjectTexts::StrMsgTextNotStorable, {shortened(text), outside});
    }
    // The limit counts encoded bytes, not characters.
    if (zv::ui::encodeWindows1253(text).size() > SurfaceInfoTextMax)
        return zv::ui::format(ProjectTexts::StrMsgTextTooLong, {shortened(text), int(SurfaceInfoTextMax)});
    return std::nullopt;
}

QString MakeTempFileName(const QString& prefix)
{
    // A prefix with '/' or NUL is refused with the same error as a failed creation.
    if (prefix.contains(QLatin1Char('/')) || prefix.contains(QChar(0)))
        throw ArchiveTempFileError(QString::fromLatin1(StrMsgCouldNotCreateTempFile));
    try {
        return zv::sys::processTempFolder().createFile(prefix);
    } catch (const zv::sys::TempFileError&) {
        throw ArchiveTempFileError(QString::fromLatin1(StrMsgCouldNotCreateTempFile));
    }
}

} // namespace zv::app
