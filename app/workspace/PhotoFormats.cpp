/*
 * Identifies JPEG files among the probe's format codes and returns a file's bytes only when the
 * probe finds a JPEG, so that they can be stored again unchanged.
 */
#include "app/workspace/PhotoFormats.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/Probe.h"

namespace zv::app {

using namespace zv::imaging;

bool IsJpegFileFormat(int fileFormat)
{
    return fileFormat == FILE_JPEG || fileFormat == FILE_JPEG_411 || fileFormat == FILE_JPEG_422
           || fileFormat == FILE_EXIF_JPEG || fileFormat == FILE_EXIF_JPEG_411;
}

QByteArray JpegFileOf(const QString& path)
{
    try {
        // A CodecError from reading or probing gives empty bytes, the same as a file that is not a
        // JPEG.
        QByteArray bytes = readFileBounded(path);
        return IsJpegFileFormat(probeData(bytes).format) ? bytes : QByteArray();
    } catch (const CodecError&) {
        return {};
    }
}

} // namespace zv::app
