/*
 * Tests IniSettingsStore and the typed read and write helpers: how stored text becomes booleans,
 * integers, strings and string lists, and how values are written back. A written value is in force
 * in the store at once and stays so even when flush fails; flush writes the file and returns false
 * when it cannot. The later tests check that a flush changes only missing or differing lines,
 * keeps the encoding, byte-order mark, line ends and foreign content of a user's file, leaves it
 * untouched when nothing changed, and never writes through a link or into a special or oversized
 * file.
 */
#include "platform/system/Settings.h"

#include "platform/system/tests/TestSupport.h"
#include "tests/support/WriteFaults.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QStringEncoder>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace zv::sys;

namespace {

// Always writes ZepraViewer.conf in the folder, replacing any earlier one; the special-file test
// uses it to make an empty file.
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
    // A missing or unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One key for each parsing case checked below.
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
    struct BoolCase {
        const char* name;
        bool fallback;
        bool expected;
    };
    // TRUE, yes and y in any letter case read as true, and FALSE, No and n as false; anything
    // else, including 1, a word from another language, TRUEX or an empty value, gives the
    // fallback. B1 with false and then true shows that 1 is not taken as true.
    for (const BoolCase& c : std::initializer_list<BoolCase>{{"T1", false, true},
                                                             {"T2", false, true},
                                                             {"T3", false, true},
                                                             {"T4", false, true},
                                                             {"F1", true, false},
                                                             {"F2", true, false},
                                                             {"F3", true, false},
                                                             {"B1", false, false},
                                                             {"B1", true, true},
                                                             {"B2", true, true},
                                                             {"B3", false, false},
                                                             {"B4", true, true},
                                                             {"Missing", true, true},
                                                             {"Missing", false, false}})
        EXPECT_EQ(readBoolean(store, c.name, c.fallback), c.expected) << c.name << " " << c.fallback;

    struct IntCase {
        const char* name;
        int expected;
    };
    for (const IntCase& c : std::initializer_list<IntCase>{
             {"I1", 40}, {"I2", -3}, {"I3", 17}, {"I4", 17}, {"I5", 17}, {"Missing", 17}, {"T1", 17}})
        EXPECT_EQ(readInteger(store, c.name, 17), c.expected) << c.name;

    EXPECT_EQ(readString(store, "S1", "x"), "Zepra Viewer Projects");
    // The comma does not split the value into a list.
    EXPECT_EQ(readString(store, "S2", "x"), "a, b");
    EXPECT_EQ(readString(store, "Missing", "ell"), "ell");
}

TEST(Settings, WrittenInTheStoredForms)
{
    QTemporaryDir dir;
    // The subfolder does not exist yet; flush has to create it.
    const QString path = dir.filePath("sub/ZepraViewer.conf");
    {
        IniSettingsStore store(path);
        writeBoolean(store, "EnableScreenSaver", true);
        writeBoolean(store, "DebugMode", false);
        writeInteger(store, "ColorItemHeight", 17);
        writeString(store, "SlideShowStyleName", "Fade, slow");
        writeStringList(store, "SlideShowStyleNames", {"Expand from right", "Fade", "Channel Mix"});
        // The shorter second list replaces the first, so its Count is 2 and Item2 is gone.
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
    // A value with a comma comes back whole after the round trip.
    EXPECT_EQ(readString(again, "SlideShowStyleName", {}), "Fade, slow");
    EXPECT_EQ(readStringList(again, "SlideShowStyleNames"), QStringList({"Fade", "Channel Mix"}));
    EXPECT_TRUE(readStringList(again, "Missing").isEmpty());
}

TEST(Settings, RefusedWriteBackKeepsValuesInForce)
{
    QTemporaryDir dir;
    // A plain file where the settings folder should be, so the flush cannot create the folder.
    const QString blocker = writeIni(dir, "not a folder");
    IniSettingsStore store(blocker + "/ZepraViewer.conf");
    EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 17);
    writeInteger(store, "ColorItemHeight", 40);
    writeBoolean(store, "EnableScreenSaver", false);
    writeStringList(store, "SlideShowStyleNames", {"Fade"});
    EXPECT_FALSE(store.flush());
    // The refused flush leaves every value written before it in force.
    EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 40);
    EXPECT_FALSE(readBoolean(store, "EnableScreenSaver", true));
    EXPECT_EQ(readStringList(store, "SlideShowStyleNames"), QStringList{"Fade"});
    // The blocking file itself is not touched.
    EXPECT_EQ(readAll(blocker), "not a folder");
}

// Every write of a write-back fails in turn, as on a full disk: the write-back reports it,
// the file keeps its earlier text, and the values stay in force for a later try.
TEST(Settings, WriteBackFailingAtAnyWriteKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = writeIni(dir, kStored);
    const zv::test::FolderFiles earlier = zv::test::ReadFolderFiles(dir.path());
    IniSettingsStore store(path);
    writeInteger(store, "ColorItemHeight", 40);

    const int failures = zv::test::FailEachWriteInTurn(
        {dir.path()}, [&] { return store.flush(); },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            // The whole folder is compared, so a temporary file left beside the settings would
            // count as a difference too.
            EXPECT_TRUE(zv::test::ReadFolderFiles(dir.path()) == earlier) << failAt;
        });
    EXPECT_GE(failures, 1);
    // A new store reads 40, so the file holds the new value once the fault runs are done.
    EXPECT_EQ(readInteger(IniSettingsStore(path), "ColorItemHeight", 17), 40);
}

TEST(Settings, FileInTheUserConfigFolderUnlessOverridden)
{
    test::ScopedEnv env;
    env.set("XDG_CONFIG_HOME", "/tmp/zv-config-home");
    env.unset("ZEPRA_SETTINGS_FILE");
    // The file lies in a fixed subfolder of XDG_CONFIG_HOME; the override variable replaces the
    // whole path.
    EXPECT_EQ(settingsFilePath(), "/tmp/zv-config-home/quillmark/ZepraViewer.conf");
    env.set("ZEPRA_SETTINGS_FILE", "/opt/zepra/settings.conf");
    EXPECT_EQ(settingsFilePath(), "/opt/zepra/settings.conf");
}

namespace {

// A file as a user keeps it: comments, a line of his own, another program's section,
// Windows paths and blanks around "=".
const QByteArray kUserFile = "; settings of the kiosk at the shop\n"
                             "[General]\n"
                             "ProjectsFolder=C:\\Users\\me\\Projects\n"
                             "EnableScreenSaver=TRUE\n"
                             "lcid = en\n"
                             "Padded=\"  two blanks  \"\n"
                             "a line the program does not understand\n"
                             "\n"
                             "[Other Section]\n"
                             "Key=50%20 off \\n not a line break\n"
                             "\n"
                             "[SlideShowStyleNames]\n"
                             "Count=2\n"
                             "Item0=Fade\n"
                             "Item1=Channel Mix\n";

// Returns 0 when stat fails. The inode tells an in-place write from a replacement by a new file.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

} // namespace

TEST(Settings, ReadAsWrittenAndLeftAloneWhenNothingChanges)
{
    QTemporaryDir dir;
    const QString path = writeIni(dir, kUserFile);
    const ino_t before = inodeOf(path);
    {
        IniSettingsStore store(path);
        EXPECT_EQ(readString(store, "ProjectsFolder", {}), "C:\\Users\\me\\Projects");
        // Key lookup ignores letter case, "LCID" finds "lcid", and the blanks around "=" are
        // dropped.
        EXPECT_EQ(readString(store, "LCID", {}), "en");
        // The quotes are removed and the blanks inside them kept.
        EXPECT_EQ(readString(store, "Padded", {}), "  two blanks  ");
        // A key in another section is read as section/key, with the percent sign and backslash
        // kept as they stand.
        EXPECT_EQ(readString(store, "Other Section/Key", {}), "50%20 off \\n not a line break");
        EXPECT_EQ(readStringList(store, "SlideShowStyleNames"), QStringList({"Fade", "Channel Mix"}));
        // The same values written back: nothing to do.
        writeString(store, "ProjectsFolder", "C:\\Users\\me\\Projects");
        writeBoolean(store, "EnableScreenSaver", true);
        writeString(store, "Padded", "  two blanks  ");
        writeStringList(store, "SlideShowStyleNames", {"Fade", "Channel Mix"});
        EXPECT_TRUE(store.flush());
    }
    // Same bytes and same inode: a flush with no differences writes nothing.
    EXPECT_EQ(readAll(path), kUserFile);
    EXPECT_EQ(inodeOf(path), before) << "the file was replaced";
}

TEST(Settings, WriteBackChangesOnlyMissingAndDifferingValues)
{
    QTemporaryDir dir;
    const QString path = writeIni(dir, kUserFile);
    {
        IniSettingsStore store(path);
        writeBoolean(store, "EnableScreenSaver", false);
        writeInteger(store, "ColorItemHeight", 17);
        writeString(store, "Other Section/New", " blank ");
        writeStringList(store, "SlideShowStyleNames", {"Fade"});
        ASSERT_TRUE(store.flush());
    }
    // Only the changed line and the additions differ: the new General key follows that section's
    // last key line, before the line the program does not understand; the value with blanks is
    // quoted; and the list's Count drops to 1 with Item1 removed.
    EXPECT_EQ(readAll(path), QByteArray("; settings of the kiosk at the shop\n"
                                        "[General]\n"
                                        "ProjectsFolder=C:\\Users\\me\\Projects\n"
                                        "EnableScreenSaver=FALSE\n"
                                        "lcid = en\n"
                                        "Padded=\"  two blanks  \"\n"
                                        "ColorItemHeight=17\n"
                                        "a line the program does not understand\n"
                                        "\n"
                                        "[Other Section]\n"
                                        "Key=50%20 off \\n not a line break\n"
                                        "New=\" blank \"\n"
                                        "\n"
                                        "[SlideShowStyleNames]\n"
                                        "Count=1\n"
                                        "Item0=Fade\n"));
    const IniSettingsStore again(path);
    EXPECT_EQ(readString(again, "Other Section/New", {}), " blank ");
}

TEST(Settings, EncodingsAndLineEndsAreKept)
{
    const QString text = QStringLiteral("[General]\r\nProjectsFolder=Έργα\r\n");
    const QString added = QStringLiteral("[General]\r\nProjectsFolder=Έργα\r\nColorItemHeight=17\r\n");
    const auto utf16 = [](const QString& t, QStringEncoder::Encoding e, const char* bom) {
        // Prepends the given byte-order mark to the encoded text.
        return QByteArray(bom) + QByteArray(QStringEncoder(e)(t));
    };
    const struct {
        const char* name;
        QByteArray stored;
        QByteArray expected;
    } cases[] = {
        {"UTF-8", text.toUtf8(), added.toUtf8()},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + text.toUtf8(), "\xEF\xBB\xBF" + added.toUtf8()},
        {"UTF-16LE", utf16(text, QStringEncoder::Utf16LE, "\xFF\xFE"),
         utf16(added, QStringEncoder::Utf16LE, "\xFF\xFE")},
        {"UTF-16BE", utf16(text, QStringEncoder::Utf16BE, "\xFE\xFF"),
         utf16(added, QStringEncoder::Utf16BE, "\xFE\xFF")},
        {"Windows-1253", "[General]\r\nProjectsFolder=\xB8\xF1\xE3\xE1\r\n",
         "[General]\r\nProjectsFolder=\xB8\xF1\xE3\xE1\r\nColorItemHeight=17\r\n"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = writeIni(dir, c.stored);
        {
            IniSettingsStore store(path);
            EXPECT_EQ(readString(store, "ProjectsFolder", {}), QStringLiteral("Έργα")) << c.name;
            writeString(store, "ProjectsFolder", QStringLiteral("Έργα"));
            writeInteger(store, "ColorItemHeight", 17);
            ASSERT_TRUE(store.flush()) << c.name;
        }
        EXPECT_EQ(readAll(path), c.expected) << c.name;
    }
}

TEST(Settings, LinksAndSpecialFilesAreReadButNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString target = writeIni(dir, "[General]\nColorItemHeight=30\n");
    const QString link = dir.filePath("link.conf");
    // The store is opened through a symbolic link to an ordinary settings file.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    {
        IniSettingsStore store(link);
        EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 30);
        writeInteger(store, "ColorItemHeight", 40);
        // The link is read through but never written through, so the flush reports failure.
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 40); // in force all the same
    }
    EXPECT_EQ(readAll(target), "[General]\nColorItemHeight=30\n");
    // The link is still a link, not replaced by a regular file.
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    const QString fifo = dir.filePath("fifo.conf");
    const QString big = dir.filePath("big.conf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Creates an empty file, which is then renamed and extended.
    writeIni(dir, {});
    QFile::rename(dir.filePath("ZepraViewer.conf"), big);
    // Extends the file to 64 MiB, 64 << 20 bytes, without writing data into it.
    ASSERT_EQ(::truncate(QFile::encodeName(big).constData(), 64 << 20), 0);
    for (const QString& path : {fifo, big}) {
        IniSettingsStore store(path);
        // Neither file is read, so the fallback comes back.
        EXPECT_EQ(readInteger(store, "ColorItemHeight", 17), 17);
        writeInteger(store, "ColorItemHeight", 17);
        // Nothing was read from the file, so 17 counts as a new value and the flush tries to write
        // it; the write is refused.
        EXPECT_FALSE(store.flush());
    }
    // The large file keeps its size: nothing was written into it.
    EXPECT_EQ(QFileInfo(big).size(), 64 << 20);
}
