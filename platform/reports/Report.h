#pragma once

#include "platform/reports/Band.h"
#include "platform/reports/PageSource.h"
#include "platform/reports/Printing.h"

#include <QString>
#include <Qt>

#include <deque>
#include <memory>
#include <vector>

class QWidget;

namespace zv::reports {

class ExportFilter;

// How a report's preview window opens.
struct PreviewSettings {
    enum class InitialZoom { FitPage, FitWidth, Percentage };
    bool stayOnTop = false;
    Qt::WindowState windowState = Qt::WindowNoState;
    int width = 0;  // 0: 500
    int height = 0; // 0: 500
    bool showThumbnails = true;
    bool showSearch = true;
    InitialZoom initialZoom = InitialZoom::FitPage;
    int zoom = 100;

    int windowWidth() const { return width > 0 ? width : 500; }
    int windowHeight() const { return height > 0 ? height : 500; }
};

// A banded report: a page header and footer on every page, and detail bands stacked down the
// pages in order, a new page starting when a band does not fit (or asks for one).
// Forms create one, keep references to its elements and refill them for every request.
class Report {
public:
    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    Band& pageHeader() { return pageHeader_; }
    Band& pageFooter() { return pageFooter_; }
    Band& addDetailBand(int height);
    const std::deque<Band>& detailBands() const { return details_; }

    // The content frozen for one build; overridden by reports that build their pages otherwise.
    virtual std::unique_ptr<ReportSnapshot> snapshot() const;
    // Builds the pages on the calling thread.
    std::vector<Page> buildPages() const;

    // Builds on a worker thread and shows the pages in the installed preview window; returns when
    // it has been closed. A build that failed raises its error here.
    void preview();
    // The same without waiting; the window owns the pages and frees itself when closed.
    QWidget* previewModeless();
    // Builds the report again and prints it to its printer settings, without a dialog.
    void print();
    // Qt's print dialog; the choices become this report's printer settings.
    bool printerSetup(QWidget* parent, int lastPage);
    // Runs the report once more with the filter attached; shown are the pages the preview shows.
    void exportTo(ExportFilter& filter, const PageSource& shown) const;

    QString title;
    PageSetup pageSetup;
    PreviewSettings previewSettings;
    PrinterSettings printerSettings;
    bool printIfEmpty = true;

private:
    Band pageHeader_;
    Band pageFooter_;
    std::deque<Band> details_;
};

} // namespace zv::reports
