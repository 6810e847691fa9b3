// Reads arbitrary bytes as a sample room: it must end with a room or one of the codecs' or
// the kit's errors; a room's masks are of its size and keep only their part's box.
#include "app/workspace/SampleRoom.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/CodecError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const zv::app::SampleRoom room = zv::app::SampleRoom::FromData(
            QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), qint64(16) << 20);
        if (room.LayerCount() < 1 || room.LayerCount() > zv::app::SampleRoom::MaxLayers)
            std::abort();
        for (int g = 1; g < room.LayerCount(); ++g) {
            const zv::imaging::Picture& mask = room.Mask(g);
            const zv::imaging::Region* part = mask.region();
            if (mask.size() != room.Room().size() || !part)
                std::abort();
            if (!part->isEmpty() && mask.storedRect() != part->bounds())
                std::abort();
        }
    } catch (const zv::imaging::CodecError&) {
    } catch (const zv::imaging::ImagingError&) {
    }
    return 0;
}
