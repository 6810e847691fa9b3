#include "platform/imaging/codecs/SniffFormat.h"

namespace zv::imaging {

ImageKind sniffFormat(QByteArrayView head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return ImageKind::Jpeg;
    if (head.startsWith("BM"))
        return ImageKind::Bmp;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return ImageKind::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return ImageKind::Gif;
    if (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4))
        || head.startsWith(QByteArrayView("II+\0", 4)) || head.startsWith(QByteArrayView("MM\0+", 4)))
        return ImageKind::Tiff;
    if (head.startsWith("8BPS"))
        return ImageKind::Psd;
    return ImageKind::Unknown;
}

} // namespace zv::imaging
