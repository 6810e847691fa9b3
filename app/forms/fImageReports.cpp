// The work area's reports.

#include "app/forms/fImage.h"

void TfrmImage::WMPrintReport(zv::ui::TMessage&) {}
