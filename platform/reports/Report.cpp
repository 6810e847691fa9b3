/*
 * Lays a report's bands out into pages and sends those pages to preview, printing and export.
 * snapshot() copies the page setup, header, footer and details into a BandedSnapshot. Its build()
 * stacks the detail bands down the pages and passes each finished page to a PageSink. buildPages()
 * runs a build with a sink that only collects the pages, and print() and exportTo() each call it
 * to build the report again.
 */
#include "platform/reports/Report.h"

#include "platform/reports/ExportFilter.h"
#include "platform/reports/Fonts.h"
#include "platform/reports/PageHolder.h"
#include "platform/reports/PreviewInterface.h"
#include "platform/reports/ReportError.h"

#include <QDateTime>

namespace zv::reports {

namespace {

class BandedSnapshot : public ReportSnapshot {
public:
    // Every band is copied here, so editing the report afterwards does not change a build that is
    // already running. The build time is read once, so every page of one build shows the same date
    // and time.
    BandedSnapshot(const PageSetup& setup, const Band& header, const Band& footer, const std::deque<Band>& details,
                   bool printIfEmpty)
        : setup_(setup),
          header_(header),
          footer_(footer),
          details_(details.begin(), details.end()),
          printIfEmpty_(printIfEmpty),
          context_{QDateTime::currentDateTime()}
    {
    }

    void build(PageSink& sink) const override
    {
        sink.progress(0);
        // With no details and printIfEmpty false, no page is added. With printIfEmpty true, the
        // loop is skipped and a single page holding only the header and footer goes out.
        if (details_.empty() && !printIfEmpty_) {
            sink.progress(100);
            return;
        }
        const QSize size = setup_.pagePixels();
        const int margin = setup_.marginPixels();
        const int width = size.width() - 2 * margin;
        // Example, using the tests' A4 portrait page of 794 x 1123 with 38-pixel margins and no
        // header or footer: firstTop is 38 and bottom is 1085. A second band 1000 high would end
        // at 1038 + 1000 > 1085, so it starts page two.
        const int bottom = size.height() - margin - footer_.height;
        const int firstTop = margin + header_.height;

        Page page = startPage();
        int y = firstTop;
        const int total = static_cast<int>(details_.size());
        for (int i = 0; i < total; ++i) {
            // A stop returns without sending the page in progress; pages already added stay with
            // the sink.
            if (sink.stopRequested())
                return;
            const Band& band = details_[static_cast<size_t>(i)];
            // A band always goes onto an empty page, even when it is taller than the space.
            // startsNewPage on a page's first band therefore adds no blank page.
            const bool pageUsed = y > firstTop;
            if (pageUsed && (band.startsNewPage || y + band.height > bottom)) {
                sink.addPage(std::move(page));
                page = startPage();
                y = firstTop;
            }
            band.render(page, QPointF(margin, y), width, context_);
            y += band.height;
            // Example: with three bands the sink sees 33, 66 and 100.
            sink.progress((i + 1) * 100 / total);
        }
        sink.addPage(std::move(page));
        sink.progress(100);
    }

private:
    Page startPage() const
    {
        const QSize size = setup_.pagePixels();
        const int margin = setup_.marginPixels();
        const int width = size.width() - 2 * margin;
        Page page(size);
        header_.render(page, QPointF(margin, margin), width, context_);
        footer_.render(page, QPointF(margin, size.height() - margin - footer_.height), width, context_);
        return page;
    }

    PageSetup setup_;
    Band header_;
    Band footer_;
    std::vector<Band> details_;
    bool printIfEmpty_;
    RenderContext context_;
};

// Gathers a build's pages on the calling thread.
class CollectingSink : public PageSink {
public:
    void addPage(Page page) override { pages.push_back(std::move(page)); }
    void progress(int) override {}
    bool stopRequested() const override { return false; }
    std::vector<Page> pages;
};

} // namespace

Report::Report() = default;

Report::~Report() = default;

Band& Report::addDetailBand(int height)
{
    return details_.emplace_back(height);
}

std::unique_ptr<ReportSnapshot> Report::snapshot() const
{
    return std::make_unique<BandedSnapshot>(pageSetup, pageHeader_, pageFooter_, details_, printIfEmpty);
}

std::vector<Page> Report::buildPages() const
{
    CollectingSink sink;
    // The temporary snapshot lives until the end of this statement, so it outlasts the build.
    snapshot()->build(sink);
    return std::move(sink.pages);
}

void Report::preview()
{
    std::shared_ptr<PageHolder> pages = PageHolder::startBuild(*this);
    makePreviewInterface()->showPreviewModal(pages);
    // The error is only looked at after the modal window has closed.
    if (!pages->buildError().isEmpty())
        throw ReportError(pages->buildError());
}

QWidget* Report::previewModeless()
{
    return makePreviewInterface()->showPreview(PageHolder::startBuild(*this));
}

void Report::print()
{
    // This is a copy, so filling docName from the title applies to this job only and leaves
    // printerSettings unchanged.
    PrinterSettings settings = printerSettings;
    if (settings.docName.isEmpty())
        settings.docName = title;
    printPages(buildPages(), settings, pageSetup);
}

bool Report::printerSetup(QWidget* parent, int lastPage)
{
    return printerSetupDialog(parent, printerSettings, pageSetup, lastPage);
}

void Report::exportTo(ExportFilter& filter, const PageSource& shown) const
{
    filter.attach(this, &shown);
    const std::vector<Page> pages = buildPages();
    // A filter that is already active is not begun again. Only the pages' text runs reach the
    // filter; pictures and shapes do not.
    if (!filter.active())
        filter.beginExport(QSizeF(pageSetup.pagePixels()), makeFont(QStringLiteral("Arial"), 13));
    for (const Page& page : pages) {
        filter.beginPage();
        for (const TextRun& run : page.textRuns()) {
            filter.acceptText(run.rect.topLeft(), run.font, std::nullopt, Qt::Alignment(run.flags), run.text);
        }
        filter.finishPage();
    }
    filter.finishExport();
}

} // namespace zv::reports
