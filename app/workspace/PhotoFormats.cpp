#include "app/workspace/PhotoFormats.h"

#include "platform/imaging/codecs/FileFormat.h"

namespace zv::app {

using namespace zv::imaging;

bool IsPhotoFormat(int fileFormat)
{
    switch (fileFormat) {
    case FILE_BMP:
    case FILE_JPEG:
    case FILE_TIF_JPEG:
    case FILE_JPEG_411:
    case FILE_TIF_JPEG_411:
    case FILE_JPEG_422:
    case FILE_TIF_JPEG_422:
    case FILE_BMP_RLE:
    case FILE_EXIF_JPEG:
    case FILE_EXIF_JPEG_411:
    case FILE_JP2:
    case FILE_J2K:
    case FILE_TIF_J2K:
    case FILE_JPEG_LAB:
    case FILE_JPEG_LAB_411:
    case FILE_JPEG_LAB_422: return true;
    default: return false;
    }
}

bool IsJpegFileFormat(int fileFormat)
{
    return fileFormat == FILE_JPEG || fileFormat == FILE_JPEG_411 || fileFormat == FILE_JPEG_422
        || fileFormat == FILE_EXIF_JPEG || fileFormat == FILE_EXIF_JPEG_411;
}

} // namespace zv::app
