#pragma once
// The paint maker's colour catalogue: the colours of the swatch collections of "CT.qdb"
// plus the built-in white, in catalogue order (a colour's position is its catalogue index),
// each with its category.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zv::app {

inline constexpr const char* CatalogArchiveName = "CT.qdb";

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

// The running program's catalogue: read-only for everyone but the start-up module, which
// installs it once before any window exists and empties it at shut-down.
const AcoColorList& ColorTable();
void InstallColorTable(AcoColorList table);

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
void LoadColorCollection(const QString& archivePath, const QString& entryName, quint8 mode, AcoColorList& table);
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

} // namespace zv::app
