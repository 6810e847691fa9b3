/*
 * Drives the colour toolbox through its swatch lists, its recent-colour panels and its context
 * menu, and checks the current colour it keeps and the message codes it sends to the window that
 * owns it. Each test starts with a fresh toolbox over a recording owner, given three named
 * colours, one catalogue and one combination. delivered() runs the event loop and hands back the
 * codes received since its last call, so a test calls it once to drop earlier traffic before the
 * step it checks.
 */
#include "app/data/PrivateMessages.h"
#include "app/forms/ColorLists.h"
#include "app/forms/frameQbtToolBox.h"
#include "platform/ui/Application.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

using namespace zv::app;
namespace mouse = zv::ui::test_support;

namespace {

// The work area as the toolbox sees it: a window that notes the messages it gets.
class OwnerRecorder : public zv::ui::MessageTarget {
public:
    // Only the message code is kept, so tests compare lists of codes.
    void WndProc(zv::ui::TMessage& message) override { messages.append(message.Msg); }
    QList<unsigned> messages;
};

class ToolBoxColours : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolBox = std::make_unique<TframeToolBox>(owner.WindowHandle());
        toolBox->resize(320, 700);
        // The colours are indexed 0, 1 and 2 in this order, and the catalogue and the combination
        // below refer to them by these indexes.
        toolBox->SetColorInfo({{"CL 01", 0x0000FF}, {"905-A", 0xFF0000}, {"CL 02", 0x00FF00}});
        // The catalogue holds indexes 0 and 2, so its row 1 is "CL 02", the swatch the first test
        // picks.
        toolBox->AddColorCatalog("Lumira Collection", "Classic", {"0", "2"});
        toolBox->AddColorCombinations("Eco Combo", {"0;1;2"});
        toolBox->show();
    }
    QList<unsigned> delivered()
    {
        // Queued messages reach the recorder only once the loop runs; std::exchange then empties
        // the list so the next call reports only newer ones.
        zv::ui::Application::ProcessMessages();
        return std::exchange(owner.messages, {});
    }
    static void click(TColorListBox& list, QPoint at)
    {
        mouse::move(*list.viewport(), at);
        mouse::press(*list.viewport(), Qt::LeftButton, at);
        mouse::release(*list.viewport(), Qt::LeftButton, at);
    }

    OwnerRecorder owner;
    std::unique_ptr<TframeToolBox> toolBox;
};

} // namespace

TEST_F(ToolBoxColours, APickedSwatchBecomesTheCurrentColourAndArmsPainting)
{
    EXPECT_EQ(toolBox->ColorInfo.size(), 3);
    // The wand is armed and its messages dropped, so the click alone is measured and the pick is
    // seen to uncheck it.
    toolBox->MagicWand->trigger();
    delivered();
    TColorListBox& catalogue = *toolBox->ColorLists->ListBox1;
    click(catalogue, catalogue.visualItemRect(catalogue.item(1)).center());
    EXPECT_TRUE(toolBox->ColorSelected);
    EXPECT_EQ(toolBox->CurrentColor, 0x00FF00);
    EXPECT_EQ(toolBox->CurrentColorName, "CL 02");
    EXPECT_EQ(toolBox->HoverColorName, "CL 02");
    EXPECT_FALSE(toolBox->MagicWand->isChecked());
    EXPECT_TRUE(toolBox->pnlCurrentSelectedColor->isVisibleTo(toolBox.get()));
    EXPECT_EQ(toolBox->pnlCurrentSelectedColor->Color(), 0x00FF00);
    EXPECT_EQ(toolBox->lblCurrentSelectedColor->text(), "CL 02");
    // Exactly one WM_PAINTTOOL reaches the owner for the pick.
    EXPECT_EQ(delivered(), QList<unsigned>{WM_PAINTTOOL});
}

TEST_F(ToolBoxColours, RecentPanelsGiveTheirColourTheCurrentPanelOnlyRearms)
{
    toolBox->CurrentColor = 0x123456;
    toolBox->CurrentColorName = "Now";
    toolBox->pnlColor2->SetColor(0x0000FF);
    toolBox->pnlColor2->SetHint("CL 01");
    // The current-colour panel keeps CurrentColor and only re-arms painting; pnlColor2's colour is
    // not taken.
    toolBox->pnlCurrentSelectedColorClick(toolBox->pnlCurrentSelectedColor);
    EXPECT_TRUE(toolBox->ColorSelected);
    EXPECT_EQ(toolBox->CurrentColor, 0x123456);
    EXPECT_EQ(delivered(), QList<unsigned>{WM_PAINTTOOL});

    // A recent panel hands over its colour, and its hint becomes the current name and the label's
    // text.
    toolBox->pnlCurrentSelectedColorClick(toolBox->pnlColor2);
    EXPECT_EQ(toolBox->CurrentColor, 0x0000FF);
    EXPECT_EQ(toolBox->CurrentColorName, "CL 01");
    EXPECT_EQ(toolBox->lblCurrentSelectedColor->text(), "CL 01");
    EXPECT_EQ(delivered(), QList<unsigned>{WM_PAINTTOOL});
}

TEST_F(ToolBoxColours, TheMenuAddsTheHoveredSwatchOfItsListToTheFavourites)
{
    TColorListBox& combos = *toolBox->ColorLists->ListBox2;
    const QRect item = combos.visualItemRect(combos.item(0));
    // The favourite added below is "CL 01;255@": the first colour's name and 0x0000FF written in
    // decimal, so this point hovers that swatch.
    click(combos, item.topLeft() + QPoint(10, 140));
    bool handled = false;
    toolBox->ListBoxContextPopup(&combos, item.topLeft() + QPoint(combos.viewport()->width() - 10, 10), handled);
    EXPECT_FALSE(handled);
    toolBox->N1->trigger();
    ASSERT_EQ(toolBox->ListBox4->count(), 1);
    EXPECT_EQ(toolBox->ListBox4->item(0)->text(), "CL 01;255@");
    // At the row's corner the popup is taken over and handled comes back true.
    toolBox->ListBoxContextPopup(&combos, item.topLeft() + QPoint(1, 1), handled);
    EXPECT_TRUE(handled);

    // Lines from outside get in only as complete swatch texts.
    for (const char* line : {"CL 01", "CL 01;255@junk", "", "CL 02;65280@", "cl 02;65280@"})
        SendAddFavorite(toolBox->WindowHandle(), QString::fromUtf8(line));
    // Of the five lines sent, one gets in: "CL 02;65280@", 0x00FF00 in decimal.
    ASSERT_EQ(toolBox->ListBox4->count(), 2);
    EXPECT_EQ(toolBox->ListBox4->item(1)->text(), "CL 02;65280@");
}
