#pragma once
// The work area of the Nuvo and Altus modes: one form, created once after the main window
// and shown inside its pages tsNuvo and tsAltus. It holds the imaging controls every
// picture operation works on, the toolbox frame that sends it commands, the pager with the
// Altus project choice and the status line.
//
// Channel: the toolbox talks to the form through the private messages of
// app/data/PrivateMessages.h, all dispatched in WndProc (fImage.cpp), one handler each, and
// two callbacks: a favourite changed, and the discard question before its open dialog.
// The form addresses the toolbox through ToolBoxHandle. Surfaces travel by id
// (app/workspace/SurfaceMessages.h): a lent surface is looked up when the message runs,
// so a posted message whose surface was freed finds none; a surface handed to the
// toolbox is owned by the message helper until the toolbox takes it.
//
// State kept where:
// - View (a widget of opProjectWorkArea) shows the picture: ShownImage() is the visible
//   picture with its region. The composed picture lives only there.
// - PhotoList: item 0 the photo as loaded (Nuvo: the room picture), item 1 its grey copy.
//   UndoImage: the surface picture a decolour undo restores (Nuvo: layers while loading).
//   LayerList: the Nuvo room's layer masks. ComposeImage: scratch for a surface's colour.
// - PreviousRegion and CurrentRegion: the form's own region copies (freed with
//   View->ShownImage().DeleteRgnHandle before they are replaced).
// - CurrentSurface: borrowed from the toolbox's surface list, held by id, so it reads as
//   none once the list has freed the surface.
// - Mode: none until the main window starts Altus (StartAltus) or Nuvo (LoadSampleRoom).
//   Messages that belong to Altus only are not handled in another mode
//   (WorkAreaMessageAllowed).
// - Modified, HasFile, ProjectTitle: the project; UpdateStatusTitle shows them.
//
// Files: fImage.cpp (life cycle, dispatch), fImageForm.cpp (components), fImagePages.cpp
// (pages, new project, reset, status, discard question, navigation, shortcuts),
// fImagePickers.cpp (the photo and project pickers), fImagePhoto.cpp (photo loading, view,
// zoom), fImageSelection.cpp (selection tools), fImagePaint.cpp (painting, rendering,
// undo), fImageSurface.cpp (saving and decolouring surfaces), fImageProject.cpp (project
// files), fImageNuvo.cpp (sample rooms), fImageExport.cpp (export, e-mail, help),
// fImageReports.cpp (reports).

#include "app/data/ColorInfo.h"
#include "app/data/PrivateMessages.h"
#include "app/forms/FormControls.h"
#include "app/forms/WorkAreaControls.h"
#include "app/workspace/AltusDocument.h"
#include "app/workspace/AltusTools.h"
#include "app/workspace/SampleRoom.h"
#include "app/workspace/WorkMode.h"
#include "app/workspace/uSurfaceInfo.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QFileInfo;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class TframeToolBox;
class TmirelImageButton;

namespace zv::imaging {
class View;
}

namespace zv::filebrowser {
class BrowserLink;
class FileList;
class FolderTree;
class PathCombo;
} // namespace zv::filebrowser

using zv::app::TLastOperation;
using enum zv::app::TLastOperation;

// Whether the work area handles a message in a mode: the picture-editing, zoom, surface
// and project messages only in Altus; output, help, paint tool, deselect and repaint in
// every mode.
bool WorkAreaMessageAllowed(unsigned msg, zv::app::WorkMode mode);

// The status panels' widths: the integer parts of 0.9 and 0.1 of the bar's width.
std::pair<int, int> StatusPanelWidths(int barWidth);

class TfrmImage : public QWidget, public zv::ui::MessageTarget {
    Q_OBJECT
public:
    explicit TfrmImage(QWidget* parent = nullptr);
    ~TfrmImage() override;

    // Controls, built in code by the constructor.
    zv::app::TPage* Panel3 = nullptr;
    zv::app::TAdvOfficePager* opWorkArea = nullptr;
    zv::app::TAdvOfficePage* opSelectOperation = nullptr;
    TmirelImageButton* btnSelectNewProject = nullptr;
    TmirelImageButton* btnSelectOpenMyProjects = nullptr;
    zv::app::TAdvOfficePage* opNewProject = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* pnlPhotoPicker = nullptr;    // the photo picker's place (fImagePickers.cpp)
    QRadioButton* RadioButton5 = nullptr; // icons, Tag 1
    QRadioButton* RadioButton6 = nullptr; // list
    QRadioButton* RadioButton2 = nullptr; // details (checked)
    QRadioButton* RadioButton8 = nullptr; // thumbnails
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr; // the chosen photo's path, editable
    QLineEdit* Edit1 = nullptr; // hidden: the photo list's folder
    zv::app::TAdvGlowButton* btnNewProject = nullptr;
    zv::app::TAdvOfficePage* opOpenProjects = nullptr;
    QLabel* Label4 = nullptr;
    QWidget* pnlProjectPicker = nullptr;  // the project picker's place (fImagePickers.cpp)
    QRadioButton* RadioButton1 = nullptr; // icons, Tag 2
    QRadioButton* RadioButton3 = nullptr; // list
    QRadioButton* RadioButton4 = nullptr; // details (checked)
    QLabel* Label6 = nullptr;
    QLineEdit* Edit4 = nullptr; // read-only: the chosen project's path
    QLineEdit* Edit3 = nullptr; // hidden: the project list's folder
    zv::app::TAdvGlowButton* btnOpenProject = nullptr;
    zv::app::TAdvOfficePage* opProjectWorkArea = nullptr;
    QWidget* Panel1 = nullptr;
    TframeToolBox* frameToolBox1 = nullptr;
    QStatusBar* sb = nullptr;
    zv::app::TAdvGlowButton* btnNuvoBasicMenu = nullptr;
    zv::app::TAdvGlowButton* btnNuvoChangeArea = nullptr;
    zv::app::TAdvGlowButton* btnNuvoBack = nullptr;
    zv::app::TImage* Image1 = nullptr;  // the Nuvo edition title
    zv::app::TImage* Image7 = nullptr;  // the Altus edition title
    QLabel* Label7 = nullptr;           // the colour note
    zv::app::TLabel* Label11 = nullptr; // the design firm's credit
    TmirelImageButton* ibExit = nullptr;
    zv::app::TFileDialog* spicd = nullptr; // JPEG save of the picture
    zv::app::TFileDialog* sPrjD = nullptr; // project save

    // Fields, in their order.
    zv::imaging::View* View = nullptr;
    zv::imaging::ImagingControl PhotoList;
    zv::imaging::ImagingControl UndoImage;
    zv::imaging::ImagingControl LayerList;
    zv::imaging::ImagingControl ComposeImage;
    bool LayerUnderMouse = false;
    zv::app::TqbtColorInfo LayerColors;
    qint32 Tolerance = 0;
    zv::imaging::RgnHandle PreviousRegion;
    zv::imaging::RgnHandle CurrentRegion;
    TLastOperation LastOperation = loNothing;
    zv::app::WorkMode Mode = zv::app::WorkMode::None;
    bool PolygonClosed = false;
    qint32 PolyStartX = 0;
    qint32 PolyStartY = 0;
    qint32 PolyEndX = 0;
    qint32 PolyEndY = 0;
    zv::ui::TShiftState PolyUpShift;
    zv::ui::TShiftState PolyShift;
    bool SelectionNotSaved = false;
    zv::app::SurfaceRef CurrentSurface;
    quint8 RoomType = 0;
    bool Modified = false;
    bool HasFile = false;
    QString ProjectTitle;
    // The file the photo was loaded from when it is a JPEG file, else empty: the project
    // stores it as it is, so that saving never costs the photo any quality.
    QByteArray PhotoFile;
    // A project's photo, decoded while the project was checked, for the load of the file it
    // was written to; taken by the next load, and used only when that load is of this file.
    struct DecodedPhoto {
        QString path;
        QImage image;
    } PreparedPhoto;

    // Where the form's messages to the toolbox go (tests point it at a recorder).
    zv::ui::Handle ToolBoxHandle = 0;
    // Ends the program (the exit button); tests record instead.
    std::function<void()> TerminateApplication;

    // Life cycle.
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void FormCloseQuery(bool& canClose);
    void Panel3Resize();
    void LoadLocalizedImages();
    // The project save dialog's filter in the current language.
    QString ProjectFilter() const;

    // Operations the main window and the other parts use.
    void StartAltus();
    void LoadSampleRoom(int roomType, int styleNo);
    // The Nuvo state of the frame: Mode, the work page without tabs, the Nuvo title and
    // navigation buttons, no status bar, no pan, not modified, the room type.
    void ShowSampleRoomPage(int roomType);
    void ResetWorkArea();
    void UpdateStatusTitle();
    bool ConfirmDiscard();
    // Raises the refusal of a photo that a new project cannot use (unreadable, several
    // pages, a format other than JPEG or BMP) before anything is changed.
    void ProbePhoto(const QString& path) const;
    // The status bar's two panels.
    QLabel* StatusPanel(int index) const;
    // The form's shortcut test: the toolbox action of the key runs; true when one ran. Help
    // and Videos on every page; the other keys only while the work page (the photo's work or
    // the Nuvo room) is shown: the choice and picker pages show no work for them to act on.
    bool IsShortCut(const QKeyEvent& key);
    // Whether IsShortCut would run an action for this key (nothing runs).
    bool WantsShortCut(const QKeyEvent& key) const;
    // The folder of the user's projects (the documents folder when it is missing) and of
    // the user's pictures.
    static QString ProjectsFolder();
    static QString PicturesFolder();

    // Pages and navigation.
    void btnSelectNewProjectClick();
    void btnSelectOpenMyProjectsClick();
    void opWorkAreaChanging(zv::app::TAdvOfficePage* newPage, bool& allowChange);
    void btnNewProjectClick();
    void btnOpenProjectClick();
    void btnNuvoBackClick();
    void btnNuvoBasicMenuClick();
    void btnNuvoChangeAreaClick();
    void ibExitClick();
    void Label11Click();
    void Label11MouseEnter();
    void Label11MouseLeave();

    // The photo and project pickers (fImagePickers.cpp).
    void CreatePickers();
    void SetUpPickers(const QString& projectsFolder, const QString& picturesFolder);
    // A picker page is about to show (tag 1 photos, 2 projects): its tree shows its list's folder.
    void ShowPicker(int tag);
    void RadioButton1Click(QObject* sender);
    void RadioButton3Click(QObject* sender);
    void RadioButton4Click(QObject* sender);
    void RadioButton8Click(QObject* sender);
    // Photo list 1 and project list 2: which files they list, the default command (double-
    // click or Enter on a file) clicks the page's OK button, the folder into Edit1 and Edit3,
    // the chosen file into Edit2 and Edit4.
    bool JamShellList1AddItem(const QFileInfo& file) const;
    bool JamShellList2AddItem(const QFileInfo& file) const;
    void JamShellList1BeforeShellCommand(const QString& command, bool& proceed);
    void JamShellList2BeforeShellCommand(const QString& command, bool& proceed);
    void JamShellList1PathChanged(const QString& folder);
    void JamShellList2PathChanged(const QString& folder);
    void JamShellList1SelectItem(const QString& path, bool selected);
    void JamShellList2SelectItem(const QString& path, bool selected);
    // The details columns' titles in the current language.
    void UpdatePickerTexts();
    zv::filebrowser::FolderTree* JamShellTree1 = nullptr;
    zv::filebrowser::PathCombo* JamShellCombo1 = nullptr;
    zv::filebrowser::FileList* JamShellList1 = nullptr;
    zv::filebrowser::BrowserLink* JamShellLink1 = nullptr;
    zv::filebrowser::FolderTree* JamShellTree2 = nullptr;
    zv::filebrowser::PathCombo* JamShellCombo2 = nullptr;
    zv::filebrowser::FileList* JamShellList2 = nullptr;
    zv::filebrowser::BrowserLink* JamShellLink2 = nullptr;

    // View events, hooked by the photo load and unhooked by the reset.
    void ViewClick(QObject* sender);
    void ViewDblClick(QObject* sender);
    void ViewMouseDown(QObject* sender, zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y);
    void ViewMouseMove(QObject* sender, zv::ui::TShiftState shift, int x, int y);
    void ViewMouseUp(QObject* sender, zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y);
    void ViewRgnChange();
    // Paints or renders one surface into View.
    void ApplySurface(zv::app::TSurfaceInfo& surface);
    // The Altus pixels: the photo as loaded (PhotoList item 0), its grey copy (item 1) and
    // View's painted picture; also makes new surface records and keeps decolour undo.
    zv::app::AltusDocument& Document();
    // The view's mouse-move and click handlers of a Nuvo room (fImageNuvo.cpp).
    void SampleRoomMouseMove(int x, int y);
    void SampleRoomClick();

    // Project files (fImageProject.cpp).
    void SaveProject(bool saveAs);
    // The painted picture as JPEG (fImageExport.cpp).
    void SavePhotoAsJpeg();

    // Message handlers, one per message.
    void WMRepaintImage(zv::ui::TMessage& message);
    void WMDeselectAll(zv::ui::TMessage& message);
    void WMLoadPhoto(zv::ui::TMessage& message);
    void WMZoomOutStep(zv::ui::TMessage& message);
    void WMZoomInStep(zv::ui::TMessage& message);
    void WMMagicWandTool(zv::ui::TMessage& message);
    void WMEllipseTool(zv::ui::TMessage& message);
    void WMLassoTool(zv::ui::TMessage& message);
    void WMRectangleTool(zv::ui::TMessage& message);
    void WMRoundRectTool(zv::ui::TMessage& message);
    void WMUndoLastOp(zv::ui::TMessage& message);
    void WMPaintTool(zv::ui::TMessage& message);
    void WMFileSaveAs(zv::ui::TMessage& message);
    void WMPrintReport(zv::ui::TMessage& message);
    void WMDecolorSurface(zv::ui::TMessage& message);
    void WMPolyLassoTool(zv::ui::TMessage& message);
    void WMSaveSurface(zv::ui::TMessage& message);
    void WMSelectSurface(zv::ui::TMessage& message);
    void WMRenderSurface(zv::ui::TMessage& message);
    void WMDeleteSurface(zv::ui::TMessage& message);
    void WMZoomInTool(zv::ui::TMessage& message);
    void WMZoomOutTool(zv::ui::TMessage& message);
    void WMMailPhoto(zv::ui::TMessage& message);
    void WMShowVideos(zv::ui::TMessage& message);
    void WMSaveProject(zv::ui::TMessage& message);
    void WMShowHelp(zv::ui::TMessage& message);
    void WMSavePhotoJpeg(zv::ui::TMessage& message);
    void WMLanguageChanged(zv::ui::TMessage& message);

    void WndProc(zv::ui::TMessage& message) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    bool WorkShown() const;
    // Whether the key's toolbox action may run on the page shown.
    bool KeyActsOnShownPage(const QKeyEvent& key) const;
    // Sends to the toolbox.
    void SendToToolBox(unsigned msg, zv::ui::WPARAM wParam = 0, zv::ui::LPARAM lParam = 0) const;
    void UnhookViewEvents();
    // A choice button's step: after the discard question, the picker page with its tab
    // and the choice tab, its path emptied.
    void ShowPickerPage(zv::app::TAdvOfficePage* page, QLineEdit* path, int tag);
    // Leaves the Nuvo room behind when Altus starts after it.
    void DropSampleRoom();

    bool created_ = false;
    // The Nuvo room's work over LayerList, LayerColors and LayerUnderMouse.
    zv::app::NuvoWork nuvo_{LayerList, LayerColors, LayerUnderMouse};

    // The Altus tools over View and this form's fields (fImagePhoto.cpp).
    class AltusToolView;
    class AltusToolHost;
    zv::app::AltusTools& Tools();
    std::unique_ptr<zv::app::AltusDocument> document_;
    std::unique_ptr<zv::app::ToolView> toolView_;
    std::unique_ptr<zv::app::ToolHost> toolHost_;
    std::unique_ptr<zv::app::AltusTools> tools_;
};

extern QPointer<TfrmImage> frmImage;
