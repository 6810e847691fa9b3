#include "app/forms/fReportContainer.h"

TfrmReportContainer::TfrmReportContainer(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("frmReportContainer"));
}
