// Project files: saving and opening.

#include "app/forms/fImage.h"

void TfrmImage::WMSaveProject(zv::ui::TMessage&) {}

void TfrmImage::SaveProject(bool) {}

void TfrmImage::btnOpenProjectClick() {}
