/*
 * Decodes the merged picture, then reads the header and decodes at most the first four layers it
 * counts. Each layer has its own catch so that one bad layer does not stop the rest; a header
 * error skips the layers entirely.
 */
#include "platform/imaging/codecs/ByteReader.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Psd.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zv::imaging;
    const QByteArrayView bytes(data, qsizetype(size));
    try {
        decodePsd(bytes);
    } catch (const CodecError&) {
    }
    try {
        MemoryDevice memory(bytes);
        const int layers = readPsdHeader(memory.device()).layers;
        for (int i = 0; i < std::min(layers, 4); ++i) {
            try {
                decodePsdLayer(bytes, i);
            } catch (const CodecError&) {
            }
        }
    } catch (const CodecError&) {
    }
    return 0;
}
