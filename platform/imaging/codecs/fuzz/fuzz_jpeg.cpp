#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Exif.h"
#include "platform/imaging/codecs/Jpeg.h"

#include <cstddef>
#include <cstdint>

// The input's length picks the scale, so reduced decoding is covered by the same corpus; the
// EXIF preview is looked for, and decoded, as the thumbnails do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    try {
        zv::imaging::decodeJpeg(bytes, 1 << (size % 4));
    } catch (const zv::imaging::CodecError&) {
    }
    try {
        if (const QByteArrayView preview = zv::imaging::exifThumbnail(bytes); !preview.isEmpty())
            zv::imaging::decodeJpeg(preview);
    } catch (const zv::imaging::CodecError&) {
    }
    return 0;
}
