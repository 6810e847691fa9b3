// The work area's pages and project choice: the Altus start, the choice buttons, a new
// project from a photo, the reset, the status line, the discard question, the way back
// into the main window, and the shortcut test the main window asks.

#include "app/forms/fImage.h"

#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/fMain.h"
#include "app/forms/fSplashScreen.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/PhotoRules.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/view/View.h"
#include "platform/system/CommandRunner.h"
#include "platform/system/Shell.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Exception.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

#include <utility>

using namespace zv::app;

// Splits the bar 90 to 10, truncating each part. For example, a width of 755 gives 679 and 75, so
// one pixel of the bar goes unused.
std::pair<int, int> StatusPanelWidths(int barWidth)
{
    return {int(barWidth * 0.9), int(barWidth * 0.1)};
}

// Uses the projects subfolder of Documents when that folder exists, and otherwise falls back to
// Documents itself.
QString TfrmImage::ProjectsFolder()
{
    const QString documents = zv::sys::DesktopShell(zv::sys::systemRunner()).documentsFolder();
    const QString projects = QDir(documents).filePath(ProjectsFolderName());
    return QDir(projects).exists() ? projects : documents;
}

QString TfrmImage::PicturesFolder()
{
    return zv::sys::DesktopShell(zv::sys::systemRunner()).picturesFolder();
}

// value() returns nullptr for an index with no panel. Callers use indexes 0 and 1 directly, which
// depend on CreateComponents having made exactly those two labels.
QLabel* TfrmImage::StatusPanel(int index) const
{
    return sb->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).value(index);
}

// Beyond ResetWorkArea, this also clears the layer list, the layer colours and the room type. It
// marks the work unmodified and without a file, so no save question is asked about the room.
void TfrmImage::DropSampleRoom()
{
    // The room must not live on as an Altus picture: nothing of it is printed or saved.
    ResetWorkArea();
    LayerList.DeleteBitmapListItems(0, LayerList.BitmapListCount());
    LayerColors.clear();
    LayerUnderMouse = false;
    RoomType = 0;
    Modified = false;
    HasFile = false;
    ProjectTitle.clear();
}

// Drops the Nuvo room first, then swaps the badges, hides the Nuvo-only navigation and opens the
// choice page with every tab hidden.
void TfrmImage::StartAltus()
{
    if (Mode == WorkMode::Nuvo)
        DropSampleRoom();
    Image7->show();
    Image1->hide();
    Mode = WorkMode::Altus;
    btnNuvoChangeArea->hide();
    btnNuvoBack->hide();
    opWorkArea->SetActivePage(opSelectOperation);
    for (int i = 0; i < opWorkArea->PageCount(); ++i)
        opWorkArea->Page(i)->SetTabVisible(false);
}

// Sets the Nuvo state and shows the work page with no tabs, no auto-pan and no status bar.
// ResetWorkArea shows the status bar again.
void TfrmImage::ShowSampleRoomPage(int roomType)
{
    Mode = WorkMode::Nuvo;
    opWorkArea->SetActivePage(opProjectWorkArea);
    for (int i = 0; i < opWorkArea->PageCount(); ++i)
        opWorkArea->Page(i)->SetTabVisible(false);
    View->SetAutoPan(false);
    Image7->hide();
    Image1->show();
    btnNuvoChangeArea->show();
    btnNuvoBack->show();
    sb->hide();
    Modified = false;
    RoomType = quint8(roomType);
}

// Does nothing if the user keeps unsaved work. Otherwise it shows the choice tab next to the
// picker's tab so the user can go back, and empties the path edit before the picker fills it.
void TfrmImage::ShowPickerPage(TAdvOfficePage* page, QLineEdit* path, int tag)
{
    if (!ConfirmDiscard())
        return;
    opProjectWorkArea->SetTabVisible(false);
    opWorkArea->SetActivePage(page);
    opSelectOperation->SetTabVisible(true);
    page->SetTabVisible(true);
    path->clear();
    ShowPicker(tag);
}

void TfrmImage::btnSelectNewProjectClick()
{
    ShowPickerPage(opNewProject, Edit2, 1);
}

void TfrmImage::btnSelectOpenMyProjectsClick()
{
    ShowPickerPage(opOpenProjects, Edit4, 2);
}

void TfrmImage::opWorkAreaChanging(TAdvOfficePage* newPage, bool&)
{
    if (newPage == opSelectOperation) {
        opNewProject->SetTabVisible(false);
        opOpenProjects->SetTabVisible(false);
    }
}

void TfrmImage::ProbePhoto(const QString& path) const
{
    if (const PhotoRefusal refusal = zv::app::ProbePhoto(path); refusal != PhotoRefusal::None)
        throw zv::ui::Exception(PhotoRefusalText(refusal));
}

// The work area is reset only after the path passes the probe and the photo decodes, with the
// hourglass covering just the decoding. If SendLoadPhoto returns a negative value, the work area
// is already reset but the picker page stays open.
void TfrmImage::btnNewProjectClick()
{
    const QString path = Edit2->text().trimmed();
    if (path.isEmpty()) {
        Edit2->setFocus();
        throw zv::ui::Exception(fImage::StrMsgEnterPhotoName.text());
    }
    // A photo that cannot be used is refused before the current work is thrown away: the
    // probe reads only the header, so a file damaged further on is found by decoding it,
    // and the loader then takes that picture instead of decoding the file again.
    ProbePhoto(path);
    QImage decoded;
    {
        const zv::ui::CursorGuard hourglass(zv::ui::crHourGlass);
        decoded = zv::imaging::loadImage(path);
    }
    ResetWorkArea();
    PreparedPhoto = {path, std::move(decoded)};
    if (SendLoadPhoto(WindowHandle(), path) < 0)
        return;
    opNewProject->SetTabVisible(false);
    opWorkArea->SetActivePage(opProjectWorkArea);
    opProjectWorkArea->SetTabVisible(true);
    ProjectTitle = fImage::StrNewProjectFileName.text();
    UpdateStatusTitle();
    HasFile = false;
}

// Unmodified work is always discarded without asking. Otherwise only an explicit Yes returns true,
// with No as the default button.
bool TfrmImage::ConfirmDiscard()
{
    if (!Modified)
        return true;
    return Environment().messageDlg(QMessageBox::Warning, fImage::StrMsgProjectNotSavedWarning.text(),
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// Modified work shows as, for example, "*Kitchen" in bold. Saved work shows "Kitchen" in normal
// weight, and both panels get the same weight.
void TfrmImage::UpdateStatusTitle()
{
    QLabel* title = StatusPanel(0);
    title->setText(Modified ? QStringLiteral("*") + ProjectTitle : ProjectTitle);
    QFont font = sb->font();
    font.setBold(Modified);
    sb->setFont(font);
    for (QLabel* panel : sb->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        panel->setFont(font);
}

void TfrmImage::UnhookViewEvents()
{
    // Cleared so no handler from the previous mode fires on the view. LoadSampleRoom then attaches
    // its own mouse-move and click handlers.
    View->OnDblClick = {};
    View->OnMouseMove = {};
    View->OnMouseDown = {};
    View->OnMouseUp = {};
    View->OnClick = {};
    View->ShownImage().OnRgnChange = {};
}

void TfrmImage::ResetWorkArea()
{
    View->SetAutoPan(true);
    View->ShownImage().DeleteRgnHandle(PreviousRegion);
    View->ShownImage().DeleteRgnHandle(CurrentRegion);
    LastOperation = loNothing;
    SelectionNotSaved = false;
    // No tool, no marking and no polygon survive into the next project.
    Tools().Reset();
    // Before the toolbox frees the surfaces below.
    CurrentSurface.reset();

    // Tells the toolbox to drop its surfaces and favourites and to switch off its save, grayscale
    // and undo states.
    SendToToolBox(WM_CLEARSURFACES);
    SendToToolBox(WM_SETSAVESURFACESTATE, StateParam(false));
    SendToToolBox(WM_SETGRAYSCALESTATE, StateParam(false));
    SendToToolBox(WM_SETUNDOSTATE, StateParam(false));
    SendToToolBox(WM_CLEARFAVORITES);

    UnhookViewEvents();
    // Empties all four image lists, so no picture from the previous work stays on screen, in undo
    // or in the composed image.
    for (zv::imaging::ImagingControl* control : {&View->ShownImage(), &PhotoList, &UndoImage, &ComposeImage})
        control->DeleteBitmapListItems(0, control->BitmapListCount());
    PhotoFile.clear();
    View->update();

    sb->show();
    StatusPanel(0)->clear();
    StatusPanel(1)->clear();

    // Returns the toolbox to the Altus layout with its tools disabled. LoadSampleRoom switches it
    // to the Nuvo layout afterwards.
    SendToToolBox(WM_SETTOOLBOXMODE, param(ToolBoxLayout::Altus));
    SendToToolBox(WM_DISABLETOOLS);
    View->SetRgnFrameType(zv::imaging::RGNFRAME_ANIMATED);
}

bool TfrmImage::WorkShown() const
{
    // The Nuvo room is shown on the work page too.
    return opWorkArea->ActivePage() == opProjectWorkArea;
}

// A key counts while the work page is shown. The toolbox's help shortcut also counts on the choice
// and picker pages.
bool TfrmImage::KeyActsOnShownPage(const QKeyEvent& key) const
{
    return WorkShown() || frameToolBox1->IsHelpShortCut(key);
}

bool TfrmImage::IsShortCut(const QKeyEvent& key)
{
    return KeyActsOnShownPage(key) && frameToolBox1->IsShortCut(key);
}

bool TfrmImage::WantsShortCut(const QKeyEvent& key) const
{
    return KeyActsOnShownPage(key) && frameToolBox1->WantsShortCut(key);
}

void TfrmImage::btnNuvoBackClick()
{
    // Form1 may be null, and each navigation handler checks it. Back and change-area leave without
    // asking about unsaved work; the basic menu and exit ask first.
    if (Form1)
        Form1->ShowStylePage();
}

void TfrmImage::btnNuvoBasicMenuClick()
{
    if (ConfirmDiscard() && Form1)
        Form1->ShowMenuPage();
}

void TfrmImage::btnNuvoChangeAreaClick()
{
    if (Form1)
        Form1->ShowRoomTypePage();
}

void TfrmImage::ibExitClick()
{
    if (ConfirmDiscard())
        TerminateApplication();
}

void TfrmImage::Label11Click()
{
    // The about form lives on the stack and is destroyed when this handler returns.
    TfrmSplashScreen about(this);
    about.ShowAbout();
}

void TfrmImage::Label11MouseEnter()
{
    Label11->SetFontColor(QColor(0xff, 0x00, 0x00));
}

void TfrmImage::Label11MouseLeave()
{
    Label11->SetFontColor(QColor(0x88, 0x88, 0x88));
}
