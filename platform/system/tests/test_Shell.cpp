/*
 * Tests the desktop shell's opening of documents and web addresses and its lookup of user folders,
 * and the process runner's asynchronous outcome. The first and last tests use a recording runner,
 * so no real program starts; the middle two start real scripts and spin the Qt event loop until
 * the runner's callback arrives. For a document, the shell first checks that the path is an
 * existing file, then launches xdg-open with a file URL, and reports one OpenResult per call. The
 * folder test points HOME and XDG_CONFIG_HOME at a temporary tree.
 */
#include "platform/system/Shell.h"

#include "platform/system/tests/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace zv::sys;

TEST(Shell, OpensDocumentsAndAddressesWithTheDesktopsOpener)
{
    QTemporaryDir dir;
    const QString doc = dir.filePath("ZEPRA viewer -gr.pdf");
    QFile(doc).open(QIODevice::WriteOnly);
    test::RecordingRunner runner;
    DesktopShell shell(runner);

    std::vector<OpenResult> results;
    const auto record = [&](OpenResult r) { results.push_back(r); };
    // A missing path and a folder are both refused before any launch; each reports FileMissing,
    // and the runner records no call.
    shell.openDocument(dir.filePath("missing.pdf"), record);
    shell.openDocument(dir.path(), record);
    EXPECT_TRUE(runner.calls.empty());

    shell.openDocument(doc, record);
    ASSERT_EQ(runner.calls.size(), 1u);
    EXPECT_EQ(runner.calls[0].program, "xdg-open");
    // The document goes as a fully encoded file URL, so the name's spaces are percent-encoded and
    // the argument begins with the scheme rather than a dash.
    EXPECT_EQ(runner.calls[0].arguments, QStringList{QUrl::fromLocalFile(doc).toString(QUrl::FullyEncoded)});

    runner.launchSucceeds = false;
    shell.openDocument(doc, record);
    // With the recording runner, every callback has run by the time openDocument returns, so the
    // results appear in call order: two refusals, the successful launch, then the failed one.
    EXPECT_EQ(results, (std::vector{OpenResult::FileMissing, OpenResult::FileMissing, OpenResult::Opened,
                                    OpenResult::OpenerFailed}));

    runner.detachedStarts = true;
    runner.calls.clear();
    EXPECT_TRUE(shell.openWebAddress("https://www.example.com/update.php?ZV=111&Version=2.1.5.1"));
    ASSERT_EQ(runner.calls.size(), 1u);
    // A web address is passed through as given, query string and all, without re-encoding.
    EXPECT_EQ(runner.calls[0].arguments, QStringList{"https://www.example.com/update.php?ZV=111&Version=2.1.5.1"});
    // An address with no scheme is refused without launching, so the call count stays at one.
    EXPECT_FALSE(shell.openWebAddress("--no-scheme"));
    EXPECT_EQ(runner.calls.size(), 1u);
}

// The real runner on scripts that play the openers: the outcome is the opener's own, however
// long it takes to come.
TEST(Shell, LaunchReportsTheProgramsRealOutcomeFromTheEventLoop)
{
    test::app();
    QTemporaryDir dir;
    struct Case {
        const char* script;
        bool succeeded;
    } const cases[] = {
        {"#!/bin/sh\nexit 0\n", true},
        {"#!/bin/sh\nexit 4\n", false},
        {"#!/bin/sh\nkill -9 $$\n", false},
        {"#!/bin/sh\nsleep 1\nexit 0\n", true},
        // An opener that finds no program for the document gives up after some seconds.
        {"#!/bin/sh\nsleep 1\nexit 3\n", false},
        {nullptr, false},
    };
    ProcessRunner runner;
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file, named 0 to 5 by its index, so no case runs an earlier
        // case's script.
        const QString program = dir.filePath(QString::number(n++));
        if (c.script) {
            ASSERT_TRUE(test::writeScript(program, c.script));
        }
        std::optional<bool> outcome;
        QElapsedTimer clock;
        clock.start();
        runner.launch(program, {}, [&](bool succeeded) { outcome = succeeded; });
        // The outcome must never come synchronously from inside launch.
        EXPECT_FALSE(outcome.has_value()) << "reported before the event loop ran";
        // Waits at most 10 s, waking at least every 50 ms; the slowest scripts sleep about 1 s.
        while (!outcome && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_TRUE(outcome.has_value()) << (c.script ? c.script : "missing program");
        // A script killed by signal 9 has no exit code and must count as a failure, like the
        // non-zero exits.
        EXPECT_EQ(*outcome, c.succeeded) << (c.script ? c.script : "missing program");
    }
}

// A desktop without a viewer for the document: xdg-open fails only after several seconds.
TEST(Shell, ADocumentIsNotOpenedWhenTheOpenerFailsLate)
{
    test::app();
    QTemporaryDir dir;
    const QString doc = dir.filePath("manual.pdf");
    QFile(doc).open(QIODevice::WriteOnly);
    // This fake xdg-open comes first on PATH (set below); it sleeps 3.5 s and then exits with 3.
    ASSERT_TRUE(test::writeScript(dir.filePath("xdg-open"), "#!/bin/sh\nsleep 3.5\nexit 3\n"));
    test::ScopedEnv env;
    env.set("PATH", dir.path() + ":" + qEnvironmentVariable("PATH"));
    ProcessRunner runner;
    std::optional<OpenResult> outcome;
    // The shell here is a temporary that is destroyed at the end of the statement, yet the test
    // expects the callback to arrive later.
    DesktopShell(runner).openDocument(doc, [&](OpenResult result) { outcome = result; });
    QElapsedTimer clock;
    clock.start();
    while (!outcome && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // A failure that arrives 3.5 s after the launch must still turn into OpenerFailed, not Opened.
    EXPECT_EQ(outcome, OpenResult::OpenerFailed);
}

TEST(Shell, UserFoldersFromXdgFallingBackToHome)
{
    QTemporaryDir home;
    QDir(home.path()).mkpath("config");
    QDir(home.path()).mkpath("Eggrafa");
    QFile dirs(home.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    // Documents names a folder that exists, so it is used; Pictures names a missing folder, so the
    // shell falls back to HOME.
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Eggrafa\"\nXDG_PICTURES_DIR=\"$HOME/Missing\"\n");
    dirs.close();
    test::ScopedEnv env;
    env.set("HOME", home.path());
    // The shell reads user-dirs.dirs from this config folder, and the file's $HOME expands to the
    // HOME set above.
    env.set("XDG_CONFIG_HOME", home.filePath("config"));

    test::RecordingRunner runner;
    const DesktopShell shell(runner);
    EXPECT_EQ(shell.documentsFolder(), home.filePath("Eggrafa"));
    EXPECT_EQ(shell.picturesFolder(), home.path());
}
