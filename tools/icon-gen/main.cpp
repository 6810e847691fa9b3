// icon-gen <hicolor folder> <size>...: writes the program's icon and the project-file icon
// at each size into the hicolor layout below the folder.

#include "tools/icon-gen/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: icon-gen <hicolor folder> <size>...\n");
        return 2;
    }
    const QDir root(arguments.at(1));
    for (const QString& text : arguments.mid(2)) {
        // toInt gives 0 for text that is not a number, so a bad size, like any size of zero or
        // below, stops the run with status 2. Files already written for earlier sizes stay on
        // disk.
        const int size = text.toInt();
        if (size <= 0)
            return 2;
        // Each size gets its own folder, such as 48x48, with apps and mimetypes below it.
        const QString folder = QStringLiteral("%1x%1").arg(size);
        const std::pair<QString, QImage> files[] = {
            {folder + QStringLiteral("/apps/zepra-viewer.png"), zv::tools::ProgramIcon(size)},
            {folder + QStringLiteral("/mimetypes/application-x-zepra-viewer-project-file.png"),
             zv::tools::ProjectFileIcon(size)},
        };
        for (const auto& [name, image] : files) {
            const QString path = root.filePath(name);
            // The folder is created before the save, and a failure in either step ends the run
            // with status 1.
            if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
                std::fprintf(stderr, "icon-gen: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
