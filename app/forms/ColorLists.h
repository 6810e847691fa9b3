#pragma once
// The colour pages of the toolbox: the catalogue page (tree combo, search, ListBox1 and its
// info panel), the combination page (tree combo, ListBox2, info panel) and the favourites
// page (ListBox4, info panel). It takes the catalogue's colour view and nodes, rebuilds a list
// whenever its tree's selection changes, runs the search, and reports hovering and picking
// to the toolbox, which owns the current and hover colours.

#include "app/data/CatalogFiling.h"
#include "app/data/SwatchText.h"
#include "app/forms/ColorListBox.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QWidget;

namespace zv::widgets {
class TreeComboBox;
}

namespace zv::app {

class TImage;

class TColorLists : public QObject, public CatalogReceiver {
    Q_OBJECT
public:
    // Builds the controls into the three pages. catalogMenu is the popup of ListBox1 and
    // ListBox2, favoritesMenu that of ListBox4 (either may be null).
    TColorLists(QWidget& catalogPage, QWidget& combinationPage, QWidget& favoritesPage, QMenu* catalogMenu,
                QMenu* favoritesMenu, QObject* parent = nullptr);

    // CatalogReceiver: the colour view, then the nodes. The first node added to a tree is
    // selected, which fills its list.
    void SetColorInfo(const TqbtColorInfo& colorInfo) override;
    void AddColorCatalog(const QString& parentName, const QString& name, const QStringList& rows) override;
    void AddColorCombinations(const QString& name, const QStringList& rows) override;

    const TqbtColorInfo& ColorInfo() const { return colorInfo_; }

    // The OnChange handler of both trees: a group node passes on to its first child, any
    // other node fills the list below its tree.
    void ColorTableChange(QObject* sender);
    // The search over every catalogue, from the item after ListBox1's selected one.
    void imgSearchClick();

    // Item heights of ListBox1 and ListBox4 (the "ColorItemHeight" setting).
    void SetColorItemHeight(int height);

    // The swatch under the mouse in any list (HoverColor, HoverColorName), and a click that
    // picked one.
    std::function<void(const SwatchGroup&)> OnHover;
    std::function<void(const SwatchGroup&)> OnPick;

    zv::widgets::TreeComboBox* tcbColorTable = nullptr;
    zv::widgets::TreeComboBox* tcbColorComboTable = nullptr;
    QLineEdit* editSearch = nullptr;
    TImage* imgSearch = nullptr;
    TColorListBox* ListBox1 = nullptr;
    TColorListBox* ListBox2 = nullptr;
    TColorListBox* ListBox4 = nullptr;
    QWidget* pnlColorInfo = nullptr;
    QWidget* pnlColorInfoCombo = nullptr;
    QWidget* pnlColorInfoFavorites = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TColorListBox* addList(QWidget& page, TColorListBox::ItemStyle style, int itemHeight, QMenu* menu,
                           const QString& name, const QString& infoName, const QString& swatchName,
                           const QString& labelName, QWidget*& info, QLabel*& label);
    void addNode(zv::widgets::TreeComboBox& tree, const QString& parentName, const QString& name,
                 const QStringList& rows);

    TqbtColorInfo colorInfo_;
};

} // namespace zv::app
