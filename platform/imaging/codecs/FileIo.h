#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zv::imaging {

// The whole file, refused with CodecError when it cannot be read or exceeds kMaxFileBytes.
QByteArray readFileBounded(const QString& path);

// Replaces the file only once every byte is written: a failed save leaves the old file as it was.
void writeFileAtomically(const QString& path, QByteArrayView bytes);

} // namespace zv::imaging
