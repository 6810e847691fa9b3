#include "app/forms/ReportLabelCaption.h"

#include "platform/i18n/Localizer.h"

namespace zv::app {

ReportLabelCaption::ReportLabelCaption(QObject* form, const QString& name, zv::reports::Label& label)
    : QObject(form), label_(label)
{
    setObjectName(name);
}

void RegisterReportForm(QWidget& form, const QString& formName,
                        std::initializer_list<std::pair<const char*, zv::reports::Label*>> labels)
{
    form.setObjectName(formName);
    for (const auto& [name, label] : labels)
        new ReportLabelCaption(&form, QString::fromLatin1(name), *label);
    zv::i18n::TheLocalizer().RegisterForm(form, {formName, {}, {}});
}

} // namespace zv::app
