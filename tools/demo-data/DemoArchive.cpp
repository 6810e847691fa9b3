/*
 * Helpers for the demo data generators. WriteMemoryArchive() spills each entry to a numbered file
 * in a temporary folder and hands those files to the program's WriteArchive(). WriteFileBytes()
 * writes through QSaveFile, and it and PngBytes() throw std::runtime_error on failure.
 */
#include "tools/demo-data/DemoArchive.h"

#include "app/data/uImageDBUtilities.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QSaveFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace zv::demo {

void WriteMemoryArchive(const QString& archivePath, const QList<MemoryEntry>& entries)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        throw std::runtime_error("no scratch folder for " + archivePath.toStdString());
    QList<zv::app::ArchiveItem> items;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Files are named by index, so entry names need not be valid file names. The scratch
        // folder is removed when scratch goes out of scope, after WriteArchive() has read the
        // files.
        const QString source = scratch.filePath(QString::number(i));
        WriteFileBytes(source, entries[i].data);
        items.append({source, entries[i].name});
    }
    zv::app::WriteArchive(archivePath, items);
}

bool LoadDemoFonts(const QString& fontDir)
{
    // Short-circuits: the bold face is not registered if the regular one fails.
    return QFontDatabase::addApplicationFont(fontDir + QStringLiteral("/DejaVuSans.ttf")) >= 0
           && QFontDatabase::addApplicationFont(fontDir + QStringLiteral("/DejaVuSans-Bold.ttf")) >= 0;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG encoding failed");
    return bytes;
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // commit() does not notice a failure of the final flush of the write buffer.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace zv::demo
