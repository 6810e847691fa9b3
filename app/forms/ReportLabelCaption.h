#pragma once
// A report label's caption as a component of its form, so that the localizer finds the
// label by its name and sets its text like any other control's.

#include "app/forms/ReportLayoutParts.h"
#include "platform/reports/Elements.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace zv::app {

class ReportLabelCaption : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    // The label belongs to a report that outlives this object.
    ReportLabelCaption(QObject* form, const QString& name, zv::reports::Label& label);

    QString Caption() const { return label_.caption; }
    void SetCaption(const QString& caption) { label_.caption = caption; }

private:
    zv::reports::Label& label_;
};

// Gives each label a caption component of the form under its name, then registers the form
// with the localizer under formName.
void RegisterReportForm(QWidget& form, const QString& formName, const std::vector<reportparts::NamedLabel>& labels);

// The layout of the report form formName on its page template, the program's resource
// "<formName>.QRGrImage1" (the page prints without it when there is none).
template <typename Layout> std::unique_ptr<Layout> MakeReportLayout(const QString& formName)
{
    return std::make_unique<Layout>(reportparts::OptionalResource(formName + QStringLiteral(".QRGrImage1")));
}

} // namespace zv::app
