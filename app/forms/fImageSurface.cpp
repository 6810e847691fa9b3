// Saving a surface and decolouring it.

#include "app/forms/fImage.h"

#include "app/forms/FormEnvironment.h"
#include "app/forms/fGrayScale.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/ProjectFile.h"
#include "app/workspace/SurfaceMessages.h"
#include "app/workspace/SurfaceSaving.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Text.h"

using namespace zv::app;
using namespace zv::imaging;
using zv::ui::format;

void TfrmImage::WMSaveSurface(zv::ui::TMessage&)
{
    ImagingControl& view = View->ShownImage();
    if (!Document().HasPhoto() || !frmSaveSurface)
        return;
    // Nothing marked, or a marking that covers nothing, is no surface.
    if (!view.HasRgn() || view.Bitmap().region()->isEmpty()) {
        Environment().showMessage(ProjectTexts::StrMsgNoMarkedArea.text());
        return;
    }
    // The grey copy with the marked area, kept for the area's bounding box.
    auto record = Document().NewSurface(QStringLiteral("Surface"));

    TSurfaceInfo* current = CurrentSurface.get();
    const int result = frmSaveSurface->Execute(PhotoList, *record, current);
    if (result == TfrmSaveSurface::Cancelled)
        return;
    // A surface that would make the work too large to be saved is not stored: the user
    // learns it now, not when he saves.
    QList<const TSurfaceInfo*> surfaces;
    for (const TSurfaceInfo* listed : frameToolBox1->GetSurfaceList())
        if (result != TfrmSaveSurface::SavedOverSelected || listed != current)
            surfaces.append(listed);
    surfaces.append(record.get());
    try {
        CheckSurfacesFit(Document().Photo().size(), surfaces);
    } catch (const ProjectFileError& e) {
        Environment().showMessage(format(ProjectTexts::StrMsgSurfaceMakesProjectTooLarge,
                                         {(e.reckonedBytes() + (1 << 20) - 1) >> 20, MaxProjectBytes >> 20}));
        return;
    }
    const SurfaceId saved = record->Id();
    const int replaced = result == TfrmSaveSurface::SavedOverSelected ? SendFindSurface(ToolBoxHandle, current) : -1;
    // A selected surface the list no longer holds is saved as a new one, not lost.
    if (replaced < 0)
        SendAddSurface(ToolBoxHandle, std::move(record), AddSurfaceMode::AddAndSelect);
    else
        SendReplaceSurface(ToolBoxHandle, replaced, std::move(record));

    SendSelectSurface(WindowHandle(), TSurfaceInfo::FromId(saved));
    SelectionNotSaved = false;
    SendToToolBox(WM_SETSAVESURFACESTATE, StateParam(false));
    SendToToolBox(WM_SETGRAYSCALESTATE, StateParam(true));
    SendToToolBox(WM_REDRAWSURFACES);
    view.DeleteRgnHandle(PreviousRegion);
    view.DeleteRgnHandle(CurrentRegion);
    Post(ToolBoxHandle, WM_SETUNDOSTATE, StateParam(false));
    Modified = true;
    UpdateStatusTitle();
}

void TfrmImage::WMDecolorSurface(zv::ui::TMessage&)
{
    TSurfaceInfo* surface = CurrentSurface.get();
    if (!surface || !frmGrayScale || !View->ShownImage().HasBitmap())
        return;
    // The dialog shares the view's picture while it is open and lets it go before the view
    // is drawn again, so that the drawing does not copy the whole picture.
    const std::optional<Picture> adjusted =
        frmGrayScale->Execute(SurfacePreview(View->ShownImage().Bitmap(), *surface));
    if (!adjusted)
        return;
    const zv::ui::CursorGuard wait(zv::ui::crHourGlass);
    Document().KeepForUndo(*surface);
    ImagingControl& picture = surface->ImageControl;
    picture.Combine(0, 0, picture.BitmapWidth(), picture.BitmapHeight(), *adjusted, 0, 0, CombineCopy);
    SendToToolBox(WM_SETUNDOSTATE, StateParam(true));
    // Every surface drawn again in list order, so that a later surface over this one keeps
    // its colour. Drawn here rather than through the toolbox's redraw, whose click on the
    // selected item would select the surface again and so take the undo away.
    View->SetEnablePaint(false);
    Document().BeginRender();
    for (const TSurfaceInfo* listed : frameToolBox1->GetSurfaceList())
        View->invalidateBitmapRect(Document().RenderSurface(*listed));
    View->invalidateBitmapRect(Document().EndRender());
    View->ShownImage().SetRgnHandle(surface->Region, 0, 0, L_RGN_SET);
    View->SetEnablePaint(true);
    LastOperation = loDecolour;
    Modified = true;
    UpdateStatusTitle();
}
