#include "app/workspace/ColorSearch.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace zv::app;

namespace {

// The catalogue tree of the program: a group whose selection passes to its first child, then
// catalogues of one-group items.
class FakeTree : public SwatchSearchSpace {
public:
    struct Node {
        QString caption;
        QStringList names; // empty for the group
        bool group = false;
    };
    std::vector<Node> nodes;
    int selection = -1;
    QStringList visits;

    int NodeCount() const override { return int(nodes.size()); }
    int Selection() const override { return selection; }
    void SelectNode(int node) override
    {
        selection = nodes[node].group ? node + 1 : node;
        visits.append(nodes[selection].caption);
    }
    int ItemCount() const override { return selection < 0 ? 0 : int(nodes[selection].names.size()); }
    QString ItemText(int item) const override { return nodes[selection].names[item] + ";0@"; }
};

FakeTree catalogue()
{
    FakeTree t;
    t.nodes = {
        {"Lumira Collection", {}, true},
        {"Classic", {"CL 01", "CL 02", "CL 03"}},
        {"Modern", {"900-A", "905-B", "MATCH", "910-C", "915-D", "920-E", "925-F"}},
        {"White", {QString::fromUtf8("Λευκό")}},
    };
    t.selection = 2;
    return t;
}

} // namespace

TEST(ColorSearch, NeedlesAreTrimmedAndFoldOnlyAscii)
{
    EXPECT_EQ(SearchNeedle(" \tcl 0\r\n"), "CL 0");
    struct Case {
        const char* item;
        const char* needle;
        bool match;
    } const cases[] = {
        {"CL 01;1@", "cl", true},
        {"CL 01;1@", " 01 ", true},
        {"CL 01;1@", "", false},
        {"CL 01;1@", "  ", false},
        {"CL 01;1@", "1@", false},
        {"Λευκό;16777215@", "Λευκό", true},
        {"Λευκό;16777215@", "λευκό", false},
        {"Λευκό;16777215@", "ΛΕΥΚΌ", false},
        {"", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwatchNameMatches(QString::fromUtf8(c.item), SearchNeedle(QString::fromUtf8(c.needle))), c.match)
            << c.item << " / " << c.needle;
}

TEST(ColorSearch, WalksOnThroughEveryCatalogueAndWraps)
{
    FakeTree t = catalogue();
    const SwatchSearchResult r = SearchSwatches(t, 5, "match");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(r.item, 2);
    EXPECT_EQ(t.selection, 2);
    // After "Modern" the last node, then the group (which shows "Classic"), "Classic" itself,
    // then "Modern" again from its first item.
    EXPECT_EQ(t.visits, QStringList({"White", "Classic", "Classic", "Modern"}));

    FakeTree next = catalogue();
    EXPECT_EQ(SearchSwatches(next, 0, "cl 02").item, 1);
    EXPECT_EQ(next.visits, QStringList({"White", "Classic"}));
    EXPECT_EQ(next.selection, 1);
}

TEST(ColorSearch, TheStartingItemIsNeverTested)
{
    // The only match is the selected item: the search comes back to it and fails.
    FakeTree t = catalogue();
    SwatchSearchResult r = SearchSwatches(t, 2, "match");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.item, 2);
    EXPECT_EQ(t.selection, 2);

    // Nothing selected: item 0 is the start, never tested, and selected at the end.
    t = catalogue();
    r = SearchSwatches(t, -1, "900-a");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.item, 0);

    t = catalogue();
    r = SearchSwatches(t, 3, "   ");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.item, 3);
}

TEST(ColorSearch, EndsWhenItCannotComeBack)
{
    FakeTree empty;
    EXPECT_EQ(SearchSwatches(empty, -1, "cl").item, -1);
    EXPECT_TRUE(empty.visits.isEmpty());

    FakeTree t = catalogue();
    t.nodes.push_back({"Empty", {}});
    t.selection = 4;
    const SwatchSearchResult r = SearchSwatches(t, -1, "nothing");
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.item, -1);
    EXPECT_EQ(t.visits.size(), 5);
    EXPECT_EQ(t.visits.last(), "Empty");
}
