#include "app/workspace/ProjectFile.h"

#include "app/data/SwatchText.h"
#include "app/data/uImageDBUtilities.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoFormats.h"
#include "app/workspace/PhotoRules.h"
#include "platform/files/DataFile.h"
#include "platform/files/SaveFile.h"
#include "platform/imaging/Region.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Parallel.h"
#include "platform/imaging/Pyramid.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace zv::app {

using namespace zv::imaging;
using zv::ui::format;

namespace {

using namespace ProjectTexts;

// A project holds at most this many entries, its own and foreign ones; the walk stops
// there rather than list an archive of millions of tiny entries.
constexpr qsizetype MaxProjectEntries = 4 * qsizetype(MaxProjectSurfaces);
// Favourites are short lines; this is tens of thousands of them.
constexpr qint64 MaxFavoritesBytes = 1024 * 1024;
// Pictures encoded or decoded at once: each takes a core and up to a photo's worth of
// scratch memory.
constexpr int PictureThreads = 4;

// Jobs run side by side whose outcomes are taken in their order: a failure is raised where
// running them one after the other would have raised it.
template <class T> class OrderedJobs {
public:
    explicit OrderedJobs(std::vector<std::function<T()>> jobs) : jobs_(std::move(jobs)), results_(jobs_.size())
    {
        ForEachItem(int(jobs_.size()), PictureThreads, [this](int i) {
            try {
                results_[std::size_t(i)] = jobs_[std::size_t(i)]();
            } catch (...) {
                results_[std::size_t(i)] = std::current_exception();
            }
        });
    }
    // The result of job i, or its failure raised again.
    T take(std::size_t i)
    {
        if (auto* failure = std::get_if<std::exception_ptr>(&results_[i]))
            std::rethrow_exception(*failure);
        return std::move(std::get<T>(results_[i]));
    }

private:
    std::vector<std::function<T()>> jobs_;
    std::vector<std::variant<std::monostate, T, std::exception_ptr>> results_;
};

// Scratch files of one save, each removed when the save ends, however it ends.
class ScratchFiles {
public:
    ScratchFiles() = default;
    ScratchFiles(const ScratchFiles&) = delete;
    ScratchFiles& operator=(const ScratchFiles&) = delete;
    ~ScratchFiles()
    {
        for (const QString& path : paths_)
            QFile::remove(path);
    }

    QString write(const QByteArray& bytes)
    {
        paths_.append(MakeTempFileName(QStringLiteral("qbtv")));
        const QString path = paths_.last();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !zv::files::writeAll(file, bytes))
            throw ArchiveWriteError(QCoreApplication::translate("zv::app", "Cannot write file \"%1\". %2")
                                        .arg(path, zv::files::writeFailureReason(file)));
        return path;
    }

private:
    QStringList paths_;
};

QString problemText(const QString& text)
{
    return text.size() > 40 ? text.left(40) + QStringLiteral("…") : text;
}

void requireStorable(const QString& text)
{
    if (const std::optional<QString> problem = StoredTextProblem(text))
        throw ProjectFileError(*problem);
}

void checkSurfaceCount(qsizetype count)
{
    if (count > MaxProjectSurfaces)
        throw ProjectFileError(format(StrMsgProjectTooManySurfaces, {MaxProjectSurfaces}));
}

qint64 pixelsOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

constexpr qint64 MB = qint64(1) << 20;
// The most pixels the codecs take in one picture.
constexpr qint64 MaxPicturePixels = kMaxImageBytes / 4;

// The most an entry holds for a photo of that many pixels: a picture of up to 8 bytes a
// pixel and a mask of up to one. A JPEG of noise at quality 100 takes about 4 bytes a pixel
// and a Group 4 mask of a checkerboard under half a byte; the rest leaves room for the
// files' own metadata.
qint64 maxPictureFileBytes(qint64 pixels)
{
    return 8 * pixels + 16 * MB;
}

qint64 maxSurfaceEntryBytes(qint64 pixels)
{
    return SurfaceInfoHeaderSize + maxPictureFileBytes(pixels) + pixels + MB;
}

qint64 roundedUpMB(qint64 bytes)
{
    return (bytes + MB - 1) / MB;
}

[[noreturn]] void tooLarge(qint64 bytes)
{
    throw ProjectFileError(format(StrMsgProjectTooLarge, {roundedUpMB(bytes), MaxProjectBytes / MB}), bytes);
}

[[noreturn]] void entryTooLarge(const QString& name, QSize size)
{
    throw ProjectFileError(format(StrMsgProjectEntryTooLarge, {name, size.width(), size.height()}));
}

// What the view, the window and the open itself take besides the pictures.
constexpr qint64 WorkAreaRoomBytes = 32 * MB;

// A surface read from its file keeps its picture for its area's bounding box only, at 8
// bits when the stored picture is grey.
qint64 pictureCost(int bitsPerPixel, const QRect& box)
{
    return pixelsOf(box.size()) * (bitsPerPixel <= 8 ? 1 : 4);
}

// What decoding a picture takes beyond what it keeps: the 32-bit picture of its box and,
// for a 24-bit file whose pixels are grey, the 8-bit copy made from it (4 bytes a pixel are
// reckoned kept, 1 is).
qint64 decodingCost(int bitsPerPixel, const QRect& box)
{
    return pixelsOf(box.size()) * (bitsPerPixel <= 8 ? 4 : 1);
}

qint64 areaCost(const SurfaceInfoPictures& surface)
{
    const qint64 rows = surface.size.height();
    qint64 spans = rows * ((qint64(surface.size.width()) + 1) / 2);
    // Group 4 codes every edge with at least one bit, and a span has two.
    if (surface.maskFormat == FILE_CCITT_GROUP4)
        spans = std::min(spans, 4 * surface.maskBytes);
    return spans * qint64(sizeof(Span)) + (rows + 1) * qint64(sizeof(std::uint32_t));
}

// The pictures of `bits` and `boxes`, at most PictureThreads of them decoded at once.
void addPictures(ProjectReckoning& r, const std::vector<int>& bits, const std::vector<QRect>& boxes)
{
    std::vector<qint64> decoding;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        r.pictures += pictureCost(bits[i], boxes[i]);
        decoding.push_back(decodingCost(bits[i], boxes[i]));
    }
    const auto most = decoding.begin() + std::min<std::ptrdiff_t>(PictureThreads, std::ssize(decoding));
    std::partial_sort(decoding.begin(), most, decoding.end(), std::greater<>());
    for (auto it = decoding.begin(); it != most; ++it)
        r.decoding += *it;
}

// storedBytes: the entries' bytes, which the project keeps while it is open. boxes: the
// bounding boxes of the first surfaces' areas; the pictures of the others count nothing yet.
ProjectReckoning projectReckoning(QSize size, bool hasPhoto, qint64 storedBytes,
                                  const std::vector<SurfaceInfoPictures>& surfaces, const std::vector<QRect>& boxes)
{
    ProjectReckoning r = hasPhoto ? PhotoReckoning(size) : ProjectReckoning{};
    r.stored = storedBytes;
    std::vector<int> bits;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        r.areas += areaCost(surfaces[i]);
        if (i < boxes.size())
            bits.push_back(surfaces[i].pictureBitsPerPixel);
    }
    addPictures(r, bits, boxes);
    return r;
}

void checkCost(const ProjectReckoning& cost, QSize size)
{
    const qint64 areaLimit = std::max(MinProjectAreaBytes, MaxProjectAreaBytesPerPixel * pixelsOf(size));
    if (cost.areas > areaLimit)
        throw ProjectFileError(format(StrMsgProjectAreasTooIntricate,
                                      {roundedUpMB(cost.areas), areaLimit / MB, size.width(), size.height()}));
    if (cost.total() > MaxProjectBytes)
        tooLarge(cost.total());
}

// The least a project can take: its stored bytes, its photo and what its pictures are
// known to take.
void checkLeastCost(QSize size, bool hasPhoto, qint64 storedBytes, const std::vector<int>& bits = {},
                    const std::vector<QRect>& boxes = {})
{
    ProjectReckoning least = hasPhoto ? PhotoReckoning(size) : ProjectReckoning{};
    least.stored = storedBytes;
    addPictures(least, bits, boxes);
    if (least.total() > MaxProjectBytes)
        tooLarge(least.total());
}

// A favourites line as the toolbox takes it: nothing but swatch groups, at least one.
bool IsCompleteSwatch(const QString& line)
{
    return ParseSwatchItem(line).has_value() && !line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n'));
}

QSize projectSize(const ProjectSnapshot& project)
{
    return project.photo.isNull() && !project.surfaces.isEmpty()
               ? project.surfaces.first()->ImageControl.Bitmap().size()
               : project.photo.size();
}

// The bounding box of the area that reading the surface's file again finds: its region
// within its picture.
QRect storedAreaBox(const TSurfaceInfo& surface)
{
    const Region* area = surface.Region.region();
    if (!area)
        return {};
    const QRect picture(QPoint(0, 0), surface.ImageControl.Bitmap().size());
    return picture.contains(area->bounds()) ? area->bounds() : area->intersected(picture).bounds();
}

// The pictures of the surfaces as reading them again keeps them: written as 24-bit JPEGs,
// for their areas' boxes.
void writtenPictures(const QList<const TSurfaceInfo*>& surfaces, std::vector<int>& bits, std::vector<QRect>& boxes)
{
    for (const TSurfaceInfo* surface : surfaces) {
        bits.push_back(24);
        boxes.push_back(storedAreaBox(*surface));
    }
}

void checkWritable(const ProjectSnapshot& project)
{
    const QSize size = projectSize(project);
    checkSurfaceCount(project.surfaces.size());
    for (const TSurfaceInfo* surface : project.surfaces) {
        requireStorable(surface->Name);
        requireStorable(surface->ColorName);
        if (surface->ImageControl.Bitmap().size() != size)
            throw ProjectFileError(format(StrMsgProjectSurfaceNoPicture, {surface->Name}));
    }
    std::vector<int> bits;
    std::vector<QRect> boxes;
    writtenPictures(project.surfaces, bits, boxes);
    checkLeastCost(size, !project.photo.isNull(), 0, bits, boxes);
    for (const QString& line : project.favorites)
        if (!IsCompleteSwatch(line) || !zv::ui::isWindows1253Text(line))
            throw ProjectFileError(format(StrMsgFavoriteNotStorable, {problemText(line)}));
}

QByteArray favoritesBytes(const QStringList& favorites)
{
    QByteArray bytes;
    for (const QString& line : favorites)
        bytes += zv::ui::encodeWindows1253(line) + "\r\n";
    return bytes;
}

// Reading: the entries of one walk over the archive, looked up by name.
class ProjectReader {
public:
    explicit ProjectReader(QIODevice& archive) : archive_(archive)
    {
        index_ = ReadArchiveIndex(archive_, MaxProjectEntries);
        for (qsizetype i = index_.size() - 1; i >= 0; --i)
            first_.insert(zv::ui::asciiUpper(index_[i].name), i);
    }

    const ArchiveIndexEntry* find(const QString& name) const
    {
        const auto at = first_.constFind(zv::ui::asciiUpper(name));
        return at == first_.constEnd() ? nullptr : &index_[*at];
    }

    QByteArray read(const ArchiveIndexEntry& entry) { return ReadArchiveData(archive_, entry); }
    QByteArray read(const ArchiveIndexEntry& entry, qint64 count) { return ReadArchiveData(archive_, entry, 0, count); }

private:
    QIODevice& archive_;
    QList<ArchiveIndexEntry> index_;
    QHash<QString, qsizetype> first_;
};

[[noreturn]] void photoDamaged(const QString& why)
{
    throw ProjectFileError(format(StrMsgProjectPhotoDamaged, {why}));
}

[[noreturn]] void surfaceDamaged(qsizetype i, const QString& why)
{
    throw ProjectFileError(format(StrMsgProjectSurfaceDamaged, {qint64(i), why}));
}

FileInfo probedPhoto(const QByteArray& bytes)
{
    FileInfo info;
    try {
        info = probeData(bytes);
        checkImageSize(info.width, info.height);
    } catch (const CodecError& e) {
        photoDamaged(QString::fromUtf8(e.what()));
    }
    if (info.totalPages != 1)
        photoDamaged(fImage::StrMsgMultiplePageFilesNotSupported);
    if (!IsAcceptedPhotoFormat(info.format))
        photoDamaged(fImage::StrMsgSupportedFileFormats);
    return info;
}

QImage decodedPhoto(const QByteArray& bytes, QSize size)
{
    QImage photo;
    try {
        photo = decodeImage(bytes);
    } catch (const CodecError& e) {
        photoDamaged(QString::fromUtf8(e.what()));
    }
    if (photo.size() != size)
        photoDamaged(fImage::StrMsgFileCouldNotBeRead);
    return photo;
}

// What read(), reading surface i's file, gives; its failures name the surface.
template <class Read> auto surfaceRead(qsizetype i, Read read)
{
    try {
        return read();
    } catch (const SurfaceInfoError&) {
        surfaceDamaged(i, uSurfaceInfo::StrMsgInvalidSurfaceInfoFileStructure);
    } catch (const CodecError& e) {
        surfaceDamaged(i, QString::fromUtf8(e.what()));
    } catch (const ImagingError& e) {
        surfaceDamaged(i, QString::fromUtf8(e.what()));
    }
}

QStringList readFavorites(const QByteArray& bytes)
{
    QStringList favorites;
    QSet<QString> seen;
    for (const QString& line : zv::ui::splitLines(zv::ui::decodeWindows1253(bytes))) {
        if (!IsCompleteSwatch(line) || seen.contains(zv::ui::asciiUpper(line)))
            continue;
        seen.insert(zv::ui::asciiUpper(line));
        favorites.append(line);
    }
    return favorites;
}

ProjectContents readProject(QIODevice& archive)
{
    ProjectReader reader(archive);
    ProjectContents project;

    // Surface numbers run from 0; reading stops at the first one missing.
    QList<const ArchiveIndexEntry*> surfaces;
    for (int i = 0; i <= MaxProjectSurfaces; ++i) {
        const ArchiveIndexEntry* entry = reader.find(ProjectSurfaceEntry(i));
        if (!entry)
            break;
        surfaces.append(entry);
    }
    checkSurfaceCount(surfaces.size());

    // Any part may be missing, the favourites too (other writers may leave them out); a file
    // with none of them (an empty file, a bare signature, only entries of other kinds) is no
    // project.
    const ArchiveIndexEntry* photo = reader.find(QString::fromLatin1(ProjectPhotoEntry));
    const ArchiveIndexEntry* favorites = reader.find(QString::fromLatin1(ProjectFavoritesEntry));
    if (!photo && !favorites && surfaces.isEmpty())
        throw ArchiveFormatError(StrMsgProjectLacksParts.text());
    if (favorites && favorites->dataSize > MaxFavoritesBytes)
        throw ProjectFileError(format(StrMsgProjectFavoritesTooLarge, {int(MaxFavoritesBytes / 1024)}));

    // No more is read than an open project could keep.
    qint64 storedBytes = (favorites ? favorites->dataSize : 0) + (photo ? photo->dataSize : 0);
    for (const ArchiveIndexEntry* entry : surfaces)
        storedBytes += entry->dataSize;
    if (storedBytes > MaxProjectBytes)
        tooLarge(storedBytes);

    // Every surface must have the photo's size; without a photo, the first surface's.
    QSize size;
    QByteArray photoBytes;
    if (photo) {
        if (photo->dataSize > kMaxFileBytes)
            photoDamaged(QCoreApplication::translate("zv::files", "The file is too large."));
        photoBytes = reader.read(*photo);
        const FileInfo info = probedPhoto(photoBytes);
        size = QSize(info.width, info.height);
        if (photoBytes.size() > maxPictureFileBytes(pixelsOf(size)))
            entryTooLarge(photo->name, size);
        checkLeastCost(size, true, storedBytes);
        project.photoFile = photoBytes;
        if (IsJpegFileFormat(info.format))
            project.photoJpegFile = photoBytes;
    }
    const QSize photoSize = size;

    // The entries are bounded, read and their pictures' headers checked in file order. What
    // the areas will take is reckoned before any is decoded; the areas before the first fault
    // are then decoded side by side, what the pictures will take at their areas' bounding
    // boxes is reckoned, and only then are the pictures decoded side by side.
    std::vector<QByteArray> surfaceBytes;
    std::vector<SurfaceInfoPictures> pictures;
    std::exception_ptr fault;
    try {
        for (qsizetype i = 0; i < surfaces.size(); ++i) {
            const ArchiveIndexEntry& entry = *surfaces[i];
            // Without a photo, the first surface may have any size a picture can have.
            if (entry.dataSize > maxSurfaceEntryBytes(size.isEmpty() ? MaxPicturePixels : pixelsOf(size))) {
                if (size.isEmpty())
                    tooLarge(entry.dataSize);
                entryTooLarge(entry.name, size);
            }
            // The header tells the file's length: an entry that goes on after its mask is
            // refused before the rest of it is read.
            const QByteArray header = reader.read(entry, std::min(entry.dataSize, qint64(SurfaceInfoHeaderSize)));
            const qint64 length = surfaceRead(i, [&] { return SurfaceInfoFileLength(header); });
            if (length != entry.dataSize)
                surfaceDamaged(i, uSurfaceInfo::StrMsgInvalidSurfaceInfoFileStructure);
            QByteArray bytes = reader.read(entry);
            const SurfaceInfoPictures surface = surfaceRead(i, [&] { return SurfaceInfoPicturesOf(bytes); });
            if (size.isEmpty())
                size = surface.size;
            else if (surface.size != size)
                throw ProjectFileError(
                    format(StrMsgProjectSurfaceSize,
                           {qint64(i), surface.size.width(), surface.size.height(), size.width(), size.height()}));
            pictures.push_back(surface);
            surfaceBytes.push_back(std::move(bytes));
        }
    } catch (...) {
        fault = std::current_exception();
    }
    checkCost(projectReckoning(size, !photoBytes.isEmpty(), storedBytes, pictures, {}), size);

    std::vector<RgnHandle> areas;
    std::vector<QRect> boxes;
    {
        std::vector<std::function<RgnHandle()>> jobs;
        for (std::size_t i = 0; i < surfaceBytes.size(); ++i)
            jobs.push_back([&surfaceBytes, i] {
                return surfaceRead(qsizetype(i), [&] { return SurfaceInfoArea(surfaceBytes[i]); });
            });
        OrderedJobs<RgnHandle> decoded(std::move(jobs));
        try {
            for (std::size_t i = 0; i < surfaceBytes.size(); ++i) {
                areas.push_back(decoded.take(i));
                boxes.push_back(areas.back().region()->bounds());
            }
        } catch (...) {
            fault = std::current_exception();
        }
    }
    surfaceBytes.resize(areas.size());
    pictures.resize(areas.size());
    project.reckoning = projectReckoning(size, !photoBytes.isEmpty(), storedBytes, pictures, boxes);
    checkCost(project.reckoning, size);

    // Job 0 decodes the photo (its picture kept aside), job i + 1 surface i.
    std::optional<QImage> decodedPhotoPicture;
    std::vector<std::function<std::unique_ptr<TSurfaceInfo>()>> jobs;
    jobs.push_back([&]() -> std::unique_ptr<TSurfaceInfo> {
        if (!photoBytes.isEmpty())
            decodedPhotoPicture = decodedPhoto(photoBytes, photoSize);
        return nullptr;
    });
    for (std::size_t i = 0; i < surfaceBytes.size(); ++i)
        jobs.push_back([&surfaceBytes, &areas, i] {
            return surfaceRead(qsizetype(i),
                               [&] { return TSurfaceInfo::CreateFromData(surfaceBytes[i], std::move(areas[i])); });
        });
    OrderedJobs<std::unique_ptr<TSurfaceInfo>> decoded(std::move(jobs));
    decoded.take(0);
    if (decodedPhotoPicture)
        project.photo = std::move(*decodedPhotoPicture);
    for (std::size_t i = 0; i < surfaceBytes.size(); ++i)
        project.surfaces.push_back(decoded.take(i + 1));
    if (fault)
        std::rethrow_exception(fault);

    if (favorites)
        project.favorites = readFavorites(reader.read(*favorites));
    return project;
}

} // namespace

ProjectReckoning PhotoReckoning(QSize size)
{
    ProjectReckoning r;
    if (size.isEmpty())
        return r;
    const qint64 rows = size.height();
    r.photo = 4 * pixelsOf(size);
    r.painted = r.photo;
    // A row of 8-bit pixels is padded to whole 32-bit words.
    r.grey = (qint64(size.width()) + 3) / 4 * 4 * rows;
    for (QSize level = size; level.width() / 2 >= Pyramid::MinSide && level.height() / 2 >= Pyramid::MinSide;) {
        level = QSize((level.width() + 1) / 2, (level.height() + 1) / 2);
        r.reductions += 4 * pixelsOf(level);
    }
    r.room = WorkAreaRoomBytes;
    return r;
}

void CheckSurfacesFit(QSize photoSize, const QList<const TSurfaceInfo*>& surfaces)
{
    std::vector<int> bits;
    std::vector<QRect> boxes;
    writtenPictures(surfaces, bits, boxes);
    checkLeastCost(photoSize, !photoSize.isEmpty(), 0, bits, boxes);
}

QString ProjectSurfaceEntry(int index)
{
    return format(QStringLiteral("si%.10d.qbt"), {index});
}

void WriteProject(const QString& path, const ProjectSnapshot& project)
{
    checkWritable(project);
    // The pictures are encoded side by side (job 0 the photo, job i + 1 surface i), then
    // written out in file order.
    const QSize size = projectSize(project);
    std::vector<std::function<QByteArray()>> jobs;
    jobs.push_back([&]() -> QByteArray {
        if (project.photo.isNull())
            return project.photoJpegFile;
        // A file with more besides its picture than a reader takes is stored as a new JPEG.
        if (project.photoJpegFile.isEmpty() || project.photoJpegFile.size() > maxPictureFileBytes(pixelsOf(size)))
            return encodeJpeg(project.photo, ProjectPhotoJpeg);
        return project.photoJpegFile;
    });
    for (const TSurfaceInfo* surface : project.surfaces)
        jobs.push_back([surface] { return SurfaceInfoBytes(*surface); });
    OrderedJobs<QByteArray> encoded(std::move(jobs));
    const QByteArray photo = encoded.take(0);
    std::vector<QByteArray> surfaces;
    for (qsizetype i = 0; i < project.surfaces.size(); ++i)
        surfaces.push_back(encoded.take(std::size_t(i) + 1));
    const QByteArray favorites = favoritesBytes(project.favorites);

    // What reading the project again will reckon, so that it can be opened.
    qint64 storedBytes = photo.size() + favorites.size();
    std::vector<SurfaceInfoPictures> pictures;
    std::vector<QRect> boxes;
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        storedBytes += surfaces[i].size();
        pictures.push_back(SurfaceInfoPicturesOf(surfaces[i]));
        boxes.push_back(storedAreaBox(*project.surfaces[qsizetype(i)]));
    }
    checkCost(projectReckoning(size, !photo.isEmpty(), storedBytes, pictures, boxes), size);

    ScratchFiles scratch;
    QList<ArchiveItem> items;
    if (!photo.isEmpty())
        items.append({scratch.write(photo), QString::fromLatin1(ProjectPhotoEntry)});
    for (std::size_t i = 0; i < surfaces.size(); ++i)
        items.append({scratch.write(surfaces[i]), ProjectSurfaceEntry(int(i))});
    items.append({scratch.write(favorites), QString::fromLatin1(ProjectFavoritesEntry)});
    WriteArchive(path, items, false);
}

ProjectContents ReadProject(QIODevice& archive, const QString& name)
{
    try {
        return readProject(archive);
    } catch (const ArchiveError& e) {
        throw ProjectFileError(format(StrMsgProjectInvalid, {name, e.message()}));
    }
}

ProjectContents ReadProject(const QString& path)
{
    std::optional<zv::files::DataFile> file;
    try {
        file.emplace(path, MaxProjectFileBytes);
    } catch (const zv::files::DataFileError& e) {
        throw ProjectFileError(format(StrMsgProjectInvalid, {path, e.reason()}));
    }
    return ReadProject(file->device(), path);
}

} // namespace zv::app
