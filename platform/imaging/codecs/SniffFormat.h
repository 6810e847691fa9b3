#pragma once

#include <QByteArrayView>

namespace zv::imaging {

// Jp2 is a JPEG 2000 file of boxes, J2k a bare JPEG 2000 codestream.
enum class ImageKind { Unknown, Jpeg, Bmp, Png, Gif, Tiff, Psd, Jp2, J2k };

// The kind of picture file, told from its first eight bytes.
ImageKind sniffFormat(QByteArrayView head);

} // namespace zv::imaging
