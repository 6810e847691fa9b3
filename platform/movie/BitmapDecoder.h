#pragma once
// The bitmap tags: lossless (zlib) bitmaps, JPEG with or without shared tables, and
// JPEG with a separate alpha channel. Sizes are checked before any pixel is allocated.

#include "platform/movie/BitReader.h"

#include <QByteArray>
#include <QImage>

namespace zv::movie {

// After the character id of DefineBitsLossless (alpha false) or DefineBitsLossless2.
QImage decodeLossless(BitReader& r, bool alpha);

// Encoded picture data of DefineBits (with tables), DefineBitsJPEG2 and DefineBitsJPEG3.
// JPEG, PNG and GIF data are accepted; anything else yields a null image.
QImage decodeEncoded(std::span<const std::uint8_t> data, const QByteArray& jpegTables = {});

// After the character id of DefineBitsJPEG3: the picture and its zlib-compressed alpha.
QImage decodeJpegWithAlpha(BitReader& r);

// Drops the stray start and end markers that old writers put between the tables and
// the picture, so that the result is one well-formed JPEG stream.
QByteArray cleanJpeg(const QByteArray& data);

} // namespace zv::movie
