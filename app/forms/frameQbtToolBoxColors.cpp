// The colour lists: the catalogue and combination trees with their lists on aop111 and
// aop121, the favourites' drawing and hover on AdvOfficePage2, the swatch clicks and the
// search. The controls and their rules live in TColorLists (ColorLists.h); the toolbox keeps
// the hover and current colours they report.

#include "app/forms/frameQbtToolBox.h"

#include "app/forms/ColorLists.h"

#include <QLabel>

using namespace zv::app;

void TframeToolBox::CreateColorLists()
{
    ColorLists = new TColorLists(*aop111, *aop121, *AdvOfficePage2, PopupMenu1, PopupMenu3, this);
    ListBox4 = ColorLists->ListBox4;
    ColorLists->OnHover = [this](const SwatchGroup& swatch) {
        HoverColor = swatch.Color;
        HoverColorName = swatch.Name;
    };
    ColorLists->OnPick = [this](const SwatchGroup& swatch) { ListBoxClick(swatch); };
    for (TColorListBox* list : {ColorLists->ListBox1, ColorLists->ListBox2})
        list->OnContextPopup = [this](QObject* sender, QPoint position, bool& handled) {
            ListBoxContextPopup(sender, position, handled);
        };
}

void TframeToolBox::SetColorItemHeight(int height)
{
    // The trees' drop-downs keep their combos' width by themselves.
    ColorLists->SetColorItemHeight(height);
}

void TframeToolBox::SetColorInfo(const TqbtColorInfo& colorInfo)
{
    ColorInfo = colorInfo;
    ColorLists->SetColorInfo(colorInfo);
}

void TframeToolBox::AddColorCatalog(const QString& groupCaption, const QString& caption, const QStringList& rows)
{
    ColorLists->AddColorCatalog(groupCaption, caption, rows);
}

void TframeToolBox::AddColorCombinations(const QString& caption, const QStringList& rows)
{
    ColorLists->AddColorCombinations(caption, rows);
}

void TframeToolBox::ListBoxClick(const SwatchGroup& swatch)
{
    UncheckSelectionTools();
    ColorSelected = true;
    CurrentColor = swatch.Color;
    CurrentColorName = swatch.Name;
    pnlCurrentSelectedColor->SetColor(CurrentColor);
    lblCurrentSelectedColor->setText(CurrentColorName);
    pnlCurrentSelectedColor->show();
    lblCurrentSelectedColor->show();
    PostToOwner(WM_PAINTTOOL);
}

void TframeToolBox::pnlCurrentSelectedColorClick(QObject* sender)
{
    UncheckSelectionTools();
    PostToOwner(WM_PAINTTOOL);
    ColorSelected = true;
    // The recent colours (Tag 1) become current again; the current colour only re-arms painting.
    const auto* panel = qobject_cast<const TColorPanel*>(sender);
    if (!panel || panel->Tag() != 1)
        return;
    CurrentColor = panel->Color();
    CurrentColorName = panel->Hint();
    pnlCurrentSelectedColor->SetColor(CurrentColor);
    lblCurrentSelectedColor->setText(CurrentColorName);
    pnlCurrentSelectedColor->show();
    lblCurrentSelectedColor->show();
}

void TframeToolBox::ListBoxContextPopup(QObject* sender, QPoint position, bool& handled)
{
    auto* list = qobject_cast<TColorListBox*>(sender);
    handled = !list || !list->PopupAllowed(position);
}
