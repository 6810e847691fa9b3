/*
 * Builds the three colour pages and wires them together. Each page gets a margin-free vertical
 * layout if it has none; the trees, the search row and the lists are then stacked in it. addList
 * gives each list a hidden info panel and forwards its OnHover and OnPick to this object's
 * callbacks. Catalogue data comes through SetColorInfo and then AddColorCatalog or
 * AddColorCombinations. addNode selects the first node, and the tree's OnChange calls
 * ColorTableChange, which rebuilds ListBox1 or ListBox2 from the node's rows using colorInfo_. The
 * search image and Enter in the search field both run imgSearchClick, which searches a
 * CatalogSearchSpace view of tcbColorTable and ListBox1.
 */
#include "app/forms/ColorLists.h"

#include "app/forms/FormControls.h"
#include "app/forms/FormEnvironment.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/ColorSearch.h"
#include "platform/ui/Application.h"
#include "platform/widgets/TreeComboBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace zv::app {

namespace {

using zv::widgets::TreeComboBox;

// The search picture: a magnifier.
QImage searchPicture()
{
    // The picture is 22 by 20, the same fixed size that imgSearch gets.
    QImage image(22, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF, 0xC0));
    p.drawEllipse(QRectF(4, 2, 10, 10));
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 11), QPointF(18, 17));
    return image;
}

// The tree is appended to the page's layout, so the order of calls in the constructor is the order
// of the controls from top to bottom.
TreeComboBox* addTree(QWidget& page, const QString& name, int dropDownHeight)
{
    auto* tree = new TreeComboBox(&page);
    tree->setObjectName(name);
    tree->SetIndent(19);
    tree->SetDropDownHeight(dropDownHeight);
    page.layout()->addWidget(tree);
    return tree;
}

// The search walks the catalogue tree and ListBox1.
class CatalogSearchSpace : public SwatchSearchSpace {
public:
    // Holds references only. SelectNode changes the tree's selection, whose OnChange refills
    // ListBox1, so ItemCount and ItemText read the newly selected node's rows.
    CatalogSearchSpace(TreeComboBox& tree, TColorListBox& list) : tree_(tree), list_(list) {}
    int NodeCount() const override { return tree_.NodeCount(); }
    int Selection() const override { return tree_.Selection(); }
    void SelectNode(int node) override { tree_.SetSelection(node); }
    int ItemCount() const override { return list_.count(); }
    QString ItemText(int item) const override { return list_.item(item)->text(); }

private:
    TreeComboBox& tree_;
    TColorListBox& list_;
};

// Ties the suspended drawing to a scope: the destructor turns both widgets back on even when the
// search leaves early. The list side nests with other BeginUpdate and EndUpdate pairs.
class SuspendedUpdates {
public:
    SuspendedUpdates(TreeComboBox& tree, TColorListBox& list) : tree_(tree), list_(list)
    {
        tree_.setUpdatesEnabled(false);
        list_.BeginUpdate();
    }
    ~SuspendedUpdates()
    {
        list_.EndUpdate();
        tree_.setUpdatesEnabled(true);
    }
    SuspendedUpdates(const SuspendedUpdates&) = delete;
    SuspendedUpdates& operator=(const SuspendedUpdates&) = delete;

private:
    TreeComboBox& tree_;
    TColorListBox& list_;
};

} // namespace

TColorLists::TColorLists(QWidget& catalogPage, QWidget& combinationPage, QWidget& favoritesPage, QMenu* catalogMenu,
                         QMenu* favoritesMenu, QObject* parent)
    : QObject(parent)
{
    // A page that already has a layout keeps it; only pages without one get the margin-free
    // vertical box.
    for (QWidget* page : {&catalogPage, &combinationPage, &favoritesPage}) {
        if (page->layout())
            continue;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    tcbColorTable = addTree(catalogPage, QStringLiteral("tcbColorTable"), 200);
    auto* panel8 = new QWidget(&catalogPage);
    panel8->setObjectName(QStringLiteral("Panel8"));
    auto* searchRow = new QHBoxLayout(panel8);
    searchRow->setContentsMargins(0, 0, 0, 0);
    auto* label4 = new QLabel(QStringLiteral("Αναζήτηση  "), panel8);
    label4->setObjectName(QStringLiteral("Label4"));
    editSearch = new QLineEdit(panel8);
    editSearch->setObjectName(QStringLiteral("editSearch"));
    // Key presses in the field go through eventFilter, where Enter runs the search.
    editSearch->installEventFilter(this);
    imgSearch = new TImage(panel8);
    imgSearch->setObjectName(QStringLiteral("imgSearch"));
    imgSearch->SetPicture(searchPicture());
    imgSearch->setFixedSize(22, 20);
    imgSearch->setToolTip(QStringLiteral("Αυξητική αναζήτηση"));
    imgSearch->setCursor(Qt::PointingHandCursor);
    imgSearch->OnClick = [this](QObject*) { imgSearchClick(); };
    searchRow->addWidget(label4);
    searchRow->addWidget(editSearch, 1);
    searchRow->addWidget(imgSearch);
    catalogPage.layout()->addWidget(panel8);
    // Catalogue rows are strips 17 pixels high. The new info panel and label are written back into
    // pnlColorInfo and Label1 through the reference parameters.
    ListBox1 = addList(catalogPage, TColorListBox::ItemStyle::Strip, 17, catalogMenu, QStringLiteral("ListBox1"),
                       QStringLiteral("pnlColorInfo"), QStringLiteral("pnlColor"), QStringLiteral("Label1"),
                       pnlColorInfo, Label1);

    tcbColorComboTable = addTree(combinationPage, QStringLiteral("tcbColorComboTable"), 100);
    // Combination rows are 150 pixels high and use the catalogue's popup menu.
    ListBox2 = addList(combinationPage, TColorListBox::ItemStyle::Combination, 150, catalogMenu,
                       QStringLiteral("ListBox2"), QStringLiteral("pnlColorInfoCombo"), QStringLiteral("pnlColorCombo"),
                       QStringLiteral("Label2"), pnlColorInfoCombo, Label2);

    ListBox4 = addList(favoritesPage, TColorListBox::ItemStyle::Strip, 17, favoritesMenu, QStringLiteral("ListBox4"),
                       QStringLiteral("pnlColorInfoFavorites"), QStringLiteral("pnlColorFavorites"),
                       QStringLiteral("Label3"), pnlColorInfoFavorites, Label3);
    // Entering the favourites shows their panel; leaving leaves it shown.
    ListBox4->SetHideInfoOnLeave(false);

    for (TreeComboBox* tree : {tcbColorTable, tcbColorComboTable}) {
        tree->OnChange = [this](QObject* sender) { ColorTableChange(sender); };
        // Both trees are filtered so that each resize can widen the tree's drop-down.
        tree->installEventFilter(this);
    }
}

TColorListBox* TColorLists::addList(QWidget& page, TColorListBox::ItemStyle style, int itemHeight, QMenu* menu,
                                    const QString& name, const QString& infoName, const QString& swatchName,
                                    const QString& labelName, QWidget*& info, QLabel*& label)
{
    auto* list = new TColorListBox(style, &page);
    list->setObjectName(name);
    list->SetItemHeight(itemHeight);
    list->SetPopupMenu(menu);
    page.layout()->addWidget(list);

    // The info panel is 51 pixels high and white, and stays hidden until the mouse enters its
    // list.
    info = new QWidget(&page);
    info->setObjectName(infoName);
    info->setFixedHeight(51);
    SetPanelColor(*info, Qt::white);
    auto* column = new QVBoxLayout(info);
    column->setContentsMargins(4, 3, 4, 3);
    column->setSpacing(2);
    auto* swatch = new QWidget(info);
    swatch->setObjectName(swatchName);
    SetPanelColor(*swatch, ToQColor(ColorListColor));
    label = new QLabel(info);
    label->setObjectName(labelName);
    column->addWidget(swatch, 1);
    column->addWidget(label);
    info->hide();
    page.layout()->addWidget(info);

    list->SetInfoPanel(info, swatch, label);
    // The lambdas read OnHover and OnPick when they fire, so handlers assigned after construction
    // still receive the events.
    list->OnHover = [this](const SwatchGroup& g) {
        if (OnHover)
            OnHover(g);
    };
    list->OnPick = [this](const SwatchGroup& g) {
        if (OnPick)
            OnPick(g);
    };
    return list;
}

void TColorLists::SetColorInfo(const TqbtColorInfo& colorInfo)
{
    colorInfo_ = colorInfo;
}

void TColorLists::addNode(TreeComboBox& tree, const QString& parentName, const QString& name, const QStringList& rows)
{
    // A node with no parent name goes at the top level (-1). An unknown parent name first gets a
    // top-level group node with no data.
    int parent = -1;
    if (!parentName.isEmpty()) {
        parent = tree.FindLastNode(parentName);
        if (parent < 0)
            parent = tree.AddNode(-1, parentName);
    }
    // The rows are stored as the node's data. ColorTableChange reads them back and treats a node
    // without data as a group.
    tree.AddNode(parent, name, QVariant(rows));
    // The first node added is selected, which fills the list.
    if (tree.NodeCount() > 0 && tree.Selection() == -1)
        tree.SetSelection(tree.NodeCount() - 1);
}

void TColorLists::AddColorCatalog(const QString& parentName, const QString& name, const QStringList& rows)
{
    addNode(*tcbColorTable, parentName, name, rows);
}

void TColorLists::AddColorCombinations(const QString& name, const QStringList& rows)
{
    addNode(*tcbColorComboTable, QString(), name, rows);
}

void TColorLists::ColorTableChange(QObject* sender)
{
    auto* tree = qobject_cast<TreeComboBox*>(sender);
    if (!tree)
        return;
    const int node = tree->Selection();
    const QVariant rows = tree->NodeData(node);
    // A node without data is a group, so the selection moves to its first child, whose OnChange
    // fills the list. A group with no children leaves the list unchanged. With no selection (-1)
    // the data is invalid but the node is negative, so the list is cleared.
    if (node >= 0 && !rows.isValid()) {
        if (const int child = tree->FirstChild(node); child >= 0)
            tree->SetSelection(child);
        return;
    }
    // Any tree other than the combination tree fills ListBox1.
    TColorListBox* list = tree == tcbColorComboTable ? ListBox2 : ListBox1;
    list->BeginUpdate();
    list->clear();
    for (const QString& row : rows.toStringList())
        list->addItem(SwatchItemTextOfRow(row, colorInfo_));
    list->EndUpdate();
}

void TColorLists::imgSearchClick()
{
    const QListWidgetItem* current = ListBox1->currentItem();
    // The search starts after the selected row. A current row that is not selected counts as no
    // selection (-1).
    const int selected = current && current->isSelected() ? ListBox1->currentRow() : -1;
    CatalogSearchSpace space(*tcbColorTable, *ListBox1);
    SwatchSearchResult result;
    {
        // The tree and the list are drawn once, when the search is over.
        const SuspendedUpdates quiet(*tcbColorTable, *ListBox1);
        result = SearchSwatches(space, selected, editSearch->text());
    }
    // A hit is marked with ShowFound. A miss that still reports an item (0 or more) only selects
    // that item, and every miss shows the message.
    if (result.found)
        ListBox1->ShowFound(result.item);
    else if (result.item >= 0)
        ListBox1->SelectItem(result.item, true);
    if (!result.found)
        Environment().messageDlg(QMessageBox::Information, uResStrings::StrNoColousFound.text(), QMessageBox::Ok,
                                 QMessageBox::Ok);
}

void TColorLists::SetColorItemHeight(int height)
{
    ListBox1->SetItemHeight(height);
    ListBox4->SetItemHeight(height);
}

bool TColorLists::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter runs the search and goes no further (no default button sees it).
            zv::ui::guarded([this] { imgSearchClick(); });
            return true;
        }
    }
    // Every resize of a filtered tree sets its drop-down to the combo's current width.
    if (event->type() == QEvent::Resize)
        if (auto* tree = qobject_cast<TreeComboBox*>(watched))
            tree->SetDropDownWidth(tree->width());
    // All other events, and resizes of any widget, go on to the default handling.
    return QObject::eventFilter(watched, event);
}

} // namespace zv::app
