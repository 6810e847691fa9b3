// The painted picture's export: JPEG save, e-mail, and the mode's help.

#include "app/forms/fImage.h"

void TfrmImage::SavePhotoAsJpeg() {}

void TfrmImage::WMSavePhotoJpeg(zv::ui::TMessage&) {}

void TfrmImage::WMMailPhoto(zv::ui::TMessage&) {}

void TfrmImage::WMShowHelp(zv::ui::TMessage&) {}

void TfrmImage::WMShowVideos(zv::ui::TMessage&) {}
