// Painting, surface rendering and undo.

#include "app/forms/fImage.h"

#include "app/forms/frameQbtToolBox.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/imaging/view/View.h"

#include <vector>

using namespace zv::app;

void TfrmImage::WMPaintTool(zv::ui::TMessage&)
{
    Tools().PaintTool();
}

void TfrmImage::WMRenderSurface(zv::ui::TMessage& message)
{
    // The message's WParam picks the step: Begin turns the view's painting off and starts the
    // document's render, each Surface step draws one surface, and End finishes and turns painting
    // back on, so the view is not redrawn partway through. Any other value is ignored.
    switch (RenderStep(message.WParam)) {
    case RenderStep::Begin:
        View->SetEnablePaint(false);
        Document().BeginRender();
        break;
    case RenderStep::Surface:
        // A message that names no surface draws nothing.
        if (TSurfaceInfo* surface = MessageSurface(message))
            View->invalidateBitmapRect(Document().RenderSurface(*surface));
        break;
    case RenderStep::End:
        View->invalidateBitmapRect(Document().EndRender());
        View->SetEnablePaint(true);
        break;
    default: break;
    }
}

void TfrmImage::ApplySurface(TSurfaceInfo& surface)
{
    View->invalidateBitmapRect(Document().ApplySurface(surface));
}

void TfrmImage::WMDeleteSurface(zv::ui::TMessage& message)
{
    TSurfaceInfo* surface = MessageSurface(message);
    if (!surface)
        return;
    // The toolbox's surfaces in list order, less the one being deleted, are handed to the document
    // along with it.
    std::vector<const TSurfaceInfo*> remaining;
    for (const TSurfaceInfo* s : frameToolBox1->GetSurfaceList())
        if (s != surface)
            remaining.push_back(s);
    View->invalidateBitmapRect(Document().DeleteSurface(*surface, remaining));
    // The deletion counts as unsaved work.
    Modified = true;
    UpdateStatusTitle();
}

void TfrmImage::WMUndoLastOp(zv::ui::TMessage&)
{
    Tools().UndoLastOp();
}
