// Saving a surface and decolouring it.

#include "app/forms/fImage.h"

void TfrmImage::WMSaveSurface(zv::ui::TMessage&) {}

void TfrmImage::WMDecolorSurface(zv::ui::TMessage&) {}
