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
// that file's own bytes, any other as a quality-100 JPEG of full-resolution colour. Every
// part passes through a scratch file of the private temporary folder, removed whatever
// happens, and the archive replaces the target only once it is complete.
//
// Reading is all or nothing: the whole archive, the photo and every surface are read and
// checked (sizes, counts, pixel total) before anything is handed back, so a caller can
// keep its work untouched when a project is bad. No entry name is ever used as a path.

#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/ui/Exception.h"

#include <QByteArray>
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace zv::app {

inline constexpr const char* ProjectPhotoEntry = "mainimage.qbti";
inline constexpr const char* ProjectFavoritesEntry = "FavoriteColors.qbtfc";
// "si%.10d.qbt": surface 0 is "si0000000000.qbt".
QString ProjectSurfaceEntry(int index);

// Bounds of a project, on writing as on reading, so that every project written can be
// opened again. Every surface holds a picture of the photo's size; 2^31 pixels are 89
// surfaces of a 24-megapixel photo.
inline constexpr int MaxProjectSurfaces = 1000;
inline constexpr qint64 MaxProjectSurfacePixels = qint64(1) << 31;

// The stored photo of a photo that was not a JPEG file: best quality, and red, green and
// blue kept as they are, so that no pixel moves by more than a level.
inline constexpr zv::imaging::JpegSaveOptions ProjectPhotoJpeg{100, zv::imaging::ChromaSubsampling::Yuv444, true};

// A project that cannot be written or read; the message says what is wrong.
class ProjectFileError : public zv::ui::Exception {
public:
    using Exception::Exception;
};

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
};

// Reads a project file or image. Raises ProjectFileError, whose message names the
// problem, for anything but a complete, consistent project.
ProjectContents ReadProject(const QString& path);
// The same from any random-access device; name stands for it in the messages.
ProjectContents ReadProject(QIODevice& archive, const QString& name);

} // namespace zv::app
