#pragma once

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

namespace zv::imaging {

// What a picture file holds, read from its headers without decoding any pixels.
struct FileInfo {
    int format = 0;     // a FileFormat code
    int totalPages = 0; // pages of a TIFF, frames of a GIF, 1 otherwise
    int layers = 0;     // layers of a Photoshop document, 0 for every other file
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
};

// Recognises JPEG, BMP, PNG, GIF, TIFF, Photoshop and JPEG 2000 files by their content, never
// by name. Throws CodecError for anything else and for damaged headers.
FileInfo probeFile(const QString& path);
FileInfo probeData(QByteArrayView data);
FileInfo probeDevice(QIODevice& device);

} // namespace zv::imaging
