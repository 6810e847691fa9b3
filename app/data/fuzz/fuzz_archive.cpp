// Walks arbitrary bytes as a QBT2009 archive: it must end with a result or an archive
// error, never read past the data or allocate more than it holds.
#include "app/data/uImageDBUtilities.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    for (const char* name : {"x", "mainimage.qbti", "\x01never"}) {
        try {
            const auto entry = zv::app::ReadArchiveEntry(buffer, QString::fromLatin1(name));
            if (entry && entry->size() > bytes.size())
                std::abort();
        } catch (const zv::app::ArchiveError&) {
        }
    }
    return 0;
}
