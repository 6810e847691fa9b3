/*
 * Tests TLocNotifier. At Initialize it reads an LCID setting, chooses Greek or English, and loads
 * that language's library from the program folder through an injected loader. It holds the library
 * until Finalize. It also keeps a list of windows and posts WM_LANGUAGECHANGED to them when the
 * localizer changes language. Some tests use fakes: a loader that succeeds only for listed file
 * names, a fixed setting and a window that counts messages. Others load real built libraries and
 * are skipped when those are absent.
 */
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "platform/system/Library.h"
#include "platform/system/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSet>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>
#include "tests/support/TestPaths.h"

using namespace zv::app;

namespace {

const QString kFolder = QStringLiteral("/opt/zepra");

// Loads nothing; "succeeds" for the file names it is given and records every request.
struct FakeLoader {
    // File names, not paths, for which the fake loader returns a hold.
    QSet<QString> present;
    bool raise = false;
    // Shared, so the copy of the loader that the notifier keeps records into the same list the
    // test reads.
    std::shared_ptr<QStringList> requests = std::make_shared<QStringList>();

    LibraryLoader loader() const
    {
        // Captures a copy of the fake. A later change to the fake's fields does not reach a loader
        // already made.
        return [*this](const QString& path) -> LibraryHold {
            requests->append(path);
            // Throws before the presence check, so a failing loader yields no hold even for a
            // listed file.
            if (raise)
                throw zv::ui::Exception(QStringLiteral("initialisation failed"));
            if (!present.contains(QFileInfo(path).fileName()))
                return nullptr;
            return std::make_shared<int>(0);
        };
    }
};

LcidSource setting(std::optional<QString> text)
{
    return [text] { return text; };
}

// Counts the language messages it receives.
struct Window : zv::ui::MessageTarget {
    int languageChanges = 0;
    Window()
    {
        // Counts only messages whose WParam and LParam are both zero.
        SetMessageHandler(WM_LANGUAGECHANGED,
                          [this](zv::ui::TMessage& m) { languageChanges += m.WParam == 0 && m.LParam == 0; });
    }
};

// The members are built in order, so the localizer and the loader exist before the notifier that
// takes them. The default "ell" starts in Greek.
struct Fixture {
    zv::i18n::Localizer localizer;
    FakeLoader files{{"zv1032.bpl", "zv0009.bpl"}};
    TLocNotifier notifier;

    explicit Fixture(std::optional<QString> lcid = QStringLiteral("ell"))
        : notifier(localizer, setting(std::move(lcid)), files.loader(), kFolder)
    {
        notifier.Initialize();
        // The lambda captures this, so a Fixture must stay where it was built.
        localizer.SetLanguageSwitched([this] { notifier.NotifyLocaleChange(); });
    }
};

} // namespace

// Only the exact text "en" selects English. An absent setting, "EN" and "fr" all give 1032. A
// missing English library or a loader that throws leaves Greek active with no library held.
// English missing from the data means the Greek library is loaded instead.
TEST(uFrmLocNotifier, LcidSettingChoosesLanguageAndLibrary)
{
    struct Case {
        const char* what;
        std::optional<QString> lcid;
        QSet<QString> files;
        bool englishListed;
        bool loaderRaises;
        int expected;
        QString held; // file name, empty for none
    };
    const QSet<QString> both{"zv1032.bpl", "zv0009.bpl"};
    const std::vector<Case> cases = {
        {"absent", std::nullopt, both, true, false, 1032, "zv1032.bpl"},
        {"ell", "ell", both, true, false, 1032, "zv1032.bpl"},
        {"en", "en", both, true, false, 9, "zv0009.bpl"},
        {"EN is not en", "EN", both, true, false, 1032, "zv1032.bpl"},
        {"fr", "fr", both, true, false, 1032, "zv1032.bpl"},
        {"en, English library missing", "en", {"zv1032.bpl"}, true, false, 1032, ""},
        {"en, English not in the data", "en", both, false, false, 1032, "zv1032.bpl"},
        {"library fails to initialise", "ell", both, true, true, 1032, ""},
    };
    for (const Case& c : cases) {
        zv::i18n::Localizer localizer;
        if (!c.englishListed)
            localizer.Initialize({ZepraTranslationData().front()});
        FakeLoader files{c.files, c.loaderRaises};
        TLocNotifier notifier(localizer, setting(c.lcid), files.loader(), kFolder);
        notifier.Initialize();

        EXPECT_EQ(notifier.CurLCID(), c.expected) << c.what;
        EXPECT_EQ(notifier.HoldsLanguagePackage(), !c.held.isEmpty()) << c.what;
        EXPECT_EQ(notifier.LanguagePackagePath(), c.held.isEmpty() ? QString() : kFolder + "/" + c.held) << c.what;
        // Each case makes exactly one load request. A failed English load does not retry with the
        // Greek library.
        ASSERT_EQ(files.requests->size(), 1) << c.what << ": one attempt, no second try";
        EXPECT_TRUE(files.requests->front().startsWith(kFolder + "/zv")) << c.what;
    }
}

TEST(uFrmLocNotifier, LcidComesFromTheSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ZepraViewer.conf");
    // Points ReadLcidSetting at a temporary file. The file does not exist yet, so the result is
    // nullopt.
    qputenv("ZEPRA_SETTINGS_FILE", path.toLocal8Bit());
    EXPECT_EQ(ReadLcidSetting(), std::nullopt);
    {
        zv::sys::IniSettingsStore store(path);
        store.setValue("LCID", "en");
        ASSERT_TRUE(store.flush());
    }
    EXPECT_EQ(ReadLcidSetting(), "en");
    // Unset so that later tests read the default settings location.
    qunsetenv("ZEPRA_SETTINGS_FILE");
}

// The name is "zv", the LCID as four decimal digits and ".bpl", so 9 gives zv0009.bpl. A trailing
// slash in the folder is not doubled. LCIDs 1033 and 0 give an empty path.
TEST(uFrmLocNotifier, LibraryFileNames)
{
    EXPECT_EQ(LanguageLibraryPath("/opt/zepra", 1032), "/opt/zepra/zv1032.bpl");
    EXPECT_EQ(LanguageLibraryPath("/opt/zepra/", 9), "/opt/zepra/zv0009.bpl");
    EXPECT_EQ(LanguageLibraryPath("/opt/zepra", 1033), QString());
    EXPECT_EQ(LanguageLibraryPath("/opt/zepra", 0), QString());
}

TEST(uFrmLocNotifier, LoaderTakesAbsolutePathsOnly)
{
    // A bare file name is rejected, and so is an absolute path that does not exist.
    EXPECT_THROW(LoadLibraryByAbsolutePath("zv1032.bpl"), zv::sys::LibraryError);
    EXPECT_THROW(LoadLibraryByAbsolutePath("/nonexistent/zv1032.bpl"), zv::sys::LibraryError);

    // A library this test already uses, by the absolute path it was loaded from.
    Dl_info info{};
    // dladdr on dlopen gives the file of the already loaded library that provides dlopen, which
    // has an absolute path.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&dlopen), &info), 0);
    ASSERT_TRUE(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).isAbsolute());
    EXPECT_NE(LoadLibraryByAbsolutePath(QString::fromLocal8Bit(info.dli_fname)), nullptr);
}

TEST(uFrmLocNotifier, HoldsTheBuiltLanguageLibrary)
{
    // Needs the built English library in the program folder.
    if (!QFileInfo::exists(LanguageLibraryPath(zv::test::ProgramPath(), LcidEnglish)))
        GTEST_SKIP() << "the image libraries are not built";
    zv::i18n::Localizer localizer;
    TLocNotifier notifier(localizer, setting("en"), LoadLibraryByAbsolutePath, zv::test::ProgramPath());
    notifier.Initialize();
    EXPECT_EQ(notifier.CurLCID(), LcidEnglish);
    EXPECT_TRUE(notifier.HoldsLanguagePackage());
    notifier.Finalize();
}

// An interrupted copy of the program folder: the component library the language library
// needs is cut short. Loading it would crash in the loader; it is refused with a message.
TEST(uFrmLocNotifier, CutComponentLibraryIsRefusedBeforeLoading)
{
    const QString built = LanguageLibraryPath(zv::test::ProgramPath(), LcidEnglish);
    if (!QFileInfo::exists(built))
        GTEST_SKIP() << "the image libraries are not built";
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(built, dir.filePath("zv0009.bpl")));
    QFile package(zv::test::ProgramPath(QStringLiteral("libqbtPackage.so")));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    QFile cut(dir.filePath("libqbtPackage.so"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Copies only the first 0x20000 bytes (128 KiB) of the component library next to the copied
    // language library.
    cut.write(package.read(0x20000)); // inside its code
    cut.close();
    // The error must name the cut file and say "cut short".
    try {
        LoadLibraryByAbsolutePath(dir.filePath("zv0009.bpl"));
        ADD_FAILURE() << "loaded";
    } catch (const zv::sys::LibraryError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("libqbtPackage.so"), std::string::npos) << message;
        EXPECT_NE(message.find("cut short"), std::string::npos) << message;
    }
    zv::i18n::Localizer localizer;
    // Initialize does not pass the load error on. It ends with no library held.
    TLocNotifier notifier(localizer, setting("en"), LoadImageLibrary, dir.path());
    notifier.Initialize();
    EXPECT_FALSE(notifier.HoldsLanguagePackage());
    notifier.Finalize();
}

// A library that loads but cannot serve is no language library: the interface falls back
// to the native language.
TEST(uFrmLocNotifier, UnusableImageLibraryFallsBackToTheNativeLanguage)
{
    struct Case {
        const char* what;
        QString englishFile;
        int expected;
        bool held;
    };
    // The built library yields English and is held. The fixture without a GetImage entry and the
    // fixture without a picture both leave Greek active with nothing held.
    const Case cases[] = {
        {"the built library", zv::test::ProgramPath(QStringLiteral("zv0009.bpl")), LcidEnglish, true},
        {"no GetImage", zv::test::BuildPath(QStringLiteral("app/i18n/language-fixtures/noentry.bpl")), LcidGreek,
         false},
        {"no picture", zv::test::BuildPath(QStringLiteral("app/i18n/language-fixtures/nopictures.bpl")), LcidGreek,
         false},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(QFile::copy(c.englishFile, folder.filePath("zv0009.bpl"))) << c.what;
        // Copies the component library each language library sits beside. The result is not
        // checked.
        QFile::copy(zv::test::ProgramPath(QStringLiteral("libqbtPackage.so")), folder.filePath("libqbtPackage.so"));
        zv::i18n::Localizer localizer;
        TLocNotifier notifier(localizer, setting("en"), LoadImageLibrary, folder.path());
        notifier.Initialize();
        EXPECT_EQ(notifier.CurLCID(), c.expected) << c.what;
        EXPECT_EQ(notifier.HoldsLanguagePackage(), c.held) << c.what;
    }
    // LoadImageLibrary also rejects a bare file name.
    EXPECT_THROW(LoadImageLibrary("zv0009.bpl"), zv::sys::LibraryError);
}

TEST(uFrmLocNotifier, StartUpRunsOnceAndShutDownReleases)
{
    zv::i18n::Localizer localizer;
    // Only a weak reference is kept, so it expires once the notifier drops the hold.
    std::weak_ptr<const void> held;
    int loads = 0;
    TLocNotifier notifier(
        localizer, setting("ell"),
        [&](const QString&) {
            ++loads;
            auto hold = std::make_shared<int>(0);
            held = hold;
            return LibraryHold(hold);
        },
        kFolder);
    notifier.Initialize();
    // A second Initialize does not load again.
    notifier.Initialize();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(held.expired());
    notifier.RegisterLocaleWindow(7);

    notifier.Finalize();
    // Finalize releases the only strong reference and clears the window list.
    EXPECT_TRUE(held.expired()) << "the library is unloaded at shut-down";
    EXPECT_TRUE(notifier.LocaleWindows().isEmpty());
    // After Finalize, registering, unregistering, another Finalize and another Initialize all do
    // nothing. The language stays Greek.
    notifier.RegisterLocaleWindow(8);
    notifier.UnregisterLocaleWindow(7);
    notifier.Finalize();
    notifier.Initialize();
    EXPECT_TRUE(notifier.LocaleWindows().isEmpty()) << "nothing registers after shut-down";
    EXPECT_EQ(loads, 1) << "no restart after shut-down";
    EXPECT_EQ(notifier.CurLCID(), LcidGreek);
}

TEST(uFrmLocNotifier, WindowsListAndPostedLanguageMessages)
{
    Fixture f;
    Window a, b;
    f.notifier.RegisterLocaleWindow(a.WindowHandle());
    f.notifier.RegisterLocaleWindow(b.WindowHandle());
    // Registering a window twice keeps one entry, and unregistering an unknown handle is ignored.
    // The list keeps registration order.
    f.notifier.RegisterLocaleWindow(a.WindowHandle());
    f.notifier.UnregisterLocaleWindow(12345);
    EXPECT_EQ(f.notifier.LocaleWindows(), (QList<zv::ui::Handle>{a.WindowHandle(), b.WindowHandle()}));

    // The start-up switch and a switch to the language already chosen post nothing.
    f.localizer.SwitchTo(f.notifier.CurLCID());
    f.localizer.SwitchTo(LcidGreek);
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(a.languageChanges + b.languageChanges, 0);

    // CurLCID changes at once, but the messages are only posted. They arrive when the queue is
    // processed.
    f.localizer.SwitchTo(LcidEnglish);
    EXPECT_EQ(f.notifier.CurLCID(), LcidEnglish);
    EXPECT_EQ(a.languageChanges, 0) << "posted, never sent";
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(a.languageChanges, 1) << "registered twice, told once";
    EXPECT_EQ(b.languageChanges, 1);

    f.notifier.UnregisterLocaleWindow(a.WindowHandle());
    {
        // Destroyed while still registered. The next switch posts to its old handle.
        Window gone;
        f.notifier.RegisterLocaleWindow(gone.WindowHandle());
    }
    f.localizer.SwitchTo(LcidGreek);
    zv::ui::Application::ProcessMessages();
    // a was unregistered and stays at 1, while b receives the Greek switch.
    EXPECT_EQ(a.languageChanges, 1);
    EXPECT_EQ(b.languageChanges, 2);
}

// Starting in English makes the start-up switch to English no change, so nothing is posted.
TEST(uFrmLocNotifier, EnglishStartUpSwitchPostsNothing)
{
    Fixture f(QStringLiteral("en"));
    ASSERT_EQ(f.notifier.CurLCID(), LcidEnglish);
    Window w;
    f.notifier.RegisterLocaleWindow(w.WindowHandle());
    f.localizer.SwitchTo(f.notifier.CurLCID());
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(w.languageChanges, 0);
    EXPECT_EQ(f.localizer.CurrentLanguage(), LcidEnglish);
}
