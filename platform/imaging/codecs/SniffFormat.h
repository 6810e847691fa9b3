#pragma once

#include <QByteArrayView>

namespace zv::imaging {

enum class ImageKind { Unknown, Jpeg, Bmp, Png, Gif, Tiff, Psd };

// The kind of picture file, told from its first eight bytes.
ImageKind sniffFormat(QByteArrayView head);

} // namespace zv::imaging
