// Parses arbitrary bytes as a colour-swatch collection: only whole colours are added, and
// every colour is consistent with its colour space.
#include "app/data/ColorCatalog.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    zv::app::AcoColorList table;
    zv::app::ParseColorCollection(bytes, 1, table);
    // Each colour takes at least 14 bytes after the 8-byte headers.
    if (table.size() * 14 > std::max<qsizetype>(0, bytes.size() - 8))
        std::abort();
    for (const zv::app::AcoColor& c : table) {
        if (c.ColorSpace != 0 && (c.Color != 0 || c.Component1 != 0 || c.Component4 != 0))
            std::abort();
        if (c.Color != c.Component1 + c.Component2 * 256 + c.Component3 * 65536)
            std::abort();
        if (c.Category > zv::app::ccTraditional)
            std::abort();
    }
    return 0;
}
