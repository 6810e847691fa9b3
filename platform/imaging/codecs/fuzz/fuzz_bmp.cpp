/*
 * Passes fuzzer input to decodeBmp; only CodecError is caught, so any other exception or crash
 * reaches the fuzzer.
 */
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        zv::imaging::decodeBmp(QByteArrayView(data, qsizetype(size)));
    } catch (const zv::imaging::CodecError&) {
    }
    return 0;
}
