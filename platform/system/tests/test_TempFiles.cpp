/*
 * Tests private temporary folders and the process-wide temporary folder built on them. A
 * PrivateFolder is made with mode 0700 under a given parent. It hands out unique files and
 * subfolders there, and on destruction it removes everything without following a link put in its
 * place. The process folder's name carries the process id, which lets it be made again if it
 * vanishes, be cleaned up when a probe child gets SIGTERM or SIGINT, and be reclaimed by
 * removeStaleTempFolders once its process is gone. The probe child runs with its own TMPDIR, so
 * each test sees only its own folders.
 */
#include "platform/system/TempFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/TestPaths.h"

using namespace zv::sys;

namespace {

// Returns all permission bits, setuid, setgid and sticky included through 07777, or -1 when stat
// fails; stat follows links.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

TEST(PrivateFolder, PrivateUniqueAndRemovedWithContents)
{
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    QString folderPath, filePath;
    {
        // The folder lives only in this block, so its destructor runs before the checks below; the
        // paths are copied out so they can be checked afterwards.
        PrivateFolder folder(parent.path(), "qbtv");
        folderPath = folder.path();
        EXPECT_EQ(modeOf(folderPath), 0700);
        EXPECT_TRUE(QFileInfo(folderPath).fileName().startsWith("qbtv"));

        filePath = folder.createFile("qbtv", ".jpg");
        const QString other = folder.createFile("qbtv", ".jpg");
        EXPECT_NE(filePath, other);
        EXPECT_TRUE(QFileInfo(filePath).fileName().startsWith("qbtv"));
        EXPECT_TRUE(filePath.endsWith(".jpg"));
        // createFile creates the file empty rather than only choosing a name, so a second call
        // with the same prefix and suffix gets a different path.
        EXPECT_EQ(QFileInfo(filePath).size(), 0);
        EXPECT_EQ(QFileInfo(filePath).absolutePath(), folderPath);

        const QString sub = folder.createFolder("qbtv");
        EXPECT_EQ(modeOf(sub), 0700);
        // A file left open inside the subfolder; removal must therefore be recursive and must not
        // depend on open handles.
        QFile f(sub + "/ZEPRAPhoto.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QFileInfo::exists(filePath));
    EXPECT_FALSE(QFileInfo::exists(folderPath));
}

TEST(PrivateFolder, MissingParentRaises)
{
    // An empty parent must throw rather than resolve to the root folder.
    EXPECT_THROW(PrivateFolder("/nonexistent/folder", "qbtv"), TempFolderError);
    // No name at all must not become a folder in "/".
    EXPECT_THROW(PrivateFolder("", "qbtv"), TempFolderError);
}

TEST(PrivateFolder, ALinkInItsPlaceIsNotFollowedOnRemoval)
{
    QTemporaryDir parent, victim;
    QFile precious(victim.filePath("precious.txt"));
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.close();
    {
        PrivateFolder folder(parent.path(), "qbtv");
        ASSERT_TRUE(QDir(folder.path()).removeRecursively());
        // The folder is swapped for a link to another folder, so the destructor meets a link where
        // its folder was; the victim's file must survive.
        ASSERT_EQ(::symlink(QFile::encodeName(victim.path()).constData(), QFile::encodeName(folder.path()).constData()),
                  0);
    }
    EXPECT_TRUE(QFileInfo::exists(victim.filePath("precious.txt")));
}

TEST(ProcessTempFolder, FilesLandInOnePrivateFolder)
{
    const QString a = createTempFile();
    const QString b = createTempFile(".tmp");
    EXPECT_EQ(QFileInfo(a).absolutePath(), processTempFolder().path());
    EXPECT_EQ(QFileInfo(b).absolutePath(), processTempFolder().path());
    EXPECT_EQ(modeOf(processTempFolder().path()), 0700);
    // createPrivateSubfolder returns a path that already exists as a folder.
    EXPECT_TRUE(QFileInfo(createPrivateSubfolder()).isDir());
}

TEST(ProcessTempFolder, MadeAgainWhenItVanished)
{
    const QString first = processTempFolder().path();
    // The folder is deleted behind the helpers' back; the next call must create it again under the
    // same rules.
    ASSERT_TRUE(QDir(first).removeRecursively());
    const QString file = createTempFile(".jpg");
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(QFileInfo(file).absolutePath(), processTempFolder().path());
    EXPECT_EQ(modeOf(processTempFolder().path()), 0700);
    // The name begins with the prefix, the process id and a dot; removeStaleTempFolders relies on
    // this id to decide whether the owner is gone.
    EXPECT_TRUE(QFileInfo(processTempFolder().path()).fileName().startsWith(QStringLiteral("qbtv%1.").arg(::getpid())));
}

namespace {

// A probe process whose temporary folder lies in its own $TMPDIR; started, it has made a
// scratch file there.
struct Probe {
    // Overrides TMPDIR only for the child, so its process folder lands in the given folder; it
    // waits up to 10 s for the first output line, the scratch file's path, and leaves scratch
    // empty if none comes.
    explicit Probe(const QString& tmp)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", tmp);
        process.setProcessEnvironment(env);
        process.start(zv::test::BuildPath(QStringLiteral("tests/zv_system_temp_probe")), {});
        if (process.waitForReadyRead(10000))
            scratch = QString::fromLocal8Bit(process.readLine().trimmed());
    }
    ~Probe()
    {
        // Kills a child that is still running, so a failed assertion does not leave it behind.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QString folder() const { return QFileInfo(scratch).absolutePath(); }

    QProcess process;
    QString scratch;
};

} // namespace

TEST(ProcessTempFolder, RemovedWhenTheProcessIsTerminatedOrInterrupted)
{
    // Both signals must lead to the same cleanup.
    for (const int signal : {SIGTERM, SIGINT}) {
        QTemporaryDir tmp;
        Probe probe(tmp.path());
        ASSERT_TRUE(QFileInfo(probe.scratch).isFile()) << probe.scratch.toStdString();
        ::kill(pid_t(probe.process.processId()), signal);
        ASSERT_TRUE(probe.process.waitForFinished(10000));
        // The child must still end by the signal after cleaning up, not by a normal exit.
        EXPECT_EQ(probe.process.exitStatus(), QProcess::CrashExit) << "ends by the signal " << signal;
        EXPECT_FALSE(QFileInfo::exists(probe.folder())) << signal;
        // Besides the process folder, nothing else may be left in TMPDIR.
        EXPECT_TRUE(QDir(tmp.path()).isEmpty()) << signal;
    }
}

TEST(ProcessTempFolder, StaleFoldersOfGoneProcessesAreRemovedAtStart)
{
    QTemporaryDir tmp;
    QString killed;
    {
        Probe probe(tmp.path());
        ASSERT_TRUE(QFileInfo(probe.scratch).isFile());
        killed = probe.folder();
        // SIGKILL cannot be caught, so the folder is left behind, as the check after this block
        // requires.
        probe.process.kill(); // SIGKILL: nothing can clean up
        probe.process.waitForFinished();
    }
    ASSERT_TRUE(QFileInfo(killed).isDir());
    Probe alive(tmp.path());
    ASSERT_TRUE(QFileInfo(alive.scratch).isFile());
    QDir dir(tmp.path());
    // Three decoys: a prefixed name with no process id, an unrelated folder, and a link with an
    // id-shaped name that points at the dead process's folder; all three must survive.
    dir.mkdir("qbtvsomething"); // an older name without a process: kept
    dir.mkdir("other");
    ASSERT_EQ(
        ::symlink(QFile::encodeName(killed).constData(), QFile::encodeName(dir.filePath("qbtv1.linked")).constData()),
        0);

    // The dead process's folder is removed, and the live probe's folder and file are kept.
    removeStaleTempFolders(tmp.path());
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo(alive.scratch).isFile());
    EXPECT_TRUE(QFileInfo(dir.filePath("qbtvsomething")).isDir());
    EXPECT_TRUE(QFileInfo(dir.filePath("other")).isDir());
    // The link itself stays; the folder it pointed at was removed directly, not through the link.
    EXPECT_TRUE(QFileInfo(dir.filePath("qbtv1.linked")).isSymLink());
}
