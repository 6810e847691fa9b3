/*
 * Sets up and tears down the module's shared state. InitializeAppModule registers the tool
 * cursors, clears the extracted-file path and installs the colour table read from the catalogue
 * archive. FinalizeAppModule undoes these steps and clears the projects folder name. The file also
 * finds PNG resources by case-folded name and tests paths for image extensions.
 */
#include "app/data/uAppInitialize.h"

#include "app/data/ColorCatalog.h"
#include "app/data/uImageDBUtilities.h"
#include "platform/files/DataFile.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QDir>

namespace zv::app {

namespace {

// The program's own pictures are small; anything bigger is not one of them.
constexpr qint64 kMaxResourceBytes = 64 << 20;

} // namespace

QString& ProjectsFolderName()
{
    static QString name;
    return name;
}

bool IsImageFile(const QString& path)
{
    // Only the text after the last '/' is examined, so a dot in a folder name is not taken for an
    // extension. For example, "pics/photo.JPG" gives ".JPG", which is lowered to ".jpg" and
    // matches.
    const QString fileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString ext = zv::ui::asciiLower(fileName.mid(dot));
    return ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg") || ext == QLatin1String(".bmp");
}

QImage LoadPngResource(const QString& resourceFolder, const QString& name)
{
    const QString wanted = name + QLatin1String(".png");
    const QDir dir(resourceFolder);
    // Entries are compared with case folded, so "Logo.PNG" answers a request for "logo"; the first
    // match in the listing is used.
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (!zv::ui::asciiSameText(entry, wanted))
            continue;
        QImage image;
        try {
            // A read failure or undecodable data gives a null image; only a missing file raises.
            if (!image.loadFromData(zv::files::readDataFile(dir.filePath(entry), kMaxResourceBytes), "PNG"))
                return {};
        } catch (const zv::files::DataFileError&) {
            return {};
        }
        return image;
    }
    throw ResourceNotFoundError(zv::ui::format("Resource %s not found", {name}));
}

QImage LoadPngResource(const QString& name)
{
    return LoadPngResource(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(ResourceFolderName)), name);
}

void InitializeAppModule(const QString& programFolder, const CursorRegistrar& registerCursor)
{
    RegisterToolCursors(registerCursor);
    TempFilePath().clear();
    AcoColorList table;
    // The catalogue is filled into a local list and moved in afterwards, so a throw while loading
    // leaves the installed table untouched.
    LoadColorCatalog(CatalogArchivePath(programFolder), table);
    InstallColorTable(std::move(table));
}

void InitializeAppModule(const QString& programFolder)
{
    InitializeAppModule(programFolder, zv::ui::RegisterCursor);
}

void FinalizeAppModule()
{
    DeleteTempFile();
    InstallColorTable({});
    ProjectsFolderName().clear();
}

} // namespace zv::app
