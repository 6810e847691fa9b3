/*
 * Connects the view's mouse to NuvoWork. A move asks Hover for the layer under the bitmap point
 * and keeps the view's region outline and cursor in step with the answer. A click asks Click to
 * paint and repaints only the rectangle it reports.
 */
#include "app/forms/SampleRoomView.h"

#include "platform/ui/Cursors.h"

namespace zv::app {

namespace {

void ShowCursor(zv::imaging::View& view, zv::ui::TCursor cursor)
{
    if (view.Cursor() != cursor)
        view.SetCursor(cursor);
}

void DropOutline(zv::imaging::View& view)
{
    if (!view.ShownImage().HasRgn())
        return;
    view.ShownImage().FreeRgn();
    view.SetRgnFrameType(zv::imaging::RGNFRAME_ANIMATED);
}

} // namespace

void SampleRoomMouseMove(zv::imaging::View& view, NuvoWork& work, bool colourSelected, int x, int y)
{
    zv::imaging::ImagingControl& shown = view.ShownImage();
    if (!shown.HasBitmap())
        return;
    // The bitmap point is read back through ConvertX and ConvertY once ClientToBitmap has run.
    view.ClientToBitmap(x, y);
    const SampleRoomHover hover = work.Hover({view.ConvertX(), view.ConvertY()}, colourSelected);
    if (!hover.layer) {
        ShowCursor(view, zv::ui::crDefault);
        DropOutline(view);
        return;
    }
    // A move within the same layer's region leaves the outline as it is; only a new region is set
    // and its animated frame restarted.
    if (shown.Bitmap().region() != hover.region.region()) {
        shown.SetRgnHandle(hover.region, 0, 0, zv::imaging::L_RGN_SET);
        view.SetRgnFrameType(zv::imaging::RGNFRAME_ANIMATED);
    }
    ShowCursor(view, PaintCursor);
}

bool SampleRoomClick(zv::imaging::View& view, NuvoWork& work, const CurrentColour& colour)
{
    const std::optional<QRect> changed = work.Click(view.ShownImage(), colour.selected, colour.colour, colour.name);
    // A click that painted nothing leaves the view untouched.
    if (!changed)
        return false;
    view.invalidateBitmapRect(*changed);
    return true;
}

} // namespace zv::app
