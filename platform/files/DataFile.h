#pragma once
// Files that come from outside are opened for reading here. The open never blocks (a FIFO
// or a device at a data path would otherwise hang the caller in open()), and the file is
// accepted only when the opened file itself is a regular file of at most the caller's
// bound, so a link to /dev/zero, a FIFO or a folder is refused before anything is read or
// allocated, and a file swapped after a check is caught.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>
#include <stdexcept>

namespace zv::files {

// Why a data file was refused; the message is the reason alone (callers name the file
// in their own message).
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    QString reason() const { return QString::fromLocal8Bit(what()); }
};

class DataFile {
public:
    // Opens path read-only; raises DataFileError unless it is a regular file of at most
    // maxBytes.
    DataFile(const QString& path, qint64 maxBytes);
    ~DataFile();
    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // The size of the opened file when it was checked.
    qint64 size() const { return size_; }
    // The opened file as a random-access device, positioned at its start.
    QFile& device() { return *file_; }
    // The whole file; raises DataFileError when it cannot be read or became shorter.
    QByteArray readAll();

private:
    std::unique_ptr<QFile> file_;
    qint64 size_ = 0;
};

// The whole of a regular file of at most maxBytes.
QByteArray readDataFile(const QString& path, qint64 maxBytes);

// Checks that path names a regular file of at most maxBytes without reading it; the
// same reasons as DataFile. For a file that another component opens by path (a library).
void checkDataFile(const QString& path, qint64 maxBytes);

} // namespace zv::files
