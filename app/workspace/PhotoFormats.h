#pragma once
// Which probed files are JPEG files of their own, by the probe's format codes
// (FileFormat.h): their bytes can be stored again as they are.

#include <QByteArray>
#include <QString>

namespace zv::app {

// A JPEG file (not a TIFF holding JPEG pages), with or without an EXIF block.
bool IsJpegFileFormat(int fileFormat);

// The bytes of the file when it is a JPEG file that the codecs would read; empty for any
// other file and for one that cannot be read.
QByteArray JpegFileOf(const QString& path);

} // namespace zv::app
