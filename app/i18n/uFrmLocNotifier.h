#pragma once
// The user-interface language: CurLCID, chosen once at start from the "LCID" setting;
// the language's image library, held for the whole run; and the windows that are told,
// by a posted WM_LANGUAGECHANGED, when the localizer's language has changed.

#include "app/data/PrivateMessages.h"
#include "platform/i18n/Localizer.h"
#include "platform/ui/Messages.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zv::app {

// The "LCID" setting's text; nothing when it is missing.
using LcidSource = std::function<std::optional<QString>()>;
// Keeps a loaded library loaded while it lives.
using LibraryHold = std::shared_ptr<const void>;
// Loads the library at an absolute path; raises or returns null on failure.
using LibraryLoader = std::function<LibraryHold(const QString& absolutePath)>;

// The language's image library in the program folder (given with or without its trailing
// separator); empty for an id other than Greek or English.
QString LanguageLibraryPath(const QString& programFolder, int lcid);

// Loads a library by its absolute path only (a relative path is refused), through the
// system layer's loader; raises zv::sys::LibraryError.
LibraryHold LoadLibraryByAbsolutePath(const QString& absolutePath);

// Loads a language image library by its absolute path and keeps it only when it can serve:
// it exports GetImage and hands out the splash picture; raises zv::sys::LibraryError
// otherwise.
LibraryHold LoadImageLibrary(const QString& absolutePath);

// Reads "LCID" from the program's settings, opening them for this one read.
std::optional<QString> ReadLcidSetting();

class TLocNotifier {
public:
    TLocNotifier(zv::i18n::Localizer& localizer, LcidSource lcid, LibraryLoader loader, QString programFolder);
    ~TLocNotifier();
    TLocNotifier(const TLocNotifier&) = delete;
    TLocNotifier& operator=(const TLocNotifier&) = delete;

    // Start-up: initialises the localizer with the program's translation data, chooses
    // CurLCID and holds its library. Runs once; a second call does nothing.
    void Initialize();
    // Shut-down: forgets the windows and releases the library. Runs once; from then on
    // registering and unregistering do nothing.
    void Finalize();

    int CurLCID() const { return curLcid_; }
    bool HoldsLanguagePackage() const { return package_ != nullptr; }
    // The library file held, empty when none.
    QString LanguagePackagePath() const { return packagePath_; }
    QList<zv::ui::Handle> LocaleWindows() const { return windows_; }

    void RegisterLocaleWindow(zv::ui::Handle window);
    void UnregisterLocaleWindow(zv::ui::Handle window);
    // When the localizer's language differs from CurLCID: CurLCID takes it and every
    // registered window gets WM_LANGUAGECHANGED posted, in registration order.
    void NotifyLocaleChange();

private:
    enum class State { NotStarted, Started, ShutDown };

    zv::i18n::Localizer& localizer_;
    LcidSource lcid_;
    LibraryLoader loader_;
    QString programFolder_;
    State state_ = State::NotStarted;
    int curLcid_ = 0;
    LibraryHold package_;
    QString packagePath_;
    QList<zv::ui::Handle> windows_;
};

// The program's notifier, on the program's localizer. The initializer creates it with
// the setting's reader, the loader and the program folder (by default the running
// program's folder) and starts it; it runs once, as does the finalizer.
void uFrmLocNotifierInitialization(LcidSource lcid = ReadLcidSetting, LibraryLoader loader = LoadImageLibrary,
                                   QString programFolder = {});
void uFrmLocNotifierFinalization();

// The program notifier's CurLCID (0 before its start).
int CurLCID();
void RegisterLocaleWindow(zv::ui::Handle window);
void UnregisterLocaleWindow(zv::ui::Handle window);
void NotifyLocaleChange();

} // namespace zv::app
