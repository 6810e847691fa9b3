#pragma once
// The project file (".zprj"): a QBT2009 archive with, in this order,
//
//   "mainimage.qbti"          the photo as loaded, as a JPEG file
//   "si0000000000.qbt", ...   one surface file per surface, numbered from 0 in list order
//   "FavoriteColors.qbtfc"    the favourites, one swatch text per line, Windows-1253, CR LF
//
// The painted look is not stored: opening renders every surface again.
//
// Writing never loses the photo's quality: a photo that came from a JPEG file is stored as
// that file's own bytes, any other as a standard quality-100 JPEG of full-resolution
// colour. Every part passes through a scratch file of the private temporary folder,
// removed whatever happens, and the archive replaces the target only once it is complete.
//
// Reading is all or nothing: the whole archive, the photo and every surface are read and
// checked (sizes, counts, memory) before anything is handed back, so a caller can keep its
// work untouched when a project is bad. Every entry is bounded by what the photo's size
// allows before it is read. What the areas would take in memory is reckoned from the
// entries' headers before any area is decoded; the areas are then decoded, and what the
// pictures would take at their areas' bounding boxes is reckoned before any picture is
// decoded. No entry name is ever used as a path.

#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/ui/Exception.h"

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

namespace zv::app {

inline constexpr const char* ProjectPhotoEntry = "mainimage.qbti";
inline constexpr const char* ProjectFavoritesEntry = "FavoriteColors.qbtfc";
// "si%.10d.qbt": surface 0 is "si0000000000.qbt".
QString ProjectSurfaceEntry(int index);

// Bounds of a project, on writing as on reading, so that every project written can be
// opened again.
inline constexpr int MaxProjectSurfaces = 1000;
// The memory a project open in the work area may take (ProjectReckoning): the photo at 4
// bytes a pixel and the work area's pictures of it (the painted picture the view shows,
// its reductions and the grey copy: about 10 bytes a pixel in all), every surface's picture
// at its area's bounding box (4 bytes a pixel, 1 when the stored picture is grey) and its
// area's spans, and the stored bytes that are kept. Writers store surface pictures as
// 24-bit JPEGs, which may hold colour: a 24-megapixel photo takes 280 MB, and its surfaces
// as many as their boxes allow, hundreds of wall-sized ones, or about nineteen that each
// cover the whole photo.
inline constexpr qint64 MaxProjectBytes = qint64(2) << 30;
// The surfaces' areas together may take twice what the photo takes, and 64 MB whatever the
// photo: real areas take a small part of that, areas of one-pixel stripes all of it.
inline constexpr qint64 MaxProjectAreaBytesPerPixel = 8;
inline constexpr qint64 MinProjectAreaBytes = qint64(64) << 20;
// A file larger than any project may be is refused before it is read.
inline constexpr qint64 MaxProjectFileBytes = MaxProjectBytes;

// The stored photo of a photo that was not a JPEG file: a standard YCbCr JPEG that every
// reader shows alike, at best quality and full-resolution colour, as the surface pictures.
inline constexpr zv::imaging::JpegSaveOptions ProjectPhotoJpeg = SurfacePictureJpeg;

// A project that cannot be written or read; the message says what is wrong.
class ProjectFileError : public zv::ui::Exception {
public:
    using Exception::Exception;
    ProjectFileError(const QString& message, qint64 reckonedBytes) : Exception(message), reckonedBytes_(reckonedBytes)
    {
    }
    // What the project was reckoned to take when that is why it is refused; else 0.
    qint64 reckonedBytes() const { return reckonedBytes_; }

private:
    qint64 reckonedBytes_ = 0;
};

// What a project open in the work area takes in memory, term by term, in bytes. The
// surfaces' pictures are decoded before the work area makes its pictures of the photo, so
// the most the open takes at once is the larger of the two beside everything kept.
struct ProjectReckoning {
    qint64 stored = 0;     // the entries' bytes, which the open project keeps
    qint64 photo = 0;      // the photo as decoded, 32 bits a pixel
    qint64 painted = 0;    // the painted picture the view shows, as much again
    qint64 grey = 0;       // the grey copy, a byte a pixel
    qint64 reductions = 0; // the view's halved copies of the painted picture, down to its smallest
    qint64 areas = 0;      // the surfaces' areas, by the most spans their masks can encode
    qint64 pictures = 0;   // the surfaces' pictures, as kept for their areas' boxes
    // The surface pictures decoded at once, each at 32 bits a pixel for its box before it
    // is kept (at 8 bits when grey).
    qint64 decoding = 0;
    // The work area's own working memory while it opens and shows a project: the view's
    // painting at the screen's size, the window's backing store, the loader's scratch.
    qint64 room = 0;

    qint64 total() const
    {
        return stored + photo + areas + pictures + room + std::max(decoding, painted + grey + reductions);
    }
};

// The photo's terms of a project's reckoning (photo, painted picture, grey copy, reductions
// and the work area's room) for a photo of that size; a null size has none.
ProjectReckoning PhotoReckoning(QSize size);

// Raises ProjectFileError, as saving would, when a project of a photo of that size with
// these surfaces could not be saved: what it would take to open again, known before
// anything is encoded (the photo's terms and the pictures as a save writes them), is past
// MaxProjectBytes.
void CheckSurfacesFit(QSize photoSize, const QList<const TSurfaceInfo*>& surfaces);

// What a save writes; it borrows everything.
struct ProjectSnapshot {
    QImage photo;
    // The file the photo was loaded from when that was a JPEG file; empty otherwise.
    QByteArray photoJpegFile;
    QList<const TSurfaceInfo*> surfaces;
    QStringList favorites;
};

// Writes the project to path atomically: a failed save leaves the previous file as it was,
// and no scratch file stays behind. Names, colour names and favourites that the file
// cannot hold, and projects beyond the bounds, are refused before anything is written.
void WriteProject(const QString& path, const ProjectSnapshot& project);

// What an open hands back, checked whole.
struct ProjectContents {
    // Null when the project has no photo entry.
    QImage photo;
    // The photo entry's file, which the photo was decoded from.
    QByteArray photoFile;
    // The same when it is a JPEG file, to be stored again as it is; else empty.
    QByteArray photoJpegFile;
    // In file order; each picture keeps only its area's bounding box.
    std::vector<std::unique_ptr<TSurfaceInfo>> surfaces;
    // Complete swatch texts in file order, each once (letter case ignored as in ASCII).
    QStringList favorites;
    // What the open project was reckoned to take in memory.
    ProjectReckoning reckoning;
};

// Reads a project file or image. Raises ProjectFileError, whose message names the
// problem, for anything but a consistent project. A project may lack its photo or its
// favourites; a file with no entry of a project (an empty file, a bare signature) is none.
ProjectContents ReadProject(const QString& path);
// The same from any random-access device; name stands for it in the messages.
ProjectContents ReadProject(QIODevice& archive, const QString& name);

} // namespace zv::app
