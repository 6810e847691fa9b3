/*
 * Tests that registering the project file type for the user writes a desktop entry, icons and a
 * MIME package into a private XDG data folder, and that the system's own tools then see the type.
 * PrivateDesktop points the XDG variables at a temporary folder for its lifetime and asks
 * xdg-mime, or a separately built probe program, what the type of a sample file is. IconFolder
 * supplies the source icons. The runners either record commands for inspection and can refuse
 * chosen ones, or report success without running anything. The tests cover a full registration, a
 * failure at each step leaving nothing registered, the quoting of the Exec line, and write
 * failures leaving every file whole.
 */
#include "platform/system/FileAssociation.h"

#include "platform/system/tests/TestSupport.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

using namespace zv::sys;

namespace {

// A desktop of our own: user data and config folders in a temporary folder, the
// system's MIME data only from /usr/share, no desktop environment for xdg-utils to use.
class PrivateDesktop {
public:
    PrivateDesktop()
    {
        // The association is given this same folder as its data folder, so everything it writes
        // lands where xdg-mime and the probe look.
        env_.set("XDG_DATA_HOME", data());
        env_.set("XDG_CONFIG_HOME", root_.filePath("config"));
        env_.set("XDG_DATA_DIRS", "/usr/share");
        // xdg-utils choose a desktop-specific backend from these variables; with all of them
        // unset, the queries below depend only on the XDG folders set above.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                 "GNOME_DESKTOP_SESSION_ID", "XDG_SESSION_DESKTOP", "MATE_DESKTOP_SESSION_ID"})
            env_.unset(name);
        // Created up front so a command that writes user configuration under XDG_CONFIG_HOME finds
        // the folder there.
        QDir().mkpath(root_.filePath("config"));
        // The sample's extension is what the registered type must match when fileType queries it.
        sample_ = root_.filePath("sample.zprj");
        QFile f(sample_);
        f.open(QIODevice::WriteOnly);
        f.write("QBT2009 project");
    }
    QString data() const { return root_.filePath("data"); }
    QString path(const QString& name) const { return root_.filePath(name); }

    // Waits up to 60 seconds and returns only trimmed standard output; standard error and the exit
    // code are ignored, so a command that fails or never starts reads as an empty answer.
    static QString run(const QString& program, const QStringList& args)
    {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString fileType() const { return run("xdg-mime", {"query", "filetype", sample_}); }
    static bool registeredInFreshProcess()
    {
        // The probe is a new process started after the registration, and it inherits the private
        // XDG variables, so it reads the MIME database as a freshly started program would.
        return run(zv::test::BuildPath(QStringLiteral("tests/zv_system_mime_probe")), {}) == "1";
    }

private:
    // Declared before env_, so it is destroyed after env_: the environment is restored before the
    // temporary folder goes away.
    QTemporaryDir root_;
    test::ScopedEnv env_;
    QString sample_;
};

// A hicolor tree with the program's and the file type's icon in two sizes.
class IconFolder {
public:
    IconFolder()
    {
        // A single 32x32 image is saved under both size folders, so the 48x48 files hold a 32x32
        // picture; the tests check only where files land, not their size.
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        // Two sizes times two icons give the four icon files counted in the write-failure test.
        for (const char* size : {"32x32", "48x48"}) {
            for (const QString& file :
                 {QStringLiteral("/apps/zepra-viewer.png"), "/mimetypes/" + FileAssociation::fileTypeIcon() + ".png"}) {
                const QString path = dir_.path() + "/" + size + file;
                QDir().mkpath(QFileInfo(path).absolutePath());
                icon.save(path);
            }
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// Every command succeeds without running, so only the association's own writes are made.
class SucceedingRunner : public CommandRunner {
public:
    // Reports success at once for every command, so registration proceeds through all its steps
    // while the file writes stay the only real effects.
    CommandResult run(const QString&, const QStringList&) override { return CommandResult{true, 0, false, {}}; }
    bool startDetached(const QString&, const QStringList&) override { return true; }
    // Calls done synchronously, before launch returns.
    void launch(const QString&, const QStringList&, std::function<void(bool)> done) override { done(true); }
};

} // namespace

TEST(FileAssociation, RegisteredTypeIsSeenByAFreshProcess)
{
    PrivateDesktop desktop;
    // The type must be unknown before registering, or the checks below would prove nothing.
    ASSERT_FALSE(PrivateDesktop::registeredInFreshProcess());
    test::RecordingRunner runner;
    const IconFolder icons;
    // A program path with a blank makes the real validator below check the quoted Exec line.
    FileAssociation association(runner, "/opt/Zepra Viewer/ZepraViewer", icons.path(), desktop.data());
    ASSERT_TRUE(association.registerType());

    EXPECT_EQ(desktop.fileType(), FileAssociation::kMimeType);
    EXPECT_TRUE(PrivateDesktop::registeredInFreshProcess());
    // The desktop file name, not a path, comes back as the default handler.
    EXPECT_EQ(PrivateDesktop::run("xdg-mime", {"query", "default", FileAssociation::kMimeType}),
              FileAssociation::kDesktopFile);
    const QString entry = desktop.data() + "/applications/" + FileAssociation::kDesktopFile;
    QProcess validate;
    validate.start("desktop-file-validate", {entry});
    ASSERT_TRUE(validate.waitForFinished());
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAll().constData();
    // The type icon is copied under its MIME icon name into the user's hicolor tree.
    EXPECT_TRUE(QFile::exists(desktop.data()
                              + "/icons/hicolor/48x48/mimetypes/"
                                "application-x-zepra-viewer-project-file.png"));
    for (const char* size : {"32x32", "48x48"})
        EXPECT_TRUE(QFile::exists(desktop.data() + "/icons/hicolor/" + size + "/apps/zepra-viewer.png")) << size;
    QFile desktopFile(entry);
    ASSERT_TRUE(desktopFile.open(QIODevice::ReadOnly));
    // The entry names its icon by theme name, so the copied app icons are what the desktop finds.
    EXPECT_TRUE(desktopFile.readAll().contains("\nIcon=zepra-viewer\n"));
    // The type is claimed by the last command of all.
    ASSERT_FALSE(runner.calls.empty());
    // With the database update last, a failure in any earlier step leaves the type unclaimed, as
    // the next test checks.
    EXPECT_EQ(runner.calls.back().program, "update-mime-database");
}

TEST(FileAssociation, AFailingStepLeavesTheTypeUnregistered)
{
    struct Case {
        const char* failing;
        bool blockApplications;
    };
    // Each pass gets a fresh desktop. The first three refuse one command each; the last refuses
    // none and fails through the blocker file instead.
    for (const Case& c : {Case{"update-desktop-database", false}, Case{"xdg-mime", false},
                          Case{"update-mime-database", false}, Case{"", true}}) {
        PrivateDesktop desktop;
        if (c.blockApplications) {
            QDir().mkpath(desktop.data());
            // A plain file where the applications folder belongs makes writing the desktop entry
            // fail.
            QFile blocker(desktop.data() + "/applications");
            blocker.open(QIODevice::WriteOnly);
        }
        test::RecordingRunner runner;
        runner.refuse = [&](const test::RecordingRunner::Call& call) { return call.program == c.failing; };
        const IconFolder icons;
        FileAssociation association(runner, "/opt/ZepraViewer/ZepraViewer", icons.path(), desktop.data());
        EXPECT_FALSE(association.registerType()) << c.failing;
        // Neither xdg-mime nor a fresh process may see the type after a failed registration.
        EXPECT_NE(desktop.fileType(), FileAssociation::kMimeType) << c.failing;
        EXPECT_FALSE(PrivateDesktop::registeredInFreshProcess()) << c.failing;
        // The MIME package must not be left behind in the packages folder.
        EXPECT_FALSE(QFile::exists(desktop.data() + "/mime/packages/ZEPRA.Viewer.Project.File.xml")) << c.failing;
    }
}

TEST(FileAssociation, ExecQuotesThePathForTheDesktopEntry)
{
    struct Case {
        QString program;
        QString exec;
    };
    const Case cases[] = {
        {"/opt/ZepraViewer/ZepraViewer", R"("/opt/ZepraViewer/ZepraViewer" %f)"},
        {"/opt/Zepra Viewer/ZepraViewer", R"("/opt/Zepra Viewer/ZepraViewer" %f)"},
        {R"(/opt/say "hi"/z)", R"("/opt/say \\"hi\\"/z" %f)"},
        {"/opt/$HOME/z", R"("/opt/\\$HOME/z" %f)"},
        {"/opt/100%/z", R"("/opt/100%%/z" %f)"},
        {R"(/opt/back\slash/z)", R"("/opt/back\\\\slash/z" %f)"},
        {"/opt/tick`x`/z", R"("/opt/tick\\`x\\`/z" %f)"},
        {"/opt/it's;&|<>*?#()~/z", R"("/opt/it's;&|<>*?#()~/z" %f)"},
    };
    QTemporaryDir dir;
    test::RecordingRunner runner;
    int n = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(FileAssociation::execLine(c.program), c.exec) << c.program.toStdString();
        // The desktop's own checker accepts the entry.
        const QString entry = dir.filePath(QString("zepra%1.desktop").arg(n++));
        QFile f(entry);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // An empty icon folder is enough here: only the entry text is produced, nothing is
        // registered.
        f.write(FileAssociation(runner, c.program, {}, dir.path()).desktopEntry().toUtf8());
        f.close();
        QProcess validate;
        validate.start("desktop-file-validate", {entry});
        ASSERT_TRUE(validate.waitForFinished());
        EXPECT_EQ(validate.exitCode(), 0) << c.program.toStdString() << validate.readAll().constData();
    }
}

// Every write of a registration fails in turn, as on a full disk, over an earlier one: the
// registration reports it, and every file holds its earlier or its new bytes, never a part.
TEST(FileAssociation, AWriteFailingAnywhereLeavesEveryFileWhole)
{
    // Commands only pretend to run, so the injected faults hit the association's own file writes
    // alone.
    SucceedingRunner runner;
    const IconFolder icons;
    const PrivateDesktop fresh;
    // A registration in a separate desktop gives the new bytes each file may hold.
    ASSERT_TRUE(FileAssociation(runner, "/opt/ZepraViewer/ZepraViewer", icons.path(), fresh.data()).registerType());
    const zv::test::FolderFiles registered = zv::test::ReadFolderFiles(fresh.data());

    const PrivateDesktop desktop;
    // An earlier registration with another program path and no icons gives the earlier bytes.
    ASSERT_TRUE(FileAssociation(runner, "/opt/Old/ZepraViewer", {}, desktop.data()).registerType());
    const zv::test::FolderFiles earlier = zv::test::ReadFolderFiles(desktop.data());
    FileAssociation association(runner, "/opt/ZepraViewer/ZepraViewer", icons.path(), desktop.data());
    const int failures = zv::test::FailEachWriteInTurn(
        {desktop.data()}, [&] { return association.registerType(); },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            // Lists the files whose bytes match neither snapshot, that is, files left partly
            // written.
            const QStringList broken =
                zv::test::FilesInNeither(zv::test::ReadFolderFiles(desktop.data()), earlier, registered);
            EXPECT_EQ(broken.join(", ").toStdString(), "") << failAt;
        });
    EXPECT_GE(failures, 6); // four icons, the desktop entry and the package
    // When the fault runs are done, the folder matches the reference registration byte for byte.
    EXPECT_TRUE(zv::test::ReadFolderFiles(desktop.data()) == registered);
}
