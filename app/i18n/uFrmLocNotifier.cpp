/*
 * Chooses the user-interface language once at start-up and tells registered windows when the
 * localizer's language changes later. Initialize takes the language named by the "LCID" setting,
 * keeps it only when the localizer lists it and its image library loads, and otherwise uses the
 * native language. It then sets the Qt translation to match. NotifyLocaleChange posts
 * WM_LANGUAGECHANGED to each registered window when the localizer's current language differs from
 * CurLCID. One program-wide notifier, created by uFrmLocNotifierInitialization, backs the free
 * functions, which do nothing (or return 0) before it exists.
 */
#include "app/i18n/uFrmLocNotifier.h"

#include "app/i18n/QtTranslation.h"
#include "app/i18n/TranslationData.h"
#include "imagepacks/GetImage.h"
#include "platform/system/Library.h"
#include "platform/system/Settings.h"
#include "platform/ui/Text.h"

namespace zv::app {

namespace {

// The match is exact and case-sensitive: "ell" gives Greek, "en" gives English, and any other
// text, such as "EN" or "de", gives the native language.
int mappedLanguage(const QString& text, int native)
{
    if (text == QLatin1String("ell"))
        return LcidGreek;
    if (text == QLatin1String("en"))
        return LcidEnglish;
    return native;
}

// Stays empty until uFrmLocNotifierInitialization fills it and is never reset, so after
// finalization it still holds the shut-down notifier.
std::unique_ptr<TLocNotifier>& programNotifier()
{
    static std::unique_ptr<TLocNotifier> instance;
    return instance;
}

} // namespace

// The separator is added only when it is missing, so "C:/zv" and "C:/zv/" give the same path.
QString LanguageLibraryPath(const QString& programFolder, int lcid)
{
    if (lcid != LcidGreek && lcid != LcidEnglish)
        return {};
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return zv::ui::format(QStringLiteral("%szv%.4d.bpl"), {folder, lcid});
}

LibraryHold LoadLibraryByAbsolutePath(const QString& absolutePath)
{
    return std::make_shared<const zv::sys::Library>(absolutePath);
}

// refuse always throws, and the shared library pointer is released as the stack unwinds, so
// nothing keeps a refused library.
LibraryHold LoadImageLibrary(const QString& absolutePath)
{
    auto library = std::make_shared<const zv::sys::Library>(absolutePath);
    const auto refuse = [&](const char* reason) {
        throw zv::sys::LibraryError(
            zv::ui::format(QStringLiteral("Can't load package %s.\r\n%s"), {absolutePath, QString::fromLatin1(reason)})
                .toStdString());
    };
    auto* getImage = reinterpret_cast<TGetImageFunc>(library->symbol("GetImage"));
    if (!getImage)
        refuse("The entry point \"GetImage\" is missing.");
    ZvBitmap* raw = nullptr;
    const int32_t result = getImage("SPLASHSCREENBMP", ikBmp, &raw);
    const ZvBitmapPtr picture(raw);
    // A library that reports success but gives a null or zero-sized picture is refused as well.
    if (result != ZV_IMAGE_OK || !picture || picture->width <= 0 || picture->height <= 0)
        refuse("It does not hand out its pictures.");
    return library;
}

std::optional<QString> ReadLcidSetting()
{
    const zv::sys::IniSettingsStore settings(zv::sys::settingsFilePath());
    return settings.value(QStringLiteral("LCID"));
}

// Only a reference to the localizer is kept, so the localizer must outlive the notifier.
TLocNotifier::TLocNotifier(zv::i18n::Localizer& localizer, LcidSource lcid, LibraryLoader loader, QString programFolder)
    : localizer_(localizer),
      lcid_(std::move(lcid)),
      loader_(std::move(loader)),
      programFolder_(std::move(programFolder))
{
}

TLocNotifier::~TLocNotifier() = default;

void TLocNotifier::Initialize()
{
    // A notifier that has been finalized cannot be started again either.
    if (state_ != State::NotStarted)
        return;
    state_ = State::Started;
    windows_.clear();
    localizer_.Initialize(ZepraTranslationData());

    const int native = localizer_.NativeLanguage();
    // A missing reader or a missing setting counts as "ell".
    const std::optional<QString> setting = lcid_ ? lcid_() : std::nullopt;
    const int wanted = mappedLanguage(setting.value_or(QStringLiteral("ell")), native);
    curLcid_ = native;
    // The wanted language is kept only if the localizer lists it; otherwise the native language
    // stands.
    for (int i = 0; i < localizer_.LanguageCount(); ++i) {
        if (localizer_.LanguageId(i) == wanted) {
            curLcid_ = wanted;
            break;
        }
    }

    // The library keeps itself and what it needs loaded between the picture refreshes;
    // without it the program runs in the native language.
    const QString path = LanguageLibraryPath(programFolder_, curLcid_);
    // An empty path (an id other than Greek or English), a missing loader and a throwing loader
    // all leave no package.
    try {
        package_ = path.isEmpty() || !loader_ ? nullptr : loader_(path);
    } catch (...) {
        package_ = nullptr;
    }
    if (package_) {
        packagePath_ = path;
    } else {
        // Without the library the choice goes back to native, even when the localizer listed the
        // wanted language.
        curLcid_ = native;
        packagePath_.clear();
    }
    UseQtTranslation(programFolder_, curLcid_);
}

void TLocNotifier::Finalize()
{
    if (state_ == State::ShutDown)
        return;
    state_ = State::ShutDown;
    windows_.clear();
    package_.reset();
    packagePath_.clear();
}

void TLocNotifier::RegisterLocaleWindow(zv::ui::Handle window)
{
    if (state_ == State::Started && !windows_.contains(window))
        windows_.append(window);
}

void TLocNotifier::UnregisterLocaleWindow(zv::ui::Handle window)
{
    if (state_ == State::Started)
        windows_.removeOne(window);
}

void TLocNotifier::NotifyLocaleChange()
{
    // The state is not checked here: after Finalize the window list is empty, so only CurLCID and
    // the Qt translation still follow the localizer.
    const int language = localizer_.CurrentLanguage();
    if (language == curLcid_)
        return;
    curLcid_ = language;
    UseQtTranslation(programFolder_, curLcid_);
    // Posted, so the receivers reload their pictures after the switch has finished; a
    // window that is gone simply gets nothing.
    for (zv::ui::Handle window : windows_)
        zv::ui::PostMessage(window, WM_LANGUAGECHANGED, 0, 0);
}

// A second call is ignored, even when it passes other arguments.
void uFrmLocNotifierInitialization(LcidSource lcid, LibraryLoader loader, QString programFolder)
{
    std::unique_ptr<TLocNotifier>& notifier = programNotifier();
    if (notifier)
        return;
    if (programFolder.isEmpty())
        programFolder = zv::sys::programFolder();
    notifier = std::make_unique<TLocNotifier>(zv::i18n::TheLocalizer(), std::move(lcid), std::move(loader),
                                              std::move(programFolder));
    notifier->Initialize();
}

// The notifier is kept, so CurLCID still answers with its last language.
void uFrmLocNotifierFinalization()
{
    if (const std::unique_ptr<TLocNotifier>& notifier = programNotifier())
        notifier->Finalize();
}

int CurLCID()
{
    const std::unique_ptr<TLocNotifier>& notifier = programNotifier();
    return notifier ? notifier->CurLCID() : 0;
}

void RegisterLocaleWindow(zv::ui::Handle window)
{
    if (const std::unique_ptr<TLocNotifier>& notifier = programNotifier())
        notifier->RegisterLocaleWindow(window);
}

void UnregisterLocaleWindow(zv::ui::Handle window)
{
    if (const std::unique_ptr<TLocNotifier>& notifier = programNotifier())
        notifier->UnregisterLocaleWindow(window);
}

void NotifyLocaleChange()
{
    if (const std::unique_ptr<TLocNotifier>& notifier = programNotifier())
        notifier->NotifyLocaleChange();
}

} // namespace zv::app
