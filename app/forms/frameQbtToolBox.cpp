// The toolbox's life cycle, its message dispatch and its language.

#include "app/forms/frameQbtToolBox.h"

#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/uSurfaceInfo.h"
#include "platform/i18n/Localizer.h"
#include "platform/ui/Application.h"

#include <QLabel>

// The controls are created before ConnectActions wires them up. The localizer callback refreshes
// the code-filled texts on every language switch.
TframeToolBox::TframeToolBox(zv::ui::Handle owner, QWidget* parent) : QWidget(parent), OwnerHandle(owner)
{
    CreateComponents();
    ConnectActions();
    // The start-up switch posts no language message, so the code-filled texts follow
    // every switch here too.
    zv::i18n::TheLocalizer().RegisterForm(*this,
                                          {QStringLiteral("frameToolBox"), {}, [this] { UpdateLocalizedTexts(); }});
}

// Unregisters only while SetUpToolBox's registration is still in force, so a CleanUpToolBox that
// already ran is not repeated.
TframeToolBox::~TframeToolBox()
{
    if (registered_)
        zv::app::UnregisterLocaleWindow(WindowHandle());
}

// The texts are refreshed before the window registers, and registered_ records that it did.
void TframeToolBox::SetUpToolBox()
{
    UpdateLocalizedTexts();
    zv::app::RegisterLocaleWindow(WindowHandle());
    registered_ = true;
}

// Each pass removes the highest-numbered item: with three surfaces, items 3, 2 and then 1 go, so
// earlier indices stay valid.
void TframeToolBox::CleanUpToolBox()
{
    zv::app::UnregisterLocaleWindow(WindowHandle());
    registered_ = false;
    // The tree combos' rows die with their controls; the surfaces are freed here, last first.
    while (!surfaces_.empty())
        RemoveSurfaceItem(int(surfaces_.size()));
}

void TframeToolBox::UpdateLocalizedTexts()
{
    // Item 0 is the no-surface row, and its text is filled in by code.
    listbox5->topLevelItem(0)->setText(0, zv::app::uResStrings::StrNoSurface.text());
}

void TframeToolBox::PostToOwner(unsigned msg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam) const
{
    // Returns at once; the owner handles the message later.
    zv::ui::PostMessage(OwnerHandle, msg, wParam, lParam);
}

void TframeToolBox::SendToOwner(unsigned msg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam) const
{
    // Waits until the owner has handled the message.
    zv::ui::SendMessage(OwnerHandle, msg, wParam, lParam);
}

void TframeToolBox::PostAndProcess(unsigned msg) const
{
    PostToOwner(msg);
    // Running the pending messages lets the owner carry out the posted command before this
    // returns.
    zv::ui::Application::ProcessMessages();
}

void TframeToolBox::WMLanguageChanged(zv::ui::TMessage&)
{
    UpdateLocalizedTexts();
}

// Routes the work area's private messages to their handlers. Any other message goes to the base
// class.
void TframeToolBox::WndProc(zv::ui::TMessage& message)
{
    using namespace zv::app;
    switch (message.Msg) {
    case WM_ENABLETOOLS: WMEnableTools(message); break;
    case WM_DISABLETOOLS: WMDisableTools(message); break;
    case WM_SETUNDOSTATE: WMSetUndoState(message); break;
    case WM_SETSAVESURFACESTATE: WMSetSaveSurfaceState(message); break;
    case WM_SETGRAYSCALESTATE: WMSetGrayScaleState(message); break;
    case WM_SETTOOLBOXMODE: WMSetToolBoxMode(message); break;
    case WM_COLORAPPLIED: WMColorApplied(message); break;
    case WM_LANGUAGECHANGED: WMLanguageChanged(message); break;
    case WM_ADDSURFACE: WMAddSurface(message); break;
    case WM_CLEARSURFACES: WMClearSurfaces(message); break;
    case WM_FINDSURFACE: WMFindSurface(message); break;
    case WM_REPLACESURFACE: WMReplaceSurface(message); break;
    case WM_REFRESHSURFACES: WMRefreshSurfaces(message); break;
    case WM_REDRAWSURFACES: WMRedrawSurfaces(message); break;
    case WM_ADDFAVORITE: WMAddFavorite(message); break;
    case WM_CLEARFAVORITES: WMClearFavorites(message); break;
    default: MessageTarget::WndProc(message); break;
    }
}
