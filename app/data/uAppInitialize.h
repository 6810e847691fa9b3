#pragma once
// The start-up module: before any window exists it registers the tool cursors, empties the
// extracted-file bookkeeping and installs the colour catalogue (ColorCatalog.h); it also
// holds the projects folder's name and a few small helpers the forms share.

#include "platform/ui/Exception.h"

#include "app/data/ToolCursors.h"

#include <QImage>
#include <QString>

namespace zv::app {

// The folder of the program folder that holds the program's own PNG resources.
inline constexpr const char* ResourceFolderName = "resources";

// The projects folder's name under the user's documents; set by the main window.
QString& ProjectsFolderName();

// True for the extensions .jpg, .jpeg and .bmp (ASCII case ignored).
bool IsImageFile(const QString& path);

class ResourceNotFoundError : public zv::ui::Exception {
public:
    using Exception::Exception;
};

// The PNG resource "<name>.png" of the folder (name matched with ASCII case folded): a null
// image when its data is no loadable PNG; ResourceNotFoundError when there is none.
QImage LoadPngResource(const QString& resourceFolder, const QString& name);
// The same from the program folder's resources.
QImage LoadPngResource(const QString& name);

// Module start-up: registers the tool cursors, empties TempFilePath and installs ColorTable
// from the catalogue archive of the program folder. Raises when the archive is missing or
// unreadable; ColorTable then stays empty.
void InitializeAppModule(const QString& programFolder, const CursorRegistrar& registerCursor);
// The same, registering the cursors in the application's cursor table.
void InitializeAppModule(const QString& programFolder);
// Module shut-down: deletes the last extracted file, empties TempFilePath, ColorTable and
// ProjectsFolderName.
void FinalizeAppModule();

} // namespace zv::app
