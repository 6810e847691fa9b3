#pragma once
// The forms' side of the user-interface language: CurLCID, the language notifier's
// window list, the translated forms and the string resources the forms show.

#include "platform/ui/Messages.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace zv::app {

inline constexpr unsigned WM_LANGUAGECHANGED = zv::ui::WM_APP + 10000;
inline constexpr int LcidGreek = 1032;
inline constexpr int LcidEnglish = 9;

// String resources the forms use.
inline constexpr int StrApplicationTitle = 64679;
inline constexpr int StrZEPRAViewerManualFile = 64680;
inline constexpr int StrMsgNoHelpFileOpen = 64681;
inline constexpr int StrMsgNoExtensionAssociationFound = 64682;
inline constexpr int StrMsgCouldNotAssociateExtension = 64683;
inline constexpr int StrScreenSaverFile = 64684;
inline constexpr int StrMsgProjectNotSavedWarning = 64350;
inline constexpr int StrSaveProjectFilter = 64663;

// The current language's text of a string resource.
QString ResText(int id);

// The language notifier's start-up (the "LCID" setting's text, nothing when missing)
// and shut-down.
void StartLanguage(const std::function<std::optional<QString>()>& lcidSetting);
void StopLanguage();

int CurLCID();
void RegisterLocaleWindow(zv::ui::Handle window);
void UnregisterLocaleWindow(zv::ui::Handle window);

// Takes part in every language switch under the form's name; refill runs after each
// switch so that the form's code can fill its own texts again.
void RegisterTranslatedForm(QWidget& root, const QString& formName, std::function<void()> refill = {});
// Switches every translated form and string resource to the language.
void SwitchLanguage(int lcid);
// The localizer's language-switched event: the main window's handler.
void SetLanguageSwitched(std::function<void()> handler);
// Tells the registered windows of a changed language (the handler's work).
void NotifyLocaleChange();

} // namespace zv::app
