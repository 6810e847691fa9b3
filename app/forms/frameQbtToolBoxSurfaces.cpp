// The surface list (item 0 stands for no surface; items 1 to n - 1 own one surface each)
// and the favourites' content.

#include "app/forms/frameQbtToolBox.h"

#include "app/data/SwatchText.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/ui/Text.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidgetItem>

using namespace zv::app;

namespace {

// Re-enables a list's updates when it goes out of scope.
class UpdatesSuspended {
public:
    // The previous state is saved so that nested suspensions restore correctly: an inner guard
    // puts back false, and only the outermost guard turns updates on again.
    explicit UpdatesSuspended(QWidget& widget) : widget_(widget), was_(widget.updatesEnabled())
    {
        widget_.setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { widget_.setUpdatesEnabled(was_); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget& widget_;
    bool was_;
};

} // namespace

// Maps a list row to its surface. Row 0, -1 and rows past the end give nullptr. Example: with 3
// surfaces, rows 1 to 3 give surfaces_[0] to surfaces_[2], and row 4 gives nullptr.
TSurfaceInfo* TframeToolBox::SurfaceOfItem(int index) const
{
    if (index < 1 || index > int(surfaces_.size()))
        return nullptr;
    return surfaces_[std::size_t(index - 1)].get();
}

// The pointers stay owned by surfaces_; each one is valid only until its row is removed or
// replaced.
QList<TSurfaceInfo*> TframeToolBox::GetSurfaceList() const
{
    QList<TSurfaceInfo*> list;
    for (const auto& surface : surfaces_)
        list.append(surface.get());
    return list;
}

QStringList TframeToolBox::GetFavoriteColors() const
{
    QStringList lines;
    for (int i = 0; i < ListBox4->count(); ++i)
        lines.append(ListBox4->item(i)->text());
    return lines;
}

// index must be an existing row. The hint joins name and colour name with " - ", or is just the
// name when the colour name is empty.
void TframeToolBox::SetSurfaceItemTexts(int index, const TSurfaceInfo& surface)
{
    QTreeWidgetItem* item = listbox5->topLevelItem(index);
    item->setText(0, surface.Name);
    item->setText(1, surface.ColorName);
    const QString hint =
        surface.ColorName.isEmpty() ? surface.Name : surface.Name + QStringLiteral(" - ") + surface.ColorName;
    item->setToolTip(0, hint);
    item->setToolTip(1, hint);
}

void TframeToolBox::RemoveSurfaceItem(int index)
{
    // The item goes first, then its surface: nothing is left to show a freed surface.
    delete listbox5->takeTopLevelItem(index);
    // index must be 1 or more; erasing surfaces_[index - 1] keeps rows and the vector aligned.
    surfaces_.erase(surfaces_.begin() + (index - 1));
}

void TframeToolBox::WMAddSurface(zv::ui::TMessage& message)
{
    // The toolbox takes ownership of the surface in the message; a null surface adds nothing.
    std::unique_ptr<TSurfaceInfo> surface = TakeSurface(message);
    if (!surface)
        return;
    new QTreeWidgetItem(listbox5);
    surfaces_.push_back(std::move(surface));
    // Both the row and the vector have just grown by one, so the new row's index equals
    // surfaces_.size().
    const int index = listbox5->topLevelItemCount() - 1;
    SetSurfaceItemTexts(index, *surfaces_.back());
    if (message.WParam == param(AddSurfaceMode::AddAndSelect))
        listbox5->SetItemIndex(index);
}

void TframeToolBox::WMClearSurfaces(zv::ui::TMessage&)
{
    const UpdatesSuspended quiet(*listbox5);
    // Removal runs from the last surface back to 1, so every index stays valid while the list
    // shrinks. Row 0 remains.
    for (int index = int(surfaces_.size()); index >= 1; --index)
        RemoveSurfaceItem(index);
}

void TframeToolBox::WMFindSurface(zv::ui::TMessage& message)
{
    // The result is -1 when the surface is null or not held, and otherwise the 1-based row: the
    // third surface gives 3.
    message.Result = -1;
    const TSurfaceInfo* wanted = MessageSurface(message);
    if (!wanted)
        return;
    for (std::size_t i = 0; i < surfaces_.size(); ++i) {
        if (surfaces_[i].get() == wanted) {
            message.Result = zv::ui::LRESULT(i + 1);
            return;
        }
    }
}

void TframeToolBox::WMReplaceSurface(zv::ui::TMessage& message)
{
    std::unique_ptr<TSurfaceInfo> surface = TakeSurface(message);
    // WParam is the row index and must lie between 1 and the number of surfaces.
    const auto index = message.WParam;
    // Item 0 and indexes past the list are never touched; the surface is then freed here.
    if (!surface || index < 1 || index > zv::ui::WPARAM(surfaces_.size()))
        return;
    // After the swap the new surface sits in its slot and the old one sits in the local pointer,
    // which destroys it on return.
    std::swap(surfaces_[std::size_t(index - 1)], surface);
    SetSurfaceItemTexts(int(index), *surfaces_[std::size_t(index - 1)]);
}

void TframeToolBox::WMRefreshSurfaces(zv::ui::TMessage&)
{
    const UpdatesSuspended quiet(*listbox5);
    // The texts of every surface row are rewritten from the current data, with repaints held until
    // the loop ends.
    for (int index = int(surfaces_.size()); index >= 1; --index)
        SetSurfaceItemTexts(index, *surfaces_[std::size_t(index - 1)]);
}

void TframeToolBox::WMRedrawSurfaces(zv::ui::TMessage&)
{
    // The owner receives Begin, then one step per surface in list order, then End.
    SendRenderSurface(OwnerHandle, RenderStep::Begin);
    // By id: a surface that a render step frees is skipped, never read after its end.
    QList<SurfaceRef> order;
    for (const auto& surface : surfaces_)
        order.append(SurfaceRef(surface.get()));
    for (const SurfaceRef& surface : order)
        if (surface)
            SendRenderSurface(OwnerHandle, RenderStep::Surface, surface.get());
    SendRenderSurface(OwnerHandle, RenderStep::End);
    // When a row is selected, its selection is sent again after the redraw; -1 means no row is
    // selected.
    if (listbox5->ItemIndex() >= 0)
        listbox5Click();
}

void TframeToolBox::listbox5Click()
{
    const int index = listbox5->ItemIndex();
    if (index < 0)
        return;
    if (index == 0) {
        // The work area's deselect leaves the view without a tool (a drag pans).
        DeselectAll->setChecked(true);
        pnlTolerance->hide();
        SendToOwner(WM_DESELECTALL);
        SendSelectSurface(OwnerHandle, nullptr);
    } else {
        // The surface is posted, whereas row 0's deselection is sent synchronously.
        PostSelectSurface(OwnerHandle, SurfaceOfItem(index));
    }
}

void TframeToolBox::DeselectAllExecute()
{
    ColorSelected = false;
    pnlTolerance->hide();
    SendToOwner(WM_DESELECTALL);
    SendSelectSurface(OwnerHandle, nullptr);
    // The list ends on row 0 and listbox5Click runs for it, which sends the deselection and the
    // null surface a second time.
    listbox5->SetItemIndex(0);
    listbox5Click();
}

void TframeToolBox::listbox5ContextPopup(QPoint position, bool& handled)
{
    const int index = listbox5->ItemAtPos(position);
    // The popup is allowed only on the selected surface row; row 0, an unselected row, or a
    // position with no row sets handled, which suppresses it.
    handled = !(index >= 1 && index == listbox5->ItemIndex());
}

void TframeToolBox::N2Click()
{
    const int index = listbox5->ItemIndex();
    TSurfaceInfo* surface = SurfaceOfItem(index);
    if (!surface)
        return;
    // Deleting runs synchronously through the owner before the local list is touched.
    SendDeleteSurface(OwnerHandle, surface);
    // The work area may have changed the list while it ran: find the surface again.
    const auto found =
        std::find_if(surfaces_.begin(), surfaces_.end(), [surface](const auto& held) { return held.get() == surface; });
    if (found != surfaces_.end())
        RemoveSurfaceItem(int(found - surfaces_.begin()) + 1);
    // Whether or not the surface was still held, the selection returns to row 0.
    listbox5->SetItemIndex(0);
    listbox5Click();
}

void TframeToolBox::WMAddFavorite(zv::ui::TMessage& message)
{
    const QString text = MessageText(message);
    // Only a complete swatch text gets in (a project's favourites come from outside).
    if (!zv::app::ParseSwatchItem(text))
        return;
    // The duplicate check uses asciiSameText, so texts that differ only in ASCII letter case count
    // as the same favourite.
    for (int i = 0; i < ListBox4->count(); ++i)
        if (zv::ui::asciiSameText(ListBox4->item(i)->text(), text))
            return;
    ListBox4->addItem(text);
}

void TframeToolBox::WMClearFavorites(zv::ui::TMessage&)
{
    ListBox4->clear();
}

void TframeToolBox::N1Click()
{
    // Builds the swatch text "name;value@"; for example a colour named Red with value 255 gives
    // "Red;255@".
    const QString text = zv::ui::format(QStringLiteral("%s;%d@"), {HoverColorName, qint64(HoverColor)});
    const int before = ListBox4->count();
    // Sent to the toolbox's own window, so WMAddFavorite may reject the text; listeners are told
    // only if the count changed during the call.
    SendAddFavorite(WindowHandle(), text);
    if (ListBox4->count() != before && OnFavoritesChanged)
        OnFavoritesChanged();
}

void TframeToolBox::N3Click()
{
    const int row = ListBox4->currentRow();
    // Nothing is removed unless the current row exists and is selected.
    if (row < 0 || !ListBox4->item(row)->isSelected())
        return;
    delete ListBox4->takeItem(row);
    if (OnFavoritesChanged)
        OnFavoritesChanged();
}
