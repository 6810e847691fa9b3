#pragma once
// Project files ("*.zprj") opening with the program from the file manager: a desktop
// entry, a shared-mime-info package and the icons of the program and of the file type in
// the user's data folder, made known with update-desktop-database, xdg-mime and
// update-mime-database.

#include <QString>
#include <QStringList>

namespace zv::sys {

class CommandRunner;

class FileAssociation {
public:
    static inline const QString kGlob = QStringLiteral("*.zprj");
    static inline const QString kMimeType = QStringLiteral("application/x-zepra-viewer-project-file");
    static inline const QString kPackageName = QStringLiteral("ZEPRA.Viewer.Project.File");
    static inline const QString kComment = QStringLiteral("ZEPRA Viewer Project File");
    static inline const QString kDesktopFile = QStringLiteral("ZEPRA.Viewer.desktop");
    // The icon names: the program's and the file type's.
    static inline const QString kProgramIcon = QStringLiteral("zepra-viewer");
    static QString fileTypeIcon();

    // iconFolder: a freedesktop "hicolor" tree ("<size>/apps/zepra-viewer.png",
    // "<size>/mimetypes/<type icon>.png") copied into the user's icons; empty: no icons.
    // dataHome: the user's data folder ($XDG_DATA_HOME) when empty.
    FileAssociation(CommandRunner& runner, QString programPath, QString iconFolder, QString dataHome = {});

    // Whether "*.zprj" has a file type at all, whatever program it names. Reads only.
    static bool isRegistered();
    // Writes the files and runs the tools. The file type is claimed last: when a step
    // fails the extension stays unregistered and the question comes again next start.
    bool registerType();

    // Desktop entry text for the program.
    QString desktopEntry() const;
    // The Exec value that runs the program on one file.
    static QString execLine(const QString& programPath);
    // One argument quoted for an Exec value (before the key-file escapes).
    static QString quoteExecArgument(const QString& argument);

private:
    CommandRunner& runner_;
    // The icons of the folder: "<size>/<context>/<name>.png", relative.
    QStringList icons(const QString& context, const QString& name) const;

    QString programPath_;
    QString iconFolder_;
    QString dataHome_;
};

} // namespace zv::sys
