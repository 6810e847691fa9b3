#pragma once

#include "platform/reports/Page.h"

#include <memory>

namespace zv::reports {

// Numbered pages, 1 to pageCount(); page() gives nothing outside that range.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual int pageCount() const = 0;
    virtual std::shared_ptr<const Page> page(int number) const = 0;
};

// Receives the pages of a build as they are made; a build may run on any thread.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void addPage(Page page) = 0;
    virtual void progress(int percent) = 0;
    virtual bool stopRequested() const = 0;
};

// A report's content frozen for one build. build() touches nothing but the snapshot itself,
// so it may run on a worker thread (it uses QImage and QFont only).
class ReportSnapshot {
public:
    virtual ~ReportSnapshot() = default;
    virtual void build(PageSink& sink) const = 0;
};

} // namespace zv::reports
