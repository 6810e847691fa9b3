#pragma once

namespace zv::imaging {

// Format codes reported by the probe. The JPEG codes tell the chroma subsampling apart
// ("411" is 4:2:0, "422" is 4:2:2, no suffix 4:4:4 or grey); the EXIF codes mark JPEG files
// with an EXIF block. FILE_JP2 is a JPEG 2000 file of boxes, FILE_J2K a bare codestream; the
// JPEG 2000 TIFF and Lab JPEG codes are listed for callers' format tables, this kit does not
// produce them.
enum FileFormat : int {
    FILE_GIF = 2,
    FILE_TIF = 3,
    FILE_BMP = 6,
    FILE_JPEG = 10,
    FILE_TIF_JPEG = 11,
    FILE_JPEG_411 = 21,
    FILE_TIF_JPEG_411 = 22,
    FILE_JPEG_422 = 23,
    FILE_TIF_JPEG_422 = 24,
    FILE_CCITT_GROUP4 = 29,
    FILE_PNG = 75,
    FILE_PSD = 76,
    FILE_BMP_RLE = 84,
    FILE_EXIF_JPEG = 98,
    FILE_EXIF_JPEG_411 = 101,
    FILE_JP2 = 163,
    FILE_J2K = 164,
    FILE_TIF_J2K = 166,
    FILE_JPEG_LAB = 171,
    FILE_JPEG_LAB_411 = 172,
    FILE_JPEG_LAB_422 = 173,
};

} // namespace zv::imaging
