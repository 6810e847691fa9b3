#include "platform/system/Shell.h"

#include "platform/system/tests/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zv::sys;

TEST(Shell, OpensDocumentsAndAddressesWithTheDesktopsOpener)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("ZEPRA viewer -gr.pdf");
    QFile(doc).open(QIODevice::WriteOnly);
    test::RecordingRunner runner;
    DesktopShell shell(runner);

    EXPECT_EQ(shell.openDocument(dir.filePath("missing.pdf")), OpenResult::FileMissing);
    EXPECT_EQ(shell.openDocument(dir.path()), OpenResult::FileMissing);
    EXPECT_TRUE(runner.calls.empty());

    EXPECT_EQ(shell.openDocument(doc), OpenResult::Opened);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, "xdg-open");
    EXPECT_EQ(runner.calls[0].arguments, QStringList{QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded)});

    runner.detachedStarts = false;
    EXPECT_EQ(shell.openDocument(doc), OpenResult::OpenerFailed);

    runner.detachedStarts = true;
    runner.calls.clear();
    EXPECT_TRUE(shell.openWebAddress("https://www.example.com/update.php?ZV=111&Version=2.1.5.1"));
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].arguments, QStringList{"https://www.example.com/update.php?ZV=111&Version=2.1.5.1"});
    EXPECT_FALSE(shell.openWebAddress("--no-scheme"));
    EXPECT_EQ(runner.calls.size(), 1u);
}

TEST(Shell, UserFoldersFromXdgFallingBackToHome)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath("config");
    QDir(home.path()).mkpath("Eggrafa");
    QFile dirs(home.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Eggrafa\"\nXDG_PICTURES_DIR=\"$HOME/Missing\"\n");
    dirs.close();
    test::ScopedEnv env;
    env.set("HOME", home.path());
    env.set("XDG_CONFIG_HOME", home.filePath("config"));

    test::RecordingRunner runner;
    const DesktopShell shell(runner);
    EXPECT_EQ(shell.documentsFolder(), home.filePath("Eggrafa"));
    EXPECT_EQ(shell.picturesFolder(), home.path());
}
