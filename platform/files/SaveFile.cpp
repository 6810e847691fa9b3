#include "platform/files/SaveFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace zv::files {

namespace {

// A flush that wrote only part of the buffer reports no reason of its own; the next one, of
// the rest, meets the error.
bool failedWithReason(QFileDevice& file)
{
    file.flush();
    return false;
}

} // namespace

bool writeAll(QFileDevice& file, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return failedWithReason(file);
        done += qsizetype(written);
    }
    return file.flush() || failedWithReason(file);
}

bool commitSave(QSaveFile& file)
{
    return writeAll(file, {}) && file.commit();
}

QString writeFailureReason(const QFileDevice& file)
{
    // Writes to an open file report a full disk, and only that, as running out of a resource
    // (an open does so for too many open files).
    if (file.isOpen() && file.error() == QFileDevice::ResourceError)
        return QCoreApplication::translate("zv::files", "The disk is full.");
    // A file that could not be opened: what stood in the way is told from the file and its
    // folder, since Qt's reasons come only in English.
    if (!file.isOpen() && !file.fileName().isEmpty()) {
        const QFileInfo target(file.fileName());
        if (target.exists() && (target.isDir() || !target.isWritable()))
            return target.isDir() ? QCoreApplication::translate("zv::files", "It is a folder, not a file.")
                                  : QCoreApplication::translate("zv::files", "The file is write-protected.");
        const QByteArray folder = QFile::encodeName(target.absolutePath());
        if (!QFileInfo(target.absolutePath()).isDir())
            return QCoreApplication::translate("zv::files", "The folder does not exist.");
        if (::access(folder.constData(), W_OK | X_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            return QCoreApplication::translate("zv::files", "The folder is write-protected.");
    }
    return QCoreApplication::translate("zv::files", "The file cannot be written (%1).").arg(file.errorString());
}

} // namespace zv::files
