// The selection tools and regions.

#include "app/forms/fImage.h"

void TfrmImage::WMMagicWandTool(zv::ui::TMessage&) {}

void TfrmImage::WMEllipseTool(zv::ui::TMessage&) {}

void TfrmImage::WMLassoTool(zv::ui::TMessage&) {}

void TfrmImage::WMRectangleTool(zv::ui::TMessage&) {}

void TfrmImage::WMRoundRectTool(zv::ui::TMessage&) {}

void TfrmImage::WMPolyLassoTool(zv::ui::TMessage&) {}

void TfrmImage::WMDeselectAll(zv::ui::TMessage&) {}

void TfrmImage::WMSelectSurface(zv::ui::TMessage&) {}

void TfrmImage::ViewClick(QObject*) {}

void TfrmImage::ViewDblClick(QObject*) {}

void TfrmImage::ViewMouseMove(QObject*, zv::ui::TShiftState, int, int) {}

void TfrmImage::ViewMouseUp(QObject*, zv::ui::TMouseButton, zv::ui::TShiftState, int, int) {}

void TfrmImage::ViewRgnChange() {}
