/*
 * Implements the tree drop-down combo: a Qt::Popup frame owned by the widget holds a headerless
 * QTreeWidget, and the widget paints itself as a style-drawn combo box showing the selected node's
 * text. Nodes are addressed by their position in a pre-order walk of the tree, so itemAt and
 * indexOf convert between positions and items by walking from the first item each time, making
 * every lookup linear in the node count. The selection is kept only as such a position in
 * selection_, and the tree's current item is set from it, with the tree's signals blocked, when
 * the selection changes or the popup opens. Clicks, activation and the Up and Down keys all end in
 * SetSelection, which is the only place OnChange is raised.
 */
#include "platform/widgets/TreeComboBox.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace zv::widgets {

TreeComboBox::TreeComboBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    tree_ = new QTreeWidget(popup_);
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setIndentation(19);
    tree_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(tree_);
    // A single click selects; Enter picks the current node too.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The popup is hidden before the selection changes, so the repaint that SetSelection
        // requests draws the face without the open state. If a double click raises both
        // itemClicked and itemActivated, the second call finds the same node already selected and
        // raises no second OnChange.
        CloseUp();
        zv::ui::guarded([&] { SetSelection(indexOf(item)); });
    });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        CloseUp();
        zv::ui::guarded([&] { SetSelection(indexOf(item)); });
    });
}

TreeComboBox::~TreeComboBox() = default;

int TreeComboBox::AddNode(int parent, const QString& text, const QVariant& data)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, Qt::UserRole, data);
    // itemAt returns null for -1 and also for any index past the end, so an out-of-range parent
    // adds a top-level node instead of failing.
    if (QTreeWidgetItem* p = itemAt(parent))
        p->addChild(item);
    else
        tree_->addTopLevelItem(item);
    // Items cannot be expanded by the user, so every insertion expands the whole tree again to
    // keep new children visible.
    tree_->expandAll();
    const int node = indexOf(item);
    // The selection keeps its node when nodes are inserted before it.
    if (selection_ >= node)
        ++selection_;
    return node;
}

void TreeComboBox::Clear()
{
    tree_->clear();
    selection_ = -1;
    update();
}

int TreeComboBox::NodeCount() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        ++count;
    return count;
}

QTreeWidgetItem* TreeComboBox::itemAt(int node) const
{
    if (node < 0)
        return nullptr;
    int i = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it, ++i)
        if (i == node)
            return *it;
    return nullptr;
}

int TreeComboBox::indexOf(const QTreeWidgetItem* item) const
{
    int i = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it, ++i)
        if (*it == item)
            return i;
    return -1;
}

QString TreeComboBox::NodeText(int node) const
{
    const QTreeWidgetItem* item = itemAt(node);
    return item ? item->text(0) : QString();
}

QVariant TreeComboBox::NodeData(int node) const
{
    const QTreeWidgetItem* item = itemAt(node);
    return item ? item->data(0, Qt::UserRole) : QVariant();
}

int TreeComboBox::ParentNode(int node) const
{
    const QTreeWidgetItem* item = itemAt(node);
    return item && item->parent() ? indexOf(item->parent()) : -1;
}

int TreeComboBox::FirstChild(int node) const
{
    const QTreeWidgetItem* item = itemAt(node);
    return item && item->childCount() > 0 ? indexOf(item->child(0)) : -1;
}

int TreeComboBox::FindLastNode(const QString& text) const
{
    int found = -1;
    int i = 0;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it, ++i)
        if ((*it)->text(0) == text)
            found = i;
    return found;
}

void TreeComboBox::SetSelection(int node)
{
    // Any index outside 0..NodeCount()-1, including negatives below -1, clears the selection
    // instead of being rejected.
    if (node < -1 || node >= NodeCount())
        node = -1;
    if (node == selection_)
        return;
    selection_ = node;
    {
        // The tree's signals are blocked only while its current item is set to match, and only for
        // this scope.
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(itemAt(node));
    }
    update();
    if (OnChange)
        OnChange(this);
}

QString TreeComboBox::Text() const
{
    return NodeText(selection_);
}

void TreeComboBox::SetDropDownWidth(int width)
{
    dropDownSize_.setWidth(width);
}

void TreeComboBox::SetDropDownHeight(int height)
{
    dropDownSize_.setHeight(height);
}

int TreeComboBox::Indent() const
{
    return tree_->indentation();
}

void TreeComboBox::SetIndent(int indent)
{
    tree_->setIndentation(indent);
}

void TreeComboBox::DropDown()
{
    if (DroppedDown() || NodeCount() == 0)
        return;
    // Each side is at least 40 pixels, whatever SetDropDownWidth or SetDropDownHeight stored.
    const QSize size(std::max(dropDownSize_.width(), 40), std::max(dropDownSize_.height(), 40));
    QPoint at = mapToGlobal(QPoint(0, height()));
    // Open upwards when the tree would leave the screen at the bottom.
    if (const QScreen* s = screen(); s && at.y() + size.height() > s->availableGeometry().bottom())
        at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
    popup_->setGeometry(QRect(at, size));
    {
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(itemAt(selection_));
    }
    popup_->show();
    // Focus moves to the tree so that keys and Enter reach it while it is open.
    tree_->setFocus();
}

void TreeComboBox::CloseUp()
{
    popup_->hide();
}

bool TreeComboBox::DroppedDown() const
{
    return popup_->isVisible();
}

QSize TreeComboBox::sizeHint() const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    // The hint is built from the width of a fixed sample string and one line of the font, which
    // the style then enlarges by the combo box's frame and arrow.
    const QSize text(fontMetrics().horizontalAdvance(QStringLiteral("Interior Combo")), fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
}

void TreeComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = false;
    option.currentText = Text();
    if (DroppedDown())
        option.state |= QStyle::State_On;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TreeComboBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        DropDown();
}

void TreeComboBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_F4 || key == Qt::Key_Space || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        DropDown();
        return;
    }
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // Up and Down step through tree order without opening the popup. From no selection, Down
        // gives 0, while Up gives -2 and is ignored, as is any step past the last node.
        const int next = selection_ + (key == Qt::Key_Down ? 1 : -1);
        if (next >= 0 && next < NodeCount())
            zv::ui::guarded([&] { SetSelection(next); });
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zv::widgets
