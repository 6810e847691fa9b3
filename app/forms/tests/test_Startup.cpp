/*
 * Tests starting and stopping the program object: the order of the steps it reports, the splash
 * staying on screen while windows are created, the window icon, a window whose creation throws,
 * and a missing catalogue. Each test first makes a ProgramFolder. It then builds a ZepraProgram
 * from the program's window list, sometimes with a callback that receives each step name, and
 * calls Start. The helpers read window names from that same list and search the application's
 * top-level widgets for the splash.
 */
#include "FormsTestSupport.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/ZepraProgram.h"
#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "app/forms/fSplashScreen.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScreen>
#include <QWindow>
#include "tests/support/TestPaths.h"

namespace {

using zv::app::test::ProgramFolder;

// Names in the order the window list gives them; the expected steps use this order for creation
// and its reverse for destruction.
QStringList windowNames()
{
    QStringList names;
    for (const zv::app::WindowCreation& w : zv::app::ProgramWindows({}))
        names.append(w.name);
    return names;
}

// Returns the first top-level widget that is a splash, visible or not, or null when there is none.
TfrmSplashScreen* splashWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<TfrmSplashScreen*>(w))
            return splash;
    return nullptr;
}

// True only while a splash widget exists and is visible.
bool splashOnScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmSplashScreen*>(w) && w->isVisible())
            return true;
    return false;
}

TEST(FormsStartup, OrderOfStartAndShutDown)
{
    ProgramFolder folder;
    folder.recorder.typeRegistered = false;
    QStringList steps;
    bool splashDuringQuestion = false;
    {
        zv::app::FormEnvironment e = zv::app::Environment();
        // Keeps the original message function so the wrapper can still answer the question after
        // recording it.
        const auto ask = e.messageDlg;
        e.messageDlg = [&](QMessageBox::Icon i, const QString& t, QMessageBox::StandardButtons b,
                           QMessageBox::StandardButton d) {
            // Notes whether the splash was up when the question came; it is checked after the
            // program is gone.
            splashDuringQuestion = splashOnScreen();
            steps.append(QStringLiteral("question"));
            return ask(i, t, b, d);
        };
        // The wrapped environment lasts only for this block. The program is destroyed at the
        // block's end, so the shutdown steps are already recorded when the checks below run.
        zv::app::ScopedEnvironment asking(std::move(e));
        zv::app::ZepraProgram program(zv::app::ProgramWindows({}), [&](const QString& s) { steps.append(s); });
        ASSERT_TRUE(program.Start());
        // After Start the splash is gone, and the main window exists but is not yet shown.
        EXPECT_FALSE(splashOnScreen());
        ASSERT_NE(program.MainWindow(), nullptr);
        EXPECT_FALSE(program.MainWindow()->isVisible());
        EXPECT_EQ(frmImage.data(), program.Window(QStringLiteral("frmImage")));
        EXPECT_EQ(zv::app::ProjectsFolderName(), QStringLiteral("Zepra Viewer Projects"));
        EXPECT_EQ(zv::ui::ApplicationTitle(), QStringLiteral("ZEPRA Viewer"));
        // Qt's display name would be added to every window's title by the window system.
        EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }
    EXPECT_TRUE(splashDuringQuestion);
    QStringList expected = {QStringLiteral("uAppInitialize"), QStringLiteral("uFrmLocNotifier"),
                            QStringLiteral("splash shown"), QStringLiteral("title")};
    // One create step per window, in list order. The question comes right after Form1 is created,
    // while the splash is still up.
    for (const QString& name : windowNames()) {
        expected.append(QStringLiteral("create ") + name);
        if (name == QLatin1String("Form1"))
            expected.append(QStringLiteral("question"));
    }
    // After the windows are created, the splash is destroyed and the language is switched.
    // Finalization then runs in reverse of initialization, with uAppInitialize last.
    expected +=
        {QStringLiteral("splash destroyed"), QStringLiteral("language switched"), QStringLiteral("finalize qrQBTprev"),
         QStringLiteral("finalize uFrmLocNotifier"), QStringLiteral("finalize uAppInitialize")};
    QStringList names = windowNames();
    // Windows are destroyed in reverse creation order.
    std::reverse(names.begin(), names.end());
    for (const QString& name : names)
        expected.append(QStringLiteral("destroy ") + name);
    EXPECT_EQ(steps, expected);
    // With the program destroyed, the projects folder name is empty again and the Form1 global is
    // null.
    EXPECT_TRUE(zv::app::ProjectsFolderName().isEmpty());
    EXPECT_EQ(Form1, nullptr);
}

// While the windows are created the event loop does not run: the splash must have
// reached the screen before that, with its picture in its pixels.
TEST(FormsStartup, SplashIsOnTheScreenWhileTheWindowsAreCreated)
{
    ProgramFolder folder;
    bool exposed = false;
    QImage shown;
    QImage picture;
    // The callback acts only at the "create Form1" step, which runs while windows are being
    // created and no events are handled.
    zv::app::ZepraProgram program(zv::app::ProgramWindows({}), [&](const QString& step) {
        if (step != QLatin1String("create Form1"))
            return;
        TfrmSplashScreen* splash = splashWindow();
        ASSERT_NE(splash, nullptr);
        exposed = splash->windowHandle() && splash->windowHandle()->isExposed();
        // Grabs the whole screen and cuts out the splash's rectangle, so the check sees what
        // actually reached the screen rather than a fresh paint.
        shown = splash->screen()->grabWindow(0).toImage();
        shown = shown.copy(QRect(splash->pos(), splash->size()));
        picture = splash->Image1()->Picture().Graphic()->Image();
    });
    ASSERT_TRUE(program.Start());
    EXPECT_TRUE(exposed);
    ASSERT_FALSE(shown.isNull());
    ASSERT_EQ(shown.size(), picture.size());
    // Compares one pixel with alpha masked off, since a screen grab need not keep alpha.
    EXPECT_EQ(shown.pixel(320, 300) & 0xFFFFFF, picture.pixel(320, 300) & 0xFFFFFF);
}

// The windows show the program's icon from the program folder's hicolor set.
TEST(FormsStartup, WindowsShowTheProgramIcon)
{
    ProgramFolder folder;
    // Links the program's icon folder into the test folder, so the icon is found in the program
    // folder's hicolor set.
    ASSERT_TRUE(QFile::link(zv::test::ProgramPath(QStringLiteral("icons")), folder.path(QStringLiteral("icons"))));
    const QList<QSize> sizes = zv::app::ProgramIcon().availableSizes();
    // Each listed square size must be available in the program icon.
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
    ASSERT_TRUE(QFileInfo::exists(
        folder.path(QStringLiteral("icons/hicolor/48x48/mimetypes/application-x-zepra-viewer-project-file.png"))));

    // Clears the application icon, so a window can show the icon only if this start sets it.
    QApplication::setWindowIcon(QIcon()); // none left by an earlier start
    zv::app::ZepraProgram program(zv::app::ProgramWindows({}));
    ASSERT_TRUE(program.Start());
    const QImage drawn = QImage(folder.path(QStringLiteral("icons/hicolor/48x48/apps/zepra-viewer.png")))
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(drawn.isNull());
    for (const QString& name : windowNames()) {
        const QWidget* window = program.Window(name);
        ASSERT_NE(window, nullptr) << name.toStdString();
        const QIcon icon = window->windowIcon();
        EXPECT_TRUE(icon.availableSizes().contains(QSize(48, 48))) << name.toStdString();
        // The 48-pixel pixmap of each window's icon must equal the 48x48 file pixel for pixel once
        // both are ARGB32.
        EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32), drawn)
            << name.toStdString();
    }
}

TEST(FormsStartup, AFailingWindowShowsOneMessageAndTheRestAreCreated)
{
    ProgramFolder folder;
    QList<zv::app::WindowCreation> windows = zv::app::ProgramWindows({});
    // The fourth window's factory throws, and Start must still succeed.
    windows[3].create = []() -> std::unique_ptr<QWidget> { throw zv::ui::Exception(QStringLiteral("Broken dialog")); };
    zv::app::ZepraProgram program(windows);
    ASSERT_TRUE(program.Start());
    // Exactly one error is reported, and it carries the exception text.
    EXPECT_EQ(folder.recorder.errors, QStringList{QStringLiteral("Broken dialog")});
    for (const QString& name : windowNames())
        EXPECT_EQ(program.Window(name) != nullptr, name != windows[3].name) << name.toStdString();
}

TEST(FormsStartup, MissingCatalogueEndsWithAMessageAndNoWindow)
{
    // Built with false, the folder lacks the catalogue, whose file name the single error must
    // contain.
    ProgramFolder folder(false);
    const qsizetype before = QApplication::topLevelWidgets().size();
    QStringList steps;
    zv::app::ZepraProgram program(zv::app::ProgramWindows({}), [&](const QString& s) { steps.append(s); });
    EXPECT_FALSE(program.Start());
    ASSERT_EQ(folder.recorder.errors.size(), 1);
    EXPECT_TRUE(folder.recorder.errors[0].contains(QStringLiteral("CT.qdb")))
        << folder.recorder.errors[0].toStdString();
    // Start stops right after uAppInitialize: no splash, no window, and the count of top-level
    // widgets is unchanged.
    EXPECT_EQ(steps, QStringList{QStringLiteral("uAppInitialize")});
    EXPECT_EQ(QApplication::topLevelWidgets().size(), before);
    EXPECT_EQ(program.MainWindow(), nullptr);
    // Run after a failed start returns 1.
    EXPECT_EQ(program.Run(), 1);
}

} // namespace
