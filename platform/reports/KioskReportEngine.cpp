/*
 * Runs a kiosk print job: the definition file is read once and cached, a report is picked by name,
 * parameters are collected, and execute copies the chosen band into a fresh Report, fills its
 * label placeholders and prints it. selected_ points into the cached definitions, so whatever
 * drops the cache clears it as well.
 */
#include "platform/reports/KioskReportEngine.h"

#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>

#include <memory>

namespace zv::reports {

void KioskReportEngine::setProjectFile(const QString& path)
{
    projectFile_ = path;
    definitions_.reset();
    selected_ = nullptr;
}

bool KioskReportEngine::selectReport(const QString& shortName)
{
    selected_ = nullptr;
    // The name is kept for the error execute raises when nothing matched; if reading the file
    // throws, selected_ stays null.
    requested_ = shortName;
    if (!definitions_)
        definitions_ = loadKioskReportFile(projectFile_);
    for (const KioskReportDefinition& definition : *definitions_) {
        if (definition.name == shortName) {
            selected_ = &definition;
            return true;
        }
    }
    return false;
}

void KioskReportEngine::setParam(const QString& name, const QString& value)
{
    params_.insert(name, value);
}

QString KioskReportEngine::statusText(int page)
{
    // %p becomes the page number: page 3 gives "Printing page 3".
    return QString(kStatusFormat).replace(QLatin1String("%p"), QString::number(page));
}

void KioskReportEngine::execute()
{
    if (!selected_) {
        throw ReportError(QCoreApplication::translate("zv::reports", "The report \"%1\" was not found in \"%2\".")
                              .arg(requested_, QFileInfo(projectFile_).fileName()));
    }
    Report report;
    report.title = selected_->title;
    Band& band = report.addDetailBand(selected_->band.height);
    // Assigning the band deep-clones its elements, so filling placeholders below leaves the cached
    // definition untouched for later runs with other parameters.
    band = selected_->band;
    for (const auto& element : band.elements()) {
        // SystemData elements are Labels too; their caption is empty and their text comes from the
        // clock, so filling leaves them as they are.
        if (auto* label = dynamic_cast<Label*>(element.get()))
            label->caption = fillPlaceholders(label->caption, params_);
    }
    PrinterSettings settings = printerSettings_;
    settings.docName = kJobTitle;

    // The status window needs widgets; without them the job simply prints.
    std::unique_ptr<QLabel> status;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        status = std::make_unique<QLabel>();
        status->setWindowTitle(kStatusTitle);
        status->setMinimumWidth(240);
        status->setAlignment(Qt::AlignCenter);
        status->show();
    }
    printPages(report.buildPages(), settings, report.pageSetup, [&](int page) {
        if (!status)
            return;
        status->setText(statusText(page));
        // repaint() draws at once instead of waiting for the event loop.
        status->repaint();
    });
}

} // namespace zv::reports
