#pragma once
// The small preview a camera embeds in its JPEG files: the second image of the EXIF block
// (APP1 "Exif"), stored as a JPEG of its own. The block comes from outside: every offset and
// count is checked against the bytes of its segment, only the markers before the first scan
// are walked, and only the first two directories are read, so a damaged or hostile block
// gives no preview, never a read outside the file or a long walk.

#include <QByteArrayView>

namespace zv::imaging {

// The embedded preview's JPEG bytes, a view into jpeg; empty when the file has none.
QByteArrayView exifThumbnail(QByteArrayView jpeg);

} // namespace zv::imaging
