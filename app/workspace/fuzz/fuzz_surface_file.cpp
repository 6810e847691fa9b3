// Reads arbitrary bytes as a surface file: it must end with a record or one of the reader's
// errors, and a record's area must lie inside its picture.
#include "app/workspace/uSurfaceInfo.h"

#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/CodecError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const auto info =
            zv::app::TSurfaceInfo::CreateFromData(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        const zv::imaging::Region* area = info->Region.region();
        if (!area || !info->ImageControl.Bitmap().rect().contains(area->isEmpty() ? QRect(0, 0, 1, 1) : area->bounds()))
            std::abort();
    } catch (const zv::app::SurfaceInfoError&) {
    } catch (const zv::imaging::CodecError&) {
    } catch (const zv::imaging::ImagingError&) {
    }
    return 0;
}
