/*
 * Opens outside data files read-only and checks them twice. A stat by name first refuses folders,
 * non-regular files and files over the bound before anything is opened. The descriptor, opened
 * without blocking, is then fstat'ed and checked again, so a file put in the name's place in
 * between is also refused. DataFile hands that descriptor to a QFile that owns it, and readAll
 * reads back exactly the checked size. checkDataFile runs the same checks and closes the file at
 * once.
 */
#include "platform/files/DataFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv::files {

namespace {

// The reason is looked up in the "zv::files" context only when thrown; the QT_TRANSLATE_NOOP
// markers at the call sites only mark the strings for extraction.
[[noreturn]] void refuse(const char* reason)
{
    throw DataFileError(QCoreApplication::translate("zv::files", reason).toStdString());
}

// The error is taken as an argument because a close() between the failing call and the throw could
// overwrite errno.
[[noreturn]] void refuseErrno(int error)
{
    throw DataFileError(std::strerror(error));
}

void checkStat(const struct stat& st, qint64 maxBytes)
{
    // Folders are tested before the general regular-file test so that they get their own reason.
    if (S_ISDIR(st.st_mode))
        refuse(QT_TRANSLATE_NOOP("zv::files", "It is a folder, not a file."));
    if (!S_ISREG(st.st_mode))
        refuse(QT_TRANSLATE_NOOP("zv::files", "It is not a regular file."));
    // The bound is inclusive: with maxBytes 3, a 3-byte file passes and a 4-byte one is refused.
    if (st.st_size > maxBytes)
        refuse(QT_TRANSLATE_NOOP("zv::files", "The file is too large."));
}

// The descriptor of the opened, checked file.
int openChecked(const QString& path, qint64 maxBytes, qint64& size)
{
    if (path.isEmpty())
        refuse(QT_TRANSLATE_NOOP("zv::files", "No file name given."));
    const QByteArray name = QFile::encodeName(path);
    // A first look by name keeps us from opening a device at all; the check that counts
    // is the one on the opened file below.
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        refuseErrno(errno);
    checkStat(st, maxBytes);
    // O_NONBLOCK keeps open() from waiting for a writer if a FIFO has taken the name since the
    // stat, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        refuseErrno(errno);
    // fstat describes what the descriptor refers to rather than the name, so a swap after the stat
    // shows up here.
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        refuseErrno(error);
    }
    try {
        checkStat(st, maxBytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Reads of a regular file never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // This is the size the read loop relies on, not a later one.
    size = st.st_size;
    return fd;
}

} // namespace

DataFile::DataFile(const QString& path, qint64 maxBytes) : file_(std::make_unique<QFile>(path))
{
    const int fd = openChecked(path, maxBytes, size_);
    // With AutoCloseHandle the QFile closes fd when it closes or is destroyed; if the open fails,
    // the descriptor is closed here before throwing.
    if (!file_->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw DataFileError(file_->errorString().toStdString());
    }
}

DataFile::~DataFile() = default;
// A moved-from DataFile holds a null file_, so its device() and readAll() must not be used.
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;

QByteArray DataFile::readAll()
{
    // The position is reset because callers may have moved it through device(); the test reads at
    // 4 and then calls readAll.
    if (!file_->seek(0))
        refuse(QT_TRANSLATE_NOOP("zv::files", "The file cannot be read."));
    QByteArray bytes(qsizetype(size_), Qt::Uninitialized);
    qint64 done = 0;
    // read() may return fewer bytes than asked for, so the loop continues until all size_ bytes
    // are in.
    while (done < size_) {
        const qint64 got = file_->read(bytes.data() + done, size_ - done);
        if (got < 0)
            throw DataFileError(file_->errorString().toStdString());
        // Zero means the end of the file came before size_ bytes. A file that grew is read only up
        // to size_.
        if (got == 0)
            refuse(QT_TRANSLATE_NOOP("zv::files", "The file became shorter while it was read."));
        done += got;
    }
    return bytes;
}

QByteArray readDataFile(const QString& path, qint64 maxBytes)
{
    // The temporary DataFile, and with it the descriptor, is closed when the statement ends.
    return DataFile(path, maxBytes).readAll();
}

void checkDataFile(const QString& path, qint64 maxBytes)
{
    // The size is not needed; the descriptor is only checked and then closed at once.
    qint64 size = 0;
    ::close(openChecked(path, maxBytes, size));
}

} // namespace zv::files
