#include "app/forms/ReportLabelCaption.h"

namespace zv::app {

ReportLabelCaption::ReportLabelCaption(QObject* form, const QString& name, zv::reports::Label& label)
    : QObject(form), label_(label)
{
    setObjectName(name);
}

} // namespace zv::app
