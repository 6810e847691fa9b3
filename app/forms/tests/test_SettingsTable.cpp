/*
 * Checks that ReadMainSettings reads settings.conf in a fresh ProgramFolder, falls back on bad
 * values, writes back only some keys, leaves a complete file alone on later starts and still
 * returns what it read when the file is read-only. Each test builds a TransitionControl so that
 * SlideTransitionNames supplies the valid transition names. The store is opened on settings.conf,
 * and the file is then reopened with QSettings in INI format to see what was written.
 */
#include "FormsTestSupport.h"

#include "app/forms/MainSettings.h"
#include "platform/widgets/TransitionControl.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

namespace {

using zv::app::test::ProgramFolder;

// One key and the text the file must hold for it after the first read.
struct Expected {
    const char* name;
    const char* written; // nullptr: not written back
};

TEST(FormsSettings, DefaultsAndWriteBacks)
{
    ProgramFolder folder;
    zv::widgets::TransitionControl slides;
    zv::sys::IniSettingsStore store(folder.path(QStringLiteral("settings.conf")));
    // The second argument is the mode flag: with true the Show flags keep their stored values,
    // while the false case in the next test reads them all as off.
    const zv::app::TMainSettings s = zv::app::ReadMainSettings(store, true, zv::app::SlideTransitionNames(slides));
    EXPECT_EQ(s.SlideShowStyleName, QStringLiteral("Uneven shred from bottom and vert middle"));
    EXPECT_FALSE(s.DebugMode);
    EXPECT_EQ(s.ProjectsFolder, QStringLiteral("Zepra Viewer Projects"));
    EXPECT_TRUE(s.ShowBorders);
    EXPECT_TRUE(s.ShowMainMenu);
    EXPECT_TRUE(s.EnableScreenSaver);
    EXPECT_EQ(s.ScreenSaverMinutes, 5);
    EXPECT_EQ(s.SlideShowSeconds, 3);
    EXPECT_TRUE(s.ShowCursor);
    EXPECT_EQ(s.ColorItemHeight, 17);

    const QSettings file(folder.path(QStringLiteral("settings.conf")), QSettings::IniFormat);
    // Six keys are written back: the transition name and name list, the screen-saver flag and
    // interval, the slideshow interval and ColorItemHeight. The other six take their defaults
    // without appearing in the file.
    const Expected expected[] = {
        {"SlideShowStyleName", "Uneven shred from bottom and vert middle"},
        {"EnableScreenSaver", "TRUE"},
        {"ScreenSaverTimerIntervalMins", "5"},
        {"SlideShowTimerIntervalSecs", "3"},
        {"ColorItemHeight", "17"},
        {"SlideShowStyleNames/Item0", "Fade"},
        {"DebugMode", nullptr},
        {"ProjectsFolder", nullptr},
        {"ShowBorders", nullptr},
        {"ShowMainMenu", nullptr},
        {"ShowCursor", nullptr},
        {"LCID", nullptr},
    };
    // A key with text must read back exactly; a key with nullptr must give an invalid QVariant,
    // meaning it is absent from the file.
    for (const Expected& e : expected) {
        const QVariant v = file.value(QLatin1String(e.name));
        if (e.written)
            EXPECT_EQ(v.toString(), QString::fromUtf8(e.written)) << e.name;
        else
            EXPECT_FALSE(v.isValid()) << e.name;
    }
    // Count must equal the number of transition names, so the whole list is written, with "Fade"
    // at Item0.
    EXPECT_EQ(file.value(QStringLiteral("SlideShowStyleNames/Count")).toInt(),
              zv::app::SlideTransitionNames(slides).names.size());
}

TEST(FormsSettings, StoredValuesReadClampedAndWrittenBack)
{
    // A case holds the lines put into settings.conf, the mode flag, a check on the returned
    // settings, and one key with the text it must hold afterwards.
    struct Case {
        QStringList stored;
        bool normalMode;
        std::function<void(const zv::app::TMainSettings&)> check;
        const char* value;
        const char* written;
    };
    using S = zv::app::TMainSettings;
    // Traced: ColorItemHeight 5 falls to 17 while 40 stays; "fade" matches "Fade" regardless of
    // case; an unknown name also becomes "Fade", not the default name; "soon" minutes falls to 5;
    // "no" reads false, while "y" and "maybe" read true and are rewritten as FALSE or TRUE.
    // DebugMode and ShowCursor keep the user's text because they are not written back.
    const Case cases[] = {
        {{"ColorItemHeight=5"}, true, [](const S& s) { EXPECT_EQ(s.ColorItemHeight, 17); }, "ColorItemHeight", "17"},
        {{"ColorItemHeight=40"}, true, [](const S& s) { EXPECT_EQ(s.ColorItemHeight, 40); }, "ColorItemHeight", "40"},
        {{"SlideShowStyleName=fade"},
         true,
         [](const S& s) { EXPECT_EQ(s.SlideShowStyleName, "Fade"); },
         "SlideShowStyleName",
         "Fade"},
        {{"SlideShowStyleName=Spiral of nowhere"},
         true,
         [](const S& s) { EXPECT_EQ(s.SlideShowStyleName, "Fade"); },
         "SlideShowStyleName",
         "Fade"},
        {{"ScreenSaverTimerIntervalMins=2"},
         true,
         [](const S& s) { EXPECT_EQ(s.ScreenSaverMinutes, 2); },
         "ScreenSaverTimerIntervalMins",
         "2"},
        {{"ScreenSaverTimerIntervalMins=soon"},
         true,
         [](const S& s) { EXPECT_EQ(s.ScreenSaverMinutes, 5); },
         "ScreenSaverTimerIntervalMins",
         "5"},
        {{"EnableScreenSaver=no"},
         true,
         [](const S& s) { EXPECT_FALSE(s.EnableScreenSaver); },
         "EnableScreenSaver",
         "FALSE"},
        {{"EnableScreenSaver=y"},
         true,
         [](const S& s) { EXPECT_TRUE(s.EnableScreenSaver); },
         "EnableScreenSaver",
         "TRUE"},
        {{"EnableScreenSaver=maybe"},
         true,
         [](const S& s) { EXPECT_TRUE(s.EnableScreenSaver); },
         "EnableScreenSaver",
         "TRUE"},
        {{"DebugMode=Yes"}, true, [](const S& s) { EXPECT_TRUE(s.DebugMode); }, "DebugMode", "Yes"},
        {{"ShowBorders=FALSE", "ShowMainMenu=N", "ShowCursor=no"},
         true,
         [](const S& s) { EXPECT_FALSE(s.ShowBorders || s.ShowMainMenu || s.ShowCursor); },
         "ShowCursor",
         "no"},
        {{"ShowBorders=TRUE", "ShowMainMenu=TRUE", "ShowCursor=TRUE"},
         false,
         [](const S& s) { EXPECT_FALSE(s.ShowBorders || s.ShowMainMenu || s.ShowCursor); },
         "ShowMainMenu",
         "TRUE"},
        {{"ProjectsFolder=Έργα"},
         true,
         [](const S& s) { EXPECT_EQ(s.ProjectsFolder, QString::fromUtf8("Έργα")); },
         "ProjectsFolder",
         "Έργα"},
    };
    for (const Case& c : cases) {
        // The trace names the stored lines, so a failure shows which case it came from.
        SCOPED_TRACE(c.stored.join(' ').toStdString());
        ProgramFolder folder;
        folder.setSettings(c.stored);
        zv::widgets::TransitionControl slides;
        {
            // The store lives only inside this block, so it is gone before QSettings reads the
            // file back.
            zv::sys::IniSettingsStore store(folder.path(QStringLiteral("settings.conf")));
            c.check(zv::app::ReadMainSettings(store, c.normalMode, zv::app::SlideTransitionNames(slides)));
        }
        const QSettings file(folder.path(QStringLiteral("settings.conf")), QSettings::IniFormat);
        EXPECT_EQ(file.value(QLatin1String(c.value)).toString(), QString::fromUtf8(c.written));
    }
}

// The first start writes back what the settings need; every later start finds them all
// stored and leaves the user's file alone, his comments included.
TEST(FormsSettings, LaterStartsLeaveTheFileUntouched)
{
    ProgramFolder folder;
    // The file has a comment line, a height below range and a path with backslashes; only the
    // height should change on the first start.
    folder.setSettings({"; kept", "ColorItemHeight=5", "ProjectsFolder=D:\\Work\\Rooms"});
    const QString path = folder.path(QStringLiteral("settings.conf"));
    zv::widgets::TransitionControl slides;
    const auto start = [&] {
        zv::sys::IniSettingsStore store(path);
        return zv::app::ReadMainSettings(store, true, zv::app::SlideTransitionNames(slides));
    };
    EXPECT_EQ(start().ProjectsFolder, QStringLiteral("D:\\Work\\Rooms"));
    QFile first(path);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray written = first.readAll();
    // The exact prefix shows that a [General] header is added, the comment keeps its place, 5
    // becomes 17 in its own line, and the path's single backslashes are kept.
    EXPECT_TRUE(written.startsWith("[General]\n; kept\nColorItemHeight=17\nProjectsFolder=D:\\Work\\Rooms\n"))
        << written.left(200).constData();
    // The time is taken after the first start; two more starts must leave both the bytes and this
    // time unchanged.
    const QDateTime modified = QFileInfo(path).lastModified();
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(start().ColorItemHeight, 17);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), written);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST(FormsSettings, RefusedWriteBackKeepsTheValuesRead)
{
    ProgramFolder folder;
    folder.setSettings({"ColorItemHeight=30", "DebugMode=TRUE"});
    const QString path = folder.path(QStringLiteral("settings.conf"));
    // With the file readable but not writable, the write-back cannot happen, yet the values read
    // from it must still be returned.
    QFile::setPermissions(path, QFile::ReadOwner);
    zv::widgets::TransitionControl slides;
    zv::sys::IniSettingsStore store(path);
    const zv::app::TMainSettings s = zv::app::ReadMainSettings(store, true, zv::app::SlideTransitionNames(slides));
    EXPECT_EQ(s.ColorItemHeight, 30);
    EXPECT_TRUE(s.DebugMode);
}

} // namespace
