#pragma once
// Files the colour catalogue into the colour pickers when the work area is created: the
// toolbox's colour view (one name and colour per catalogue entry), catalogue nodes of one
// category each, and combination nodes whose rows are the catalogue indices of the colours
// of one combination line, as decimal text joined by ";".

#include "app/data/ColorCatalog.h"
#include "app/data/ColorInfo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace zv::app {

inline constexpr const char* StrMsgInternalError = "Internal error. Process aborted ";

// What takes the colour view and the nodes: the toolbox and its two trees. Each keeps a
// copy of what it gets.
class CatalogReceiver {
public:
    virtual ~CatalogReceiver() = default;
    virtual void SetColorInfo(const TqbtColorInfo& colorInfo) = 0;
    // groupCaption is empty for a top-level node.
    virtual void AddColorCatalog(const QString& groupCaption, const QString& caption, const QStringList& rows) = 0;
    virtual void AddColorCombinations(const QString& caption, const QStringList& rows) = 0;
};

// Shows a plain message box; tests record instead.
using MessageNotifier = std::function<void(const QString& message)>;

struct CatalogNode {
    const char* group; // empty: top level
    const char* caption;
    quint8 category;
};
inline constexpr CatalogNode CatalogNodes[] = {
    {"Lumira Collection", "Classic", ccClassic},
    {"Lumira Collection", "Modern", ccModern},
    {"Lumira Collection", "Art Deco", ccArtDeco},
    {"Lumira Collection", "Neo Classic", ccNeoClassic},
    {"Lumira Collection", "Traditional", ccTraditional},
    {"", "LM 156", ccLm156},
    {"", "Junior Tint", ccJuniorTint},
    {"", "White", ccWhite},
};

struct CombinationNode {
    const char* entry;
    const char* caption;
};
inline constexpr CombinationNode CombinationNodes[] = {
    {"ecocombo", "Eco Combo"},
    {"excombo", "Exterior Combo"},
    {"incombo", "Interior Combo"},
};

// One row list per catalogue node; categories without a node are not filed.
class CategoryLists {
public:
    explicit CategoryLists(const AcoColorList& table) : table_(table) {}
    // Appends the index as decimal text to the list of its colour's category.
    void AddToCategoryList(int index);
    const QStringList& Rows(quint8 category) const;

private:
    static constexpr quint8 kFirst = ccClassic;
    static constexpr quint8 kLast = ccWhite;
    const AcoColorList& table_;
    std::array<QStringList, kLast - kFirst + 1> rows_;
};

// The rows of one combination entry (Windows-1253 text, one combination per line). An
// empty line gives no row; a name the catalogue lacks is reported through notify with the
// untrimmed name and stays in its row as "-1".
QStringList CombinationRows(const QByteArray& entryText, const AcoColorList& table, const MessageNotifier& notify);

// The colour view of the catalogue: one {Name, Color} pair per entry, in catalogue order.
TqbtColorInfo ColorInfoOf(const AcoColorList& table);

// Files every colour of table, hands receiver its colour view, reads the three combination
// entries of the archive, then hands every node that has rows to receiver in the fixed node
// order.
void FileCatalog(const AcoColorList& table, const QString& archivePath, CatalogReceiver& receiver,
                 const MessageNotifier& notify);

} // namespace zv::app
