/*
 * Implements the kiosk report holder. TRvKioskReports passes each call on to its report engine and
 * keeps the project file path. PrintKioskShades drives any TKioskReports through selecting,
 * choosing the printer, setting six parameters and printing, in that order. TfrmReportContainer
 * owns the reports object, puts itself in the global pointer when built, and lets another
 * implementation take the real one's place.
 */
#include "app/forms/fReportContainer.h"

#include "app/forms/FormEnvironment.h"

#include <stdexcept>

// Set by the constructor; as a QPointer it turns null once the form is destroyed.
QPointer<TfrmReportContainer> frmReportContainer;

void TRvKioskReports::SetProjectFile(const QString& path)
{
    projectFile_ = path;
    engine_.setProjectFile(path);
}

bool TRvKioskReports::SelectReport(const QString& shortName)
{
    return engine_.selectReport(shortName);
}

void TRvKioskReports::SetDefaultDestinationPrinter()
{
    engine_.printerSettings().outputFileName.clear();
}

void TRvKioskReports::SetParam(const QString& name, const QString& value)
{
    engine_.setParam(name, value);
}

void TRvKioskReports::Execute()
{
    engine_.execute();
}

void PrintKioskShades(TKioskReports& rv, const std::function<QString(int k)>& shade)
{
    // Whether it was found is told by Execute, which refuses a report that was not.
    rv.SelectReport(QStringLiteral("Report1"));
    rv.SetDefaultDestinationPrinter();
    for (int k = 1; k <= 6; ++k) {
        const QString name = QStringLiteral("Color%1").arg(k);
        // If reading or setting a shade fails, that parameter is sent empty instead; an error from
        // this second SetParam reaches the caller.
        try {
            rv.SetParam(name, shade(k));
        } catch (...) {
            rv.SetParam(name, QString());
        }
    }
    rv.Execute();
}

TfrmReportContainer::TfrmReportContainer(QWidget* owner) : QWidget(owner), rv_(std::make_unique<TRvKioskReports>())
{
    frmReportContainer = this;
    setObjectName(QStringLiteral("frmReportContainer"));
}

TfrmReportContainer::~TfrmReportContainer() = default;

void TfrmReportContainer::FormCreate()
{
    if (TRvKioskReports* project = RvProject())
        project->SetProjectFile(zv::app::ProgramFile(QStringLiteral("zepra.rav")));
}

void TfrmReportContainer::SetKioskReports(std::unique_ptr<TKioskReports> reports)
{
    // Refusing null keeps rv() free to dereference the pointer at any time.
    if (!reports)
        throw std::invalid_argument("the kiosk reports cannot be none");
    rv_ = std::move(reports);
}
