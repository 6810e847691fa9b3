/*
 * Checks how the video list is found and shown. The mode picks the archive and the list entry, and
 * the list's bytes are split into lines. Each line's second '|' field becomes an escaped HTML list
 * item, and archive entry names are cut down to bare file names with a video extension.
 */
#include "app/data/VideoLists.h"

#include "app/data/qbtTokenFns.h"
#include "app/data/tests/TestFiles.h"
#include "platform/ui/Text.h"

using namespace zv::app;

TEST(VideoLists, ArchivesAndListsByModeAndLanguage)
{
    // Only mode 2 selects the AV archive and the Altus list; modes 0, 1 and 7 all fall back to NV.
    // The language number is padded to four digits, so 9 becomes 0009.
    struct Case {
        quint8 mode;
        int lcid;
        const char* archive;
        const char* entry;
    } const cases[] = {
        {2, 1032, "AV.qdb", "VideoInfoAltus.1032.txt"}, {2, 9, "AV.qdb", "VideoInfoAltus.0009.txt"},
        {1, 1032, "NV.qdb", "VideoInfoNuvo.1032.txt"},  {0, 9, "NV.qdb", "VideoInfoNuvo.0009.txt"},
        {7, 9, "NV.qdb", "VideoInfoNuvo.0009.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VideoArchiveName(c.mode), c.archive) << int(c.mode);
        EXPECT_EQ(VideoListEntryName(c.mode, c.lcid), c.entry) << int(c.mode);
    }
}

TEST(VideoLists, LinesAndItems)
{
    EXPECT_EQ(VideoListLines("1|A|a.mp4\r\n2|B|b.mp4\r\n"), QStringList({"1|A|a.mp4", "2|B|b.mp4"}));
    EXPECT_EQ(VideoListLines("1|A|a.mp4\n2|B|b.mp4"), QStringList({"1|A|a.mp4", "2|B|b.mp4"}));
    // The same Greek line must decode alike from UTF-8 bytes and from Windows-1253 bytes.
    EXPECT_EQ(VideoListLines(QString::fromUtf8("1|Βάψιμο|a.mp4").toUtf8()),
              QStringList{QString::fromUtf8("1|Βάψιμο|a.mp4")});
    EXPECT_EQ(VideoListLines(zv::ui::encodeWindows1253(QString::fromUtf8("1|Βάψιμο|a.mp4"))),
              QStringList{QString::fromUtf8("1|Βάψιμο|a.mp4")});
    EXPECT_TRUE(VideoListLines("").isEmpty());

    EXPECT_EQ(VideoHeadingItem("ZEPRA Viewer Altus Videos"),
              "<font size=\"4\"><B>ZEPRA Viewer Altus Videos</B></font>");
    // The title is the second field, with &, < and > escaped. A line with no second field raises
    // TokenError.
    EXPECT_EQ(VideoTitleItem("1|Walls & <b>doors</b>|a.mp4"), "<UL><LI>Walls &amp; &lt;b&gt;doors&lt;/b&gt;</UL>");
    EXPECT_EQ(VideoTitleItem("1||a.mp4"), "<UL><LI></UL>");
    EXPECT_EQ(VideoTitleItem("1|Only two"), "<UL><LI>Only two</UL>");
    EXPECT_THROW(VideoTitleItem("just one"), TokenError);
    EXPECT_THROW(VideoTitleItem(""), TokenError);
}

TEST(VideoLists, VideoNamesAreBareFileNamesWithAVideoExtension)
{
    // Only the part after the last '/' or '\' is kept. The name survives only if something comes
    // before a video extension and that extension is the last one, so "movie.mp4.desktop" and
    // ".mp4" give empty names.
    struct Case {
        const char* entry;
        const char* name;
    } const cases[] = {
        {"altus-surfaces.mp4", "altus-surfaces.mp4"},
        {"Clip.AVI", "Clip.AVI"},
        {"../../home/x/.bashrc.wmv", ".bashrc.wmv"},
        {"C:\\videos\\intro.wmv", "intro.wmv"},
        {"dir/sub/a.mov", "a.mov"},
        {"setup.exe", ""},
        {"movie.mp4.desktop", ""},
        {".mp4", ""},
        {"noextension", ""},
        {"folder/", ""},
        {"", ""},
        {"a.mpeg", "a.mpeg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoFileName(c.entry), c.name) << c.entry;
}
