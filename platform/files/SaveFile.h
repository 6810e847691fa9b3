#pragma once
// Writing the files of a save. A disk that fills up lets a write take part of its bytes and
// report no error, so a save that only compares counts is left without a reason ("Unknown
// error"); the rest written again meets the error itself. And QSaveFile::commit() does not
// notice a failed final flush of the write buffer.

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>

class QSaveFile;

namespace zv::files {

// Writes all of bytes to file and through its write buffer; false on failure, with the
// file's error and reason those of the write that met it.
bool writeAll(QFileDevice& file, QByteArrayView bytes);

// Flushes file as writeAll does, then commits it; false on failure.
bool commitSave(QSaveFile& file);

// Why the last open, write, flush or commit of file failed, in the interface language: a
// full disk, a write-protected file or folder and a missing folder by name, anything else
// with the system's own words after ours.
QString writeFailureReason(const QFileDevice& file);

} // namespace zv::files
