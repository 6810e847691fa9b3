/*
 * Runs the main window's page flow. The constructor wires the three timers and builds the
 * components. FormCreate then reads the settings, picks normal or kiosk layout and shows the start
 * page, and Timer1 moves on to the menu or room-type page after two seconds. Button handlers
 * record Mode, RoomType and StyleNo and switch pages through ShowPage, which moves the one shared
 * work area into the Nuvo or Altus page. In kiosk mode, idle passes keep restarting timerSS; when
 * it fires, a movie covers the screen-saver page until a click posts WM_ENDSCREENSAVER. An
 * application-wide event filter sends this window's keys to the work area or to FormKeyUp.
 */
#include "app/forms/fMain.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"
#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "app/forms/LocalizedImages.h"
#include "app/forms/MainSettings.h"
#include "app/forms/fImage.h"
#include "app/forms/fSplashScreen.h"
#include "app/reports/qrQBTprev.h"
#include "components/ShockwaveEx.h"
#include "components/mirelImageButton.h"
#include "platform/ui/Application.h"
#include "platform/ui/Text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>

// Set by the constructor; as a QPointer it reads null once the window has been destroyed.
QPointer<TForm1> Form1;

using zv::app::TAdvGlowButton;
using zv::app::TImage;
using zv::app::TLabel;

namespace {

// The caption stored in the form; the code fills in the version.
const char* const kStoredCaption = "ZEPRA Viewer® 2009%s";

// The eleven exit buttons, one for each content page; FormCreate shows them only in normal mode
// and dereferences each lookup, so every name must be created by CreateComponents.
const char* const kExitButtons[] = {"ibExit1",         "ibExit2",        "ibExit3banio",  "ibExit3Kouzina",
                                    "ibExit3Grafeio",  "ibExit3Paidiko", "ibExit3Saloni", "ibExit3Ypnodomatio",
                                    "ibExit3Exterior", "ibExit4",        "ibExit5"};

// Reads this process's status file and takes a TracerPid other than 0 as a tracer being attached.
// For example, "TracerPid:\t812" gives mid(10) = "\t812", trimmed to "812", so the result is true.
// The result is false when the file cannot be opened or has no such line.
bool debuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("TracerPid:"))
            return line.mid(10).trimmed() != "0";
    return false;
}

// The primary screen's size placed at origin 0,0, or 1024 x 768 when no screen is known; used as
// the frameless full-screen bounds.
QRect screenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? QRect(QPoint(0, 0), screen->geometry().size()) : QRect(0, 0, 1024, 768);
}

} // namespace

int MainMenuTarget(bool showMainMenu)
{
    return showMainMenu ? piMenu : piRoomType;
}

// The timers start disabled. Timer1's 2000 ms is how long the start page shows; the intervals of
// Timer2 and timerSS come from the settings in FormCreate. The filter is installed on the whole
// application, so eventFilter sees the key events of every widget and has to pick out this
// window's own.
TForm1::TForm1(QStringList arguments, QWidget* parent) : QWidget(parent), arguments_(std::move(arguments))
{
    Form1 = this;
    setWindowTitle(QString::fromUtf8(kStoredCaption));
    Timer1.SetEnabled(false);
    Timer1.SetInterval(2000);
    Timer1.SetOnTimer([this](QObject*) { Timer1Timer(); });
    Timer2.SetEnabled(false);
    Timer2.SetOnTimer([this](QObject*) { Timer2Timer(); });
    timerSS.SetEnabled(false);
    timerSS.SetOnTimer([this](QObject*) { timerSSTimer(); });
    CreateComponents();
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    // The localizer is program-wide and outlives the window.
    zv::i18n::TheLocalizer().RemoveLanguageSwitched(this);
    // Undoes the registration made at the end of FormCreate.
    zv::app::UnregisterLocaleWindow(WindowHandle());
    // The work area is a window of its own, only shown inside a page.
    if (workArea_ && IsOwnWidget(workArea_))
        workArea_->setParent(nullptr);
}

// Needs the widgets from CreateComponents, since it finds them by name and dereferences each one
// without a check. It sets created_ last, which is what lets the idle handler and the key filter
// act.
void TForm1::FormCreate()
{
    using namespace zv::app;
    FormEnvironment& env = Environment();
    installQbtPreviewInterface();
    Mode = 0;
    ViewerContentInstalled = true;
    // Fills the stored caption's placeholder with " v." and the product version.
    setWindowTitle(zv::ui::format(QString::fromUtf8(kStoredCaption), {QStringLiteral(" v.") + env.productVersion}));
    DebugMode = false;
    ScreenSaverMovie = nullptr;
    // False selects the unattended layout below: frameless, always on top, no exit buttons or help
    // button, and the screen saver allowed.
    NormalMode = NormalModeFromArguments(arguments_);
    // Only in normal mode, so an unattended start never stops on a question.
    if (NormalMode)
        CheckFileAssociation();

    // Without the first room library the Viewer mode is not offered.
    if (!env.probeLibrary(ProgramFile(QStringLiteral("pBTR1.bpl")))) {
        auto* viewer = findChild<TmirelImageButton*>(QStringLiteral("btnViewer"));
        auto* nuvo = findChild<TmirelImageButton*>(QStringLiteral("btnNuvo"));
        auto* altus = findChild<TmirelImageButton*>(QStringLiteral("btnAltus"));
        const auto* menu = findChild<TImage*>(QStringLiteral("imgMenuScreen"));
        viewer->SetVisible(false);
        // With Viewer hidden, the lefts of the two remaining mode buttons are recomputed from the
        // menu picture's left and width.
        const ModeButtonLefts lefts = RespaceModeButtons(menu->x(), menu->width(), nuvo->Width(), altus->Width());
        nuvo->SetLeft(lefts.nuvo);
        altus->SetLeft(lefts.altus);
        // Passed on in the update address by AdvGlowButton1Click.
        ViewerContentInstalled = false;
    }
    // Started here, so the two seconds of the start page count from this point on.
    Timer1.SetEnabled(true);

    const std::unique_ptr<zv::sys::SettingsStore> store = env.openSettings();
    // Slides must already exist, because its transition names are handed to the settings reader.
    const TMainSettings settings = ReadMainSettings(*store, NormalMode, SlideTransitionNames(*Slides));
    DebugMode = settings.DebugMode;
    findChild<TLabel*>(QStringLiteral("lblFileNameShown"))->setVisible(DebugMode);
    ProjectsFolderName() = settings.ProjectsFolder;
    findChild<TAdvGlowButton*>(QStringLiteral("btnPrint"))->SetShowHint(NormalMode);
    if (NormalMode) {
        ApplyBorder(settings.ShowBorders ? bsSizeable : bsNone);
        // The maximised size also where no window manager maximises.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(screen->availableGeometry());
        setWindowState(Qt::WindowMaximized);
    } else {
        ApplyBorder(bsNone);
        findChild<TAdvGlowButton*>(QStringLiteral("btnViewerHelp"))->hide();
        setGeometry(screenGeometry());
    }
    // Exit buttons appear only in normal mode.
    for (const char* name : kExitButtons)
        findChild<TmirelImageButton*>(QLatin1String(name))->SetVisible(NormalMode);
    // With the main menu off, both buttons of the room-type page that lead to the menu page are
    // hidden; btnBackScr2Click checks the same flag.
    ShowMainMenu = settings.ShowMainMenu;
    findChild<TAdvGlowButton*>(QStringLiteral("AdvGlowButton6"))->setVisible(ShowMainMenu);
    findChild<TAdvGlowButton*>(QStringLiteral("btnBackScr2"))->setVisible(ShowMainMenu);
    EnableScreenSaver = settings.EnableScreenSaver;
    ScreenSaverMinutes = settings.ScreenSaverMinutes;
    timerSS.SetInterval(ScreenSaverInterval(ScreenSaverMinutes, DebugMode));
    SlideShowSeconds = settings.SlideShowSeconds;
    Timer2.SetInterval(SlideShowInterval(SlideShowSeconds));
    ShowCursor = settings.ShowCursor;
    // The guard is kept for the window's whole life, so the cursor stays hidden until the window
    // is destroyed.
    if (!ShowCursor)
        hiddenCursor_.emplace(zv::ui::crNone);
    ColorItemHeight = settings.ColorItemHeight;

    // Pages 1 to 11 take the size of their background picture. This relies on the background being
    // the panel's first direct TImage child, which panelOf creates before anything else. The start
    // page's panel is the picture itself and needs no resizing.
    for (int i = piMenu; i <= piSlideShow; ++i) {
        auto* background = panels_[i]->findChild<TImage*>(QString(), Qt::FindDirectChildrenOnly);
        panels_[i]->resize(background->Picture().Width(), background->Picture().Height());
    }
    ShowPage(piStart);
    auto* play = findChild<TmirelImageButton*>(QStringLiteral("btnPlay"));
    auto* pause = findChild<TmirelImageButton*>(QStringLiteral("btnPause"));
    // Pause starts hidden in Play's place, so the two buttons share one spot.
    pause->SetBounds(play->Left(), play->Top(), pause->Width(), pause->Height());
    pause->SetVisible(false);
    LoadLocalizedImages();
    RegisterLocaleWindow(WindowHandle());
    zv::i18n::TheLocalizer().RegisterForm(*this, {QStringLiteral("Form1"), {}, {}});
    // The window is passed as context so the destructor can remove this callback.
    zv::i18n::TheLocalizer().SetLanguageSwitched([this] { LocaleSwitched(); }, this);
    ApplicationEvents1 = new zv::ui::IdleEvents([this] { ApplicationEvents1Idle(); }, this);
    // Set last: the idle handler and the event filter do nothing until the settings are in place.
    created_ = true;
}

int TForm1::ActivePageIndex() const
{
    return cxPageControl1->currentIndex();
}

QWidget* TForm1::ActivePage() const
{
    return cxPageControl1->currentWidget();
}

QWidget* TForm1::Page(int index) const
{
    return cxPageControl1->widget(index);
}

// On showing Nuvo or Altus, addWidget moves the single work area into that page's layout, taking
// it from the other page if need be. show() is needed because Qt hides a widget when it changes
// parent.
void TForm1::ShowPage(int index)
{
    if ((index == piNuvo || index == piAltus) && workArea_ && workArea_->parentWidget() != Page(index)) {
        Page(index)->layout()->addWidget(workArea_);
        workArea_->show();
    }
    cxPageControl1->setCurrentIndex(index);
}

void TForm1::ShowStylePage()
{
    // RoomType holds a style page's index (3 to 9, taken from the room button's Tag), so it is
    // used as the page index directly.
    ShowPage(RoomType);
}

void TForm1::ShowMenuPage()
{
    ShowPage(piMenu);
}

void TForm1::ShowRoomTypePage()
{
    ShowPage(piRoomType);
}

void TForm1::SetWorkArea(TfrmImage* workArea)
{
    workArea_ = workArea;
}

// Called from a page's OnResize; the panel is kept centred in its page.
void TForm1::CenterPanel(int pageIndex)
{
    QWidget* panel = panels_[pageIndex];
    if (panel)
        panel->move(zv::app::CenteredOrigin(Page(pageIndex)->size(), panel->size()));
}

// Eight badge pairs: pair 1 is on the room-type page and pairs 2 to 8 are on the style pages. In
// each pair exactly one badge is visible.
void TForm1::ShowBadges(bool viewer)
{
    for (int i = 1; i <= 8; ++i) {
        findChild<TImage*>(QStringLiteral("imViewer%1").arg(i))->setVisible(viewer);
        findChild<TImage*>(QStringLiteral("imViewerNuvo%1").arg(i))->setVisible(!viewer);
    }
}

// setWindowFlags hides a window that is showing, so a shown window is shown again. Kiosk mode adds
// stay-on-top.
void TForm1::ApplyBorder(TBorderStyle style)
{
    const bool shown = isVisible();
    Qt::WindowFlags flags = Qt::Window;
    if (!NormalMode)
        flags |= Qt::WindowStaysOnTopHint;
    if (style == bsNone)
        flags |= Qt::FramelessWindowHint;
    setWindowFlags(flags);
    borderStyle_ = style;
    if (shown)
        show();
}

void TForm1::LoadLocalizedImages()
{
    zv::app::LoadLocalizedImages(zv::app::ProgramFile(zv::app::ImageLibraryName(zv::app::CurLCID())),
                                 zv::app::MainWindowImageRows(), *this);
}

// An already registered type returns at once, and a "No" answer returns without a message. A
// failed registration, or any std::exception on the way, ends in the could-not-associate message.
void TForm1::CheckFileAssociation()
{
    using namespace zv::app;
    FormEnvironment& env = Environment();
    const QString extension = QStringLiteral(".zprj");
    // Asked while the windows are created, before the localizer switches: in the language
    // chosen already.
    const int language = CurLCID();
    try {
        if (env.isProjectTypeRegistered())
            return;
        const QString question =
            zv::ui::format(uResStrings::StrMsgNoExtensionAssociationFound.text(language), {extension, extension});
        if (env.messageDlg(QMessageBox::Warning, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            != QMessageBox::Yes)
            return;
        if (env.registerProjectType())
            return;
    } catch (const std::exception&) {
        // Every failure ends in the message below; start-up goes on.
    }
    env.showMessage(zv::ui::format(uResStrings::StrMsgCouldNotAssociateExtension.text(language), {extension}));
}

// One-shot: it disables itself before leaving the start page.
void TForm1::Timer1Timer()
{
    Timer1.SetEnabled(false);
    ShowPage(MainMenuTarget(ShowMainMenu));
}

void TForm1::btnViewerClick()
{
    // The Mode values are 0 Viewer, 1 Nuvo and 2 Altus; btnStyleSelect branches on them.
    Mode = 0;
    ShowBadges(true);
    ShowPage(piRoomType);
}

void TForm1::btnNuvoClick()
{
    Mode = 1;
    ShowBadges(false);
    ShowPage(piRoomType);
}

void TForm1::btnAltusClick()
{
    // Altus skips the room-type and style pages and goes straight into the work area.
    Mode = 2;
    if (workArea_)
        workArea_->StartAltus();
    ShowPage(piAltus);
}

void TForm1::btnFavAreaSelect(QObject* sender)
{
    // A room button's Tag is its style page index; for example btnSaloni, Tag 7, leads to
    // piLivingRoom.
    RoomType = quint8(static_cast<zv::ui::TGraphicControl*>(sender)->Tag());
    ShowPage(RoomType);
}

void TForm1::btnBasicMenu()
{
    ShowPage(MainMenuTarget(ShowMainMenu));
}

void TForm1::btnBackScr2Click()
{
    if (ShowMainMenu)
        ShowPage(piMenu);
}

void TForm1::btnStyleSelect(QObject* sender)
{
    // The Tag is the style number 1 to 5. Viewer moves on to colours, while Nuvo loads the sample
    // room under an hourglass cursor that lasts while the room loads; any other Mode changes
    // nothing.
    StyleNo = int(static_cast<zv::ui::TGraphicControl*>(sender)->Tag());
    if (Mode == 0) {
        ShowPage(piSelectColor);
    } else if (Mode == 1) {
        const zv::ui::CursorGuard hourglass(zv::ui::crHourGlass);
        if (workArea_)
            workArea_->LoadSampleRoom(RoomType, StyleNo);
        ShowPage(piNuvo);
    }
}

void TForm1::btnBackStyle()
{
    ShowPage(piRoomType);
}

void TForm1::btnBackColorClick()
{
    ShowPage(RoomType);
}

void TForm1::btnViewBasicMenuClick()
{
    // Each way off the slideshow page first stops the show and unloads the room-picture library.
    StopSlideShow();
    ShowPage(MainMenuTarget(ShowMainMenu));
}

void TForm1::btnViewChangeColorClick()
{
    StopSlideShow();
    ShowPage(piSelectColor);
}

void TForm1::btnViewChangeAreaClick()
{
    StopSlideShow();
    ShowPage(piRoomType);
}

void TForm1::btnViewBackClick()
{
    StopSlideShow();
    ShowPage(piSelectColor);
}

void TForm1::ibExit1Click()
{
    close();
}

void TForm1::LumacraftClick()
{
    TfrmSplashScreen about(this);
    about.ShowAbout();
}

void TForm1::LumacraftEnter(QObject* sender)
{
    // Hover colour; leaving restores the grey given in contentDecor.
    static_cast<TLabel*>(sender)->SetFontColor(QColor(0xff, 0x00, 0x00));
}

void TForm1::LumacraftLeave(QObject* sender)
{
    static_cast<TLabel*>(sender)->SetFontColor(QColor(0x88, 0x88, 0x88));
}

void TForm1::AdvGlowButton1Click()
{
    using namespace zv::app;
    Environment().openWebAddress(UpdateAddress(QStringLiteral(ZV_MAKER_WEB_ADDRESS), CurLCID(), ViewerContentInstalled,
                                               Environment().fileVersion));
}

void TForm1::btnViewerHelpClick()
{
    using namespace zv::app;
    // The manual's file name is localised. If opening fails, the callback reports it through
    // guarded.
    const QString path = ProgramFile(QStringLiteral("docs/") + uResStrings::StrZEPRAViewerManualFile.text());
    Environment().openDocument(path, [](zv::sys::OpenResult result) {
        if (result != zv::sys::OpenResult::Opened)
            zv::ui::guarded([] { Environment().showMessage(uResStrings::StrMsgNoHelpFileOpen.text()); });
    });
}

void TForm1::LocaleSwitched()
{
    zv::app::NotifyLocaleChange();
}

// Each idle pass restarts the countdown, so timerSS fires only when its interval passes with no
// idle pass in between.
void TForm1::ApplicationEvents1Idle()
{
    if (!created_ || !EnableScreenSaver)
        return;
    timerSS.SetEnabled(false);
    timerSS.SetEnabled(true);
}

void TForm1::timerSSTimer()
{
    if (NormalMode)
        return;
    // Disabled until the next idle pass restarts it.
    timerSS.SetEnabled(false);
    // A running saver stays; a box waiting for an answer keeps its page, so that an
    // unattended kiosk never stacks a movie over it.
    if (ScreenSaverMovie || QApplication::activeModalWidget())
        return;
    // Remembered so that StopScreenSaver can come back to this page.
    PageBeforeScreenSaver = ActivePage();
    QWidget* page = Page(piScreenSaver);
    auto* movie = new TShockwaveFlashEx(page);
    ScreenSaverMovie = movie;
    page->layout()->addWidget(movie);
    movie->setScaleMode(1);
    movie->setPlaying(false);
    movie->setMovie(zv::app::ProgramFile(zv::app::uResStrings::StrScreenSaverFile.text()));
    movie->Play();
    // The click posts a message instead of calling StopScreenSaver, so the movie is deleted only
    // after its own click handler has returned.
    movie->OnClick = [this](QObject*) { ScreenSaverClick(); };
    movie->show();
    ShowPage(piScreenSaver);
}

void TForm1::ScreenSaverClick()
{
    zv::ui::PostMessage(WindowHandle(), zv::app::WM_ENDSCREENSAVER);
}

// Does nothing when no movie runs; FormKeyUp calls this on every key release.
void TForm1::StopScreenSaver()
{
    if (!ScreenSaverMovie)
        return;
    // The movie may hold the mouse grab, which is released before it is deleted.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    ScreenSaverMovie->StopPlay();
    delete ScreenSaverMovie.data();
    ScreenSaverMovie = nullptr;
    ShowPage(cxPageControl1->indexOf(PageBeforeScreenSaver));
}

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers shift)
{
    StopScreenSaver();
    const bool plain = !(shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    // F11 with no modifiers and no mouse button pressed switches between the framed window and
    // frameless full screen. Going frameless first records the frame: an outer left of 100 and an
    // inner left of 104 give a left margin of 4. It then drops the maximised and full-screen
    // states so that setGeometry takes effect.
    if (key == Qt::Key_F11 && plain && QGuiApplication::mouseButtons() == Qt::NoButton) {
        if (borderStyle_ == bsSizeable) {
            const QRect outer = frameGeometry();
            const QRect inner = geometry();
            frame_ = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                              outer.bottom() - inner.bottom());
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            ApplyBorder(bsNone);
            setGeometry(screenGeometry());
        } else {
            // Size and place are kept, but the frame must not push the window off the screen.
            const QRect kept = geometry();
            ApplyBorder(bsSizeable);
            const QScreen* screen = QGuiApplication::primaryScreen();
            setGeometry(screen ? zv::app::KeptOnScreen(kept, frame_, screen->availableGeometry()) : kept);
        }
    } else if ((key == Qt::Key_F2 || key == Qt::Key_F3) && plain && debuggerAttached()) {
        // Only while the process is traced: F2 switches to Greek and F3 to English.
        zv::i18n::TheLocalizer().SwitchTo(key == Qt::Key_F2 ? zv::app::LcidGreek : zv::app::LcidEnglish);
    }
}

// Any other message goes to the base handler.
void TForm1::WndProc(zv::ui::TMessage& message)
{
    if (message.Msg == zv::app::WM_ENDSCREENSAVER)
        StopScreenSaver();
    else if (message.Msg == zv::app::WM_LANGUAGECHANGED)
        LoadLocalizedImages();
    else
        MessageTarget::WndProc(message);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    // Only the Altus page asks the work area. If that query throws, the exception is reported and
    // the window stays open.
    if (ActivePageIndex() == piAltus && workArea_) {
        try {
            workArea_->FormCloseQuery(canClose);
        } catch (...) {
            zv::ui::HandleException(std::current_exception());
            canClose = false;
        }
    }
    if (canClose)
        event->accept();
    else
        event->ignore();
}

bool TForm1::IsOwnWidget(QObject* object) const
{
    const auto* widget = qobject_cast<QWidget*>(object);
    // True for this window and any widget inside it, the work area included while it sits in a
    // page; false for non-widgets and for other top-level windows.
    return widget && widget->window() == this;
}

bool TForm1::IsFirstKeyReceiver(QObject* watched) const
{
    // A key event goes to the focus widget (or the window) first and then up through its
    // parents while nobody accepts it; the application filter sees every step.
    QWidget* first = QApplication::focusWidget();
    // When the focus is in another window, only this window itself counts as the first receiver.
    if (!first || first->window() != this)
        return watched == this;
    return watched == first;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Only key events, only after FormCreate, and only at the first receiver inside this window.
    // This way each key is handled once, even though it travels up through its parents.
    if ((type != QEvent::KeyRelease && type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !created_
        || !IsOwnWidget(watched) || !IsFirstKeyReceiver(watched))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int page = ActivePageIndex();
    const bool workPage = (page == piNuvo || page == piAltus) && workArea_;
    if (type == QEvent::ShortcutOverride) {
        // On the work-area pages the work area answers every shortcut first: a key it
        // takes is no Qt shortcut, and its press comes here to run the action.
        bool wanted = false;
        if (workPage)
            zv::ui::guarded([&] { wanted = workArea_->WantsShortCut(*key); });
        if (wanted)
            event->accept();
        return wanted;
    }
    // A press is consumed only when the work area treats it as one of its shortcuts.
    if (type == QEvent::KeyPress) {
        bool handled = false;
        if (workPage)
            zv::ui::guarded([&] { handled = workArea_->IsShortCut(*key); });
        return handled;
    }
    // Auto-repeated releases never reach FormKeyUp.
    if (key->isAutoRepeat())
        return false;
    const TBorderStyle before = borderStyle_;
    zv::ui::guarded([&] { FormKeyUp(key->key(), key->modifiers()); });
    // The release that switched the border is not passed on.
    return before != borderStyle_;
}
