#pragma once
// A report label's caption as a component of its form, so that the localizer finds the
// label by its name and sets its text like any other control's.

#include "platform/reports/Elements.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>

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
void RegisterReportForm(QWidget& form, const QString& formName,
                        std::initializer_list<std::pair<const char*, zv::reports::Label*>> labels);

} // namespace zv::app
