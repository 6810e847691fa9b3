#pragma once
// The main window: a page control whose fifteen pages lead from the start screen through
// the mode menu, room type, style and colour family to the Viewer slideshow, or into the
// work area of the Nuvo and Altus modes; the settings, kiosk mode, full-screen switch,
// close query, screen saver and the localised pictures of its pages.

#include "app/data/ImageStructure.h"
#include "app/data/PrivateMessages.h"
#include "app/forms/FormControls.h"
#include "platform/system/Library.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Idle.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Timer.h"

#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

#include <optional>

class QKeyEvent;
class TfrmImage;
class TShockwaveFlashEx;
class TmirelImageButton;

namespace zv::widgets {
class TransitionControl;
}

// The pages of cxPageControl1 by index; a room's style page has the room's Tag.
enum TPageIndex {
    piStart = 0,        // ts0
    piMenu = 1,         // ts1
    piRoomType = 2,     // ts2
    piBathroom = 3,     // ts3banio
    piKitchen = 4,      // ts3Kouzina
    piOffice = 5,       // ts3Grafeio
    piKidsRoom = 6,     // ts3Paidiko
    piLivingRoom = 7,   // ts3Saloni
    piBedroom = 8,      // ts3Ypnodomatio
    piExterior = 9,     // ts3Exterior
    piSelectColor = 10, // ts4
    piSlideShow = 11,   // ts5
    piScreenSaver = 12, // tsSS
    piNuvo = 13,        // tsNuvo
    piAltus = 14,       // tsAltus
    PageCount = 15,
};

// The main-menu target: the menu page when it takes part, else the room-type page.
int MainMenuTarget(bool showMainMenu);

class TForm1 : public QWidget, public zv::ui::MessageTarget {
    Q_OBJECT
public:
    enum TBorderStyle { bsSizeable, bsNone };

    // arguments: the command line after the program's name.
    explicit TForm1(QStringList arguments, QWidget* parent = nullptr);
    ~TForm1() override;

    // The creation handler: settings, kiosk mode, the probe, pictures, registration.
    void FormCreate();

    // The Viewer slideshow: the room-picture library of the room type and style, the
    // colour family's picture list (the library's, valid while it stays loaded) and the
    // picture shown.
    std::optional<zv::sys::Library> RoomPackage;
    int ColorFamily = 0;
    quint8 RoomType = 0;
    int StyleNo = 0;
    const TImageList* SlideImages = nullptr;
    int SlideIndex = 0;
    TGetImagesFunc GetImagesProc = nullptr;
    TGetImageInfoProc GetImageInfoProc = nullptr;
    bool DebugMode = false;
    bool ShowMainMenu = true;
    bool EnableScreenSaver = true;
    int ScreenSaverMinutes = 5;
    QWidget* PageBeforeScreenSaver = nullptr;
    QPointer<TShockwaveFlashEx> ScreenSaverMovie;
    int SlideShowSeconds = 3;
    bool ShowCursor = true;
    quint8 Mode = 0;
    int ColorItemHeight = 17;
    bool NormalMode = true;
    bool ViewerContentInstalled = true;

    zv::ui::TTimer Timer1;
    zv::ui::TTimer Timer2;
    zv::ui::TTimer timerSS;
    // Its idle event restarts the screen-saver countdown.
    zv::ui::IdleEvents* ApplicationEvents1 = nullptr;

    int ActivePageIndex() const;
    QWidget* ActivePage() const;
    QWidget* Page(int index) const;
    void ShowPage(int index);
    // For the work area's buttons.
    void ShowStylePage();
    void ShowMenuPage();
    void ShowRoomTypePage();

    // The work area shown in the Nuvo and Altus pages.
    void SetWorkArea(TfrmImage* workArea);

    TBorderStyle BorderStyle() const { return borderStyle_; }

    void LoadLocalizedImages();
    void CheckFileAssociation();

    // Handlers of the pages' controls, as the page flow names them.
    void Timer1Timer();
    void btnViewerClick();
    void btnNuvoClick();
    void btnAltusClick();
    void btnFavAreaSelect(QObject* sender);
    void btnBasicMenu();
    void btnBackScr2Click();
    void btnStyleSelect(QObject* sender);
    void btnBackStyle();
    void btnBackColorClick();
    void btnColorSelect(QObject* sender);
    // Moves by step pictures with wrap-around and shows the picture and its shade names.
    void StepSlide(int step);
    void btnPlayClick();
    void btnPauseClick();
    void btnFFClick();
    void btnRewClick();
    void Timer2Timer();
    // Ends the slideshow and unloads the room-picture library.
    void StopSlideShow();
    void btnPrintClick();
    void btnViewBasicMenuClick();
    void btnViewChangeColorClick();
    void btnViewChangeAreaClick();
    void btnViewBackClick();
    void ibExit1Click();
    void LumacraftClick();
    void LumacraftEnter(QObject* sender);
    void LumacraftLeave(QObject* sender);
    void AdvGlowButton1Click();
    void btnViewerHelpClick();
    void LocaleSwitched();

    // The screen saver.
    void ApplicationEvents1Idle();
    void timerSSTimer();
    void ScreenSaverClick();
    void StopScreenSaver();

    // Key releases of the window and all its controls (auto-repeats are not releases).
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);

    void WndProc(zv::ui::TMessage& message) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void CenterPanel(int pageIndex);
    void ShowBadges(bool viewer);
    void ApplyBorder(TBorderStyle style);
    void UnloadRoomPackage();
    bool IsOwnWidget(QObject* object) const;
    bool IsFirstKeyReceiver(QObject* watched) const;

    QStringList arguments_;
    TBorderStyle borderStyle_ = bsSizeable;
    // The window manager's frame, as last seen while the window had one.
    QMargins frame_;
    QPointer<TfrmImage> workArea_;
    QStackedWidget* cxPageControl1 = nullptr;
    QWidget* panels_[PageCount] = {};
    zv::widgets::TransitionControl* Slides = nullptr;
    // Hides the mouse cursor for the whole run when the cursor is not shown.
    std::optional<zv::ui::CursorGuard> hiddenCursor_;
    bool created_ = false;
};

// The program's main window while it exists.
extern QPointer<TForm1> Form1;
