/*
 * Exposes report labels to the localizer as named child objects of a form, each with a Caption
 * property that reads and writes its label's caption.
 */
#include "app/forms/ReportLabelCaption.h"

#include "platform/i18n/Localizer.h"

namespace zv::app {

ReportLabelCaption::ReportLabelCaption(QObject* form, const QString& name, zv::reports::Label& label)
    : QObject(form), label_(label)
{
    setObjectName(name);
}

void RegisterReportForm(QWidget& form, const QString& formName, const std::vector<reportparts::NamedLabel>& labels)
{
    form.setObjectName(formName);
    for (const auto& [name, label] : labels)
        new ReportLabelCaption(&form, QString::fromLatin1(name), *label);
    // Registering comes last, so the localizer sees every caption child under its name.
    zv::i18n::TheLocalizer().RegisterForm(form, {formName, {}, {}});
}

} // namespace zv::app
