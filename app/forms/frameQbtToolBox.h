#pragma once
// The toolbox frame of the work area: every Nuvo and Altus command as an action, the
// current and recent colours, the six selection tools with the wand's tolerance, the
// colour lists, the surface list and the favourites.
//
// The toolbox never touches a picture. Its commands are private messages to the owner
// (the work area, known by handle: OwnerHandle), posted or sent as the action table
// says; the work area drives it back with the state, layout, colour and surface-list
// messages handled in WndProc. The work area reads CurrentColor, CurrentColorName,
// ColorSelected and btnBlend's down state directly.
//
// Ownership: listbox5 (the surface list) owns every TSurfaceInfo given to it with
// WM_ADDSURFACE or WM_REPLACESURFACE and frees it when its item is cleared, replaced or
// deleted, or in CleanUpToolBox. GetSurfaceList lends them.
//
// Files: frameQbtToolBox.cpp (life cycle, message dispatch, language), frameQbtToolBoxForm.cpp
// (components), frameQbtToolBoxActions.cpp (action table, shortcuts, tool state,
// layouts, recent colours), frameQbtToolBoxSurfaces.cpp (surface list and favourites'
// content), frameQbtToolBoxColors.cpp (colour lists: their controls on aop111, aop121 and
// AdvOfficePage2, drawing, hover, click and search).

#include "app/data/CatalogFiling.h"
#include "app/data/ColorInfo.h"
#include "app/data/PrivateMessages.h"
#include "app/forms/ColorListBox.h"
#include "app/forms/WorkAreaControls.h"
#include "platform/ui/Messages.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QKeyEvent;
class QLabel;
class QMenu;
class QSlider;

namespace zv::app {
class TColorLists;
struct SwatchGroup;
class TSurfaceInfo;
} // namespace zv::app

// A key that triggers an action: key and modifiers as Qt reports them. Keypad keys carry
// Qt::KeypadModifier; AnyShift lets the key match with or without Shift (a "+" typed on
// the main keyboard needs Shift on many layouts).
struct TToolShortcut {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    bool anyShift = false;
};

// True when the key event's key and modifiers are the shortcut's. Letters of the Greek
// keyboard layout count as the Latin letters on the same keys, so Ctrl+S works with
// either layout.
bool ShortcutMatches(const TToolShortcut& shortcut, int key, Qt::KeyboardModifiers modifiers);

// The Latin key on the same key of the Greek layout, or key itself.
int LatinKeyOf(int key);

class TframeToolBox : public QWidget, public zv::ui::MessageTarget, public zv::app::CatalogReceiver {
    Q_OBJECT
public:
    // owner: the window handle of the work area that receives the commands.
    explicit TframeToolBox(zv::ui::Handle owner, QWidget* parent = nullptr);
    ~TframeToolBox() override;

    // The receiver of the commands (tests point it at a recorder).
    zv::ui::Handle OwnerHandle;

    // Controls, built in code by the constructor, in their order.
    QWidget* Panel1 = nullptr;
    QWidget* pnlFile = nullptr;
    QWidget* pnlFileOps = nullptr;
    zv::app::TToolBoxButton* btnOpen = nullptr;
    zv::app::TToolBoxButton* btnSave = nullptr;
    zv::app::TToolBoxButton* btnSaveAs = nullptr;
    QWidget* FlowPanel1 = nullptr;
    zv::app::TToolBoxButton* btnPrint = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton1 = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton2 = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton3 = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton4 = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel6 = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton5 = nullptr;
    zv::app::TToolBoxButton* btnUndo = nullptr;
    zv::app::TToolBoxButton* btnZoomIn = nullptr;
    zv::app::TToolBoxButton* btnZoomOut = nullptr;
    zv::app::TToolBoxButton* btnGrayScale = nullptr;
    zv::app::TToolBoxButton* btnBlend = nullptr;
    QWidget* Panel9 = nullptr;
    zv::app::TColorPanel* pnlCurrentSelectedColor = nullptr;
    zv::app::TColorPanel* pnlColor1 = nullptr;
    zv::app::TColorPanel* pnlColor2 = nullptr;
    zv::app::TColorPanel* pnlColor3 = nullptr;
    zv::app::TColorPanel* pnlColor4 = nullptr;
    QLabel* lblCurrentSelectedColor = nullptr;
    QWidget* pnlSelect = nullptr;
    QWidget* panel12 = nullptr;
    zv::app::TToolBoxButton* btnSaveSurface = nullptr;
    zv::app::TToolBoxButton* btnMagicWand = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton8 = nullptr;
    zv::app::TToolBoxButton* btnFreeHandLasso = nullptr;
    zv::app::TToolBoxButton* btnPolyLasso = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton11 = nullptr;
    zv::app::TToolBoxButton* AdvGlowButton12 = nullptr;
    QWidget* pnlTolerance = nullptr;
    QLabel* AdvSmoothLabel1 = nullptr;
    QSlider* rbTolerance = nullptr;
    QWidget* Panel2 = nullptr;
    zv::app::TAdvOfficePager* AdvOfficePager1 = nullptr;
    zv::app::TAdvOfficePage* AdvOfficePage1 = nullptr;
    zv::app::TColumnListBox* listbox5 = nullptr;
    zv::app::TAdvSplitter* AdvSplitter1 = nullptr;
    zv::app::TAdvOfficePager* aopager1 = nullptr;
    zv::app::TAdvOfficePage* aop111 = nullptr;         // catalogues; its controls: frameQbtToolBoxColors.cpp
    zv::app::TAdvOfficePage* aop121 = nullptr;         // combinations; likewise
    zv::app::TAdvOfficePage* AdvOfficePage2 = nullptr; // favourites: ListBox4, and the colour lists' info panel
    zv::app::TColorListBox* ListBox4 = nullptr;
    // The colour pages' controls (ListBox1, ListBox2, the trees, the search, the info panels).
    zv::app::TColorLists* ColorLists = nullptr;
    QObject* ActionList1 = nullptr;
    QActionGroup* SelectionGroup = nullptr; // group 1 of the action list
    QAction* FileOpen = nullptr;
    QAction* MagicWand = nullptr;
    QAction* Ellipse = nullptr;
    QAction* Lasso = nullptr;
    QAction* Rectangle = nullptr;
    QAction* RoundedRectangle = nullptr;
    QAction* ZoomPlus = nullptr;
    QAction* ZoomMinus = nullptr;
    QAction* DeselectAll = nullptr;
    QAction* Undo = nullptr;
    QAction* FileSave = nullptr;
    QAction* Print = nullptr;
    QAction* GrayScale = nullptr;
    QAction* PolyLasso = nullptr;
    QAction* SaveSurface = nullptr;
    QAction* Preview = nullptr;
    QAction* ZoomPlusByClick = nullptr;
    QAction* ZoomMinusByClick = nullptr;
    QAction* Mail = nullptr;
    QAction* Videos = nullptr;
    QAction* FileSaveAs = nullptr;
    QAction* Help = nullptr;
    QAction* FileSaveAsPhoto = nullptr;
    zv::app::TFileDialog* FileOpenDialog = nullptr;
    QMenu* PopupMenu1 = nullptr; // of ListBox1 and ListBox2
    QAction* N1 = nullptr;
    QMenu* PopupMenu2 = nullptr; // of listbox5
    QAction* N2 = nullptr;
    QMenu* PopupMenu3 = nullptr; // of ListBox4
    QAction* N3 = nullptr;
    QMenu* pmSaveAs = nullptr;
    QAction* N4 = nullptr;
    QAction* jpg1 = nullptr;

    // Own fields, in their order; all start zeroed.
    zv::app::TqbtColorInfo ColorInfo;
    bool ColorSelected = false;
    zv::app::TColorValue CurrentColor = 0;
    QString CurrentColorName;
    zv::app::TColorValue HoverColor = 0;
    QString HoverColorName;

    // The 23 actions in the action list's order.
    QList<QAction*> Actions() const;
    // An action's shortcuts; none has a live Qt shortcut, IsShortCut runs them.
    QList<TToolShortcut> ShortCuts(const QAction* action) const;
    // The first action whose shortcut matches runs when it is enabled; true when one ran.
    bool IsShortCut(const QKeyEvent& key);
    // Whether IsShortCut would run an action for this key (nothing runs).
    bool WantsShortCut(const QKeyEvent& key) const;
    // Whether the key's action is Help or Videos, which show the same on every page of the
    // work area; the other actions load or change the work.
    bool IsHelpShortCut(const QKeyEvent& key) const;

    // Called by the work area's creation and destruction.
    void SetUpToolBox();
    void CleanUpToolBox();
    void UpdateLocalizedTexts();
    // The colour lists' item height (ListBox1 and ListBox4) from the settings, and the
    // tree combos' drop-down width.
    void SetColorItemHeight(int height);

    // Colour lists (frameQbtToolBoxColors.cpp).
    void SetColorInfo(const zv::app::TqbtColorInfo& colorInfo) override;
    void AddColorCatalog(const QString& groupCaption, const QString& caption, const QStringList& rows) override;
    void AddColorCombinations(const QString& caption, const QStringList& rows) override;
    // A click in a colour list picked the swatch it hit.
    void ListBoxClick(const zv::app::SwatchGroup& swatch);
    void pnlCurrentSelectedColorClick(QObject* sender);
    void ListBoxContextPopup(QObject* sender, QPoint position, bool& handled);

    // Tool state.
    void UncheckSelectionTools();
    void rbToleranceChange();
    void btnBlend_Click();
    void FileOpenAccept();
    // The layout last set by WM_SETTOOLBOXMODE.
    zv::app::ToolBoxLayout Layout() const { return layout_; }

    // Surface list and favourites.
    void DeselectAllExecute();
    void listbox5Click();
    void listbox5ContextPopup(QPoint position, bool& handled);
    void N1Click();
    void N2Click();
    void N3Click();
    // The user added or deleted a favourite (the work area marks the work modified).
    std::function<void()> OnFavoritesChanged;
    // Asked before the open dialog, as the photo chosen there replaces the work: false keeps
    // the work and shows no dialog (the work area asks its discard question).
    std::function<bool()> OnConfirmOpen;
    // A copy of the favourites' lines.
    QStringList GetFavoriteColors() const;
    // The surfaces of items 1 to n - 1 in list order, lent: the list keeps owning them.
    QList<zv::app::TSurfaceInfo*> GetSurfaceList() const;
    // The surface of a list item, nullptr for item 0 or an index out of range.
    zv::app::TSurfaceInfo* SurfaceOfItem(int index) const;

    // Message handlers.
    void WMEnableTools(zv::ui::TMessage& message);
    void WMDisableTools(zv::ui::TMessage& message);
    void WMSetUndoState(zv::ui::TMessage& message);
    void WMSetSaveSurfaceState(zv::ui::TMessage& message);
    void WMSetGrayScaleState(zv::ui::TMessage& message);
    void WMSetToolBoxMode(zv::ui::TMessage& message);
    void WMColorApplied(zv::ui::TMessage& message);
    void WMLanguageChanged(zv::ui::TMessage& message);
    void WMAddSurface(zv::ui::TMessage& message);
    void WMClearSurfaces(zv::ui::TMessage& message);
    void WMFindSurface(zv::ui::TMessage& message);
    void WMReplaceSurface(zv::ui::TMessage& message);
    void WMRefreshSurfaces(zv::ui::TMessage& message);
    void WMRedrawSurfaces(zv::ui::TMessage& message);
    void WMAddFavorite(zv::ui::TMessage& message);
    void WMClearFavorites(zv::ui::TMessage& message);

    void WndProc(zv::ui::TMessage& message) override;

private:
    void CreateComponents();
    void CreateActions();
    void CreateColorLists();
    void ConnectActions();
    void PostToOwner(unsigned msg, zv::ui::WPARAM wParam = 0, zv::ui::LPARAM lParam = 0) const;
    void SendToOwner(unsigned msg, zv::ui::WPARAM wParam = 0, zv::ui::LPARAM lParam = 0) const;
    // Posts a save command and runs it (with its dialogs) before returning.
    void PostAndProcess(unsigned msg) const;
    void SetActionEnabled(QAction* action, bool enabled);
    bool AltusOnly(const QAction* action) const;
    void SetSurfaceItemTexts(int index, const zv::app::TSurfaceInfo& surface);
    void RemoveSurfaceItem(int index);
    QAction* MatchingAction(const QKeyEvent& key) const;

    struct ActionShortcuts {
        QAction* action;
        QList<TToolShortcut> shortcuts;
    };
    QList<ActionShortcuts> shortcuts_;
    // The surfaces of items 1 to n - 1: surfaces_[i - 1] belongs to item i.
    std::vector<std::unique_ptr<zv::app::TSurfaceInfo>> surfaces_;
    zv::app::ToolBoxLayout layout_ = zv::app::ToolBoxLayout::Altus;
    bool registered_ = false;
};
