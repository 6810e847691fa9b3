/*
 * Files the colour catalogue into a CatalogReceiver. Each catalogue index goes, as decimal text,
 * into the row list of its category, and each combination entry of the archive becomes rows of
 * indices. The colour view is handed over first, then the non-empty catalogue nodes in
 * CatalogNodes order, then the non-empty combination nodes.
 */
#include "app/data/CatalogFiling.h"

#include "app/data/qbtTokenFns.h"
#include "app/data/uImageDBUtilities.h"
#include "platform/ui/Text.h"

namespace zv::app {

void CategoryLists::AddToCategoryList(int index)
{
    const quint8 category = table_.at(index).Category;
    // Categories outside ccClassic..ccWhite (ccNone, ccSCode, ccRal, ccPalexor) have no list and
    // are dropped. For example, ccModern (6) goes to rows_[1].
    if (category >= kFirst && category <= kLast)
        rows_[category - kFirst].append(QString::number(index));
}

const QStringList& CategoryLists::Rows(quint8 category) const
{
    // A static empty list lets callers hold a reference even for categories that have no list.
    static const QStringList none;
    return category >= kFirst && category <= kLast ? rows_[category - kFirst] : none;
}

QStringList CombinationRows(const QByteArray& entryText, const AcoColorList& table, const MessageNotifier& notify)
{
    QStringList rows;
    QStringList pieces;
    for (const QString& line : zv::ui::splitLines(zv::ui::decodeWindows1253(entryText))) {
        if (line.isEmpty())
            continue;
        pieces.clear();
        SplitTokens(line, QLatin1Char(';'), pieces);
        // Each piece is replaced in place by its index, so the joined row keeps the names' order:
        // a line of three names gives three indices joined by ";".
        for (QString& piece : pieces) {
            const int index = FindCatalogIndex(table, TrimText(piece));
            if (index < 0)
                notify(QString::fromLatin1(StrMsgInternalError) + piece);
            piece = QString::number(index);
        }
        rows.append(pieces.join(QLatin1Char(';')));
    }
    return rows;
}

TqbtColorInfo ColorInfoOf(const AcoColorList& table)
{
    TqbtColorInfo info;
    info.reserve(table.size());
    for (const AcoColor& colour : table)
        info.append({colour.Name, colour.Color});
    return info;
}

void FileCatalog(const AcoColorList& table, const QString& archivePath, CatalogReceiver& receiver,
                 const MessageNotifier& notify)
{
    CategoryLists lists(table);
    for (int i = 0; i < table.size(); ++i)
        lists.AddToCategoryList(i);
    receiver.SetColorInfo(ColorInfoOf(table));

    std::array<QStringList, std::size(CombinationNodes)> combinations;
    // All three entries are read before any node is handed over, so every notify message comes
    // before the receiver sees a node.
    for (std::size_t i = 0; i < combinations.size(); ++i)
        combinations[i] = CombinationRows(
            ExtractEntryToStream(archivePath, QString::fromLatin1(CombinationNodes[i].entry)), table, notify);

    for (const CatalogNode& node : CatalogNodes)
        if (const QStringList& rows = lists.Rows(node.category); !rows.isEmpty())
            receiver.AddColorCatalog(QString::fromLatin1(node.group), QString::fromLatin1(node.caption), rows);
    for (std::size_t i = 0; i < combinations.size(); ++i)
        if (!combinations[i].isEmpty())
            receiver.AddColorCombinations(QString::fromLatin1(CombinationNodes[i].caption), combinations[i]);
}

} // namespace zv::app
