/*
 * Tests TreeComboBox's node numbering, its change notifications and its mouse handling. Nodes are
 * numbered in depth-first tree order, so adding a child under an earlier parent shifts the indices
 * of every later node. Selecting a node, clearing the selection with an out-of-range index, and
 * reselecting each call OnChange once; inserting a node before the selected one does not. A click
 * on the offscreen widget opens a child QTreeWidget named "tree", and a click on an item selects
 * it and closes the tree.
 */
#include "platform/widgets/TreeComboBox.h"

#include "platform/ui/tests/MouseEvents.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zv::widgets;
namespace ts = zv::ui::test_support;

// AddNode() returns the new node's index in tree order; the third argument is stored as the node's
// data.
TEST(TreeComboBox, NodesInTreeOrderAndTheLastOfAName)
{
    TreeComboBox combo;
    EXPECT_EQ(combo.Selection(), -1);
    EXPECT_EQ(combo.Text(), "");
    const int group = combo.AddNode(-1, "Lumira Collection");
    EXPECT_EQ(combo.AddNode(group, "Classic", 1), 1);
    EXPECT_EQ(combo.AddNode(-1, "LM 156", 2), 2);
    // A child of the group goes before the later top-level node.
    EXPECT_EQ(combo.AddNode(group, "Modern", 3), 2);
    // A second top-level node with the same text is allowed; FindLastNode() returns the later one,
    // index 4, and compares text case-sensitively.
    EXPECT_EQ(combo.AddNode(-1, "Lumira Collection"), 4);
    EXPECT_EQ(combo.AddNode(4, "Classic", 5), 5);

    EXPECT_EQ(combo.NodeCount(), 6);
    const char* texts[] = {"Lumira Collection", "Classic", "Modern", "LM 156", "Lumira Collection", "Classic"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(combo.NodeText(i), texts[i]) << i;
    // The node added with data 2 was shifted from index 2 to 3 when "Modern" went in before it.
    EXPECT_EQ(combo.NodeData(3).toInt(), 2);
    EXPECT_FALSE(combo.NodeData(0).isValid());
    EXPECT_EQ(combo.ParentNode(2), 0);
    EXPECT_EQ(combo.ParentNode(3), -1);
    EXPECT_EQ(combo.FirstChild(0), 1);
    EXPECT_EQ(combo.FirstChild(1), -1);
    EXPECT_EQ(combo.FindLastNode("Lumira Collection"), 4);
    EXPECT_EQ(combo.FindLastNode("lumira collection"), -1);
    // An index past the end gives empty text instead of failing.
    EXPECT_EQ(combo.NodeText(9), "");
}

TEST(TreeComboBox, EveryChangeOfTheSelectionRaisesOnChangeOnce)
{
    TreeComboBox combo;
    QStringList changes;
    combo.OnChange = [&](QObject*) { changes.append(combo.Text()); };
    const int group = combo.AddNode(-1, "Lumira Collection");
    combo.AddNode(group, "Classic");
    combo.AddNode(-1, "White");
    combo.SetSelection(2);
    // Selecting the already-selected node raises no second change.
    combo.SetSelection(2);
    // An out-of-range index clears the selection to -1 with empty text, and that counts as a
    // change.
    combo.SetSelection(7);
    EXPECT_EQ(changes, QStringList({"White", ""}));
    EXPECT_EQ(combo.Selection(), -1);

    // Inserting before the selected node keeps that node selected, without a change.
    combo.SetSelection(2);
    // "Modern" takes index 2, so "White" moves to 3 and the selection moves with it.
    combo.AddNode(group, "Modern");
    EXPECT_EQ(combo.Selection(), 3);
    EXPECT_EQ(combo.Text(), "White");
    // Three changes: "White", the cleared selection, and "White" again.
    EXPECT_EQ(changes.size(), 3);
}

TEST(TreeComboBox, AClickOpensTheTreeAndAClickOnANodeSelectsIt)
{
    TreeComboBox combo;
    combo.resize(200, 22);
    combo.SetDropDownWidth(200);
    combo.SetDropDownHeight(100);
    combo.show();
    int changes = 0;
    combo.OnChange = [&](QObject*) { ++changes; };
    // Nothing to show: the tree does not open.
    ts::press(combo, Qt::LeftButton);
    EXPECT_FALSE(combo.DroppedDown());

    const int group = combo.AddNode(-1, "Lumira Collection");
    combo.AddNode(group, "Classic");
    combo.AddNode(-1, "White");
    ts::press(combo, Qt::LeftButton);
    ASSERT_TRUE(combo.DroppedDown());
    auto* tree = combo.findChild<QTreeWidget*>("tree");
    ASSERT_NE(tree, nullptr);
    // No root decoration and an expanded group: the group's child is already visible, so the
    // second top-level item is "White", node 2.
    EXPECT_FALSE(tree->rootIsDecorated());
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    const QRect white = tree->visualItemRect(tree->topLevelItem(1));
    // A press and release at the item's centre selects it, closes the tree and raises one change.
    ts::press(*tree->viewport(), Qt::LeftButton, white.center());
    ts::release(*tree->viewport(), Qt::LeftButton, white.center());
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_EQ(combo.Selection(), 2);
    EXPECT_EQ(changes, 1);
}
