#pragma once
// A report label's caption as a component of its form, so that the localizer finds the
// label by its name and sets its text like any other control's.

#include "platform/reports/Elements.h"

#include <QObject>
#include <QString>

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

} // namespace zv::app
