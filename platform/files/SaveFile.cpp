#include "platform/files/SaveFile.h"

#include <QCoreApplication>
#include <QSaveFile>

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
    return file.errorString();
}

} // namespace zv::files
