#include "platform/system/Settings.h"

#include "platform/system/tests/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::sys;

namespace {

QString writeIni(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath("ZepraViewer.conf");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kStored = "[General]\n"
                           "T1=TRUE\nT2=yes\nT3=y\nT4=tRuE\n"
                           "F1=FALSE\nF2=No\nF3=n\n"
                           "B1=1\nB2=ja\nB3=TRUEX\nB4=\n"
                           "I1=40\nI2=-3\nI3=abc\nI4=12abc\nI5=99999999999\n"
                           "S1=Zepra Viewer Projects\nS2=a, b\n";

} // namespace

TEST(Settings, BooleansIntegersAndStringsAsStored)
{
    QTemporaryDir dir;
    const IniSettingsStore store(writeIni(dir, kStored));
    struct BoolCase { const char* name; bool fallback; bool expected; };
    for (const BoolCase& c : std::initializer_list<BoolCase>{
             {"T1", false, true}, {"T2", false, true}, {"T3", false, true}, {"T4", false, true},
             {"F1", true, false}, {"F2", true, false}, {"F3", true, false},
             {"B1", false, false}, {"B1", true, true}, {"B2", true, true}, {"B3", false, false},
             {"B4", true, true}, {"Missing", true, true}, {"Missing", false, false}})
        EXPECT_EQ(readBoolean(store, c.name, c.fallback), c.expected) << c.name << " " << c.fallback;

    struct IntCase { const char* name; int expected; };
    for (const IntCase& c : std::initializer_list<IntCase>{
             {"I1", 40}, {"I2", -3}, {"I3", 17}, {"I4", 17}, {"I5", 17}, {"Missing", 17}, {"T1", 17}})
        EXPECT_EQ(readInteger(store, c.name, 17), c.expected) << c.name;

    EXPECT_EQ(readString(store, "S1", "x"), "Zepra Viewer Projects");
    EXPECT_EQ(readString(store, "S2", "x"), "a, b");
    EXPECT_EQ(readString(store, "Missing", "ell"), "ell");
}

TEST(Settings, WrittenInTheStoredForms)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/ZepraViewer.conf");
    {
        IniSettingsStore store(path);
        writeBoolean(store, "EnableScreenSaver", true);
        writeBoolean(store, "DebugMode", false);
        writeInteger(store, "ColorItemHeight", 17);
        writeString(store, "SlideShowStyleName", "Fade, slow");
        writeStringList(store, "SlideShowStyleNames", {"Expand from right", "Fade", "Channel Mix"});
        writeStringList(store, "SlideShowStyleNames", {"Fade", "Channel Mix"});
        ASSERT_TRUE(store.flush());
    }
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.contains("EnableScreenSaver=TRUE\n"));
    EXPECT_TRUE(text.contains("DebugMode=FALSE\n"));
    EXPECT_TRUE(text.contains("ColorItemHeight=17\n"));
    EXPECT_TRUE(text.contains("[SlideShowStyleNames]\nCount=2\nItem0=Fade\nItem1=Channel Mix\n")) << text.constData();
    EXPECT_FALSE(text.contains("Item2"));

    const IniSettingsStore again(path);
    EXPECT_EQ(readString(again, "SlideShowStyleName", {}), "Fade, slow");
    EXPECT_EQ(readStringList(again, "SlideShowStyleNames"), QStringList({"Fade", "Channel Mix"}));
    EXPECT_TRUE(readStringList(again, "Missing").isEmpty());
}

TEST(Settings, RefusedWriteBackKeepsValuesInForce)
{
    QTemporaryDir dir;
    const QString blocker = writeIni(dir, "not a folder");
    IniSettingsStore store(blocker + "/ZepraViewer.conf");
    EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 17);
    writeInteger(store, "ColorItemHeight", 40);
    writeBoolean(store, "EnableScreenSaver", false);
    writeStringList(store, "SlideShowStyleNames", {"Fade"});
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 40);
    EXPECT_FALSE(readBoolean(store, "EnableScreenSaver", true));
    EXPECT_EQ(readStringList(store, "SlideShowStyleNames"), QStringList{"Fade"});
    EXPECT_EQ(readAll(blocker), "not a folder");
}

TEST(Settings, FileInTheUserConfigFolderUnlessOverridden)
{
    test::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", "/tmp/zv-config-home");
    env.unset("ZEPRA_SETTINGS_FILE");
    EXPECT_EQ(settingsFilePath(), "/tmp/zv-config-home/quillmark/ZepraViewer.conf");
    env.set("ZEPRA_SETTINGS_FILE", "/opt/zepra/settings.conf");
    EXPECT_EQ(settingsFilePath(), "/opt/zepra/settings.conf");
}
