/*
 * Bridges the image codecs to the files library. Opening and reading are capped at kMaxFileBytes,
 * saving goes through QSaveFile, and each failure becomes a CodecError whose translated text names
 * the path and the library's reason.
 */
#include "platform/imaging/codecs/FileIo.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/ImageLimits.h"
#include "platform/files/SaveFile.h"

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
    // The file is opened outside the try, so an open failure keeps the "Cannot open" message from
    // openImageFile.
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
    QSaveFile file(path);
    // The three steps short-circuit in order. Without the commit, QSaveFile discards its temporary
    // file, so the target stays untouched.
    if (!file.open(QIODevice::WriteOnly) || !zv::files::writeAll(file, bytes) || !zv::files::commitSave(file))
        throw CodecError(QCoreApplication::translate("zv::imaging", "Cannot write the file %1: %2")
                             .arg(path, zv::files::writeFailureReason(file))
                             .toStdString());
}

} // namespace zv::imaging
