// The selection tools and regions.

#include "app/forms/fImage.h"

#include "app/workspace/SurfaceMessages.h"

#include <algorithm>

using namespace zv::app;

void TfrmImage::WMMagicWandTool(zv::ui::TMessage& message)
{
    // LParam is clamped to 0 to 255 before it reaches the tool, so 300 becomes 255 and -5 becomes
    // 0.
    Tools().MagicWandTool(int(std::clamp<zv::ui::LPARAM>(message.LParam, 0, 255)));
}

void TfrmImage::WMEllipseTool(zv::ui::TMessage&)
{
    Tools().EllipseTool();
}

void TfrmImage::WMLassoTool(zv::ui::TMessage&)
{
    Tools().LassoTool();
}

void TfrmImage::WMRectangleTool(zv::ui::TMessage&)
{
    Tools().RectangleTool();
}

void TfrmImage::WMRoundRectTool(zv::ui::TMessage&)
{
    Tools().RoundRectTool();
}

void TfrmImage::WMPolyLassoTool(zv::ui::TMessage&)
{
    Tools().PolyLassoTool();
}

void TfrmImage::WMDeselectAll(zv::ui::TMessage&)
{
    Tools().DeselectAll();
}

void TfrmImage::WMSelectSurface(zv::ui::TMessage& message)
{
    // A message that names no surface passes null to the tools.
    Tools().SelectSurface(MessageSurface(message));
}

void TfrmImage::ViewClick(QObject*)
{
    // The view's events reach the tools without their sender.
    Tools().Click();
}

void TfrmImage::ViewDblClick(QObject*)
{
    Tools().DblClick();
}

void TfrmImage::ViewMouseMove(QObject*, zv::ui::TShiftState shift, int x, int y)
{
    Tools().MouseMove(shift, x, y);
}

void TfrmImage::ViewMouseUp(QObject*, zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y)
{
    Tools().MouseUp(button, shift, x, y);
}

void TfrmImage::ViewRgnChange()
{
    Tools().RgnChange();
}
