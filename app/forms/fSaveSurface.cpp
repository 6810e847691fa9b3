#include "app/forms/fSaveSurface.h"

TfrmSaveSurface::TfrmSaveSurface(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSaveSurface"));
}
