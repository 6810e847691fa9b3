/*
 * Tests the video help window. It reads a mode's video list from a .qdb archive in the program
 * folder and shows each line as an HTML row under a heading. Playing a row extracts that video
 * into a temporary file and hands its path to the environment's opener. SetUp writes both archives
 * and installs an opener that records each file's contents and path and answers with the outcome
 * the test set. It also replaces ShowModal with a counter that shows the window without blocking.
 * List lines have '|'-separated fields: a number, a title and a file.
 */
#include "FormsTestSupport.h"

#include "app/data/VideoLists.h"
#include "app/data/qbtTokenFns.h"
#include "app/data/uImageDBUtilities.h"
#include "app/forms/fVideoHelp.h"
#include "platform/system/TempFiles.h"

#include <QKeyEvent>

namespace {

using zv::app::test::ProgramFolder;

// A program folder with the two video archives, the video window and a recording opener.
class VideoWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Mode 2's list, with lines for an escaped title, an .exe, a line of two fields, a missing
        // file and a relative path, each used by the play test.
        writeArchive("AV.qdb",
                     {{"VideoInfoAltus.1032.txt", "1|Επιφάνειες & <χρώμα>|altus.mp4\r\n2|Έργο|projects.mp4\r\n"
                                                  "3|Ένα εκτελέσιμο|setup.exe\r\n4|Ελλιπής\r\n5|Χαμένο|lost.mp4\r\n"
                                                  "6|Μονοπάτι|../../clip.mp4"},
                      {"altus.mp4", "ALTUS"},
                      {"projects.mp4", "PROJECTS"},
                      {"setup.exe", "MZ"},
                      {"clip.mp4", "CLIP"}});
        writeArchive("NV.qdb", {{"VideoInfoNuvo.1032.txt", "1|Χώροι|nuvo.mp4\n"}, {"nuvo.mp4", "NUVO"}});
        zv::app::FormEnvironment e = zv::app::Environment();
        // The file is read at call time, as the next play deletes it; the answer is outcome, which
        // a test can set to a failure.
        e.openDocument = [this](const QString& path, zv::sys::OpenDone done) {
            QFile file(path);
            opened.append(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("?"));
            openedPaths.append(path);
            done(outcome);
        };
        environment = std::make_unique<zv::app::ScopedEnvironment>(std::move(e));
        window.FormCreate();
        // Counting calls lets a test tell whether the window was shown before ShowVideos threw.
        window.ShowModal = [this](TfrmVideoHelp& w) {
            ++shown;
            w.show();
        };
    }
    // Removes the file that the last play extracted.
    void TearDown() override { zv::app::DeleteTempFile(); }

    void writeArchive(const char* name, const std::vector<std::pair<const char*, QByteArray>>& entries)
    {
        QList<zv::app::ArchiveItem> items;
        for (const auto& [entry, bytes] : entries) {
            // Slashes are replaced so every source lands flat in the scratch folder; the name
            // stored in the archive keeps them.
            const QString source = scratch.filePath(QString::fromUtf8(entry).replace('/', '_'));
            QFile f(source);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            items.append({source, QString::fromUtf8(entry)});
        }
        // Writing an existing name again replaces that archive, which the listing test uses to
        // swap in broken lists.
        zv::app::WriteArchive(folder.path(QString::fromLatin1(name)), items);
    }
    QStringList items() const
    {
        QStringList result;
        for (int i = 0; i < window.HTMListBox1->count(); ++i)
            result.append(window.HTMListBox1->item(i)->text());
        return result;
    }
    void play(int row)
    {
        // PlaySelectedVideo is called directly; Enter and double click have their own test.
        window.HTMListBox1->setCurrentRow(row);
        window.PlaySelectedVideo();
    }

    ProgramFolder folder{true, {}};
    QTemporaryDir scratch;
    std::unique_ptr<zv::app::ScopedEnvironment> environment;
    TfrmVideoHelp window;
    zv::sys::OpenResult outcome = zv::sys::OpenResult::Opened;
    QStringList opened, openedPaths;
    int shown = 0;
};

} // namespace

TEST_F(VideoWindow, ListsTheModesVideosUnderTheirHeading)
{
    // Mode 1 reads NV.qdb: the heading row, then one row per video.
    window.ShowVideos(1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(items(), QStringList({QString::fromUtf8("<font size=\"4\"><B>ZEPRA Viewer Nuvo Videos</B></font>"),
                                    QString::fromUtf8("<UL><LI>Χώροι</UL>")}));
    // No row is preselected, so Enter without a choice plays nothing.
    EXPECT_EQ(window.HTMListBox1->currentRow(), -1);
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Επιλογή video για προβολή"));
    EXPECT_EQ(window.btnSave->text(), QString::fromUtf8("Προβολή Video"));
    EXPECT_TRUE(window.btnSave->isDefault());

    window.ShowVideos(2);
    // The heading plus the six lines of AV.qdb's list, the two-field line included: 1 + 6 = 7.
    EXPECT_EQ(items().size(), 7);
    // The title's &, < and > are HTML-escaped so the row shows them as text.
    EXPECT_EQ(items()[1], QString::fromUtf8("<UL><LI>Επιφάνειες &amp; &lt;χρώμα&gt;</UL>"));

    // A line of one field (an empty line too): an error, and the window is not shown.
    writeArchive("AV.qdb", {{"VideoInfoAltus.1032.txt", "1|A|altus.mp4\n\n2|B|b.mp4"}});
    // The empty line has one field and throws TokenError; shown stays at 2, so the window was not
    // shown for it.
    EXPECT_THROW(window.ShowVideos(2), zv::app::TokenError);
    EXPECT_EQ(shown, 2);

    // No list entry: the heading alone; no archive: an error, not shown.
    writeArchive("NV.qdb", {{"nuvo.mp4", "NUVO"}});
    // This call is shown, taking shown to 3, and lists only the heading.
    window.ShowVideos(0);
    EXPECT_EQ(items().size(), 1);
    QFile::remove(folder.path("NV.qdb"));
    // With NV.qdb gone the error comes before showing, so shown stays 3.
    EXPECT_THROW(window.ShowVideos(1), zv::app::ArchiveOpenError);
    EXPECT_EQ(shown, 3);
}

TEST_F(VideoWindow, PlaysTheChosenVideoFromAPrivateFolderAndStaysOpen)
{
    window.Mode = 2;
    // Each of the six lines has one row below; row 0 stands for the heading.
    window.VideoLines = zv::app::VideoListLines("1|A|altus.mp4\r\n2|B|projects.mp4\r\n3|C|setup.exe\r\n4|D\r\n"
                                                "5|E|lost.mp4\r\n6|F|../../clip.mp4");
    // Adds size() + 1 rows, so row i plays line i.
    for (int i = 0; i <= window.VideoLines.size(); ++i)
        window.HTMListBox1->addItem(QString::number(i));
    window.show();

    // Nothing selected, or the heading: nothing happens.
    window.PlaySelectedVideo();
    play(0);
    EXPECT_TRUE(opened.isEmpty());

    // A file of the video's name already in the temporary folder is neither opened nor removed.
    const QString planted = QDir(zv::sys::processTempFolder().path()).filePath("altus.mp4");
    QFile f(planted);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PLANTED");
    f.close();

    // The video goes to a fresh path of its own name, not over the planted file, TempFilePath
    // records it, and the window stays open.
    play(1);
    ASSERT_EQ(opened, QStringList{"ALTUS"});
    EXPECT_EQ(QFileInfo(openedPaths[0]).fileName(), "altus.mp4");
    EXPECT_NE(openedPaths[0], planted);
    EXPECT_EQ(zv::app::TempFilePath(), openedPaths[0]);
    EXPECT_TRUE(QFile::exists(planted));
    EXPECT_TRUE(window.isVisible());

    // The next video replaces the first one's file.
    play(2);
    // Extracting the second video deleted the first one's file.
    EXPECT_EQ(opened.last(), "PROJECTS");
    EXPECT_FALSE(QFile::exists(openedPaths[0]));

    // A path in the list is cut to its file name.
    play(6);
    // "../../clip.mp4" is found in the archive as clip.mp4 and extracted under that bare name.
    EXPECT_EQ(opened.last(), "CLIP");
    EXPECT_EQ(QFileInfo(openedPaths.last()).fileName(), "clip.mp4");

    // Not a video, not in the archive, not playable: the message; too few fields: the error.
    folder.recorder.messages.clear();
    play(3);
    play(5);
    outcome = zv::sys::OpenResult::OpenerFailed;
    // With the opener failing, row 1 shows the same message as rows 3 and 5.
    play(1);
    const QString couldNot = QString::fromUtf8("Δεν ηταν δυνατή η αναπαραγωγή του Video αρχείου.");
    EXPECT_EQ(folder.recorder.messages, QStringList({couldNot, couldNot, couldNot}));
    // Four calls reached the opener: ALTUS, PROJECTS, CLIP and the failed ALTUS; rows 3 and 5
    // never did.
    EXPECT_EQ(opened.size(), 4);
    const QString previous = zv::app::TempFilePath();
    // Row 4 has too few fields and throws, yet the previous temporary file is already gone.
    EXPECT_THROW(play(4), zv::app::TokenError);
    EXPECT_FALSE(QFile::exists(previous));
    EXPECT_TRUE(window.isVisible());
    QFile::remove(planted);
}

TEST_F(VideoWindow, EnterAndDoubleClickPlay)
{
    window.ShowVideos(1);
    window.HTMListBox1->setCurrentRow(1);
    window.HTMListBox1->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return on the focused list plays row 1, NUVO from NV.qdb.
    QApplication::sendEvent(window.HTMListBox1, &enter);
    EXPECT_EQ(opened, QStringList{"NUVO"});
    // A double click plays again, so the opener runs a second time.
    emit window.HTMListBox1->doubleClicked(window.HTMListBox1->currentIndex());
    EXPECT_EQ(opened.size(), 2);
}
