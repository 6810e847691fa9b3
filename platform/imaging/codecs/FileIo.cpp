#include "platform/imaging/codecs/FileIo.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace zv::imaging {

zv::files::DataFile openImageFile(const QString& path)
{
    try {
        return zv::files::DataFile(path, kMaxFileBytes);
    } catch (const zv::files::DataFileError& e) {
        throw CodecError(QCoreApplication::translate("zv::imaging", "Cannot open the file %1: %2")
                             .arg(path, e.reason())
                             .toStdString());
    }
}

QByteArray readFileBounded(const QString& path)
{
    zv::files::DataFile file = openImageFile(path);
    try {
        return file.readAll();
    } catch (const zv::files::DataFileError& e) {
        throw CodecError(QCoreApplication::translate("zv::imaging", "Cannot read the file %1: %2")
                             .arg(path, e.reason())
                             .toStdString());
    }
}

void writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    // commit() does not notice a failure of the final flush of the write buffer, so the
    // buffer is flushed, and checked, first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()
        || !file.commit())
        throw CodecError(
            QCoreApplication::translate("zv::imaging", "Cannot write the file %1").arg(path).toStdString());
}

} // namespace zv::imaging
