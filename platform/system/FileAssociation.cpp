/*
 * Makes project files open with the program from the desktop. registerType copies the program and
 * file-type icons from a hicolor tree into the user's data folder. It writes a desktop entry and
 * has update-desktop-database and xdg-mime take it up. Only then does it write the
 * shared-mime-info package and run update-mime-database, all through the given CommandRunner.
 * Every step stops the chain on failure. A failed database update withdraws the package, so the
 * extension never ends up half registered.
 */
#include "platform/system/FileAssociation.h"

#include "platform/files/SaveFile.h"
#include "platform/system/CommandRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

namespace zv::sys {

namespace {

// Creates the parent folders first. QSaveFile writes to a temporary file and replaces the target
// only on commit, so a failed write leaves any old file as it was.
bool saveText(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return zv::files::writeAll(file, text.toUtf8()) && zv::files::commitSave(file);
}

// Reads the whole source into memory. An unreadable source or a folder that can't be made fails
// before the target is touched.
bool copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(to).absolutePath()))
        return false;
    const QByteArray bytes = source.readAll();
    QSaveFile file(to);
    return file.open(QIODevice::WriteOnly) && zv::files::writeAll(file, bytes) && zv::files::commitSave(file);
}

// Escapes of a key-file string value.
QString escapeValue(const QString& value)
{
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        // Every other character passes unchanged; for example a\b becomes a\\b and a line break
        // becomes \n.
        default: out += c; break;
        }
    }
    return out;
}

QString mimePackage(bool withIcon)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                 "  <mime-type type=\"%1\">\n"
                                 "    <comment>%2</comment>\n")
                      .arg(FileAssociation::kMimeType, FileAssociation::kComment);
    // The icon element names fileTypeIcon and is written only when the folder has an icon for the
    // type.
    if (withIcon)
        xml += QStringLiteral("    <icon name=\"%1\"/>\n").arg(FileAssociation::fileTypeIcon());
    xml += QStringLiteral("    <glob pattern=\"%1\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
               .arg(FileAssociation::kGlob);
    return xml;
}

} // namespace

QString FileAssociation::fileTypeIcon()
{
    // Turns the slash of the MIME type into a dash, giving
    // "application-x-zepra-viewer-project-file".
    return QString(kMimeType).replace(QLatin1Char('/'), QLatin1Char('-'));
}

QStringList FileAssociation::icons(const QString& context, const QString& name) const
{
    QStringList found;
    if (iconFolder_.isEmpty())
        return found;
    const QDir root(iconFolder_);
    // Each subfolder of the root is taken as a size folder, in name order; a size counts only when
    // it holds the file, for example "48x48/apps/zepra-viewer.png".
    for (const QString& size : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = size + QLatin1Char('/') + context + QLatin1Char('/') + name + QStringLiteral(".png");
        if (QFileInfo(root.filePath(file)).isFile())
            found.append(file);
    }
    return found;
}

FileAssociation::FileAssociation(CommandRunner& runner, QString programPath, QString iconFolder, QString dataHome)
    : runner_(runner),
      programPath_(std::move(programPath)),
      iconFolder_(std::move(iconFolder)),
      dataHome_(dataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                   : std::move(dataHome))
{
}

bool FileAssociation::isRegistered()
{
    // MatchExtension looks only at the name, so the sample file need not exist; isDefault means no
    // registered type matched.
    return !QMimeDatabase().mimeTypeForFile(QStringLiteral("sample.zprj"), QMimeDatabase::MatchExtension).isDefault();
}

QString FileAssociation::quoteExecArgument(const QString& argument)
{
    // Inside the quotes, a double quote, backquote, dollar or backslash gets a backslash before
    // it; for example /opt/a$b becomes "/opt/a\$b".
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            out += QLatin1Char('%'); // a literal percent sign is written twice
        out += c;
    }
    return out + QLatin1Char('"');
}

QString FileAssociation::execLine(const QString& programPath)
{
    // The key-file escapes run after the quoting and double its backslashes: /a"b becomes "/a\"b"
    // %f, then "/a\\"b" %f.
    return escapeValue(quoteExecArgument(programPath) + QStringLiteral(" %f"));
}

QString FileAssociation::desktopEntry() const
{
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=ZEPRA Viewer\n"
                                   "Exec=%1\n"
                                   "MimeType=%2;\n"
                                   "Terminal=false\n"
                                   "NoDisplay=true\n")
                        .arg(execLine(programPath_), kMimeType);
    // The Icon line is written only when at least one program icon exists in the icon folder.
    if (!icons(QStringLiteral("apps"), kProgramIcon).isEmpty())
        entry += QStringLiteral("Icon=%1\n").arg(kProgramIcon);
    return entry;
}

bool FileAssociation::registerType()
{
    const QString applications = dataHome_ + QStringLiteral("/applications");
    const QString mime = dataHome_ + QStringLiteral("/mime");
    const QString package = mime + QStringLiteral("/packages/") + kPackageName + QStringLiteral(".xml");
    const QStringList typeIcons = icons(QStringLiteral("mimetypes"), fileTypeIcon());
    const bool withIcon = !typeIcons.isEmpty();

    const QDir from(iconFolder_);
    const QDir to(dataHome_ + QStringLiteral("/icons/hicolor"));
    // Program icons are copied before type icons; the first failed copy stops registration before
    // any desktop entry or package is written.
    for (const QString& icon : icons(QStringLiteral("apps"), kProgramIcon) + typeIcons)
        if (!copyFile(from.filePath(icon), to.filePath(icon)))
            return false;
    if (!saveText(applications + QLatin1Char('/') + kDesktopFile, desktopEntry()))
        return false;
    if (!runner_.run(QStringLiteral("update-desktop-database"), {applications}).succeeded())
        return false;
    // Makes the desktop file the default handler for the type; this relies on the desktop database
    // updated just before.
    if (!runner_.run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), kDesktopFile, kMimeType}).succeeded())
        return false;

    // The claim on "*.zprj" itself, last of all.
    if (!saveText(package, mimePackage(withIcon)))
        return false;
    if (!runner_.run(QStringLiteral("update-mime-database"), {mime}).succeeded()) {
        // Withdraw the package, and any part of it the tool got into the database, so
        // that no later update registers a half-made type.
        QFile::remove(package);
        // Run again without the package so the database is rebuilt from what remains; its result
        // is ignored because the step has already failed.
        runner_.run(QStringLiteral("update-mime-database"), {mime});
        return false;
    }
    return true;
}

} // namespace zv::sys
