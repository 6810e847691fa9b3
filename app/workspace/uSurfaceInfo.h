#pragma once
// One surface of the user's photo: its record and the surface file that stores it inside a
// project. The file is a 528-byte header (little-endian, no signature) followed by the
// surface picture as a 24-bit JPEG and the area as a 1-bit CCITT Group 4 TIFF of the
// picture's size, white inside, black outside:
//
//   0    256  Name       counted string: length byte, then the Windows-1253 text
//   256  1    Applied    non-zero = a colour is applied
//   257  3    reserved
//   260  4    Color      colour value, red in the low byte
//   264  256  ColorName  counted string
//   520  4    MaskSize   byte length of the mask (it follows the picture)
//   524  4    ImageSize  byte length of the picture
//   528       picture, then mask
//
// The writer stores zeros in the reserved bytes and after the texts.

#include "platform/imaging/Constants.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/ui/Exception.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace zv::app {

inline constexpr const char* StrMsgInvalidSurfaceInfoFile = "Invalid SurfaceInfo File Structure";

inline constexpr qsizetype SurfaceInfoHeaderSize = 528;
inline constexpr qsizetype SurfaceInfoTextMax = 255; // longer names are cut when written

// The kit's quality factor 0 for surface pictures is its best: baseline JPEG at quality 100
// with full-resolution colour. Surface pictures are grey (made from the decoloured photo),
// which this carries within a level, so saving an opened project again does not drift.
inline constexpr zv::imaging::JpegSaveOptions SurfacePictureJpeg{100, zv::imaging::ChromaSubsampling::Yuv444};

// A surface file that is cut short, holds a negative or oversized length, or whose mask
// differs in size from its picture. Undecodable pictures raise the codecs' CodecError.
class SurfaceInfoError : public zv::ui::Exception {
public:
    using Exception::Exception;
};

// Names a live surface; 0 names none. Ids are never reused, so an id kept past the
// surface's end (in a posted message, in the work area's current surface) finds nothing.
using SurfaceId = quint64;

class TSurfaceInfo {
public:
    // Empty names, no region, not applied, colour 0, and a control without a picture.
    TSurfaceInfo();
    TSurfaceInfo(const TSurfaceInfo&) = delete;
    TSurfaceInfo& operator=(const TSurfaceInfo&) = delete;
    ~TSurfaceInfo();

    SurfaceId Id() const { return id_; }
    // The live surface of an id, or nullptr (GUI thread only, like every surface).
    static TSurfaceInfo* FromId(SurfaceId id);
    // How many surfaces are alive.
    static qsizetype LiveCount();

    // The surface stored in the file or file image. Its region is the mask's white pixels,
    // set on ImageControl's picture too; an all-black mask gives an empty region, never
    // "no region". The file is read whole (within the codecs' file bound); both lengths must
    // fill it exactly (bytes after the mask are refused like a file cut short), and both
    // pictures' sizes are checked against the codecs' limits and each other, before any
    // pixel is decoded.
    static std::unique_ptr<TSurfaceInfo> CreateFromFile(const QString& fileName);
    static std::unique_ptr<TSurfaceInfo> CreateFromData(QByteArrayView file);
    // The same with the file's area as SurfaceInfoArea decoded it, which the surface takes.
    static std::unique_ptr<TSurfaceInfo> CreateFromData(QByteArrayView file, zv::imaging::RgnHandle area);

    QString Name;
    zv::imaging::RgnHandle Region; // in picture coordinates; owned by the record
    bool Applied = false;          // while false the surface renders white instead of Color
    zv::imaging::TColor Color = 0;
    QString ColorName;
    // Holds the surface picture (the photo's size) with Region as its region. A surface
    // read from a file keeps only its area's bounding box of the picture, at 8 bits when
    // the picture is grey.
    zv::imaging::ImagingControl ImageControl;

private:
    friend QByteArray SurfaceInfoBytes(const TSurfaceInfo& info);

    // The two pictures of the last file image made or read, with what they show. A file
    // image of the same picture and area takes them again: saving an unchanged surface
    // costs no encoding and loses no quality. A changed picture has other pixels (its
    // cache key changes with every write), a changed area compares unequal.
    struct EncodedPictures {
        qint64 pixelsKey = 0;
        QRect stored;
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        std::shared_ptr<const zv::imaging::Region> area;
        QByteArray picture;
        QByteArray mask;

        bool showPicture(const zv::imaging::Picture& p) const;
        bool showArea(const zv::imaging::Region* r) const;
    };
    void keepEncodedPicture(QByteArray picture) const;
    void keepEncodedMask(QByteArray mask) const;
    mutable EncodedPictures encoded_;
    SurfaceId id_;
};

// A borrowed surface, held by id: it reads as none once the surface has been freed, so
// it can never dangle.
class SurfaceRef {
public:
    SurfaceRef() = default;
    SurfaceRef(const TSurfaceInfo* surface) : id_(surface ? surface->Id() : 0) {}

    TSurfaceInfo* get() const { return TSurfaceInfo::FromId(id_); }
    TSurfaceInfo* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    SurfaceId id() const { return id_; }
    void reset() { id_ = 0; }

private:
    SurfaceId id_ = 0;
};

// The length of the whole surface file that begins with this header: the header, the
// picture and the mask. Raises SurfaceInfoError for a header cut short or a negative length.
qint64 SurfaceInfoFileLength(QByteArrayView header);

// What the pictures of a surface file are, read from their headers without decoding any
// pixel: both lengths are checked against the file, and both pictures against the codecs'
// limits and each other, as CreateFromData does.
struct SurfaceInfoPictures {
    QSize size;
    int pictureBitsPerPixel = 0;
    int maskFormat = 0; // a FileFormat code
    qint64 maskBytes = 0;
};
SurfaceInfoPictures SurfaceInfoPicturesOf(QByteArrayView file);

// The area of a surface file, its mask's white pixels, decoded without the picture: its
// bounding box is what the picture will take once read. Raises as CreateFromData does.
zv::imaging::RgnHandle SurfaceInfoArea(QByteArrayView file);

// The file image of the record. A record without a region gets an all-black mask. Raises
// the kit's ImagingError when ImageControl holds no picture.
QByteArray SurfaceInfoBytes(const TSurfaceInfo& info);

// Writes the record to fileName atomically: a failed save leaves the previous file as it was.
void SaveSurfaceInfo(const TSurfaceInfo& info, const QString& fileName);

// Why a text cannot be stored in the file's 255-byte Windows-1253 field (a name, a colour
// name), in the interface language; nothing when it can. Such a text is refused before it
// is stored, rather than cut or turned into "?".
std::optional<QString> StoredTextProblem(const QString& text);

// A new, empty file whose name begins with prefix, in the process's private temporary
// folder (removed with everything in it at exit); returns its absolute path. Raises
// ArchiveTempFileError when no file can be had or the prefix holds a path separator.
QString MakeTempFileName(const QString& prefix);

} // namespace zv::app
