// The toolbox's actions: what each one sends, its shortcuts, the exclusive selection
// tools and the tolerance, the enabled sets, the two layouts and the recent colours.

#include "app/forms/frameQbtToolBox.h"

#include "app/i18n/uResStrings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"

#include <QAction>
#include <QActionGroup>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSlider>

using namespace zv::app;

namespace {

// The Greek letters of the Greek keyboard layout and the Latin letters on the same keys
// (capitals and small letters; final sigma sits on W but reads as sigma, so it is S).
const QHash<int, int>& greekToLatin()
{
    // The immediately invoked lambda builds the map once, on the first call, and every later call
    // returns that same map.
    static const QHash<int, int> table = [] {
        const char16_t greek[] = u"ΑΒΨΔΕΦΓΗΙΞΚΛΜΝΟΠΡΣΤΘΩΧΥΖ";
        const char latin[] = "ABCDEFGHIJKLMNOPRSTUVXYZ";
        QHash<int, int> map;
        // The loop stops at the Latin string's terminator and pairs the letters by position, so
        // each Latin letter is the value for two keys: the Greek capital and its lower-case form.
        for (int i = 0; latin[i]; ++i) {
            map.insert(int(greek[i]), int(latin[i]));
            // The lower-case Greek key is derived with QChar::toLower, so the literal only needs
            // the capitals.
            map.insert(int(QChar(greek[i]).toLower().unicode()), int(latin[i]));
        }
        map.insert(0x03C2, Qt::Key_S);
        return map;
    }();
    return table;
}

// Only these modifier bits take part in a comparison; any other bit Qt sets on a key event is
// masked off before matching.
constexpr Qt::KeyboardModifiers kShortcutModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;

} // namespace

// Lets a shortcut defined on a Latin key fire while the Greek layout is active; any key not in the
// table, Latin letters included, is returned unchanged.
int LatinKeyOf(int key)
{
    return greekToLatin().value(key, key);
}

// Example: the shortcut Key_Plus with Ctrl and anyShift, and an event Key_Plus with Ctrl+Shift;
// the mask keeps Ctrl+Shift, anyShift drops Shift, and Ctrl equals Ctrl, so it matches. Without
// anyShift the extra Shift would make it fail.
bool ShortcutMatches(const TToolShortcut& shortcut, int key, Qt::KeyboardModifiers modifiers)
{
    modifiers &= kShortcutModifiers;
    if (shortcut.anyShift)
        modifiers &= ~Qt::ShiftModifier;
    // The modifiers must be equal, not just contained: Ctrl+Alt+S does not match a Ctrl+S
    // shortcut.
    return LatinKeyOf(key) == shortcut.key && modifiers == shortcut.modifiers;
}

// The actions come back in the order CreateActions registered them, including those with no
// shortcut; MatchingAction searches in this same order.
QList<QAction*> TframeToolBox::Actions() const
{
    QList<QAction*> actions;
    for (const ActionShortcuts& entry : shortcuts_)
        actions.append(entry.action);
    return actions;
}

// A linear search; an action that was never registered, such as the popup items N1 to N4, gets an
// empty list.
QList<TToolShortcut> TframeToolBox::ShortCuts(const QAction* action) const
{
    for (const ActionShortcuts& entry : shortcuts_)
        if (entry.action == action)
            return entry.shortcuts;
    return {};
}

// The enabled state is not checked here: WantsShortCut and IsShortCut check it, IsHelpShortCut
// does not.
QAction* TframeToolBox::MatchingAction(const QKeyEvent& key) const
{
    // The first action with the key decides, as the action list does (ZoomPlus before
    // ZoomPlusByClick for Ctrl++).
    for (const ActionShortcuts& entry : shortcuts_)
        for (const TToolShortcut& shortcut : entry.shortcuts)
            if (ShortcutMatches(shortcut, key.key(), key.modifiers()))
                return entry.action;
    return nullptr;
}

// Lets a caller ask before dispatching whether the toolbox would take the key; a match on a
// disabled action answers false so that the key can go elsewhere.
bool TframeToolBox::WantsShortCut(const QKeyEvent& key) const
{
    const QAction* action = MatchingAction(key);
    return action && action->isEnabled();
}

// This answers true even when the action is disabled. With the shown table only F1 on Help can
// match, because Videos has no shortcut.
bool TframeToolBox::IsHelpShortCut(const QKeyEvent& key) const
{
    const QAction* action = MatchingAction(key);
    return action && (action == Help || action == Videos);
}

// Returns true only after it has triggered an enabled match; an unmatched or disabled key has no
// side effect.
bool TframeToolBox::IsShortCut(const QKeyEvent& key)
{
    QAction* action = MatchingAction(key);
    if (!action || !action->isEnabled())
        return false;
    // trigger() emits triggered, and toggles a checkable action, so the handler from
    // ConnectActions runs just as it does for a button click.
    action->trigger();
    return true;
}

void TframeToolBox::ConnectActions()
{
    // Each handler is moved into its connection and runs inside zv::ui::guarded.
    auto on = [this](QAction* action, std::function<void()> run) {
        connect(action, &QAction::triggered, this, [run = std::move(run)] { zv::ui::guarded(run); });
    };
    // The selection tools share this helper: the tolerance panel is shown only when asked (the
    // magic wand), and the third argument is the slider value for tools that use it and 0 for the
    // lassos. Example: Ellipse at the start value posts WM_ELLIPSETOOL, 0, 25 and hides the panel.
    auto tool = [this](bool tolerancePanel, unsigned msg, bool withTolerance) {
        pnlTolerance->setVisible(tolerancePanel);
        PostToOwner(msg, 0, withTolerance ? rbTolerance->value() : 0);
    };
    on(FileOpen, [this] {
        // The dialog opens only if no confirmation hook is set or the hook returns true; a
        // cancelled dialog loads nothing.
        if ((!OnConfirmOpen || OnConfirmOpen()) && FileOpenDialog->Execute(this))
            FileOpenAccept();
    });
    on(MagicWand, [tool] { tool(true, WM_MAGICWANDTOOL, true); });
    on(Ellipse, [tool] { tool(false, WM_ELLIPSETOOL, true); });
    on(Lasso, [tool] { tool(false, WM_LASSOTOOL, false); });
    on(Rectangle, [tool] { tool(false, WM_RECTANGLETOOL, true); });
    on(RoundedRectangle, [tool] { tool(false, WM_ROUNDRECTTOOL, true); });
    on(ZoomPlus, [this] { PostToOwner(WM_ZOOMINSTEP); });
    on(ZoomMinus, [this] { PostToOwner(WM_ZOOMOUTSTEP); });
    on(DeselectAll, [this] { DeselectAllExecute(); });
    on(Undo, [this] { PostToOwner(WM_UNDOLASTOP); });
    on(FileSave, [this] { PostAndProcess(WM_SAVEPROJECT); });
    on(Print, [this] { PostToOwner(WM_PRINTREPORT, param(ReportOutput::Print)); });
    on(GrayScale, [this] { PostToOwner(WM_DECOLORSURFACE); });
    on(PolyLasso, [tool] { tool(false, WM_POLYLASSOTOOL, false); });
    on(SaveSurface, [this] { PostToOwner(WM_SAVESURFACE); });
    on(Preview, [this] { PostToOwner(WM_PRINTREPORT, param(ReportOutput::Preview)); });
    on(ZoomPlusByClick, [this] { PostToOwner(WM_ZOOMINTOOL); });
    on(ZoomMinusByClick, [this] { PostToOwner(WM_ZOOMOUTTOOL); });
    // One click zoom down at most, as the view holds one: the zoom that goes down lifts the other.
    connect(ZoomPlusByClick, &QAction::toggled, this, [this](bool down) {
        if (down)
            ZoomMinusByClick->setChecked(false);
    });
    connect(ZoomMinusByClick, &QAction::toggled, this, [this](bool down) {
        if (down)
            ZoomPlusByClick->setChecked(false);
    });
    on(Mail, [this] { PostToOwner(WM_MAILPHOTO); });
    on(Videos, [this] { PostToOwner(WM_SHOWVIDEOS); });
    on(FileSaveAs, [this] { PostAndProcess(WM_FILESAVEAS); });
    on(Help, [this] { PostToOwner(WM_SHOWHELP); });
    on(FileSaveAsPhoto, [this] { PostAndProcess(WM_SAVEPHOTOJPEG); });
    on(N1, [this] { N1Click(); });
    on(N2, [this] { N2Click(); });
    on(N3, [this] { N3Click(); });

    // A slider change goes through rbToleranceChange, which posts the magic wand message again
    // with the new value.
    connect(rbTolerance, &QSlider::valueChanged, this, [this] { zv::ui::guarded([this] { rbToleranceChange(); }); });
    connect(btnBlend, &QToolButton::clicked, this, [this] { zv::ui::guarded([this] { btnBlend_Click(); }); });
    listbox5->OnClick = [this](QObject*) { listbox5Click(); };
    listbox5->OnContextPopup = [this](QObject*, QPoint position, bool& handled) {
        listbox5ContextPopup(position, handled);
    };
    // ListBox4 follows the same popup rule as ListBox1 and ListBox2, which CreateColorLists wires.
    ListBox4->OnContextPopup = [this](QObject* sender, QPoint position, bool& handled) {
        ListBoxContextPopup(sender, position, handled);
    };
}

// Runs only after the dialog has returned true, so FileName holds the chosen path.
void TframeToolBox::FileOpenAccept()
{
    const QString path = FileOpenDialog->FileName;
    SendLoadPhoto(OwnerHandle, path);
}

// DeselectAll, although it belongs to the selection group, keeps its checked state here.
void TframeToolBox::UncheckSelectionTools()
{
    MagicWand->setChecked(false);
    pnlTolerance->hide();
    for (QAction* action : {Ellipse, Lasso, PolyLasso, Rectangle, RoundedRectangle})
        action->setChecked(false);
}

// Runs on every value change, which includes each step of a drag. The tooltip shows the value (at
// 40 it reads "Pos: 40").
void TframeToolBox::rbToleranceChange()
{
    rbTolerance->setToolTip(zv::ui::format(QStringLiteral("Pos: %d"), {rbTolerance->value()}));
    PostToOwner(WM_MAGICWANDTOOL, 0, rbTolerance->value());
}

void TframeToolBox::btnBlend_Click()
{
    btnBlend->setToolTip(btnBlend->isChecked() ? uResStrings::StrNoShadow.text() : uResStrings::StrWithShadow.text());
}

bool TframeToolBox::AltusOnly(const QAction* action) const
{
    // The Nuvo layout disables these, not only hides their buttons, so that neither a
    // shortcut nor a stray message works on a sample room with them.
    const QAction* altus[] = {
        FileOpen,    FileSave,  Undo,    ZoomPlus, ZoomMinus, ZoomPlusByClick, ZoomMinusByClick, GrayScale,
        SaveSurface, MagicWand, Ellipse, Lasso,    PolyLasso, Rectangle,       RoundedRectangle, FileSaveAsPhoto};
    return std::find(std::begin(altus), std::end(altus), action) != std::end(altus);
}

void TframeToolBox::SetActionEnabled(QAction* action, bool enabled)
{
    // An action is enabled only when asked for and not barred by the layout. Example: in the Nuvo
    // layout SetActionEnabled(Undo, true) leaves Undo disabled, while Print becomes enabled.
    action->setEnabled(enabled && !(layout_ == ToolBoxLayout::Nuvo && AltusOnly(action)));
}

// Print, Preview, Mail and Save As are enabled for any WParam. Save As Photo is first turned off
// and comes back on only for AllPictureTools, together with the tools and the zooms.
void TframeToolBox::WMEnableTools(zv::ui::TMessage& message)
{
    for (QAction* action : {Print, Preview, Mail, FileSaveAs})
        SetActionEnabled(action, true);
    SetActionEnabled(FileSaveAsPhoto, false);
    // Undo, GrayScale and SaveSurface are not in this list; each has its own state message.
    if (message.WParam == param(ToolsEnabled::AllPictureTools)) {
        for (QAction* action : {FileSaveAsPhoto, FileSave, MagicWand, Ellipse, Lasso, PolyLasso, Rectangle,
                                RoundedRectangle, ZoomPlus, ZoomMinus, ZoomPlusByClick, ZoomMinusByClick})
            SetActionEnabled(action, true);
        btnBlend->setEnabled(true);
    }
}

// This path calls setEnabled directly, because turning an action off needs no layout check.
void TframeToolBox::WMDisableTools(zv::ui::TMessage&)
{
    for (QAction* action :
         {FileSaveAs, FileSaveAsPhoto, FileSave, Print, Preview, Mail, MagicWand, Ellipse, Lasso, PolyLasso, Rectangle,
          RoundedRectangle, ZoomPlus, ZoomMinus, ZoomPlusByClick, ZoomMinusByClick})
        action->setEnabled(false);
    pnlTolerance->hide();
    btnBlend->setEnabled(false);
    GrayScale->setEnabled(false);
    SaveSurface->setEnabled(false);
    // Triggering runs DeselectAllExecute and leaves DeselectAll checked in the exclusive group, so
    // the view drops its selection and the surface list returns to row 0.
    DeselectAll->trigger();
}

void TframeToolBox::WMSetUndoState(zv::ui::TMessage& message)
{
    // Under the Nuvo layout Undo stays off whatever the message says, because SetActionEnabled
    // refuses it.
    SetActionEnabled(Undo, StateOn(message));
}

void TframeToolBox::WMSetSaveSurfaceState(zv::ui::TMessage& message)
{
    SetActionEnabled(SaveSurface, StateOn(message));
}

void TframeToolBox::WMSetGrayScaleState(zv::ui::TMessage& message)
{
    SetActionEnabled(GrayScale, StateOn(message));
}

void TframeToolBox::WMSetToolBoxMode(zv::ui::TMessage& message)
{
    // layout_ is stored first so that every later SetActionEnabled call sees the new layout.
    layout_ = LayoutOf(message);
    const bool altus = layout_ == ToolBoxLayout::Altus;
    btnSaveAs->setMenu(altus ? pmSaveAs : nullptr);
    btnSaveAs->setPopupMode(altus ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    for (QWidget* widget : std::initializer_list<QWidget*>{btnOpen, btnSave, btnUndo, btnZoomIn, btnZoomOut})
        widget->setVisible(altus);
    btnBlend->hide();
    // The blend button always ends up hidden and unchecked; under Nuvo it is also enabled.
    btnBlend->setChecked(false);
    if (!altus)
        btnBlend->setEnabled(true);
    btnGrayScale->setVisible(altus);
    pnlSelect->setVisible(altus);
    // The recent panels are hidden but keep their colours, so WMColorApplied still counts a hidden
    // slot's colour as present.
    for (QWidget* panel : std::initializer_list<QWidget*>{pnlColor1, pnlColor2, pnlColor3, pnlColor4})
        panel->hide();
    if (altus) {
        AdvSplitter1->show();
        AdvOfficePager1->show();
    } else {
        AdvOfficePager1->hide();
        AdvSplitter1->hide();
    }
    // Every layout switch returns the colour pager to its first page.
    aopager1->SetActivePageIndex(0);
    // Altus re-enables only FileOpen, and the other Altus actions wait for their own enable
    // messages; Nuvo turns off all sixteen Altus-only actions.
    if (altus)
        FileOpen->setEnabled(true);
    else
        for (QAction* action : Actions())
            if (AltusOnly(action))
                action->setEnabled(false);
}

// Keeps the four recent panels most-recent first. If any panel already holds the colour, hidden
// ones included, nothing changes. Example: panels A, B, C, D and the colour E give E, A, B, C, and
// D is dropped.
void TframeToolBox::WMColorApplied(zv::ui::TMessage&)
{
    const TColorValue color = CurrentColor;
    TColorPanel* const panels[] = {pnlColor1, pnlColor2, pnlColor3, pnlColor4};
    for (const TColorPanel* panel : panels)
        if (panel->Color() == color)
            return;
    // The loop runs from the last slot down, so each panel copies its neighbour before that
    // neighbour is overwritten.
    for (int i = 3; i > 0; --i) {
        panels[i]->SetColor(panels[i - 1]->Color());
        panels[i]->SetHint(panels[i - 1]->Hint());
        // isVisibleTo(Panel9) copies whether the slot is shown within Panel9 even while Panel9
        // itself is hidden, so an empty slot stays hidden after the shift.
        panels[i]->setVisible(panels[i - 1]->isVisibleTo(Panel9));
    }
    pnlColor1->SetColor(color);
    pnlColor1->show();
    pnlColor1->SetHint(CurrentColorName);
}
