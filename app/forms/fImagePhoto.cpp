// Photo loading, the view and zoom.

#include "app/forms/fImage.h"

void TfrmImage::WMLoadPhoto(zv::ui::TMessage&) {}

void TfrmImage::WMRepaintImage(zv::ui::TMessage&) {}

void TfrmImage::WMZoomInStep(zv::ui::TMessage&) {}

void TfrmImage::WMZoomOutStep(zv::ui::TMessage&) {}

void TfrmImage::WMZoomInTool(zv::ui::TMessage&) {}

void TfrmImage::WMZoomOutTool(zv::ui::TMessage&) {}

void TfrmImage::ViewMouseDown(QObject*, zv::ui::TMouseButton, zv::ui::TShiftState, int, int) {}
