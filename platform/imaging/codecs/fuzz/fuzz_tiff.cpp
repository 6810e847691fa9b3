#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Tiff.h"

#include <cstddef>
#include <cstdint>

// The second page is tried as well, so that walking the directory chain is exercised.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    for (int page = 0; page < 2; ++page) {
        try {
            zv::imaging::decodeTiff(QByteArrayView(data, qsizetype(size)), page);
        } catch (const zv::imaging::CodecError&) {
        }
    }
    return 0;
}
