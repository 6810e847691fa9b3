#pragma once
// The incremental search of the catalogue list, free of widgets: it walks the items after the
// selected one, then every catalogue of the tree in turn (wrapping), until a colour name holds
// the needle or it is back at the item it started from.

#include <QString>

namespace zv::app {

// What the search walks: the catalogue tree's nodes in tree order and the list of the
// selected node.
class SwatchSearchSpace {
public:
    virtual ~SwatchSearchSpace() = default;
    virtual int NodeCount() const = 0;
    // The selected node, -1 when none.
    virtual int Selection() const = 0;
    // Selects the node and rebuilds the list; a group node passes to its first child, so
    // Selection may then differ from node.
    virtual void SelectNode(int node) = 0;
    virtual int ItemCount() const = 0;
    virtual QString ItemText(int item) const = 0;
};

struct SwatchSearchResult {
    bool found = false;
    // The item to select when the search ends: the match, or the starting item when the
    // search came back to it; -1 when it ended without either.
    int item = -1;
};

// The needle as it is compared: blanks and control characters off both ends, ASCII a-z in
// capitals (every other character, Greek too, must match exactly).
QString SearchNeedle(const QString& text);

// Whether the name of the item's first group holds the needle (SearchNeedle form); an empty
// needle matches nothing.
bool SwatchNameMatches(const QString& itemText, const QString& needle);

// Searches from the item after selectedItem (-1: nothing selected, the search starts after
// item 0) of the selected node's list. The starting item itself is never tested. When the
// search cannot come back to its start (no node, or an empty list), it ends after one pass.
SwatchSearchResult SearchSwatches(SwatchSearchSpace& space, int selectedItem, const QString& text);

} // namespace zv::app
