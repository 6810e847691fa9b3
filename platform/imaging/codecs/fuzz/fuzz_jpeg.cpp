#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Jpeg.h"

#include <cstddef>
#include <cstdint>

// The input's length picks the scale, so reduced decoding is covered by the same corpus.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        zv::imaging::decodeJpeg(QByteArrayView(data, qsizetype(size)), 1 << (size % 4));
    } catch (const zv::imaging::CodecError&) {
    }
    return 0;
}
