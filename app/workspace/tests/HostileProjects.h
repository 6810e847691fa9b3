#pragma once
// Archives and surface files as any writer could make them, hostile ones too: entries that
// announce more data than they hold (holes that a sparse file keeps without room on disk),
// pictures that hold only their headers, masks of stripes. Shared by the project tests and
// the project benchmark.

#include "app/data/uImageDBUtilities.h"
#include "app/workspace/ProjectFile.h"
#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Tiff.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <functional>

namespace zv::app::test {

// An entry with the name exactly as given; its header announces hole bytes more than data.
inline QByteArray rawEntry(const QByteArray& name, const QByteArray& data, qint64 hole = 0)
{
    QByteArray e(4, '\0');
    qToLittleEndian(qint32(name.size()), e.data());
    e += name + QByteArray(4, '\0') + data;
    qToLittleEndian(quint32(data.size() + hole), e.data() + 4 + name.size());
    ScrambleBytes(e.data(), e.size());
    return e;
}

// A JPEG file of a width x height colour picture that holds its headers and no scan: every
// reader of headers takes it, and decoding it fails.
inline QByteArray headerOnlyJpeg(int width, int height)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(200, 20, 20));
    QByteArray jpeg = zv::imaging::encodeJpeg(image, {100});
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(quint16(height), jpeg.data() + sof + 5);
    qToBigEndian(quint16(width), jpeg.data() + sof + 7);
    return jpeg.left(jpeg.indexOf(QByteArray("\xFF\xDA", 2))) + QByteArray("\xFF\xD9", 2);
}

// A width x height 1-bit mask whose white columns are those that white(x) says.
inline QImage columnMask(int width, int height, const std::function<bool(int)>& white)
{
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);
    for (int x = 0; x < width; ++x)
        if (white(x))
            mask.setPixel(x, 0, 1);
    for (int y = 1; y < height; ++y)
        std::memcpy(mask.scanLine(y), mask.constScanLine(0), std::size_t(mask.bytesPerLine()));
    return mask;
}

// The same as a Group 4 file, as surface files store masks.
inline QByteArray g4Mask(int width, int height, const std::function<bool(int)>& white)
{
    return zv::imaging::encodeTiffG4(columnMask(width, height, white));
}

// A width x height 1-bit checkerboard, white where x + y is even: an area of one span for
// every two pixels, the most spans a mask of that size can hold.
inline QImage checkerMask(int width, int height)
{
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y)
        std::memset(mask.scanLine(y), y % 2 == 0 ? 0xAA : 0x55, std::size_t(mask.bytesPerLine()));
    return mask;
}

// A surface file of that picture and mask, with empty texts.
inline QByteArray surfaceFile(const QByteArray& picture, const QByteArray& mask)
{
    QByteArray header(SurfaceInfoHeaderSize, '\0');
    qToLittleEndian(qint32(mask.size()), header.data() + 520);
    qToLittleEndian(qint32(picture.size()), header.data() + 524);
    return header + picture + mask;
}

// One entry of a sparse archive: its data, then that many bytes that take no room on disk.
struct SparseEntry {
    QString name;
    QByteArray data;
    qint64 hole = 0;
};

// False when the file cannot be written.
[[nodiscard]] inline bool writeSparseArchive(const QString& path, const QList<SparseEntry>& entries)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(ArchiveSignature, ArchiveSignatureSize) != ArchiveSignatureSize)
        return false;
    for (const SparseEntry& e : entries) {
        const QByteArray entry = rawEntry(e.name.toLatin1(), e.data, e.hole);
        if (f.write(entry) != entry.size() || !f.seek(f.pos() + e.hole))
            return false;
    }
    return f.resize(f.pos());
}

// The entries of a project as a writer makes it: a grey photo of width x height pixels and
// one surface, its 24-bit picture grey too, whose area is a checkerboard.
inline QList<SparseEntry> checkerProject(int width, int height)
{
    QImage grey(width, height, QImage::Format_Grayscale8);
    grey.fill(128);
    const QSize size(width, height);
    const QByteArray picture = zv::imaging::encodeJpegPart(grey, {0, 0}, size, SurfacePictureJpeg);
    return {{QString::fromLatin1(ProjectPhotoEntry), zv::imaging::encodeJpegPart(grey, {0, 0}, size, {90})},
            {ProjectSurfaceEntry(0), surfaceFile(picture, zv::imaging::encodeTiffG4(checkerMask(width, height)))},
            {QString::fromLatin1(ProjectFavoritesEntry), {}}};
}

} // namespace zv::app::test
