#pragma once

#include "platform/files/DataFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zv::imaging {

// The file opened for reading: a regular file of at most kMaxFileBytes, opened without
// blocking; refused with CodecError otherwise.
zv::files::DataFile openImageFile(const QString& path);

// The whole file, refused with CodecError when it cannot be read or exceeds kMaxFileBytes.
QByteArray readFileBounded(const QString& path);

// Replaces the file only once every byte is written: a failed save leaves the old file as it was.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace zv::imaging
