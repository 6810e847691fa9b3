/*
 * Tests the picture export: WritePhotoJpeg writes the export JPEG and leaves any previous file
 * untouched when the save fails, MailPhoto hands a freshly made picture to the mail sender and
 * reports the outcome from the event loop, and HelpDocumentPath and ShowHelp pick the help PDF by
 * language and work mode. Each test sets up a ProgramFolder, whose recorder captures mails,
 * errors, messages and opened documents, and writes the catalogue archive before exporting.
 * Exports depend on the logo and slogan in that archive and fail without them.
 */
#include "FormsTestSupport.h"

#include "app/forms/PictureExport.h"
#include "app/i18n/TranslationData.h"
#include "platform/i18n/Localizer.h"
#include "platform/system/tests/TestSupport.h"
#include "platform/ui/Exception.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

using namespace zv::app;
using zv::app::test::ProgramFolder;

// A uniformly filled ARGB picture, used for the catalogue pictures and as a replacement room view.
QImage Opaque(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The catalogue archive with the logo and the slogan (or without them).
void WriteCatalogue(const ProgramFolder& folder, bool withPictures)
{
    QList<ArchiveItem> items;
    if (withPictures) {
        ASSERT_TRUE(Opaque({200, 80}, QColor(200, 0, 200)).save(folder.path("logo.png")));
        ASSERT_TRUE(Opaque({200, 50}, QColor(0, 150, 60)).save(folder.path("slogan.png")));
        // Each item pairs a file on disk with the name it is stored under inside the archive.
        items = {{folder.path("logo.png"), "logo-zepra"}, {folder.path("slogan.png"), "brushfree.Color"}};
    }
    // With withPictures false the archive is written with no items, so a later export finds no
    // logo and fails.
    WriteArchive(folder.path("CT.qdb"), items);
}

WorkPicture Nuvo()
{
    QImage room(400, 300, QImage::Format_RGB32);
    room.fill(QColor(120, 140, 170));
    // A Nuvo work picture of a flat 400x300 room with two layer colours, the first unpainted with
    // an empty name.
    return {WorkMode::Nuvo, zv::imaging::Picture(room), {{QString(), clUnpainted}, {"RAL 1000", 0x2020d0}}};
}

// Runs the event loop until the recorder's mails have been answered.
void Settle()
{
    QEventLoop loop;
    // The loop runs for a fixed 50 ms rather than until a condition, so every reply queued in that
    // time is delivered before the checks.
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
}

QString Permissions(const QString& path)
{
    struct stat st {};
    // Only the permission bits are kept and printed in octal, so an owner-only folder reads "700";
    // a failed stat gives an empty string.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? QString::number(st.st_mode & 0777, 8) : QString();
}

TEST(PictureExport, TheJpegIsTheExportPictureAndAFailedSaveKeepsThePreviousFile)
{
    ProgramFolder folder(false, {});
    WriteCatalogue(folder, true);
    WritePhotoJpeg(Nuvo(), folder.path("room.jpg"));
    const QImage written(folder.path("room.jpg"), "JPG");
    // The export is 400x800, taller than the 300-pixel room.
    EXPECT_EQ(written.size(), QSize(400, 800));

    // The file's bytes are kept so the failed save below can be compared against them byte for
    // byte.
    const QByteArray before = [&] {
        QFile f(folder.path("room.jpg"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    WriteCatalogue(folder, false);
    try {
        WritePhotoJpeg(Nuvo(), folder.path("room.jpg"));
        // Reached only if the save threw nothing.
        ADD_FAILURE() << "saved without a logo";
    } catch (const zv::ui::Exception& e) {
        EXPECT_EQ(e.message(), "Δεν ήταν δυνατή η δημιουργία του αρχείου. Παρακαλώ δοκιμάστε ξανά");
    }
    QFile after(folder.path("room.jpg"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

// Every write of the save fails in turn, as on a full disk: the save says it could not make
// the file, and the previous one stays byte for byte with nothing beside it.
TEST(PictureExport, AJpegSaveFailingAtAnyWriteKeepsThePreviousFile)
{
    ProgramFolder folder(false, {});
    WriteCatalogue(folder, true);
    // The save gets a folder of its own, so ReadFolderFiles sees only the JPEG and whatever a
    // failed save leaves beside it.
    const QTemporaryDir saved;
    const QString path = QDir(saved.path()).filePath("room.jpg");
    WritePhotoJpeg(Nuvo(), path);
    const zv::test::FolderFiles previous = zv::test::ReadFolderFiles(saved.path());
    WorkPicture other = Nuvo();
    // A different view makes a successful save change the file's bytes, which the last check
    // relies on.
    other.view = zv::imaging::Picture(Opaque({400, 300}, QColor(20, 90, 200)));

    // The first lambda reports whether the save claimed success; the second checks each run whose
    // write number failAt was made to fail, and the returned count must show at least one such
    // run.
    const int failures = zv::test::FailEachWriteInTurn(
        {saved.path()},
        [&] {
            try {
                WritePhotoJpeg(other, path);
                return true;
            } catch (const zv::ui::Exception& e) {
                EXPECT_EQ(e.message(), "Δεν ήταν δυνατή η δημιουργία του αρχείου. Παρακαλώ δοκιμάστε ξανά");
                return false;
            }
        },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            EXPECT_TRUE(zv::test::ReadFolderFiles(saved.path()) == previous) << failAt;
        });
    EXPECT_GE(failures, 1);
    // In the end the folder must differ, so a save without an injected fault did replace the file.
    EXPECT_FALSE(zv::test::ReadFolderFiles(saved.path()) == previous);
}

TEST(PictureExport, MailOutcomesAsATable)
{
    // Only a failed mail reports an error; a cancelled one counts as finished without one.
    const struct {
        zv::sys::MailOutcome outcome;
        QStringList errors;
    } cases[] = {
        {zv::sys::MailOutcome::Sent, {}},
        {zv::sys::MailOutcome::Cancelled, {}},
        {zv::sys::MailOutcome::Failed, {"Δεν ήταν δυνατή η αποστολή του email"}},
    };
    for (const auto& c : cases) {
        ProgramFolder folder(false, {});
        WriteCatalogue(folder, true);
        folder.recorder.mailOutcome = c.outcome;
        int done = 0;
        MailPhoto(Nuvo(), [&] { ++done; });
        EXPECT_EQ(done, 0) << "the outcome comes from the event loop";
        Settle();
        EXPECT_EQ(done, 1);
        EXPECT_EQ(folder.recorder.errors, c.errors) << int(c.outcome);
        ASSERT_EQ(folder.recorder.mails.size(), 1u);
        const zv::sys::MailMessage& m = folder.recorder.mails[0];
        EXPECT_EQ(m.subject, "Φωτογραφία από το ZEPRAViewer");
        EXPECT_TRUE(m.body.isEmpty());
        ASSERT_EQ(m.attachments.size(), 1);
        EXPECT_EQ(QFileInfo(m.attachments[0]).fileName(), "ZEPRAPhoto.jpg");
        // The attachment is still on disk after done has run.
        EXPECT_EQ(QImage(m.attachments[0], "JPG").size(), QSize(400, 800)) << "the picture stays for the mail program";
    }
}

TEST(PictureExport, EachMailHasAPrivateFolderOfItsOwn)
{
    ProgramFolder folder(false, {});
    WriteCatalogue(folder, true);
    MailPhoto(Nuvo());
    MailPhoto(Nuvo());
    Settle();
    ASSERT_EQ(folder.recorder.mails.size(), 2u);
    // value(0) gives an empty path for a mail without attachments, so the checks below fail
    // instead of reading out of range.
    const QString first = folder.recorder.mails[0].attachments.value(0),
                  second = folder.recorder.mails[1].attachments.value(0);
    EXPECT_NE(QFileInfo(first).absolutePath(), QFileInfo(second).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(first)) << "the second mail left the first one's picture alone";
    EXPECT_EQ(Permissions(QFileInfo(first).absolutePath()), "700");

    // Nothing is handed over when the picture cannot be made.
    WriteCatalogue(folder, false);
    try {
        MailPhoto(Nuvo(), [] { ADD_FAILURE() << "done after a failure"; });
        ADD_FAILURE() << "mailed without a logo";
    } catch (const zv::ui::Exception& e) {
        EXPECT_EQ(e.message(), "Δεν ήταν δυνατή η δημιουργία του αρχείου φωτογραφίας. Η διαδικασία απέτυχε.");
    }
    Settle();
    // The failed MailPhoto handed nothing to the recorder and never ran its done callback.
    EXPECT_EQ(folder.recorder.mails.size(), 2u);
}

// Through the desktop's xdg-email: the arguments it is given, and its absence.
TEST(PictureExport, TheMailProgramGetsSubjectAndPictureAndItsAbsenceIsAFailure)
{
    ProgramFolder folder(false, {});
    WriteCatalogue(folder, true);
    zv::sys::XdgEmailSender sender;
    // Mail goes through the real XdgEmailSender instead of the recorder, so the xdg-email program
    // found on PATH is run.
    Environment().sendMail = [&](const zv::sys::MailMessage& m, zv::sys::MailDone done) { sender.send(m, done); };
    QTemporaryDir bin;
    zv::sys::test::ScopedEnv env;
    // PATH holds only the temporary folder, so the script written next is the only xdg-email
    // found, and removing it leaves none.
    env.set("PATH", bin.path());
    const QString record = bin.filePath("record");
    // The script writes each argument on its own line to the record file and exits with
    // ZV_MAIL_EXIT.
    ASSERT_TRUE(zv::sys::test::writeScript(bin.filePath("xdg-email"),
                                           "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                               + record.toUtf8() + "'\nexit $ZV_MAIL_EXIT\n"));
    const struct {
        const char* exit;
        bool program;
        QStringList errors;
    } cases[] = {
        {"0", true, {}},
        {"3", true, {"Δεν ήταν δυνατή η αποστολή του email"}},
        {"0", false, {"Δεν ήταν δυνατή η αποστολή του email"}}, // no mail program: never success
    };
    for (const auto& c : cases) {
        folder.recorder.errors.clear();
        env.set("ZV_MAIL_EXIT", QString::fromLatin1(c.exit));
        // The removal is never undone, so the case without a program has to stay last in the
        // table.
        if (!c.program)
            QFile::remove(bin.filePath("xdg-email"));
        bool done = false;
        MailPhoto(Nuvo(), [&] { done = true; });
        // Up to 200 waits of 50 ms, about ten seconds, for the program to finish and done to be
        // set.
        for (int i = 0; i < 200 && !done; ++i)
            Settle();
        EXPECT_TRUE(done);
        EXPECT_EQ(folder.recorder.errors, c.errors) << c.exit << " " << c.program;
        if (c.program && std::string(c.exit) == "0") {
            QFile f(record);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QStringList args = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
            // Expected are the four fixed options followed by the attachment path.
            ASSERT_EQ(args.size(), 5) << args.join(' ').toStdString();
            EXPECT_EQ(args.mid(0, 4),
                      (QStringList{"--utf8", "--subject", "Φωτογραφία από το ZEPRAViewer", "--attach"}));
            EXPECT_TRUE(args[4].endsWith("/ZEPRAPhoto.jpg"));
        }
    }
}

TEST(PictureExport, TheHelpDocumentsInBothLanguages)
{
    ProgramFolder folder(false, {});
    ASSERT_TRUE(QDir().mkpath(folder.path("docs")));
    // Only the Greek Nuvo document is created, empty; the other paths are checked as names only.
    QFile(folder.path("docs/ZEPRA_nuvo_gr.pdf")).open(QIODevice::WriteOnly);
    const struct {
        int lcid;
        WorkMode mode;
        const char* file;
    } cases[] = {
        {LcidGreek, WorkMode::Nuvo, "docs/ZEPRA_nuvo_gr.pdf"},
        {LcidGreek, WorkMode::Altus, "docs/ZEPRA_altus_gr.pdf"},
        {LcidGreek, WorkMode::None, "docs/ZEPRA_nuvo_gr.pdf"},
        {LcidEnglish, WorkMode::Nuvo, "docs/ZEPRA_nuvo_en.pdf"},
        {LcidEnglish, WorkMode::Altus, "docs/ZEPRA_altus_en.pdf"},
    };
    auto& localizer = zv::i18n::TheLocalizer();
    for (const auto& c : cases) {
        ASSERT_TRUE(localizer.SwitchTo(c.lcid));
        EXPECT_EQ(HelpDocumentPath(c.mode), folder.path(c.file));
    }
    // The last case left English active, and the Altus document does not exist, so the failure
    // message is in English.
    ShowHelp(WorkMode::Altus);
    EXPECT_EQ(folder.recorder.messages, QStringList{"Help file could not be opened"});
    localizer.SwitchTo(LcidGreek);
    folder.recorder.messages.clear();
    ShowHelp(WorkMode::Nuvo);
    ShowHelp(WorkMode::Altus);
    // Each of the three ShowHelp calls is recorded, even those whose file is missing; after the
    // clear, only the missing Greek Altus file adds a message.
    EXPECT_EQ(folder.recorder.documents.size(), 3);
    EXPECT_EQ(folder.recorder.messages, QStringList{"Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας."});
}

} // namespace
