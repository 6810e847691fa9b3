#include "app/forms/fVideoHelp.h"

TfrmVideoHelp::TfrmVideoHelp(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmVideoHelp"));
}
