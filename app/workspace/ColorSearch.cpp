/*
 * Carries out the catalogue search. The needle is trimmed and capitalised once, and each item's
 * first-group name is capitalised the same way before comparing. SearchSwatches walks the lists
 * node by node through the space, selecting each node as it reaches it.
 */
#include "app/workspace/ColorSearch.h"

#include "app/data/ColorCatalog.h"
#include "app/data/SwatchText.h"
#include "platform/ui/Text.h"

namespace zv::app {

QString SearchNeedle(const QString& text)
{
    return zv::ui::asciiUpper(TrimText(text));
}

bool SwatchNameMatches(const QString& itemText, const QString& needle)
{
    if (needle.isEmpty())
        return false;
    QString name;
    TColorValue color = 0;
    if (ParseSwatchGroup(itemText, 1, name, color) == 0)
        return false;
    return zv::ui::asciiUpper(name).contains(needle);
}

SwatchSearchResult SearchSwatches(SwatchSearchSpace& space, int selectedItem, const QString& text)
{
    const QString needle = SearchNeedle(text);
    // With nothing selected, start is item 0, so the first item tested is item 1.
    const int start = selectedItem < 0 ? 0 : selectedItem;
    const int startNode = space.Selection();
    int node = startNode;
    int i = start + 1;
    for (int passes = 0;; ++passes) {
        for (; i < space.ItemCount(); ++i) {
            if (space.Selection() == startNode && i == start)
                return {false, i};
            if (SwatchNameMatches(space.ItemText(i), needle))
                return {true, i};
        }
        // `passes` limits the walk to one round of every node, so a search whose start is never
        // met again still ends.
        if (space.NodeCount() == 0 || passes >= space.NodeCount())
            return {};
        node = node + 1 >= space.NodeCount() ? 0 : node + 1;
        space.SelectNode(node);
        i = 0;
    }
}

} // namespace zv::app
