#pragma once
// Readers of the composite fields that several tag kinds share.

#include "platform/movie/BitReader.h"
#include "platform/movie/ColorTransform.h"

#include <QColor>
#include <QRectF>
#include <QTransform>

namespace zv::movie {

QRectF readRect(BitReader& r);
QTransform readMatrix(BitReader& r);
ColorTransform readColorTransform(BitReader& r, bool withAlpha);
QColor readRgb(BitReader& r);
QColor readRgba(BitReader& r);

} // namespace zv::movie
