#include "app/forms/ColorLists.h"

#include "app/forms/FormControls.h"
#include "app/forms/FormEnvironment.h"
#include "platform/ui/tests/MouseEvents.h"
#include "platform/widgets/TreeComboBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>
#include <QTimer>

#include <gtest/gtest.h>

using namespace zv::app;
namespace ts = zv::ui::test_support;

namespace {

constexpr TColorValue kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kGrey = 0x808080;

// The three colour pages in a window of the toolbox's width, with recorders for hovering,
// picking, menus and message boxes.
class ColourPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(320, 640);
        auto* column = new QVBoxLayout(&window);
        for (QWidget*& page : pages) {
            page = new QWidget(&window);
            column->addWidget(page);
        }
        catalogMenu = new QMenu(&window);
        favoritesMenu = new QMenu(&window);
        for (QMenu* menu : {catalogMenu, favoritesMenu}) {
            menu->addAction(QStringLiteral("item"));
            // A menu that opens is noted and closed again at once.
            QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
                opened.append(menu == catalogMenu ? "catalog" : "favorites");
                QTimer::singleShot(0, menu, &QMenu::close);
            });
        }
        lists = new TColorLists(*pages[0], *pages[1], *pages[2], catalogMenu, favoritesMenu, &window);
        lists->OnHover = [this](const SwatchGroup& g) { hovered.append(g.Name); };
        lists->OnPick = [this](const SwatchGroup& g) {
            picked.append(QStringLiteral("%1=%2").arg(g.Name).arg(g.Color));
        };
        lists->SetColorInfo({{"CL 01", kRed},
                             {"CL 02", kGreen},
                             {"905-A", kBlue},
                             {QString::fromUtf8("Λευκό"), kWhite},
                             {"A;1@B", kGrey}});
        lists->AddColorCatalog("Lumira Collection", "Classic", {"0", "1"});
        lists->AddColorCatalog("Lumira Collection", "Modern", {"2"});
        lists->AddColorCatalog("", "White", {"3"});
        lists->AddColorCombinations("Eco Combo", {"0;2;1", "3;-1", "1;2;3;0;4"});
        window.show();

        FormEnvironment e = Environment();
        e.messageDlg = [this](QMessageBox::Icon, const QString& text, QMessageBox::StandardButtons,
                              QMessageBox::StandardButton) {
            messages.append(text);
            return QMessageBox::Ok;
        };
        environment = std::make_unique<ScopedEnvironment>(std::move(e));
    }

    // The centre of a list item's rectangle, moved by (dx, dy) from its top left when given.
    static QPoint itemPoint(TColorListBox& list, int row, int dx = -1, int dy = -1)
    {
        const QRect r = list.visualItemRect(list.item(row));
        return dx < 0 ? r.center() : r.topLeft() + QPoint(dx, dy);
    }
    static void click(TColorListBox& list, QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        ts::move(*list.viewport(), at);
        ts::press(*list.viewport(), button, at);
        ts::release(*list.viewport(), button, at);
    }
    static void rightClick(TColorListBox& list, QPoint at)
    {
        ts::move(*list.viewport(), at);
        ts::press(*list.viewport(), Qt::RightButton, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, list.viewport()->mapToGlobal(at));
        QApplication::sendEvent(list.viewport(), &menu);
        ts::release(*list.viewport(), Qt::RightButton, at);
    }
    static QStringList texts(const QListWidget& list)
    {
        QStringList result;
        for (int i = 0; i < list.count(); ++i)
            result.append(list.item(i)->text());
        return result;
    }

    QWidget window;
    QWidget* pages[3] = {};
    QMenu* catalogMenu = nullptr;
    QMenu* favoritesMenu = nullptr;
    TColorLists* lists = nullptr;
    QStringList hovered, picked, opened, messages;
    std::unique_ptr<ScopedEnvironment> environment;
};

} // namespace

TEST_F(ColourPages, NodesFillTheirListsAndTheFirstOneAddedIsSelected)
{
    zv::widgets::TreeComboBox& tree = *lists->tcbColorTable;
    EXPECT_EQ(tree.NodeCount(), 4);
    EXPECT_EQ(tree.Selection(), 1);
    EXPECT_EQ(tree.Text(), "Classic");
    EXPECT_EQ(texts(*lists->ListBox1), QStringList({"CL 01;255@", "CL 02;65280@"}));
    EXPECT_EQ(lists->tcbColorComboTable->Text(), "Eco Combo");
    // A colour the catalogue lacks (-1) is left out of its combination.
    EXPECT_EQ(texts(*lists->ListBox2),
              QStringList({"CL 01;255@905-A;16711680@CL 02;65280@", QString::fromUtf8("Λευκό;16777215@"),
                           "CL 02;65280@905-A;16711680@Λευκό;16777215@CL 01;255@A;1@B;8421504@"}));

    tree.SetSelection(2);
    EXPECT_EQ(texts(*lists->ListBox1), QStringList({"905-A;16711680@"}));
    // The group passes on to its first child.
    tree.SetSelection(0);
    EXPECT_EQ(tree.Selection(), 1);
    EXPECT_EQ(tree.Text(), "Classic");
    EXPECT_EQ(lists->ListBox1->count(), 2);
    EXPECT_EQ(lists->ListBox1->currentRow(), -1);

    // A second node under a name goes under the last node of that name.
    lists->AddColorCatalog("", "Lumira Collection", {"4"});
    lists->AddColorCatalog("Lumira Collection", "Neo Classic", {"1"});
    EXPECT_EQ(tree.ParentNode(tree.FindLastNode("Neo Classic")), tree.FindLastNode("Lumira Collection"));
    EXPECT_EQ(tree.FindLastNode("Lumira Collection"), 4);
    EXPECT_TRUE(picked.isEmpty());
}

TEST_F(ColourPages, AClickPicksTheSwatchItHitsInItsOwnList)
{
    TColorListBox& catalogue = *lists->ListBox1;
    TColorListBox& combos = *lists->ListBox2;
    ts::move(*catalogue.viewport(), itemPoint(catalogue, 0));
    EXPECT_EQ(lists->Label1->text(), "CL 01");
    EXPECT_EQ(lists->Label1->parentWidget()->findChild<QWidget*>("pnlColor")->palette().color(QPalette::Window),
              QColor(255, 0, 0));

    // Hovered last in the combinations, clicked in the catalogue: the catalogue's item counts.
    ts::move(*combos.viewport(), itemPoint(combos, 0));
    EXPECT_EQ(lists->Label2->text(), "905-A");
    click(catalogue, itemPoint(catalogue, 1));
    EXPECT_EQ(picked, QStringList{"CL 02=65280"});
    EXPECT_EQ(catalogue.currentRow(), 1);

    // Moving by keyboard or selecting from code picks nothing.
    catalogue.setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&catalogue, &up);
    EXPECT_EQ(catalogue.currentRow(), 0);
    catalogue.SelectItem(1);
    EXPECT_EQ(picked.size(), 1);

    // Below the last item: no colour shown, the hover keeps the colour last under the mouse.
    ts::move(*catalogue.viewport(), QPoint(10, catalogue.viewport()->height() - 2));
    EXPECT_EQ(lists->Label1->text(), "");
    EXPECT_EQ(catalogue.Hover()->Name, "CL 02");

    // Combination blocks: B wins over A's bounding rectangle; a margin changes nothing and a
    // click there picks nothing.
    const int w = combos.viewport()->width();
    ASSERT_GT(w, 200);
    click(combos, itemPoint(combos, 2, 10, 140));
    EXPECT_EQ(picked.last(), "905-A=16711680");
    click(combos, itemPoint(combos, 2, w - 10, 10));
    EXPECT_EQ(picked.last(), "CL 02=65280");
    click(combos, itemPoint(combos, 2, 1, 1));
    EXPECT_EQ(picked.size(), 3);
    EXPECT_EQ(lists->Label2->text(), "CL 02");
    // One colour: every block shows it.
    click(combos, itemPoint(combos, 1, w - 10, 140));
    EXPECT_EQ(picked.last(), QString::fromUtf8("Λευκό=16777215"));
    EXPECT_FALSE(hovered.isEmpty());
}

TEST_F(ColourPages, TheMenuOpensOnlyOnASwatchOfTheSelectedItem)
{
    TColorListBox& catalogue = *lists->ListBox1;
    rightClick(catalogue, itemPoint(catalogue, 0));
    EXPECT_TRUE(opened.isEmpty());
    // A right click does not select.
    EXPECT_EQ(catalogue.currentRow(), -1);

    click(catalogue, itemPoint(catalogue, 0));
    rightClick(catalogue, itemPoint(catalogue, 1));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(catalogue.currentRow(), 0);
    rightClick(catalogue, itemPoint(catalogue, 0));
    EXPECT_EQ(opened, QStringList{"catalog"});
    // The menu's colour is the one under the mouse in this list.
    EXPECT_EQ(catalogue.Hover()->Name, "CL 01");

    TColorListBox& combos = *lists->ListBox2;
    click(combos, itemPoint(combos, 0, 10, 140));
    rightClick(combos, itemPoint(combos, 0, 1, 1));
    EXPECT_EQ(opened.size(), 1);
    rightClick(combos, itemPoint(combos, 0, 10, 140));
    EXPECT_EQ(opened.last(), "catalog");
}

TEST_F(ColourPages, InfoPanelsShowOnEnteringAndHideOnLeavingButTheFavourites)
{
    for (TColorListBox* list : {lists->ListBox1, lists->ListBox2, lists->ListBox4}) {
        QWidget* info = lists->ListBox1 == list   ? lists->pnlColorInfo
                        : lists->ListBox2 == list ? lists->pnlColorInfoCombo
                                                  : lists->pnlColorInfoFavorites;
        EXPECT_TRUE(info->isHidden());
        ts::enter(*list);
        EXPECT_FALSE(info->isHidden());
        EXPECT_EQ(window.focusWidget(), list);
        ts::leave(*list);
        EXPECT_EQ(info->isHidden(), list != lists->ListBox4) << list->objectName().toStdString();
    }
}

TEST_F(ColourPages, StripsAndCombinationsAreDrawnFromTheirGroups)
{
    TColorListBox& favourites = *lists->ListBox4;
    favourites.addItem("CL 01;255@CL 02;65280@905-A;16711680@");
    favourites.addItem("");
    QImage image(301, 40, QImage::Format_RGB32);
    {
        QPainter p(&image);
        favourites.DrawItem(p, 0, QRect(0, 0, 301, 17), false);
        favourites.DrawItem(p, 1, QRect(0, 17, 301, 17), false);
    }
    const QRgb list = ToQColor(ColorListColor).rgb();
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(99, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(299, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(300, 0), list); // the remainder
    EXPECT_EQ(image.pixel(50, 13), list); // the bottom 4 pixels
    EXPECT_EQ(image.pixel(50, 20), list); // no groups

    TColorListBox& combos = *lists->ListBox2;
    const int w = combos.viewport()->width();
    QImage combo(w, 150, QImage::Format_RGB32);
    {
        QPainter p(&combo);
        combos.DrawItem(p, 2, QRect(0, 0, w, 150), false);
    }
    EXPECT_EQ(combo.pixel(w - 20, 40), qRgb(0, 255, 0));      // A: the first of five
    EXPECT_EQ(combo.pixel(20, 120), qRgb(0, 0, 255));         // B: the second
    EXPECT_EQ(combo.pixel(w - 20, 130), qRgb(255, 255, 255)); // C: the third
    EXPECT_EQ(combo.pixel(1, 1), list);
}

// The found swatch shows at once, before the mouse comes into the list: its item framed and
// its colour and name in the info panel; nothing is hovered or picked by it.
TEST_F(ColourPages, TheFoundSwatchIsMarkedAtOnce)
{
    TColorListBox& list = *lists->ListBox1;
    const auto framed = [&](int row) {
        const QImage shown = list.viewport()->grab().toImage();
        const QRect r = list.visualItemRect(list.item(row));
        int black = 0;
        for (int x = r.left(); x <= r.right(); ++x)
            black += shown.pixel(x, r.top()) == qRgb(0, 0, 0);
        return black > r.width() / 4;
    };
    lists->editSearch->setFocus();
    lists->editSearch->setText("905");
    lists->imgSearchClick();
    ASSERT_EQ(lists->tcbColorTable->Text(), "Modern");
    EXPECT_TRUE(framed(0));
    EXPECT_FALSE(lists->pnlColorInfo->isHidden());
    EXPECT_EQ(lists->Label1->text(), "905-A");
    const auto* swatch = lists->pnlColorInfo->findChild<QWidget*>(QStringLiteral("pnlColor"));
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(swatch->palette().color(QPalette::Window), ToQColor(kBlue));
    EXPECT_TRUE(hovered.isEmpty());
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_EQ(window.focusWidget(), lists->editSearch) << "the next Enter searches on";

    // Another catalogue chosen: its list carries no mark of the search.
    lists->tcbColorTable->SetSelection(0);
    list.setCurrentRow(0);
    EXPECT_FALSE(framed(0));
}

TEST_F(ColourPages, EnterSearchesEveryCatalogueAndNotFoundSaysSo)
{
    lists->editSearch->setText(" 905 ");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(QApplication::sendEvent(lists->editSearch, &enter));
    EXPECT_EQ(lists->tcbColorTable->Text(), "Modern");
    EXPECT_EQ(lists->ListBox1->currentRow(), 0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(picked.isEmpty());

    // Lower-case Greek does not match: back at the start with the message.
    lists->editSearch->setText(QString::fromUtf8("λευκό"));
    lists->imgSearchClick();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Δεν βρέθηκαν αποχρώσεις με αυτά τα κριτήρια.")});
    EXPECT_EQ(lists->tcbColorTable->Text(), "Modern");
    EXPECT_EQ(lists->ListBox1->currentRow(), 0);
}
