#include "app/forms/rViewerNuvo.h"

TrepViewerNuvo::TrepViewerNuvo(QWidget* owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("repViewerNuvo"));
}
