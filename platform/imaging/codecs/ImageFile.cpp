/*
 * Sends a picture's bytes to a decoder chosen by sniffing their first bytes. JPEG, BMP, TIFF, PSD
 * and JPEG 2000 go to their own codecs. PNG and GIF go to decodeWithQt, which reads from a
 * MemoryDevice over the same bytes. Single-page formats refuse any page but 0, TIFF takes the page
 * itself, and GIF is checked against the probe's page count first. The load functions open or read
 * the file under its size bound and then follow the same paths; layers exist only for PSD.
 */
#include "platform/imaging/codecs/ImageFile.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Jpeg2000.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/SniffFormat.h"
#include "platform/imaging/codecs/Tiff.h"

#include <QCoreApplication>
#include <QImageReader>

namespace zv::imaging {

namespace {

// Qt's readers are bounded by the size they report before anything is decoded.
QImage decodeWithQt(QByteArrayView data, const char* format, int page)
{
    MemoryDevice memory(data);
    QImageReader reader(&memory.device(), format);
    // Messages name the format as the other decoders do ("PNG: ").
    const std::string kind = QByteArray(format).toUpper().toStdString();
    // size() reads the header only, so the dimensions are checked before any pixel buffer is made.
    const QSize size = reader.size();
    if (!size.isValid())
        throw CodecError(kind + ": "
                         + QCoreApplication::translate("zv::imaging", "cannot read the picture header").toStdString());
    checkImageSize(size.width(), size.height());
    // Frames are read in turn: Qt's GIF reader cannot jump.
    QImage image;
    // Page 2 takes three reads, each replacing the previous frame.
    for (int frame = 0; frame <= page; ++frame)
        if (!reader.read(&image))
            throw CodecError(kind + ": "
                             + QCoreApplication::translate("zv::imaging", "damaged picture data").toStdString() + " ("
                             + reader.errorString().toStdString() + ")");
    // A frame whose size differs from the header's is refused.
    if (image.size() != size)
        throw CodecError(
            kind + ": "
            + QCoreApplication::translate("zv::imaging", "the picture does not match its header").toStdString());
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

void requireFirstPage(int page)
{
    // Any page other than 0, negative ones included, is refused.
    if (page != 0)
        throw CodecError(QCoreApplication::translate("zv::imaging", "The file has only one page").toStdString());
}

} // namespace

QImage decodeImage(QByteArrayView data, int page)
{
    // The sniff sees at most eight bytes, and fewer for a shorter input.
    switch (sniffFormat(data.first(std::min<qsizetype>(8, data.size())))) {
    case ImageKind::Jpeg: requireFirstPage(page); return decodeJpeg(data);
    case ImageKind::Bmp: requireFirstPage(page); return decodeBmp(data);
    case ImageKind::Tiff: return decodeTiff(data, page);
    case ImageKind::Png: requireFirstPage(page); return decodeWithQt(data, "png", 0);
    case ImageKind::Gif:
        // Qt's reader shows a cut file as a partial picture; the block walk of the probe
        // refuses it, as the other decoders refuse theirs.
        if (page >= probeData(data).totalPages)
            throw CodecError(QCoreApplication::translate("zv::imaging", "The file has no such page").toStdString());
        return decodeWithQt(data, "gif", page);
    case ImageKind::Psd: requireFirstPage(page); return decodePsd(data);
    case ImageKind::Jp2:
    case ImageKind::J2k: requireFirstPage(page); return decodeJpeg2000(data);
    // Unknown leaves the switch and reaches the error below.
    case ImageKind::Unknown: break;
    }
    throw CodecError(
        QCoreApplication::translate("zv::imaging", "The file is not a picture of a known format").toStdString());
}

QImage loadImage(const QString& path, int page)
{
    return decodeImage(readFileBounded(path), page);
}

ImageLayer decodeLayer(QByteArrayView data, int index)
{
    if (sniffFormat(data.first(std::min<qsizetype>(8, data.size()))) != ImageKind::Psd)
        throw CodecError(QCoreApplication::translate("zv::imaging", "The file has no layers").toStdString());
    return decodePsdLayer(data, index);
}

ImageLayer loadLayer(const QString& path, int index)
{
    zv::files::DataFile file = openImageFile(path);
    // peek leaves the device's position unchanged. This open only checks the size bound and the
    // kind before loadPsdLayer reads the path.
    if (sniffFormat(file.device().peek(8)) != ImageKind::Psd)
        throw CodecError(QCoreApplication::translate("zv::imaging", "The file has no layers").toStdString());
    return loadPsdLayer(path, index);
}

} // namespace zv::imaging
