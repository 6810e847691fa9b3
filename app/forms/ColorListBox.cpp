/*
 * Draws and drives the owner-drawn colour lists. A delegate hands each row to DrawItem, which lays
 * out the row's swatch groups either as a strip or as three combination blocks, and SwatchAt maps
 * a viewport point back to a group through the same geometry functions. Mouse moves go through
 * trackHover, which stores the hit group in hover_, recolours the info panel and calls OnHover; a
 * left release on the row that was pressed runs trackHover again and passes hover_ to OnPick.
 * foundRow_ holds the search mark that ShowFound sets, and model changes, current-row changes,
 * entering the list and SelectItem clear it. A context menu opens only after OnContextPopup or
 * PopupAllowed lets it.
 */
#include "app/forms/ColorListBox.h"

#include "app/workspace/SwatchGeometry.h"
#include "platform/ui/Application.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

namespace zv::app {

namespace {

// Forwards painting to the list, so DrawItem is the one drawing routine, and gives every row the
// list's own item height.
class SwatchDelegate : public QStyledItemDelegate {
public:
    explicit SwatchDelegate(TColorListBox& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Drawing never raises: a bad item is drawn as far as it goes.
        zv::ui::guarded([&] {
            // The focus frame goes on the focused row and also on the row ShowFound marked, so a
            // search result is framed even while the list lacks focus.
            list_.DrawItem(*painter, index.row(), option.rect,
                           (option.state & QStyle::State_HasFocus) || index.row() == list_.FoundRow());
        });
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // With uniform item sizes this height is read once per layout, which is why SetItemHeight
        // toggles that setting.
        return QSize(option.rect.width(), list_.ItemHeight());
    }

private:
    TColorListBox& list_;
};

void fillRounded(QPainter& painter, const EdgeRect& r, const QColor& color)
{
    // An empty or inverted block rectangle draws nothing.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    QPainterPath path;
    // The corner radii are 10 pixels in absolute units, whatever the block's size.
    path.addRoundedRect(QRectF(r.toRect()), 10, 10);
    painter.fillPath(path, color);
}

} // namespace

void SetPanelColor(QWidget& panel, const QColor& color)
{
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, color);
    panel.setPalette(palette);
    // Without autofill, a plain QWidget does not paint its palette's Window colour behind itself.
    panel.setAutoFillBackground(true);
}

TColorListBox::TColorListBox(ItemStyle style, QWidget* parent) : QListWidget(parent), style_(style)
{
    // The delegate is parented to the list, so the list deletes it.
    setItemDelegate(new SwatchDelegate(*this));
    setUniformItemSizes(true);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    QPalette p = palette();
    // The base colour matches the fill in DrawItem, so the space below the last item looks like an
    // empty row.
    p.setColor(QPalette::Base, ToQColor(ColorListColor));
    setPalette(p);
    // A rebuilt list, or another current item, drops the mark of a search.
    const auto dropFound = [this] { foundRow_ = -1; };
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, dropFound);
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, dropFound);
    connect(model(), &QAbstractItemModel::rowsAboutToBeInserted, this, dropFound);
    connect(this, &QListWidget::currentRowChanged, this, dropFound);
}

// The list widget clears its items after this part of the object is gone: its signals must not
// reach the mark any more.
TColorListBox::~TColorListBox()
{
    disconnect(model(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
}

void TColorListBox::SetItemHeight(int height)
{
    // The height is clamped to at least 1, so SetItemHeight(0) or a negative value gives rows 1
    // pixel high.
    itemHeight_ = std::max(1, height);
    // Uniform sizes are measured once; a new height needs a new layout.
    setUniformItemSizes(false);
    setUniformItemSizes(true);
    doItemsLayout();
}

void TColorListBox::SetInfoPanel(QWidget* panel, QWidget* swatch, QLabel* label)
{
    infoPanel_ = panel;
    infoSwatch_ = swatch;
    infoLabel_ = label;
}

void TColorListBox::BeginUpdate()
{
    // Only the outermost call turns drawing off. Going from depth 0 to 1 disables updates; going
    // from 1 to 2 only counts.
    if (updateDepth_++ == 0)
        setUpdatesEnabled(false);
}

void TColorListBox::EndUpdate()
{
    // An unmatched EndUpdate at depth 0 is ignored. Only the call that brings the depth back to 0
    // turns drawing on and repaints, so two BeginUpdate calls need two EndUpdate calls.
    if (updateDepth_ == 0 || --updateDepth_ > 0)
        return;
    setUpdatesEnabled(true);
    viewport()->update();
}

void TColorListBox::SelectItem(int row, bool toTop)
{
    // Signals are blocked for this call, so currentRowChanged does not reach dropFound; the mark
    // is therefore cleared by hand.
    const QSignalBlocker quiet(this);
    foundRow_ = -1;
    // Any row outside 0..count()-1, -1 included, leaves nothing selected and nothing current.
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentRow(row);
    if (toTop) {
        scrollToTop();
        scrollToItem(item(row), QAbstractItemView::PositionAtTop);
    }
}

void TColorListBox::ShowFound(int row)
{
    SelectItem(row, true);
    // item() gives null for an out-of-range row. SelectItem has then already cleared the
    // selection, and no mark is set.
    const QListWidgetItem* found = item(row);
    if (!found)
        return;
    // This must follow SelectItem, which resets foundRow_ to -1.
    foundRow_ = row;
    viewport()->update();
    // Only the row's first group goes to the info panel. hover_ and OnHover are left alone, so
    // nothing is picked.
    const QList<SwatchGroup> groups = SwatchGroups(found->text());
    if (groups.isEmpty())
        return;
    if (infoSwatch_)
        SetPanelColor(*infoSwatch_, ToQColor(groups.first().Color));
    if (infoLabel_)
        infoLabel_->setText(groups.first().Name);
    if (infoPanel_)
        infoPanel_->show();
}

int TColorListBox::FoundRow() const
{
    return foundRow_;
}

std::optional<SwatchGroup> TColorListBox::SwatchAt(QPoint point, bool* itemFound) const
{
    const QModelIndex index = indexAt(point);
    if (itemFound)
        *itemFound = index.isValid();
    if (!index.isValid())
        return std::nullopt;
    const QList<SwatchGroup> groups = SwatchGroups(item(index.row())->text());
    const int width = viewport()->width();
    int group = -1;
    // A strip hit needs only the viewport width, the group count and x. A combination hit uses the
    // item's visual rect and both coordinates, then maps the block to a group index. A negative
    // index means a margin.
    if (style_ == ItemStyle::Strip)
        group = StripHitGroup(width, int(groups.size()), point.x());
    else
        group =
            CombinationGroupOf(CombinationHit(CombinationBlocks(width, visualRect(index)), point), int(groups.size()));
    if (group < 0)
        return std::nullopt;
    return groups[group];
}

void TColorListBox::showHover(const SwatchGroup& group)
{
    // The group is stored before the callbacks run, so OnHover, and a later OnPick on release, see
    // the same group.
    hover_ = group;
    if (infoSwatch_)
        SetPanelColor(*infoSwatch_, ToQColor(group.Color));
    if (infoLabel_)
        infoLabel_->setText(group.Name);
    if (OnHover)
        OnHover(group);
}

bool TColorListBox::trackHover(QPoint point)
{
    bool itemFound = false;
    const std::optional<SwatchGroup> group = SwatchAt(point, &itemFound);
    if (group) {
        showHover(*group);
        return true;
    }
    // Below the items (or on a strip without swatches) the info shows no colour; a margin of
    // a combination leaves it as it is. The hover keeps the colour last under the mouse.
    if (!itemFound || style_ == ItemStyle::Strip) {
        if (infoSwatch_)
            SetPanelColor(*infoSwatch_, ToQColor(ColorListColor));
        if (infoLabel_)
            infoLabel_->clear();
    }
    return false;
}

void TColorListBox::DrawItem(QPainter& painter, int row, const QRect& rect, bool focused) const
{
    const QListWidgetItem* it = item(row);
    // The background is filled first even when the item is missing, so the row's old drawing is
    // cleared.
    painter.fillRect(rect, ToQColor(ColorListColor));
    if (!it)
        return;
    const QList<SwatchGroup> groups = SwatchGroups(it->text());
    const int n = int(groups.size());
    if (style_ == ItemStyle::Strip) {
        for (int k = 0; k < n; ++k) {
            const EdgeRect r = StripSwatchRect(rect, n, k);
            // A swatch that starts at or beyond the row's right edge ends the loop, so a long
            // strip is cut off at the item's width.
            if (r.left >= rect.left() + rect.width())
                break;
            painter.fillRect(r.toRect(), ToQColor(groups[k].Color));
        }
    } else if (n > 0) {
        // The blocks are laid out against the viewport width. The clip to rect keeps anything
        // outside the row from being painted.
        const CombinationLayout l = CombinationBlocks(viewport()->width(), rect);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(rect);
        fillRounded(painter, l.blockA, ToQColor(groups[CombinationGroupOf(CombinationBlock::A, n)].Color));
        // Order matters: the halo in the list colour is painted over block A before B and C, so
        // whatever part of A it covers shows as background.
        fillRounded(painter, l.halo, ToQColor(ColorListColor));
        fillRounded(painter, l.blockB, ToQColor(groups[CombinationGroupOf(CombinationBlock::B, n)].Color));
        fillRounded(painter, l.blockC, ToQColor(groups[CombinationGroupOf(CombinationBlock::C, n)].Color));
        painter.restore();
    }
    if (focused) {
        // A dotted rectangle of its own: some styles draw focus only after a key press.
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The rect is shrunk by 1 on the right and bottom so the 1-pixel pen stays inside the row.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

void TColorListBox::mouseMoveEvent(QMouseEvent* event)
{
    zv::ui::guarded([&] { trackHover(event->position().toPoint()); });
    QListWidget::mouseMoveEvent(event);
}

void TColorListBox::mousePressEvent(QMouseEvent* event)
{
    // Only the left button selects; a right click leaves the selection as it is.
    if (event->button() != Qt::LeftButton) {
        // Accepting the event keeps it from going on to the parent.
        event->accept();
        return;
    }
    // The row under the press lets the release tell a click from a drag that ends on another row.
    // It is -1 when the press hits no item.
    pressedRow_ = indexAt(event->position().toPoint()).row();
    QListWidget::mousePressEvent(event);
}

void TColorListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // A double click records its row too, so its second release can pick again.
    pressedRow_ = indexAt(event->position().toPoint()).row();
    QListWidget::mouseDoubleClickEvent(event);
}

void TColorListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // The base release runs first, so selection and current row are updated before OnPick is
    // called.
    QListWidget::mouseReleaseEvent(event);
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    // Example: a press on row 3 and a release on row 3 picks. A press on 3 and a release on 4, or
    // a release below the items (row -1), does not.
    const bool clicked = row >= 0 && row == pressedRow_;
    pressedRow_ = -1;
    if (!clicked)
        return;
    zv::ui::guarded([&] {
        // Hover is tracked again at the release point, so OnPick gets the swatch under the click
        // rather than an older hover. A margin returns false and picks nothing.
        if (trackHover(at) && OnPick)
            OnPick(*hover_);
    });
}

bool TColorListBox::PopupAllowed(QPoint position)
{
    const QModelIndex index = indexAt(position);
    // The point must hit the current item, and that item must also be selected.
    if (!index.isValid() || index.row() != currentRow() || !selectionModel()->isSelected(index))
        return false;
    // trackHover also sets hover_, so the menu acts on this swatch. The label check refuses a hit
    // whose group name is empty.
    return trackHover(position) && infoLabel_ && !infoLabel_->text().isEmpty();
}

void TColorListBox::contextMenuEvent(QContextMenuEvent* event)
{
    // The event is accepted in every case, so it never reaches the parent even when no menu opens.
    event->accept();
    if (!popupMenu_)
        return;
    // When the menu comes from the keyboard, it is anchored at the centre of the current item.
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->pos() : visualItemRect(currentItem()).center();
    // handled starts true, so the menu stays shut unless the callback, or PopupAllowed, clears it.
    bool handled = true;
    zv::ui::guarded([&] {
        if (OnContextPopup)
            OnContextPopup(this, at, handled);
        else
            handled = !PopupAllowed(at);
    });
    if (!handled)
        popupMenu_->exec(viewport()->mapToGlobal(at));
}

void TColorListBox::enterEvent(QEnterEvent* event)
{
    // From here the focus frame marks the current item.
    foundRow_ = -1;
    setFocus(Qt::MouseFocusReason);
    // The info panel is shown on every entry; the leave handler may hide it again.
    if (infoPanel_)
        infoPanel_->show();
    QListWidget::enterEvent(event);
}

void TColorListBox::leaveEvent(QEvent* event)
{
    if (hideInfoOnLeave_ && infoPanel_)
        infoPanel_->hide();
    QListWidget::leaveEvent(event);
}

} // namespace zv::app
