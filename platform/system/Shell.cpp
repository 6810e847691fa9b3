/*
 * Opens web addresses and documents with xdg-open through the CommandRunner, and finds the user's
 * standard folders. An address is started detached with no outcome awaited. A document is
 * launched, and the runner's callback becomes an OpenResult.
 */
#include "platform/system/Shell.h"

#include "platform/system/CommandRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace zv::sys {

namespace {

const QString kOpener = QStringLiteral("xdg-open");

QString existingFolderOrHome(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location);
    // An empty location, or one that is not a folder (an XDG folder never created, say), falls
    // back to the home folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::homePath();
}

} // namespace

bool DesktopShell::openWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    // Text without a scheme, such as a bare host name, is refused rather than handed to the
    // opener.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    return runner_.startDetached(kOpener, {url.toString(QUrl::FullyEncoded)});
}

void DesktopShell::openDocument(const QString& path, OpenDone done)
{
    const QFileInfo file(path);
    if (!file.isFile()) {
        done(OpenResult::FileMissing);
        return;
    }
    // A file URL: no file name can be taken for an option or a web address.
    const QString target = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded);
    runner_.launch(kOpener, {target}, [done = std::move(done)](bool succeeded) {
        done(succeeded ? OpenResult::Opened : OpenResult::OpenerFailed);
    });
}

QString DesktopShell::documentsFolder() const
{
    return existingFolderOrHome(QStandardPaths::DocumentsLocation);
}

QString DesktopShell::picturesFolder() const
{
    return existingFolderOrHome(QStandardPaths::PicturesLocation);
}

} // namespace zv::sys
