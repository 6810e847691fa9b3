// The work area's reports.

#include "app/forms/fImage.h"

#include "app/forms/frameQbtToolBox.h"
#include "app/forms/rViewerAltus.h"
#include "app/forms/rViewerNuvo.h"
#include "app/workspace/ReportSlots.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Cursors.h"

#include <vector>

using namespace zv::app;

void TfrmImage::WMPrintReport(zv::ui::TMessage& message)
{
    // The hourglass stays until the preview has been closed or the print has gone out.
    const zv::ui::CursorGuard hourglass(zv::ui::crHourGlass);
    const bool preview = message.WParam == zv::ui::WPARAM(ReportOutput::Preview);
    // The painted picture at its own size, whatever the zoom on screen.
    const QImage painted = View->ShownImage().Bitmap().toImage();
    if (Mode == WorkMode::Nuvo) {
        if (repViewerNuvo)
            repViewerNuvo->ShowReport(preview, painted, CollectNuvoReportSlots(LayerColors), RoomType);
        return;
    }
    if (PhotoList.BitmapListCount() > 0)
        PhotoList.SetBitmapListIndex(0);
    const QImage photo = PhotoList.Bitmap().toImage();
    std::vector<const TSurfaceInfo*> surfaces;
    for (const TSurfaceInfo* s : frameToolBox1->GetSurfaceList())
        surfaces.push_back(s);
    if (repViewerAltus)
        repViewerAltus->ShowReport(preview, photo, painted, CollectAltusReportSlots(surfaces));
}
