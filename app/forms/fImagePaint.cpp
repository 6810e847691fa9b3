// Painting, surface rendering and undo.

#include "app/forms/fImage.h"

void TfrmImage::WMPaintTool(zv::ui::TMessage&) {}

void TfrmImage::WMRenderSurface(zv::ui::TMessage&) {}

void TfrmImage::WMDeleteSurface(zv::ui::TMessage&) {}

void TfrmImage::WMUndoLastOp(zv::ui::TMessage&) {}

void TfrmImage::ApplySurface(zv::app::TSurfaceInfo&) {}
