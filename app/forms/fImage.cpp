// The work area's life cycle and its one message dispatch.

#include "app/forms/fImage.h"

#include "app/data/CatalogFiling.h"
#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/LocalizedImages.h"
#include "app/forms/MainSettings.h"
#include "app/forms/fMain.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "app/i18n/uResStrings.h"
#include "platform/i18n/Localizer.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>

// Set by the constructor. As a QPointer, it reads null once the form is destroyed.
QPointer<TfrmImage> frmImage;

using namespace zv::app;

bool WorkAreaMessageAllowed(unsigned msg, WorkMode mode)
{
    // The listed messages are handled in every mode. Any other message, including ones this form
    // never dispatches itself, passes only in Altus mode.
    switch (msg) {
    case WM_REPAINTIMAGE:
    case WM_DESELECTALL:
    case WM_PAINTTOOL:
    case WM_FILESAVEAS:
    case WM_PRINTREPORT:
    case WM_MAILPHOTO:
    case WM_SHOWVIDEOS:
    case WM_SHOWHELP:
    case WM_SAVEPHOTOJPEG:
    case WM_SELECTSURFACE:
    case WM_LANGUAGECHANGED: return true;
    default: return mode == WorkMode::Altus;
    }
}

TfrmImage::TfrmImage(QWidget* parent) : QWidget(parent)
{
    // Each construction publishes itself, so a later instance would replace the global.
    frmImage = this;
    // The exit button has asked already: quit() would close the windows, ask again through
    // the main window's close query and give up at a No.
    TerminateApplication = [] { QCoreApplication::exit(0); };
    CreateComponents();
}

TfrmImage::~TfrmImage()
{
    // FormDestroy runs only if FormCreate reached its end, since created_ is set last there. A
    // creation that threw earlier gets no unregistering or toolbox clean-up.
    if (created_)
        FormDestroy();
}

void TfrmImage::FormCreate()
{
    LayerUnderMouse = false;
    // Both region handles are freed through the view before the form starts using them.
    View->ShownImage().DeleteRgnHandle(PreviousRegion);
    View->ShownImage().DeleteRgnHandle(CurrentRegion);
    View->SetPaintSizeMode(zv::imaging::PAINTSIZEMODE_FIT);
    View->show();

    // Hands the toolbox its copy of the colour view, then the nodes.
    FileCatalog(ColorTable(), ProgramFile(QStringLiteral("CT.qdb")), *frameToolBox1,
                [](const QString& message) { Environment().showMessage(message); });
    // Falls back to an item height of 17 when no main window exists.
    frameToolBox1->SetColorItemHeight(Form1 ? Form1->ColorItemHeight : 17);
    RegisterLocaleWindow(WindowHandle());
    LoadLocalizedImages();
    frameToolBox1->SetUpToolBox();
    // A favourite change marks the project modified and refreshes the title that shows it.
    frameToolBox1->OnFavoritesChanged = [this] {
        Modified = true;
        UpdateStatusTitle();
    };
    frameToolBox1->OnConfirmOpen = [this] { return ConfirmDiscard(); };
    const QString projects = ProjectsFolder();
    sPrjD->InitialDir = projects;
    // The photo picker's folder once it has one.
    frameToolBox1->FileOpenDialog->InitialDir = PicturesFolder();
    SetUpPickers(projects, PicturesFolder());
    // The start-up switch posts no language message: the filter follows every switch here.
    zv::i18n::TheLocalizer().RegisterForm(
        *this, {QStringLiteral("frmImage"), {}, [this] { sPrjD->Filter = uResStrings::StrSaveProjectFilter.text(); }});
    // Set last, so the destructor's clean-up matches only a fully completed creation.
    created_ = true;
}

void TfrmImage::FormDestroy()
{
    UnregisterLocaleWindow(WindowHandle());
    frameToolBox1->CleanUpToolBox();
    created_ = false;
}

void TfrmImage::FormResize()
{
    const auto [first, second] = StatusPanelWidths(sb->width());
    StatusPanel(0)->setFixedWidth(first);
    StatusPanel(1)->setFixedWidth(second);
}

void TfrmImage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TfrmImage::eventFilter(QObject* watched, QEvent* event)
{
    // The status bar can change width without the form resizing, so its own resizes also refit the
    // panels.
    if (watched == sb && event->type() == QEvent::Resize)
        zv::ui::guarded([this] { FormResize(); });
    // The filter never consumes the event; the status bar still gets its resize.
    return QWidget::eventFilter(watched, event);
}

void TfrmImage::FormCloseQuery(bool& canClose)
{
    // The window may close only when the user agrees to discard, or there is nothing to discard.
    canClose = ConfirmDiscard();
}

void TfrmImage::Panel3Resize()
{
    // The repaint is posted rather than sent, so it runs after the resize handling has finished.
    Post(WindowHandle(), WM_REPAINTIMAGE);
}

void TfrmImage::LoadLocalizedImages()
{
    zv::app::LoadLocalizedImages(ProgramFile(ImageLibraryName(CurLCID())), WorkAreaImageRows(), *this);
    // The filter is reset after the images so it matches the language they were loaded for.
    sPrjD->Filter = uResStrings::StrSaveProjectFilter.text();
    UpdatePickerTexts();
}

QString TfrmImage::ProjectFilter() const
{
    return sPrjD->Filter;
}

void TfrmImage::SendToToolBox(unsigned msg, zv::ui::WPARAM wParam, zv::ui::LPARAM lParam) const
{
    // Sent synchronously to whatever ToolBoxHandle holds, which tests can point at a recorder.
    zv::ui::SendMessage(ToolBoxHandle, msg, wParam, lParam);
}

void TfrmImage::WMLanguageChanged(zv::ui::TMessage&)
{
    LoadLocalizedImages();
}

void TfrmImage::WMFileSaveAs(zv::ui::TMessage&)
{
    // Altus saves the project under a new name; every other mode saves the painted picture as
    // JPEG.
    if (Mode == WorkMode::Altus)
        SaveProject(true);
    else
        SavePhotoAsJpeg();
}

void TfrmImage::WndProc(zv::ui::TMessage& message)
{
    // A refused message is dropped without a handler and without reaching the base class.
    if (!WorkAreaMessageAllowed(message.Msg, Mode)) {
        // Altus's commands never act on a Nuvo room; WM_LOADPHOTO still answers "refused".
        if (message.Msg == WM_LOADPHOTO)
            message.Result = PhotoRefused;
        return;
    }
    switch (message.Msg) {
    case WM_REPAINTIMAGE: WMRepaintImage(message); break;
    case WM_DESELECTALL: WMDeselectAll(message); break;
    case WM_LOADPHOTO: WMLoadPhoto(message); break;
    case WM_ZOOMOUTSTEP: WMZoomOutStep(message); break;
    case WM_ZOOMINSTEP: WMZoomInStep(message); break;
    case WM_MAGICWANDTOOL: WMMagicWandTool(message); break;
    case WM_ELLIPSETOOL: WMEllipseTool(message); break;
    case WM_LASSOTOOL: WMLassoTool(message); break;
    case WM_RECTANGLETOOL: WMRectangleTool(message); break;
    case WM_ROUNDRECTTOOL: WMRoundRectTool(message); break;
    case WM_UNDOLASTOP: WMUndoLastOp(message); break;
    case WM_PAINTTOOL: WMPaintTool(message); break;
    case WM_FILESAVEAS: WMFileSaveAs(message); break;
    case WM_PRINTREPORT: WMPrintReport(message); break;
    case WM_DECOLORSURFACE: WMDecolorSurface(message); break;
    case WM_POLYLASSOTOOL: WMPolyLassoTool(message); break;
    case WM_SAVESURFACE: WMSaveSurface(message); break;
    case WM_SELECTSURFACE: WMSelectSurface(message); break;
    case WM_RENDERSURFACE: WMRenderSurface(message); break;
    case WM_DELETESURFACE: WMDeleteSurface(message); break;
    case WM_ZOOMINTOOL: WMZoomInTool(message); break;
    case WM_ZOOMOUTTOOL: WMZoomOutTool(message); break;
    case WM_MAILPHOTO: WMMailPhoto(message); break;
    case WM_SHOWVIDEOS: WMShowVideos(message); break;
    case WM_SAVEPROJECT: WMSaveProject(message); break;
    case WM_SHOWHELP: WMShowHelp(message); break;
    case WM_SAVEPHOTOJPEG: WMSavePhotoJpeg(message); break;
    case WM_LANGUAGECHANGED: WMLanguageChanged(message); break;
    // Unlisted messages reach the base handler only in Altus mode, since the filter above already
    // refused them in the others.
    default: MessageTarget::WndProc(message); break;
    }
}
