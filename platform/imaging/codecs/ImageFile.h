#pragma once

#include "platform/imaging/codecs/Psd.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace zv::imaging {

// Decodes any supported picture, told by its content: JPEG, BMP, TIFF and JPEG 2000 by our own
// codecs, PNG and GIF through Qt, a Photoshop document as its merged picture. page picks a
// TIFF page or GIF frame. Results are Format_RGB32 or Format_ARGB32, and Format_Mono for 1-bit
// TIFF.
QImage decodeImage(QByteArrayView data, int page = 0);
QImage loadImage(const QString& path, int page = 0);

// One layer of a layered picture (see Psd.h); any other file raises CodecError.
ImageLayer decodeLayer(QByteArrayView data, int index);
ImageLayer loadLayer(const QString& path, int index);

} // namespace zv::imaging
