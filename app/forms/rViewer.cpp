#include "app/forms/rViewer.h"

TrepViewer::TrepViewer(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("repViewer"));
}
