#include "app/workspace/ProjectFile.h"

#include "app/data/SwatchText.h"
#include "app/data/uImageDBUtilities.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoFormats.h"
#include "app/workspace/PhotoRules.h"
#include "platform/files/SaveFile.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Parallel.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSet>

#include <exception>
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

qint64 surfacePixels(qint64 count, QSize size)
{
    return count * qint64(size.width()) * size.height();
}

void checkSurfaceBounds(qsizetype count, QSize size)
{
    if (count > MaxProjectSurfaces)
        throw ProjectFileError(format(StrMsgProjectTooManySurfaces, {MaxProjectSurfaces}));
    if (surfacePixels(count, size) > MaxProjectSurfacePixels)
        throw ProjectFileError(format(StrMsgProjectTooLarge,
                                      {qint64(count), size.width(), size.height(), MaxProjectSurfacePixels / 1000000}));
}

// A favourites line as the toolbox takes it: nothing but swatch groups, at least one.
bool IsCompleteSwatch(const QString& line)
{
    return ParseSwatchItem(line).has_value() && !line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n'));
}

void checkWritable(const ProjectSnapshot& project)
{
    const QSize size = project.photo.isNull() && !project.surfaces.isEmpty()
                           ? project.surfaces.first()->ImageControl.Bitmap().size()
                           : project.photo.size();
    checkSurfaceBounds(project.surfaces.size(), size);
    for (const TSurfaceInfo* surface : project.surfaces) {
        requireStorable(surface->Name);
        requireStorable(surface->ColorName);
        if (surface->ImageControl.Bitmap().size() != size)
            throw ProjectFileError(format(StrMsgProjectSurfaceNoPicture, {surface->Name}));
    }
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

QSize storedSurfaceSize(qsizetype i, const QByteArray& bytes)
{
    try {
        return SurfaceInfoPictureSize(bytes);
    } catch (const SurfaceInfoError&) {
        surfaceDamaged(i, uSurfaceInfo::StrMsgInvalidSurfaceInfoFileStructure);
    } catch (const CodecError& e) {
        surfaceDamaged(i, QString::fromUtf8(e.what()));
    }
}

std::unique_ptr<TSurfaceInfo> decodedSurface(qsizetype i, const QByteArray& bytes)
{
    try {
        auto surface = TSurfaceInfo::CreateFromData(bytes);
        surface->ImageControl.CropToRgnBounds();
        return surface;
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
    checkSurfaceBounds(surfaces.size(), QSize(0, 0));

    // The entries are read and their sizes checked in file order; the pictures before the
    // first fault are decoded side by side. Every surface must have the photo's size;
    // without a photo, the first surface's.
    QSize size;
    QByteArray photoBytes;
    if (const ArchiveIndexEntry* photo = reader.find(QString::fromLatin1(ProjectPhotoEntry))) {
        photoBytes = reader.read(*photo);
        const FileInfo info = probedPhoto(photoBytes);
        size = QSize(info.width, info.height);
        checkSurfaceBounds(surfaces.size(), size);
        project.photoFile = photoBytes;
        if (IsJpegFileFormat(info.format))
            project.photoJpegFile = photoBytes;
    }
    const QSize photoSize = size;
    std::vector<QByteArray> surfaceBytes;
    std::exception_ptr fault;
    try {
        for (qsizetype i = 0; i < surfaces.size(); ++i) {
            QByteArray bytes = reader.read(*surfaces[i]);
            const QSize stored = storedSurfaceSize(i, bytes);
            if (size.isEmpty()) {
                size = stored;
                checkSurfaceBounds(surfaces.size(), size);
            } else if (stored != size) {
                throw ProjectFileError(format(StrMsgProjectSurfaceSize, {qint64(i), stored.width(), stored.height(),
                                                                         size.width(), size.height()}));
            }
            surfaceBytes.push_back(std::move(bytes));
        }
    } catch (...) {
        fault = std::current_exception();
    }

    // Job 0 decodes the photo (its picture kept aside), job i + 1 surface i.
    std::optional<QImage> photo;
    std::vector<std::function<std::unique_ptr<TSurfaceInfo>()>> jobs;
    jobs.push_back([&]() -> std::unique_ptr<TSurfaceInfo> {
        if (!photoBytes.isEmpty())
            photo = decodedPhoto(photoBytes, photoSize);
        return nullptr;
    });
    for (std::size_t i = 0; i < surfaceBytes.size(); ++i)
        jobs.push_back([&surfaceBytes, i] { return decodedSurface(qsizetype(i), surfaceBytes[i]); });
    OrderedJobs<std::unique_ptr<TSurfaceInfo>> decoded(std::move(jobs));
    decoded.take(0);
    if (photo)
        project.photo = std::move(*photo);
    for (std::size_t i = 0; i < surfaceBytes.size(); ++i)
        project.surfaces.push_back(decoded.take(i + 1));
    if (fault)
        std::rethrow_exception(fault);

    if (const ArchiveIndexEntry* favorites = reader.find(QString::fromLatin1(ProjectFavoritesEntry))) {
        if (favorites->dataSize > MaxFavoritesBytes)
            throw ProjectFileError(format(StrMsgProjectFavoritesTooLarge, {int(MaxFavoritesBytes / 1024)}));
        project.favorites = readFavorites(reader.read(*favorites));
    }
    return project;
}

} // namespace

QString ProjectSurfaceEntry(int index)
{
    return format(QStringLiteral("si%.10d.qbt"), {index});
}

void WriteProject(const QString& path, const ProjectSnapshot& project)
{
    checkWritable(project);
    // The pictures are encoded side by side (job 0 the photo, job i + 1 surface i), then
    // written out in file order.
    std::vector<std::function<QByteArray()>> jobs;
    jobs.push_back([&]() -> QByteArray {
        if (project.photoJpegFile.isEmpty() && !project.photo.isNull())
            return encodeJpeg(project.photo, ProjectPhotoJpeg);
        return project.photoJpegFile;
    });
    for (const TSurfaceInfo* surface : project.surfaces)
        jobs.push_back([surface] { return SurfaceInfoBytes(*surface); });
    OrderedJobs<QByteArray> encoded(std::move(jobs));

    ScratchFiles scratch;
    QList<ArchiveItem> items;
    if (const QByteArray photo = encoded.take(0); !photo.isEmpty())
        items.append({scratch.write(photo), QString::fromLatin1(ProjectPhotoEntry)});
    for (qsizetype i = 0; i < project.surfaces.size(); ++i)
        items.append({scratch.write(encoded.take(std::size_t(i) + 1)), ProjectSurfaceEntry(int(i))});
    items.append({scratch.write(favoritesBytes(project.favorites)), QString::fromLatin1(ProjectFavoritesEntry)});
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectFileError(format(StrMsgProjectInvalid, {path, file.errorString()}));
    return ReadProject(file, path);
}

} // namespace zv::app
