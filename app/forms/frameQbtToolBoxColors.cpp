// The colour lists: the catalogue and combination trees with their lists on aop111 and
// aop121, the favourites' drawing and hover on AdvOfficePage2, the swatch clicks and the
// search.

#include "app/forms/frameQbtToolBox.h"

void TframeToolBox::CreateColorLists() {}

void TframeToolBox::SetColorItemHeight(int height)
{
    ListBox4->SetItemHeight(height);
}

void TframeToolBox::AddColorCatalog(const QString&, const QString&, const QStringList&) {}

void TframeToolBox::AddColorCombinations(const QString&, const QStringList&) {}

void TframeToolBox::pnlCurrentSelectedColorClick(QObject*) {}

void TframeToolBox::ListBoxContextPopup(QObject*, QPoint, bool&) {}
