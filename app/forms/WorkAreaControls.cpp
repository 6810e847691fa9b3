/*
 * Implements the work area's controls on Qt widgets. The pager keeps its own page list and active
 * page and rebuilds its tab bar from them whenever a caption, a tab's visibility or the active
 * page changes. The list boxes share TListRules, which filters mouse and key input so OnClick
 * fires only for selections the user makes. TFileDialog shows a QFileDialog built from its fields,
 * or takes its answer from the function a live ScopedFileDialogAnswers installed.
 */
#include "app/forms/WorkAreaControls.h"

#include "platform/filebrowser/FolderModels.h"
#include "platform/ui/Application.h"
#include "platform/ui/Hover.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

namespace zv::app {

namespace {

// Every item of a list exactly this high.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    // Holds a reference to the list's own item-height field, so a later SetItemHeight is picked up
    // on the next layout without replacing the delegate.
    FixedHeightDelegate(const int& height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    const int& height_;
};

ScopedFileDialogAnswers::Answer& dialogAnswer()
{
    // The process-wide test answer; while it is empty, Execute shows a real dialog.
    static ScopedFileDialogAnswers::Answer answer;
    return answer;
}

} // namespace

TAdvOfficePage::TAdvOfficePage(QWidget* parent) : QWidget(parent) {}

void TAdvOfficePage::SetCaption(const QString& caption)
{
    caption_ = caption;
    // This is how the pager learns to rebuild its tabs; AddPage installs the handler.
    if (OnCaptionChanged)
        OnCaptionChanged();
}

void TAdvOfficePage::SetTabVisible(bool visible)
{
    tabVisible_ = visible;
    if (OnCaptionChanged)
        OnCaptionChanged();
}

TAdvOfficePager::TAdvOfficePager(TabPosition position, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), stack_(new QStackedWidget(this))
{
    tabs_->setObjectName(QStringLiteral("tabs"));
    tabs_->setShape(position == TabPosition::Top ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
    tabs_->setMovable(false);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (position == TabPosition::Top) {
        layout->addWidget(tabs_);
        layout->addWidget(stack_, 1);
    } else {
        layout->addWidget(stack_, 1);
        layout->addWidget(tabs_);
    }
    // A click asks first; the tab bar's own current index is only a picture of ActivePage.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int tab) { zv::ui::guarded([&] { tabClicked(tab); }); });
}

TAdvOfficePage* TAdvOfficePager::AddPage(const char* name, const QString& caption)
{
    auto* page = new TAdvOfficePage(stack_);
    page->setObjectName(QLatin1String(name));
    // Caption set directly, without the notification, since rebuildTabs runs once below anyway.
    page->caption_ = caption;
    page->OnCaptionChanged = [this] { rebuildTabs(); };
    stack_->addWidget(page);
    pages_.append(page);
    if (!active_)
        active_ = page;
    rebuildTabs();
    return page;
}

void TAdvOfficePager::SetActivePage(TAdvOfficePage* page)
{
    // A null page, a page of another pager or the active page itself changes nothing and raises no
    // OnChange.
    if (!page || !pages_.contains(page) || page == active_)
        return;
    active_ = page;
    stack_->setCurrentWidget(page);
    rebuildTabs();
    if (OnChange)
        OnChange();
}

QList<TAdvOfficePage*> TAdvOfficePager::VisibleTabs() const
{
    return tabPages_;
}

void TAdvOfficePager::rebuildTabs()
{
    // Blocks the bar's signals while its tabs are removed and re-added, so the rebuild reports no
    // index changes of its own.
    const QSignalBlocker quiet(tabs_);
    tabPages_.clear();
    while (tabs_->count() > 0)
        tabs_->removeTab(0);
    for (TAdvOfficePage* page : pages_) {
        if (!page->tabVisible_)
            continue;
        tabs_->addTab(page->caption_);
        tabPages_.append(page);
    }
    // This is -1 when the active page's tab is hidden; the bar's index is then not set, and the
    // stack still shows the active page.
    const int current = int(tabPages_.indexOf(active_));
    if (current >= 0)
        tabs_->setCurrentIndex(current);
    tabs_->setVisible(!tabPages_.isEmpty());
    if (stack_->currentWidget() != active_ && active_)
        stack_->setCurrentWidget(active_);
}

void TAdvOfficePager::tabClicked(int tab)
{
    // value() gives nullptr for an index outside the shown tabs, such as -1.
    TAdvOfficePage* page = tabPages_.value(tab);
    if (!page || page == active_) {
        // Rebuilding puts the bar's current tab back on the active page, when that tab is shown,
        // after a click that changes nothing or is refused.
        rebuildTabs();
        return;
    }
    bool allow = true;
    if (OnChanging)
        OnChanging(page, allow);
    if (allow)
        SetActivePage(page);
    else
        rebuildTabs();
}

TAdvSplitter::TAdvSplitter(QWidget* target, QWidget* parent) : QWidget(parent), target_(target)
{
    setFixedHeight(5);
    setCursor(Qt::SizeVerCursor);
}

void TAdvSplitter::mousePressEvent(QMouseEvent* event)
{
    // The drag is measured in global coordinates, so the bar moving during the drag does not
    // disturb it.
    pressY_ = event->globalPosition().toPoint().y();
    startHeight_ = target_->height();
}

void TAdvSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The height follows the drag but never drops below 30: from 200 pixels, dragging 60 up gives
    // 140 and dragging 250 up gives 30.
    const int height = std::max(30, startHeight_ + event->globalPosition().toPoint().y() - pressY_);
    target_->setFixedHeight(height);
}

template <typename ItemView> void TListRules<ItemView>::mousePressEvent(QMouseEvent* event)
{
    // A right-click is accepted and not passed on, so it neither selects nor moves the current
    // item; the context menu arrives separately.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    // Remembered so a release counts as a click only when the press was a left one in this list.
    leftPressed_ = event->button() == Qt::LeftButton;
    ItemView::mousePressEvent(event);
}

template <typename ItemView> void TListRules<ItemView>::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handles the release first, so ItemIndex already shows the new selection when
    // click() reads it.
    ItemView::mouseReleaseEvent(event);
    const bool clicked = leftPressed_ && event->button() == Qt::LeftButton && ItemAtPos(event->pos()) >= 0;
    leftPressed_ = false;
    if (clicked)
        click();
}

template <typename ItemView> void TListRules<ItemView>::keyPressEvent(QKeyEvent* event)
{
    // OnClick runs only when the key moved the selection; keys that leave it in place do nothing.
    const int before = ItemIndex();
    ItemView::keyPressEvent(event);
    if (ItemIndex() != before)
        click();
}

template <typename ItemView> void TListRules<ItemView>::contextMenuEvent(QContextMenuEvent* event)
{
    bool handled = false;
    if (OnContextPopup)
        zv::ui::guarded([&] { OnContextPopup(this, event->pos(), handled); });
    // The menu opens only when no handler set handled; the event is accepted either way so it goes
    // no further.
    if (!handled && popupMenu_)
        popupMenu_->popup(event->globalPos());
    event->accept();
}

template <typename ItemView> void TListRules<ItemView>::click()
{
    // Without a selected item there is no OnClick.
    if (ItemIndex() >= 0 && OnClick)
        zv::ui::guarded([this] { OnClick(this); });
}

// The members are defined in this file, so both list bases are instantiated here.
template class TListRules<QListWidget>;
template class TListRules<QTreeWidget>;

TListBox::TListBox(QWidget* parent) : TListRules<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(itemHeight_, this));
}

void TListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    // Relays the items so the delegate's new height takes effect.
    doItemsLayout();
}

int TListBox::ItemAtPos(QPoint position) const
{
    const QListWidgetItem* item = itemAt(position);
    return item ? row(item) : -1;
}

TColumnListBox::TColumnListBox(QWidget* parent) : TListRules<QTreeWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setTextElideMode(Qt::ElideRight);
    setItemDelegate(new FixedHeightDelegate(itemHeight_, this));
    header()->setStretchLastSection(false);
}

void TColumnListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    doItemsLayout();
}

int TColumnListBox::ItemAtPos(QPoint position) const
{
    QTreeWidgetItem* item = itemAt(position);
    // Only top-level items count; any other item gives -1.
    return item ? indexOfTopLevelItem(item) : -1;
}

int TColumnListBox::ItemIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Reads the selection rather than the current item.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void TColumnListBox::SetItemIndex(int index)
{
    // Signals are blocked so selecting from code raises no Qt selection signals; an index with no
    // item clears the selection.
    const QSignalBlocker quiet(this);
    QTreeWidgetItem* item = topLevelItem(index);
    if (item)
        setCurrentItem(item);
    else
        clearSelection();
    viewport()->update();
}

TColorPanel::TColorPanel(QWidget* parent) : QWidget(parent) {}

void TColorPanel::SetColor(TColorValue color)
{
    color_ = color;
    update();
}

void TColorPanel::paintEvent(QPaintEvent*)
{
    if (color_ == clNone)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(color_));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // The rectangle is shrunk by one pixel so the grey border's right and bottom edges fall inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TColorPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release inside the panel counts, so pressing and dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && OnClick)
        zv::ui::guarded([this] { OnClick(this); });
}

TToolBoxButton::TToolBoxButton(QWidget* parent) : QToolButton(parent)
{
    setFixedSize(38, 38);
    setIconSize(QSize(30, 30));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFocusPolicy(Qt::NoFocus);
}

bool TToolBoxButton::event(QEvent* event)
{
    // The base handles the event first; RecheckUnderMouse then runs for every event the button
    // gets.
    const bool handled = QToolButton::event(event);
    zv::ui::RecheckUnderMouse(*this, *event);
    return handled;
}

QStringList QtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in pairs; a trailing unpaired part is dropped and an empty filter yields no
    // filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A description that names its patterns already ("Images (*.jpg,*.jpeg)") names
        // them once, in Qt's form.
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        // Example: "Images (*.jpg,*.jpeg)|*.jpg;*.jpeg" becomes "Images (*.jpg *.jpeg)"; a
        // description that starts with "(" keeps its text, since open must be above 0.
        if (description.endsWith(QLatin1Char(')')) && open > 0)
            description = description.left(open).trimmed();
        filters.append(description + QStringLiteral(" (") + parts[i + 1].split(QLatin1Char(';')).join(QLatin1Char(' '))
                       + QLatin1Char(')'));
    }
    return filters;
}

TFileDialog::TFileDialog(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {}

bool TFileDialog::Execute(QWidget* parent)
{
    std::optional<QString> chosen;
    // An installed test answer replaces the dialog entirely.
    if (dialogAnswer()) {
        chosen = dialogAnswer()(*this);
    } else {
        // Set up before it lists the initial folder.
        QFileDialog dialog(parent, title_);
        zv::filebrowser::SetUpFileDialog(dialog);
        dialog.setDirectory(InitialDir);
        dialog.setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(kind_ == Kind::Open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setNameFilters(QtNameFilters(Filter));
        dialog.setOption(QFileDialog::ReadOnly, false);
        if (!DefaultExt.isEmpty())
            dialog.setDefaultSuffix(DefaultExt);
        if (!FileName.isEmpty())
            dialog.selectFile(FileName);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().first();
    }
    // On Cancel, FileName keeps its old value.
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

// The current answer is saved and restored by the destructor, so nested scopes unwind in order.
ScopedFileDialogAnswers::ScopedFileDialogAnswers(Answer answer) : previous_(std::move(dialogAnswer()))
{
    dialogAnswer() = std::move(answer);
}

ScopedFileDialogAnswers::~ScopedFileDialogAnswers()
{
    dialogAnswer() = std::move(previous_);
}

} // namespace zv::app
