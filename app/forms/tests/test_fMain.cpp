/*
 * Tests the main window TForm1 with the work area embedded: page walks, mode badges, panel
 * centring, the content probe, settings, the file-association question, message-box button texts,
 * F11 border toggling, the close question, help documents and the kiosk screen saver. Forms builds
 * both windows as the program does, and its click helper reaches controls by object name. Kiosk
 * mode is chosen with a "/ik" or "/IK" argument, and settings come from
 * ProgramFolder::setSettings. The folder's recorder captures probes, addresses, questions,
 * messages and documents.
 */
#include "FormsTestSupport.h"

#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "components/ShockwaveEx.h"
#include "components/mirelImageButton.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QAbstractButton>
#include <QBasicTimer>
#include <QDialog>
#include <QMessageBox>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include "tests/support/TestPaths.h"

namespace {

using zv::app::test::ProgramFolder;
namespace mouse = zv::ui::test_support;

// The main window and the work area it embeds, created as the program creates them.
struct Forms {
    explicit Forms(QStringList arguments = {})
    {
        main = std::make_unique<TForm1>(std::move(arguments));
        main->FormCreate();
        work = std::make_unique<TfrmImage>();
        work->FormCreate();
        main->SetWorkArea(work.get());
    }
    ~Forms()
    {
        work.reset();
        main.reset();
    }

    // Looks for an image button first, pressed and released with the mouse, and otherwise a glow
    // button, clicked. A missing or hidden control fails the test, since a user could not click
    // it; the assertions return only from this helper.
    void click(const QString& name) const
    {
        if (auto* image = main->findChild<TmirelImageButton*>(name)) {
            ASSERT_TRUE(image->isVisibleTo(main.get())) << name.toStdString();
            mouse::press(*image, Qt::LeftButton);
            mouse::release(*image, Qt::LeftButton);
            return;
        }
        auto* button = main->findChild<zv::app::TAdvGlowButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisibleTo(main.get())) << name.toStdString();
        button->click();
    }

    // Sends a key release straight to the main window; autoRepeat marks a repeated release, which
    // the F11 test expects to be ignored.
    void keyUp(int key, Qt::KeyboardModifiers modifiers = {}, bool autoRepeat = false) const
    {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(main.get(), &event);
    }

    std::unique_ptr<TForm1> main;
    std::unique_ptr<TfrmImage> work;
};

// One scripted action and the page, Mode, RoomType and StyleNo the main window must show after it.
// Names starting with "work area:" call the main window's page methods instead of a control.
struct Step {
    const char* control; // "timer" for the start page's timer
    int page;
    int mode;
    int roomType;
    int styleNo;
};

// kiosk adds the "/ik" argument; showMainMenu becomes the ShowMainMenu setting.
struct Walk {
    const char* title;
    bool kiosk;
    bool showMainMenu;
    std::vector<Step> steps;
};

// Each walk starts on piStart, and after every step the page, mode, room type and style are
// checked. Back buttons keep the last room type and style; only a new choice changes them. With
// the main menu switched off, or in kiosk mode, the start timer leads straight to piRoomType.
TEST(FormsPageFlow, ScriptedWalks)
{
    const Walk walks[] = {
        {"Viewer",
         false,
         true,
         {{"timer", piMenu, 0, 0, 0},
          {"btnViewer", piRoomType, 0, 0, 0},
          {"btnKouzina", piKitchen, 0, 4, 0},
          {"mirelImageButton25", piSelectColor, 0, 4, 3},
          {"btnBackColor", piKitchen, 0, 4, 3},
          {"btnBackKitchen", piRoomType, 0, 4, 3},
          {"mirelImageButton1", piExterior, 0, 9, 3},
          {"mirelImageButton6", piSelectColor, 0, 9, 5},
          {"btnBackColor", piExterior, 0, 9, 5},
          {"AdvGlowButton2", piMenu, 0, 9, 5}}},
        {"Nuvo then back to the menu",
         false,
         true,
         {{"timer", piMenu, 0, 0, 0},
          {"btnNuvo", piRoomType, 1, 0, 0},
          {"btnBanio", piBathroom, 1, 3, 0},
          {"mirelImageButton17", piNuvo, 1, 3, 2},
          {"work area: style", piBathroom, 1, 3, 2},
          {"mirelImageButton20", piNuvo, 1, 3, 5},
          {"work area: rooms", piRoomType, 1, 3, 5},
          {"mirelImageButton1", piExterior, 1, 9, 5},
          {"mirelImageButton2", piNuvo, 1, 9, 1},
          {"work area: menu", piMenu, 1, 9, 1}}},
        {"Altus", false, true, {{"timer", piMenu, 0, 0, 0}, {"btnAltus", piAltus, 2, 0, 0}}},
        {"Altus leaves a style page alone",
         false,
         true,
         {{"timer", piMenu, 0, 0, 0},
          {"btnAltus", piAltus, 2, 0, 0},
          {"work area: menu", piMenu, 2, 0, 0},
          {"btnViewer", piRoomType, 0, 0, 0},
          {"btnSaloni", piLivingRoom, 0, 7, 0},
          {"btnBackLivingRoom", piRoomType, 0, 7, 0},
          {"btnBackScr2", piMenu, 0, 7, 0}}},
        {"Without the main menu",
         false,
         false,
         {{"timer", piRoomType, 0, 0, 0},
          {"btnSaloni", piLivingRoom, 0, 7, 0},
          {"mirelImageButton44", piSelectColor, 0, 7, 1},
          {"AdvGlowButton13", piRoomType, 0, 7, 1},
          {"btnPaidiko", piKidsRoom, 0, 6, 1},
          {"AdvGlowButton10", piRoomType, 0, 6, 1}}},
        {"Kiosk",
         true,
         true,
         {{"timer", piRoomType, 0, 0, 0},
          {"btnYpnodomatio", piBedroom, 0, 8, 0},
          {"mirelImageButton55", piSelectColor, 0, 8, 5},
          {"btnBackColor", piBedroom, 0, 8, 5},
          {"AdvGlowButton12", piRoomType, 0, 8, 5}}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.title);
        ProgramFolder folder;
        folder.setSettings({walk.showMainMenu ? "ShowMainMenu=TRUE" : "ShowMainMenu=FALSE"});
        // A Nuvo style opens its sample room.
        ASSERT_TRUE(QFile::copy(zv::test::ProgramPath(QStringLiteral("Nuvo.qdb")), folder.path("Nuvo.qdb")));
        Forms forms(walk.kiosk ? QStringList{QStringLiteral("/ik")} : QStringList{});
        EXPECT_EQ(forms.main->ActivePageIndex(), piStart);
        for (const Step& step : walk.steps) {
            SCOPED_TRACE(step.control);
            const QLatin1String control(step.control);
            // The timer step calls Timer1Timer directly instead of waiting for the start page's
            // timer.
            if (control == QLatin1String("timer"))
                forms.main->Timer1Timer();
            else if (control == QLatin1String("work area: style"))
                forms.main->ShowStylePage();
            else if (control == QLatin1String("work area: rooms"))
                forms.main->ShowRoomTypePage();
            else if (control == QLatin1String("work area: menu"))
                forms.main->ShowMenuPage();
            else
                forms.click(QLatin1String(step.control));
            EXPECT_EQ(forms.main->ActivePageIndex(), step.page);
            EXPECT_EQ(forms.main->Mode, step.mode);
            EXPECT_EQ(forms.main->RoomType, step.roomType);
            EXPECT_EQ(forms.main->StyleNo, step.styleNo);
        }
        // The back-to-menu buttons are shown only when the main menu is on and kiosk mode is off.
        const bool menuButtons = walk.showMainMenu && !walk.kiosk;
        EXPECT_EQ(forms.main->findChild<QWidget*>(QStringLiteral("btnBackScr2"))->isHidden() == false, menuButtons);
        EXPECT_EQ(forms.main->findChild<QWidget*>(QStringLiteral("AdvGlowButton6"))->isHidden() == false, menuButtons);
    }
}

TEST(FormsPageFlow, ModeBadgesFollowTheMode)
{
    ProgramFolder folder;
    Forms forms;
    // Counts how many of the eight badges named prefix1 to prefix8 are shown.
    const auto badgesShown = [&](const char* prefix) {
        int shown = 0;
        for (int i = 1; i <= 8; ++i)
            shown +=
                forms.main->findChild<QWidget*>(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i))->isHidden()
                == false;
        return shown;
    };
    EXPECT_EQ(badgesShown("imViewer"), 8);
    EXPECT_EQ(badgesShown("imViewerNuvo"), 0);
    forms.main->Timer1Timer();
    forms.click(QStringLiteral("btnNuvo"));
    EXPECT_EQ(badgesShown("imViewer"), 0);
    EXPECT_EQ(badgesShown("imViewerNuvo"), 8);
    // Back to the menu and into Altus, the Nuvo badges stay shown.
    forms.click(QStringLiteral("btnBackScr2"));
    forms.click(QStringLiteral("btnAltus"));
    EXPECT_EQ(badgesShown("imViewerNuvo"), 8);
}

// In an 800x700 window, the single direct child panel of each page keeps its 955x540 size and is
// centred. The page is narrower than the panel, so the panel sits at a negative x; for a page 800
// wide that is (800 - 955) / 2 = -77.
TEST(FormsPageFlow, PanelsCentredInTheirPages)
{
    ProgramFolder folder;
    Forms forms;
    forms.main->resize(800, 700);
    forms.main->show();
    for (int index : {piStart, piMenu, piKitchen, piSlideShow}) {
        forms.main->ShowPage(index);
        QApplication::processEvents();
        const QWidget* page = forms.main->Page(index);
        // The page's first direct child widget is taken to be its panel.
        const QWidget* panel = page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(panel->size(), QSize(955, 540));
        EXPECT_EQ(panel->pos(), QPoint((page->width() - 955) / 2, (page->height() - 540) / 2)) << index;
        EXPECT_LT(panel->x(), 0);
    }
}

// The content package is probed once, by its absolute path in the program folder. The viewer
// button and ViewerContentInstalled follow the result. Without the content, the remaining two
// buttons move to 171 and 171 + 220 + 171 = 562. The update address ends with ZV=111 when
// installed and ZV=011 otherwise, followed by the file version.
TEST(FormsMainWindow, ViewerProbeByAbsolutePathRespacesTheModes)
{
    for (const bool installed : {true, false}) {
        ProgramFolder folder;
        folder.recorder.probeSucceeds = installed;
        Forms forms;
        ASSERT_EQ(folder.recorder.probes, QStringList{folder.path(QStringLiteral("pBTR1.bpl"))});
        auto* viewer = forms.main->findChild<TmirelImageButton*>(QStringLiteral("btnViewer"));
        auto* nuvo = forms.main->findChild<TmirelImageButton*>(QStringLiteral("btnNuvo"));
        auto* altus = forms.main->findChild<TmirelImageButton*>(QStringLiteral("btnAltus"));
        EXPECT_EQ(viewer->isHidden() == false, installed);
        EXPECT_EQ(forms.main->ViewerContentInstalled, installed);
        if (!installed) {
            EXPECT_EQ(nuvo->Left(), 171);
            EXPECT_EQ(altus->Left(), 171 + 220 + 171);
        }
        forms.main->ShowPage(piMenu);
        forms.click(QStringLiteral("AdvGlowButton1"));
        ASSERT_EQ(folder.recorder.addresses.size(), 1);
        EXPECT_TRUE(folder.recorder.addresses[0].endsWith(
            QStringLiteral("/update.php?ZV=%1&Version=" ZV_FILE_VERSION).arg(installed ? "111" : "011")));
    }
}

// Settings reach the window as follows. The screen-saver interval defaults to 300000 ms, and
// DebugMode with a 9-minute setting gives 5000 ms and shows the file-name label. "N" and "no" read
// as false. Kiosk hides the cursor, the exit and help buttons and the border and keeps the window
// on top. A slide interval of 0 leaves Timer2 at 3000 ms.
TEST(FormsMainWindow, SettingsReachTheWindow)
{
    struct Case {
        const char* title;
        QStringList settings;
        bool kiosk;
        int saverInterval;
        bool debugLabel;
        bool cursorHidden;
        bool exitButtons;
        TForm1::TBorderStyle border;
    } cases[] = {
        {"defaults", {}, false, 300000, false, false, true, TForm1::bsSizeable},
        {"debug",
         {"DebugMode=TRUE", "ScreenSaverTimerIntervalMins=9"},
         false,
         5000,
         true,
         false,
         true,
         TForm1::bsSizeable},
        {"borderless, no cursor", {"ShowBorders=N", "ShowCursor=no"}, false, 300000, false, true, true, TForm1::bsNone},
        {"kiosk hides the cursor whatever the setting",
         {"ShowCursor=TRUE", "ShowBorders=TRUE"},
         true,
         300000,
         false,
         true,
         false,
         TForm1::bsNone},
        {"no slide seconds: the default step",
         {"SlideShowTimerIntervalSecs=0"},
         false,
         300000,
         false,
         false,
         true,
         TForm1::bsSizeable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ProgramFolder folder;
        folder.setSettings(c.settings);
        {
            Forms forms(c.kiosk ? QStringList{QStringLiteral("/IK")} : QStringList{});
            EXPECT_EQ(forms.main->timerSS.Interval(), c.saverInterval);
            EXPECT_EQ(forms.main->Timer2.Interval(), 3000);
            EXPECT_EQ(forms.main->findChild<QWidget*>(QStringLiteral("lblFileNameShown"))->isHidden() == false,
                      c.debugLabel);
            EXPECT_EQ(zv::ui::ScreenCursor() == zv::ui::crNone, c.cursorHidden);
            EXPECT_EQ(forms.main->findChild<QWidget*>(QStringLiteral("ibExit3Saloni"))->isHidden() == false,
                      c.exitButtons);
            EXPECT_EQ(forms.main->findChild<QWidget*>(QStringLiteral("btnViewerHelp"))->isHidden() == false, !c.kiosk);
            EXPECT_EQ(forms.main->BorderStyle(), c.border);
            EXPECT_EQ(bool(forms.main->windowFlags() & Qt::WindowStaysOnTopHint), c.kiosk);
        }
        // Once the windows are destroyed, the screen cursor is back to the default.
        EXPECT_EQ(zv::ui::ScreenCursor(), zv::ui::crDefault);
    }
}

// The association question is asked only outside kiosk mode when .zprj is not registered. Yes
// attempts one registration, and a failed registration shows one message.
TEST(FormsMainWindow, FileAssociationAskedOnlyInNormalMode)
{
    struct Case {
        const char* title;
        bool kiosk;
        bool registered;
        QMessageBox::StandardButton answer;
        bool succeeds;
        int questions;
        int registrations;
        int messages;
    } cases[] = {
        {"registered", false, true, QMessageBox::Yes, true, 0, 0, 0},
        {"answer no", false, false, QMessageBox::No, true, 1, 0, 0},
        {"answer yes", false, false, QMessageBox::Yes, true, 1, 1, 0},
        {"no rights", false, false, QMessageBox::Yes, false, 1, 1, 1},
        {"kiosk", true, false, QMessageBox::Yes, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ProgramFolder folder;
        folder.recorder.typeRegistered = c.registered;
        folder.recorder.answers.push_back(c.answer);
        folder.recorder.registrationSucceeds = c.succeeds;
        Forms forms(c.kiosk ? QStringList{QStringLiteral("/IK")} : QStringList{});
        EXPECT_EQ(folder.recorder.questions.size(), c.questions);
        EXPECT_EQ(folder.recorder.registrations, c.registrations);
        EXPECT_EQ(folder.recorder.messages.size(), c.messages);
        // The question names the .zprj extension twice.
        if (c.questions) {
            EXPECT_EQ(folder.recorder.questions[0].count(QStringLiteral(".zprj")), 2);
        }
        if (c.messages) {
            EXPECT_TRUE(folder.recorder.messages[0].contains(QStringLiteral("επέκτασης .zprj")));
        }
    }
}

// At start-up the language is chosen before the localizer switches the windows to it.
TEST(FormsMainWindow, FileAssociationAskedInTheChosenLanguage)
{
    ProgramFolder folder;
    folder.recorder.typeRegistered = false;
    folder.recorder.answers.push_back(QMessageBox::Yes);
    folder.recorder.registrationSucceeds = false;
    // The chosen language is English while the localizer is switched to Greek; both texts come out
    // in English, following the chosen language.
    const zv::app::test::ScopedLanguage english(zv::app::LcidEnglish);
    zv::i18n::TheLocalizer().SwitchTo(zv::app::LcidGreek);
    ASSERT_EQ(zv::app::CurLCID(), zv::app::LcidEnglish);
    Forms forms;
    EXPECT_EQ(folder.recorder.questions,
              QStringList{QStringLiteral("Extension .zprj has not been associated with ZEPRA Viewer. Would you like to "
                                         "associate .zprj with ZEPRA Viewer?")});
    EXPECT_EQ(folder.recorder.messages,
              QStringList{QStringLiteral("Could not associate extension .zprj. Please run the application with "
                                         "administrative rights")});
}

// The program's own message boxes name their buttons in the interface language.
TEST(FormsMessageBoxes, ButtonsSpeakTheInterfaceLanguage)
{
    // For Greek and English, the program's own message box names its Yes and No buttons in that
    // language, and MessageButtonText gives the matching OK text.
    struct Case {
        int lcid;
        QStringList buttons;
    } cases[] = {{zv::app::LcidGreek, {"Ναι", "Όχι"}}, {zv::app::LcidEnglish, {"Yes", "No"}}};
    for (const Case& c : cases) {
        const zv::app::test::ScopedLanguage language(c.lcid);
        QStringList shown;
        // Runs once the modal box's event loop is running: it reads the button texts and closes
        // the box with No.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* button : box->buttons())
                shown << button->text();
            box->done(QMessageBox::No);
        });
        const QMessageBox::StandardButton answer = zv::app::Environment().messageDlg(
            QMessageBox::Warning, QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        EXPECT_EQ(answer, QMessageBox::No);
        // Both lists are sorted, since the order of the buttons is left to the platform's button
        // layout.
        shown.sort();
        QStringList expected = c.buttons;
        expected.sort();
        EXPECT_EQ(shown, expected) << c.lcid;
        EXPECT_EQ(zv::app::MessageButtonText(QMessageBox::Ok), c.lcid == zv::app::LcidEnglish ? "OK" : "Εντάξει");
    }
}

// Ctrl+F11 and Shift+F11 change nothing. Plain F11 removes the border and fills the screen from
// (0, 0). An auto-repeated release is ignored. A second F11 restores the border and a frame that
// fits the available area.
TEST(FormsMainWindow, F11SwitchesTheBorder)
{
    ProgramFolder folder;
    Forms forms;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    forms.keyUp(Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(forms.main->BorderStyle(), TForm1::bsSizeable);
    forms.keyUp(Qt::Key_F11);
    EXPECT_EQ(forms.main->BorderStyle(), TForm1::bsNone);
    EXPECT_EQ(forms.main->geometry(), QRect(QPoint(0, 0), screen));
    forms.keyUp(Qt::Key_F11, {}, true);
    EXPECT_EQ(forms.main->BorderStyle(), TForm1::bsNone);
    forms.keyUp(Qt::Key_F11);
    EXPECT_EQ(forms.main->BorderStyle(), TForm1::bsSizeable);
    // The screen's size again, as far as the frame leaves room for it on the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = forms.main->frameGeometry();
    EXPECT_TRUE(available.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    // The frame takes the available size, but grows no larger than the screen plus the frame's own
    // decoration.
    EXPECT_EQ(frame.size(), available.size().boundedTo(screen + (frame.size() - forms.main->size())));
    forms.keyUp(Qt::Key_F11, Qt::ShiftModifier);
    EXPECT_EQ(forms.main->BorderStyle(), TForm1::bsSizeable);
}

// Closing asks only on piAltus with modified work, and a No answer keeps the window open; other
// pages close without a question.
TEST(FormsMainWindow, CloseQueryOnlyOnTheAltusPage)
{
    struct Case {
        const char* title;
        int page;
        bool modified;
        QMessageBox::StandardButton answer;
        int questions;
        bool closed;
    } cases[] = {
        {"Altus, modified, No", piAltus, true, QMessageBox::No, 1, false},
        {"Altus, modified, Yes", piAltus, true, QMessageBox::Yes, 1, true},
        {"Altus, unmodified", piAltus, false, QMessageBox::No, 0, true},
        {"Nuvo, modified", piNuvo, true, QMessageBox::No, 0, true},
        {"menu", piMenu, true, QMessageBox::No, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ProgramFolder folder;
        Forms forms;
        forms.main->show();
        forms.main->ShowPage(c.page);
        forms.work->Modified = c.modified;
        folder.recorder.answers.push_back(c.answer);
        EXPECT_EQ(forms.main->close(), c.closed);
        EXPECT_EQ(folder.recorder.questions.size(), c.questions);
        EXPECT_EQ(forms.main->isVisible(), !c.closed);
    }
}

// When the help document is absent, its path in the program folder is still recorded, and the help
// error message is shown.
TEST(FormsMainWindow, HelpDocumentMissingShowsTheMessage)
{
    ProgramFolder folder;
    Forms forms;
    forms.main->ShowPage(piSlideShow);
    forms.click(QStringLiteral("btnViewerHelp"));
    EXPECT_EQ(folder.recorder.documents, QStringList{folder.path(QStringLiteral("docs/ZEPRA_viewer_gr.pdf"))});
    EXPECT_EQ(folder.recorder.messages,
              QStringList{QString::fromUtf8("Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας.")});
}

TEST(FormsMainWindow, HelpDocumentTheOpenerCannotOpenShowsTheMessage)
{
    ProgramFolder folder;
    QDir(folder.path(QString())).mkpath(QStringLiteral("docs"));
    // An empty file is enough for the document to exist, so only the opener's result decides
    // whether the message appears.
    QFile(folder.path(QStringLiteral("docs/ZEPRA_viewer_gr.pdf"))).open(QIODevice::WriteOnly);
    Forms forms;
    forms.main->ShowPage(piSlideShow);
    forms.click(QStringLiteral("btnViewerHelp"));
    EXPECT_TRUE(folder.recorder.messages.isEmpty());
    folder.recorder.openerOutcome = zv::sys::OpenResult::OpenerFailed;
    forms.click(QStringLiteral("btnViewerHelp"));
    EXPECT_EQ(folder.recorder.messages,
              QStringList{QString::fromUtf8("Δεν ήταν δυνατό το άνοιγμα του αρχείου βοήθειας.")});
}

// In kiosk mode on the office page, a screen-saver tick shows piScreenSaver playing
// screen-saver.current.swf with scale mode 1, and a second tick keeps it. A key release and a
// click on the movie each end it and return to piOffice.
TEST(FormsScreenSaver, StartedEndedByKeyAndByClick)
{
    ProgramFolder folder;
    Forms forms({QStringLiteral("/IK")});
    forms.main->Timer1Timer();
    forms.click(QStringLiteral("btnGrafeio"));
    ASSERT_EQ(forms.main->ActivePageIndex(), piOffice);

    forms.main->timerSSTimer();
    ASSERT_NE(forms.main->ScreenSaverMovie, nullptr);
    EXPECT_EQ(forms.main->ActivePageIndex(), piScreenSaver);
    EXPECT_EQ(forms.main->ScreenSaverMovie->Movie(), folder.path(QStringLiteral("screen-saver.current.swf")));
    EXPECT_EQ(forms.main->ScreenSaverMovie->ScaleMode(), 1);
    forms.main->timerSSTimer();
    EXPECT_EQ(forms.main->ActivePageIndex(), piScreenSaver);
    forms.keyUp(Qt::Key_A);
    EXPECT_EQ(forms.main->ScreenSaverMovie, nullptr);
    EXPECT_EQ(forms.main->ActivePageIndex(), piOffice);

    forms.main->timerSSTimer();
    // QPointer becomes null once the movie object is deleted, which shows when it was freed.
    QPointer<TShockwaveFlashEx> movie = forms.main->ScreenSaverMovie;
    ASSERT_NE(movie, nullptr);
    mouse::press(*movie, Qt::LeftButton);
    mouse::release(*movie, Qt::LeftButton);
    // Freed only after its own click has returned.
    EXPECT_NE(movie, nullptr);
    // Processing pending events lets the deferred deletion run.
    zv::ui::Application::ProcessMessages();
    EXPECT_EQ(movie, nullptr);
    EXPECT_EQ(forms.main->ActivePageIndex(), piOffice);
}

// A tick starts no screen saver outside kiosk mode, nor while a modal box is shown; once the box
// is hidden, the next tick starts it.
TEST(FormsScreenSaver, NotStartedInNormalModeNorOverAModalBox)
{
    {
        ProgramFolder folder;
        Forms forms;
        forms.main->timerSSTimer();
        EXPECT_EQ(forms.main->ScreenSaverMovie, nullptr);
    }
    ProgramFolder folder;
    Forms forms({QStringLiteral("/IK")});
    forms.main->show();
    QDialog box(forms.main.get());
    box.setModal(true);
    box.show();
    ASSERT_NE(QApplication::activeModalWidget(), nullptr);
    forms.main->timerSSTimer();
    EXPECT_EQ(forms.main->ScreenSaverMovie, nullptr);
    EXPECT_EQ(forms.main->ActivePageIndex(), piStart);
    box.hide();
    forms.main->timerSSTimer();
    EXPECT_NE(forms.main->ScreenSaverMovie, nullptr);
}

// The countdown is off at start and is switched on by a short idle spell, but only when
// EnableScreenSaver is TRUE.
TEST(FormsScreenSaver, IdleRestartsTheCountdownOnlyWhenEnabled)
{
    for (const bool enabled : {true, false}) {
        ProgramFolder folder;
        folder.setSettings({enabled ? "EnableScreenSaver=TRUE" : "EnableScreenSaver=FALSE"});
        Forms forms({QStringLiteral("/IK")});
        EXPECT_FALSE(forms.main->timerSS.Enabled());
        // The countdown restarts whenever the event loop falls idle.
        QEventLoop idle;
        // Running a local loop for 30 ms gives the event loop time to fall idle.
        QTimer::singleShot(30, &idle, &QEventLoop::quit);
        idle.exec();
        EXPECT_EQ(forms.main->timerSS.Enabled(), enabled);
    }
}

// Qt's own housekeeping timers (the pixmap cache flushes every 10 s for half a minute after
// start) are no activity of the program: they do not push the screen saver back, while a
// timer of the program, like the slide timer, does.
TEST(FormsScreenSaver, QtHousekeepingTimersDoNotDelayIt)
{
    // With the saver at 300 ms, a 20 ms housekeeping timer alone lets it start within 5 s, and the
    // tick then ends the wait early. An enabled 20 ms program timer keeps pushing it back, so
    // after 1200 ms no movie exists.
    for (const bool programTimer : {false, true}) {
        SCOPED_TRACE(programTimer ? "a timer of the program" : "a housekeeping timer");
        ProgramFolder folder;
        Forms forms({QStringLiteral("/IK")});
        forms.main->timerSS.SetInterval(300);
        QEventLoop loop;
        // Ticks every 20 ms as a direct timer event; it ends the wait once the saver runs.
        struct Housekeeping : QObject {
            std::function<void()> tick;
            void timerEvent(QTimerEvent*) override { tick(); }
        } housekeeping;
        housekeeping.tick = [&] {
            if (forms.main->ScreenSaverMovie)
                loop.quit();
        };
        // QBasicTimer delivers plain timer events to the object, like Qt's internal timers, rather
        // than through a program TTimer.
        QBasicTimer ticks;
        ticks.start(20, &housekeeping);
        zv::ui::TTimer slides;
        slides.SetInterval(20);
        slides.SetOnTimer([](QObject*) {});
        slides.SetEnabled(programTimer);
        // The 5 s limit only bounds a failing wait; the 1200 ms run is four times the saver
        // interval.
        QTimer::singleShot(programTimer ? 1200 : 5000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(forms.main->ScreenSaverMovie != nullptr, !programTimer);
    }
}

} // namespace
