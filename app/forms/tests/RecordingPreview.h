#pragma once
// A preview window that only records the texts of the single page it is handed.

#include "platform/reports/PageHolder.h"
#include "platform/reports/PreviewInterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

namespace zv::app::test {

// Records the pages the report engine hands to its preview window.
class RecordingPreview : public zv::reports::PreviewInterface {
public:
    explicit RecordingPreview(QStringList& texts) : texts_(texts) {}
    QWidget* showPreview(std::shared_ptr<zv::reports::PageHolder>) override { return nullptr; }
    void showPreviewModal(std::shared_ptr<zv::reports::PageHolder> pages) override
    {
        QElapsedTimer timer;
        timer.start();
        while (!pages->finished() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (pages->pageCount() == 1)
            texts_ = pages->page(1)->texts();
    }

private:
    QStringList& texts_;
};

} // namespace zv::app::test
