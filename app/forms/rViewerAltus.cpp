#include "app/forms/rViewerAltus.h"

TrepViewerAltus::TrepViewerAltus(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("repViewerAltus"));
}
