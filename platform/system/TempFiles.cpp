#include "platform/system/TempFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace zv::sys {

namespace {

constexpr const char* kPrefix = "qbtv";

[[noreturn]] void fail(const QString& what, const QByteArray& path)
{
    throw TempFileError(QStringLiteral("Cannot create temporary %1 %2: %3")
                            .arg(what, QString::fromLocal8Bit(path),
                                 QString::fromLocal8Bit(std::strerror(errno)))
                            .toStdString());
}

QByteArray makeFolder(const QString& parent, const QString& prefix)
{
    QByteArray templ = QFile::encodeName(parent + QLatin1Char('/') + prefix) + "XXXXXX";
    if (!mkdtemp(templ.data())) // mkdtemp creates the folder with mode 0700
        fail(QStringLiteral("folder"), templ);
    return templ;
}

} // namespace

PrivateFolder::PrivateFolder(const QString& parent, const QString& prefix)
    : path_(QFile::decodeName(makeFolder(parent, prefix)))
{
}

PrivateFolder::~PrivateFolder()
{
    QDir(path_).removeRecursively();
}

QString PrivateFolder::createFile(const QString& prefix, const QString& suffix) const
{
    const QByteArray suffixBytes = QFile::encodeName(suffix);
    QByteArray templ = QFile::encodeName(path_ + QLatin1Char('/') + prefix) + "XXXXXX" + suffixBytes;
    const int fd = mkstemps(templ.data(), int(suffixBytes.size()));
    if (fd < 0)
        fail(QStringLiteral("file"), templ);
    ::close(fd);
    return QFile::decodeName(templ);
}

QString PrivateFolder::createFolder(const QString& prefix) const
{
    return QFile::decodeName(makeFolder(path_, prefix));
}

const PrivateFolder& processTempFolder()
{
    // A function-local static: created on first use, destroyed (and removed) at exit.
    static const PrivateFolder folder(QDir::tempPath(), QString::fromLatin1(kPrefix));
    return folder;
}

QString createTempFile(const QString& suffix)
{
    return processTempFolder().createFile(QString::fromLatin1(kPrefix), suffix);
}

QString createPrivateSubfolder()
{
    return processTempFolder().createFolder(QString::fromLatin1(kPrefix));
}

} // namespace zv::sys
