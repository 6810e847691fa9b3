#include "app/forms/fGrayScale.h"

TfrmGrayScale::TfrmGrayScale(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGrayScale"));
}
