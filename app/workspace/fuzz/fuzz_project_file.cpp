// Opens arbitrary bytes as a project: it must end with a whole, consistent project or a
// project error, never with another exception, a crash or a surface of another size.
#include "app/data/SwatchText.h"
#include "app/workspace/ProjectFile.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        const zv::app::ProjectContents project = zv::app::ReadProject(buffer, QStringLiteral("fuzz"));
        if (project.surfaces.size() > std::size_t(zv::app::MaxProjectSurfaces))
            std::abort();
        for (const auto& surface : project.surfaces) {
            const QSize surfaceSize = surface->ImageControl.Bitmap().size();
            if (!project.photo.isNull() && surfaceSize != project.photo.size())
                std::abort();
            if (surfaceSize != project.surfaces.front()->ImageControl.Bitmap().size())
                std::abort();
        }
        for (const QString& line : project.favorites)
            if (!zv::app::ParseSwatchItem(line))
                std::abort();
    } catch (const zv::app::ProjectFileError&) {
    }
    return 0;
}
