#include "platform/imaging/codecs/FileIo.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/ImageLimits.h"

#include <QFile>
#include <QSaveFile>

namespace zv::imaging {

QByteArray readFileBounded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CodecError("Cannot open the file " + path.toStdString());
    if (file.size() > kMaxFileBytes)
        throw CodecError("The file is too large: " + path.toStdString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || bytes.size() != file.size())
        throw CodecError("Cannot read the file " + path.toStdString());
    return bytes;
}

void writeFileAtomically(const QString& path, QByteArrayView bytes)
{
    // commit() does not notice a failure of the final flush of the write buffer, so the
    // buffer is flushed, and checked, first.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size()
        || !file.flush() || !file.commit())
        throw CodecError("Cannot write the file " + path.toStdString());
}

} // namespace zv::imaging
