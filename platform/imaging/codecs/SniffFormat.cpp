/*
 * Identifies a picture file's kind by checking its opening bytes against fixed signatures in turn,
 * returning the first kind that matches and Unknown when none does.
 */
#include "platform/imaging/codecs/SniffFormat.h"

namespace zv::imaging {

ImageKind sniffFormat(QByteArrayView head)
{
    // A head shorter than a signature cannot match it, so an empty or truncated head falls through
    // to Unknown.
    if (head.startsWith("\xFF\xD8\xFF"))
        return ImageKind::Jpeg;
    if (head.startsWith("BM"))
        return ImageKind::Bmp;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return ImageKind::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return ImageKind::Gif;
    // These views are given explicit lengths because the signatures contain zero bytes, and a view
    // built from the bare literal would stop at the first one.
    if (head.startsWith(QByteArrayView("II*\0", 4)) || head.startsWith(QByteArrayView("MM\0*", 4))
        || head.startsWith(QByteArrayView("II+\0", 4)) || head.startsWith(QByteArrayView("MM\0+", 4)))
        return ImageKind::Tiff;
    if (head.startsWith("8BPS"))
        return ImageKind::Psd;
    // The signature box: its length 12 and its type; the codestream: its start and size markers.
    if (head.startsWith(QByteArrayView("\0\0\0\x0CjP  ", 8)))
        return ImageKind::Jp2;
    if (head.startsWith("\xFF\x4F\xFF\x51"))
        return ImageKind::J2k;
    return ImageKind::Unknown;
}

} // namespace zv::imaging
