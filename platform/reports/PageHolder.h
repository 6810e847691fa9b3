#pragma once

#include "platform/reports/PageSource.h"
#include "platform/reports/Printing.h"

#include <QObject>
#include <QString>

#include <memory>
#include <thread>
#include <vector>

namespace zv::reports {

class ExportFilter;
class Report;

// The pages of one build as a preview shows them. Lives on the GUI thread; a build started with
// startBuild() runs on a worker that hands its pages over through queued calls, so every signal
// and every change of state happens on the GUI thread. The status goes from building to finished
// exactly once, also when the build throws.
class PageHolder : public QObject, public PageSource {
    Q_OBJECT

public:
    enum class Status { Building, Finished };

    // report: the single report the pages belong to, or none for pages gathered otherwise.
    PageHolder(Report* report, PageSetup setup, QString title = {});
    ~PageHolder() override;

    // Builds report.snapshot() on a worker thread into a new holder.
    static std::shared_ptr<PageHolder> startBuild(Report& report);

    Status status() const { return status_; }
    bool finished() const { return status_ == Status::Finished; }
    QString buildError() const { return buildError_; }

    int pageCount() const override { return static_cast<int>(pages_.size()); }
    std::shared_ptr<const Page> page(int number) const override;

    QSizeF paperMm() const { return setup_.paperMm(); }
    QSize pagePixels() const { return setup_.pagePixels(); }
    QPageLayout::Orientation orientation() const { return setup_.orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { setup_.orientation = orientation; }
    const PageSetup& pageSetup() const { return setup_; }
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    Report* report() const { return report_; }
    PrinterSettings& printerSettings() { return printerSettings_; }

    // Prints the pages held, without building again.
    void printHeldPages() const;
    // An export pass: the report's when there is one, otherwise the filter just begins and ends.
    void exportTo(ExportFilter& filter) const;
    // The preview has closed: the pages are let go.
    void release();

    // The engine's side, GUI thread only.
    void appendPage(Page page);
    void setProgress(int percent);
    void finish(const QString& error = {});

signals:
    void pageAvailable(int pageNumber);
    void progressChanged(int percent);
    void buildFinished();

private:
    Report* report_;
    PageSetup setup_;
    QString title_;
    PrinterSettings printerSettings_;
    std::vector<std::shared_ptr<const Page>> pages_;
    Status status_ = Status::Building;
    QString buildError_;
    std::jthread worker_; // last: stopped and joined before the rest goes
};

} // namespace zv::reports
