#pragma once
// Program-wide data prepared before any window exists: the colour catalogue read from the
// swatch collections of "CT.qdb", the tool cursors, the extracted-file bookkeeping, and a
// few small helpers the forms share.

#include "platform/ui/Exception.h"

#include "app/data/ToolCursors.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace zv::app {

inline constexpr const char* CatalogArchiveName = "CT.qdb";
// The folder of the program folder that holds the program's own PNG resources.
inline constexpr const char* ResourceFolderName = "resources";

enum ColorCategory : quint8 {
    ccNone = 0,
    ccSCode = 2,
    ccRal = 3,
    ccPalexor = 4,
    ccClassic = 5,
    ccModern = 6,
    ccArtDeco = 7,
    ccNeoClassic = 8,
    ccTraditional = 9,
    ccLm156 = 10,
    ccJuniorTint = 11,
    ccWhite = 12,
};

// One catalogue colour. Components and Color are filled for colour space 0 (RGB) only;
// Color is in the layout 0x00BBGGRR.
struct AcoColor {
    qint32 ColorSpace = 0;
    qint32 Component1 = 0;
    qint32 Component2 = 0;
    qint32 Component3 = 0;
    qint32 Component4 = 0;
    qint32 Color = 0;
    QString Name;
    quint8 Category = ccNone;
};

using AcoColorList = QList<AcoColor>;

// A colour's position in the catalogue is its catalogue index.
AcoColorList& ColorTable();
// The projects folder's name under the user's documents; set by the main window.
QString& ProjectsFolderName();

struct ColorCollection {
    const char* entry;
    quint8 mode;
};
// The swatch collections of the catalogue, in loading order, with their load modes.
inline constexpr ColorCollection ColorCollections[] = {
    {"lm-collection", 1}, {"lm-156", ccLm156}, {"junior", ccJuniorTint}, {"rgb", 2}, {"rgb2", 0},
};

QString CatalogArchivePath(const QString& programFolder);

// Appends the colours of one swatch file (.aco, version 1 and 2 sections) to table. Mode 1
// classifies each name, mode 2 keeps only the S-code category, any other mode is itself the
// category. Only colours read in full are added: a short file adds what it holds whole.
void ParseColorCollection(const QByteArray& swatches, quint8 mode, AcoColorList& table);
// The same for the entry of that name in the archive; an absent entry adds nothing.
void LoadColorCollection(const QString& archivePath, const QString& entryName, quint8 mode,
                         AcoColorList& table);
// The category of a colour name (S code, RAL, NC, CL, PALEXOR, four-digit, three digits and
// a hyphen).
quint8 ClassifyColorCode(const QString& name);
void AddWhiteColor(AcoColorList& table);
// All five collections in their order, then the white entry.
void LoadColorCatalog(const QString& archivePath, AcoColorList& table);

// Blanks and control characters (up to U+0020) off both ends.
QString TrimText(const QString& text);

// The first index whose Name equals name with ASCII a-z folded, or -1.
int FindCatalogIndex(const AcoColorList& table, const QString& name);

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

// Module start-up: registers the tool cursors, empties TempFilePath and loads ColorTable
// from the catalogue archive of the program folder. Raises when the archive is missing or
// unreadable; ColorTable then stays empty.
void InitializeAppModule(const QString& programFolder, const CursorRegistrar& registerCursor);
// The same, registering the cursors in the application's cursor table.
void InitializeAppModule(const QString& programFolder);
// Module shut-down: deletes the last extracted file, empties TempFilePath, ColorTable and
// ProjectsFolderName.
void FinalizeAppModule();

} // namespace zv::app
