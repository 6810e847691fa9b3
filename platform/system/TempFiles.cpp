#include "platform/system/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zv::sys {

namespace {

constexpr const char* kPrefix = "qbtv";

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray makeFolder(const QString& parent, const QString& prefix)
{
    QByteArray templ = QFile::encodeName(parent + QLatin1Char('/') + prefix) + "XXXXXX";
    if (!mkdtemp(templ.data())) // mkdtemp creates the folder with mode 0700
        throw TempFolderError(QStringLiteral("Cannot create temporary folder %1: %2")
                                  .arg(QFile::decodeName(templ), reason())
                                  .toStdString());
    return templ;
}

// A real folder of ours at path: not a link, not someone else's.
bool ownFolderAt(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// "qbtv<pid>.", so that a later start can tell whether the process is gone.
QString processPrefix()
{
    return QString::fromLatin1(kPrefix) + QString::number(::getpid()) + QLatin1Char('.');
}

struct ProcessFolders {
    std::unique_ptr<PrivateFolder> current;
    // Folders that vanished while in use, kept so that no reference handed out dangles.
    std::vector<std::unique_ptr<PrivateFolder>> vanished;
};

ProcessFolders& processFolders()
{
    // Destroyed (and the folder removed) at exit.
    static ProcessFolders folders;
    return folders;
}

} // namespace

PrivateFolder::PrivateFolder(const QString& parent, const QString& prefix)
{
    if (parent.isEmpty())
        throw TempFolderError("The system names no temporary folder");
    path_ = QFile::decodeName(makeFolder(parent, prefix));
}

PrivateFolder::~PrivateFolder()
{
    if (ownFolderAt(path_))
        QDir(path_).removeRecursively(); // it removes links inside, never what they name
}

QString PrivateFolder::createFile(const QString& prefix, const QString& suffix) const
{
    const QByteArray suffixBytes = QFile::encodeName(suffix);
    QByteArray templ = QFile::encodeName(path_ + QLatin1Char('/') + prefix) + "XXXXXX" + suffixBytes;
    const int fd = mkstemps(templ.data(), int(suffixBytes.size()));
    if (fd < 0)
        throw TempFileError(QStringLiteral("Cannot create temporary file %1: %2")
                                .arg(QFile::decodeName(templ), reason())
                                .toStdString());
    ::close(fd);
    return QFile::decodeName(templ);
}

QString PrivateFolder::createFolder(const QString& prefix) const
{
    return QFile::decodeName(makeFolder(path_, prefix));
}

const PrivateFolder& processTempFolder()
{
    ProcessFolders& folders = processFolders();
    if (folders.current && ownFolderAt(folders.current->path()))
        return *folders.current;
    // Qt names no folder when $TMPDIR names one that does not exist.
    auto made = std::make_unique<PrivateFolder>(QDir::tempPath(), processPrefix());
    if (folders.current)
        folders.vanished.push_back(std::move(folders.current));
    folders.current = std::move(made);
    return *folders.current;
}

void removeProcessTempFolder()
{
    ProcessFolders& folders = processFolders();
    folders.current.reset();
    folders.vanished.clear();
}

void removeStaleTempFolders(const QString& parent)
{
    const QString folder = parent.isEmpty() ? QDir::tempPath() : parent;
    if (folder.isEmpty())
        return;
    static const QRegularExpression name(QStringLiteral("^qbtv([0-9]{1,10})\\.[A-Za-z0-9]{6}$"));
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch())
            continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == ::getpid())
            continue;
        // Only a process that no longer exists; one we may not signal is someone's.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const QString path = dir.filePath(entry);
        if (ownFolderAt(path))
            QDir(path).removeRecursively();
    }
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
