/*
 * Passes fuzzer input to decodeJpeg2000; only CodecError is caught, so any other failure reaches
 * the fuzzer.
 */
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Jpeg2000.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        zv::imaging::decodeJpeg2000(QByteArrayView(data, qsizetype(size)));
    } catch (const zv::imaging::CodecError&) {
    }
    return 0;
}
