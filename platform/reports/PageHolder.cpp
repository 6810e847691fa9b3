/*
 * Collects the pages of a report build for a preview. startBuild() runs the report's snapshot on a
 * worker jthread. Its PostingSink posts each page and progress value to the holder as queued
 * calls, so appendPage(), setProgress() and finish() run on the holder's thread. finish() is
 * posted once the build returns or throws, carrying the error text.
 */
#include "platform/reports/PageHolder.h"

#include "platform/reports/ExportFilter.h"
#include "platform/reports/Report.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace zv::reports {

namespace {

// Hands a worker's pages to the holder on the GUI thread.
class PostingSink : public PageSink {
public:
    PostingSink(PageHolder* holder, std::stop_token stop) : holder_(holder), stop_(std::move(stop)) {}

    void addPage(Page page) override
    {
        // The holder is the context object, so the lambda runs on the holder's thread; the page is
        // moved in and moved out again, hence mutable.
        QMetaObject::invokeMethod(
            holder_, [h = holder_, page = std::move(page)]() mutable { h->appendPage(std::move(page)); },
            Qt::QueuedConnection);
    }
    void progress(int percent) override
    {
        QMetaObject::invokeMethod(
            holder_, [h = holder_, percent] { h->setProgress(percent); }, Qt::QueuedConnection);
    }
    // Becomes true once the destructor has called request_stop().
    bool stopRequested() const override { return stop_.stop_requested(); }

private:
    PageHolder* holder_;
    std::stop_token stop_;
};

} // namespace

PageHolder::PageHolder(Report* report, PageSetup setup, QString title)
    : report_(report), setup_(setup), title_(std::move(title))
{
    if (report_)
        printerSettings_ = report_->printerSettings;
}

PageHolder::~PageHolder()
{
    // Stops and waits for the worker before the pages and settings it posts into go away.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

std::shared_ptr<PageHolder> PageHolder::startBuild(Report& report)
{
    auto holder = std::make_shared<PageHolder>(&report, report.pageSetup, report.title);
    // The worker shares and reads only this snapshot, not the live report.
    std::shared_ptr<const ReportSnapshot> snapshot = report.snapshot();
    PageHolder* target = holder.get();
    holder->worker_ = std::jthread([target, snapshot](std::stop_token stop) {
        PostingSink sink(target, std::move(stop));
        QString error;
        try {
            snapshot->build(sink);
        } catch (const std::exception& e) {
            // An exception with an empty message still yields the general text, so a failed build
            // never ends with an empty error.
            error = QString::fromStdString(e.what());
            if (error.isEmpty())
                error = QCoreApplication::translate("zv::reports", "The report could not be built.");
        } catch (...) {
            error = QCoreApplication::translate("zv::reports", "The report could not be built.");
        }
        // Posted on success as well as on failure; the error is empty on success.
        QMetaObject::invokeMethod(
            target, [target, error] { target->finish(error); }, Qt::QueuedConnection);
    });
    return holder;
}

std::shared_ptr<const Page> PageHolder::page(int number) const
{
    // Numbers are 1-based; anything outside 1 to pageCount() gives null, for example before the
    // first page has arrived.
    if (number < 1 || number > pageCount())
        return nullptr;
    return pages_[static_cast<size_t>(number - 1)];
}

void PageHolder::printHeldPages() const
{
    // printPages() takes a vector of pages by value, so each held page is copied.
    std::vector<Page> copies;
    copies.reserve(pages_.size());
    for (const auto& held : pages_)
        copies.push_back(*held);
    printPages(copies, printerSettings_, setup_);
}

void PageHolder::exportTo(ExportFilter& filter) const
{
    if (report_) {
        report_->exportTo(filter, *this);
        return;
    }
    // Without a report the filter still gets a begin and an end, sized to the page in pixels with
    // a default font.
    filter.attach(nullptr, this);
    if (!filter.active())
        filter.beginExport(QSizeF(setup_.pagePixels()), QFont());
    filter.finishExport();
}

void PageHolder::release()
{
    // Pages already handed out through shared pointers stay alive for their holders.
    pages_.clear();
}

void PageHolder::appendPage(Page page)
{
    pages_.push_back(std::make_shared<const Page>(std::move(page)));
    // The new count is also the number of the page just added.
    emit pageAvailable(pageCount());
}

void PageHolder::setProgress(int percent)
{
    emit progressChanged(percent);
}

void PageHolder::finish(const QString& error)
{
    // A repeated finish is ignored, so status and error are set only once.
    if (status_ == Status::Finished)
        return;
    status_ = Status::Finished;
    buildError_ = error;
    emit buildFinished();
}

} // namespace zv::reports
