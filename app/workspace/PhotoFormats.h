#pragma once
// The photos the work area takes, by the probe's format codes (FileFormat.h): the JPEG and
// BMP kinds, as files of their own or inside a TIFF, and the JPEG 2000 and Lab JPEG codes
// of the format table (which this kit's probe never reports). A new project's photo and a
// project's stored photo are both held to it.

namespace zv::app {

bool IsPhotoFormat(int fileFormat);
// A JPEG file of its own (not a TIFF holding JPEG pages), with or without an EXIF block.
bool IsJpegFileFormat(int fileFormat);

} // namespace zv::app
