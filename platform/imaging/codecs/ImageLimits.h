#pragma once

#include <QImage>
#include <QtGlobal>

namespace zv::imaging {

// Bounds applied to every picture before its pixels are allocated.
inline constexpr qint64 kMaxImageSide = 30000;
inline constexpr qint64 kMaxImageBytes = qint64(512) * 1024 * 1024;
// Files larger than this are refused before they are read.
inline constexpr qint64 kMaxFileBytes = qint64(1024) * 1024 * 1024;

// Throws CodecError unless width x height is a picture we are willing to hold at 4 bytes a pixel.
void checkImageSize(qint64 width, qint64 height);

// Throws CodecError unless a decoder's own buffers of `bytes` for a width x height picture
// stay within the bound of the picture itself (the message is that of a picture too large).
void checkDecoderMemory(qint64 bytes, qint64 width, qint64 height);

// A new picture of that size and format after checkImageSize; throws CodecError when memory runs out.
QImage allocateImage(int width, int height, QImage::Format format);

} // namespace zv::imaging
