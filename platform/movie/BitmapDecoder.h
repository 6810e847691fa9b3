#pragma once
// The bitmap tags: lossless (zlib) bitmaps, JPEG with or without shared tables, and
// JPEG with a separate alpha channel. Sizes are checked against the bitmap limits and the
// pixels the movie may still hold before anything is inflated or decoded.

#include "platform/movie/BitReader.h"

#include <QByteArray>
#include <QImage>

#include <limits>

namespace zv::movie {

// Pixels a bitmap may have at most when nothing else limits it.
inline constexpr qint64 kAnyPixels = std::numeric_limits<qint64>::max();

// After the character id of DefineBitsLossless (alpha false) or DefineBitsLossless2.
// A bitmap of more than maxPixels throws ReadError before its data is inflated.
QImage decodeLossless(BitReader& r, bool alpha, qint64 maxPixels = kAnyPixels);

// Encoded picture data of DefineBits (with tables), DefineBitsJPEG2 and DefineBitsJPEG3.
// JPEG, PNG and GIF data are accepted; anything else, and a picture whose header states
// more than maxPixels, yields a null image without being decoded.
QImage decodeEncoded(std::span<const std::uint8_t> data, const QByteArray& jpegTables = {},
                     qint64 maxPixels = kAnyPixels);

// After the character id of DefineBitsJPEG3: the picture and its zlib-compressed alpha.
QImage decodeJpegWithAlpha(BitReader& r, qint64 maxPixels = kAnyPixels);

// Drops the stray start and end markers that old writers put between the tables and
// the picture, so that the result is one well-formed JPEG stream.
QByteArray cleanJpeg(const QByteArray& data);

} // namespace zv::movie
