/*
 * Tests the layout of reports on pages and the PageHolder that builds them. It covers the A4 sizes
 * and margins, how detail bands flow across pages under a header and footer, and the printIfEmpty
 * switch. It checks that a background build sends its signals on the GUI thread and finishes once,
 * even when the build throws. It checks that a build works from a snapshot of the content taken at
 * start, and that an export runs the report again through a filter rather than copying the pages
 * already shown.
 */
#include "platform/reports/ExportFilter.h"
#include "platform/reports/PageHolder.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/tests/TestSupport.h"

#include <QThread>

#include <gtest/gtest.h>

namespace zv::reports {
namespace {

using testing::HeldReport;
using testing::waitFinished;

// The label always starts at x 0 and is 200 by 17 pixels, so every position the tests check comes
// only from margins, band offsets and top.
Label text(int top, const QString& caption)
{
    return Label(QRect(0, top, 200, 17), caption, TextStyle{});
}

TEST(ReportsReport, A4PortraitWithTenMillimetreMargins)
{
    const PageSetup setup;
    EXPECT_EQ(setup.pagePixels(), QSize(794, 1123));
    EXPECT_EQ(setup.marginPixels(), 38);
    PageSetup landscape;
    landscape.orientation = QPageLayout::Landscape;
    EXPECT_EQ(landscape.pagePixels(), QSize(1123, 794));
    // Orientation swaps the pixel size but not paperMm, which stays 210 by 297 in landscape.
    EXPECT_EQ(landscape.paperMm(), QSizeF(210, 297));

    Report report;
    report.addDetailBand(100).add(text(5, QStringLiteral("x")));
    const auto pages = report.buildPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), QSize(794, 1123));
    // Band top 5 plus the 38-pixel top margin gives y 43; x is the left margin alone.
    EXPECT_EQ(pages[0].textRuns().at(0).rect.topLeft(), QPointF(38, 43));
}

TEST(ReportsReport, BandsFlowOntoNewPagesWithHeaderAndFooterOnEach)
{
    Report report;
    report.pageHeader().height = 50;
    report.pageHeader().add(text(0, QStringLiteral("head")));
    report.pageFooter().height = 30;
    report.pageFooter().add(text(0, QStringLiteral("foot")));
    // 1123 - 2 * 38 - 50 - 30 = 967 pixels for details per page.
    for (int i = 1; i <= 5; ++i)
        report.addDetailBand(400).add(text(0, QString::number(i)));
    // This band would fit after band 5 (400 of 967 pixels used), so only startsNewPage makes the
    // fourth page.
    report.addDetailBand(10).startsNewPage = true;
    const auto pages = report.buildPages();
    // 967 pixels take two 400-pixel bands (800), and a third would need 1200, so the bands go 1-2,
    // 3-4, 5, then the forced page.
    ASSERT_EQ(pages.size(), 4u);
    // Header and footer texts come before the details on each page.
    EXPECT_EQ(pages[0].texts(), (QStringList{"head", "foot", "1", "2"}));
    EXPECT_EQ(pages[1].texts(), (QStringList{"head", "foot", "3", "4"}));
    EXPECT_EQ(pages[2].texts(), (QStringList{"head", "foot", "5"}));
    EXPECT_EQ(pages[3].texts(), (QStringList{"head", "foot"}));
    // The first detail on a page starts below the top margin and the header: 38 + 50 = 88.
    EXPECT_EQ(pages[1].textRuns()[2].rect.top(), 38 + 50);
    // The footer sits at the page bottom less the margin and its own height: 1123 - 38 - 30 =
    // 1055.
    EXPECT_EQ(pages[1].textRuns()[1].rect.top(), 1123 - 38 - 30);
}

TEST(ReportsReport, PrintIfEmptyDecidesWhetherAReportWithoutDetailsHasAPage)
{
    Report report;
    report.pageHeader().height = 20;
    // With no detail bands, a header alone still yields a page while printIfEmpty is left as it
    // is.
    EXPECT_EQ(report.buildPages().size(), 1u);
    report.printIfEmpty = false;
    EXPECT_TRUE(report.buildPages().empty());
}

TEST(ReportsPageHolder, ABuildDeliversOnTheGuiThreadAndFinishesOnce)
{
    // The same steps run for a build that succeeds and for one that throws once the gate opens.
    for (const bool fail : {false, true}) {
        HeldReport report;
        report.fail = fail;
        auto holder = PageHolder::startBuild(report);
        std::vector<QThread*> threads;
        int finishedSignals = 0;
        QObject::connect(holder.get(), &PageHolder::pageAvailable,
                         [&] { threads.push_back(QThread::currentThread()); });
        QObject::connect(holder.get(), &PageHolder::progressChanged,
                         [&] { threads.push_back(QThread::currentThread()); });
        QObject::connect(holder.get(), &PageHolder::buildFinished, [&] { ++finishedSignals; });

        // HeldReport stops before page 2 until the gate opens, so the holder is seen mid-build
        // with exactly one page.
        ASSERT_TRUE(testing::waitFor([&] { return holder->pageCount() == 1; }));
        EXPECT_EQ(holder->status(), PageHolder::Status::Building);
        EXPECT_EQ(holder->page(1)->texts(), QStringList{QStringLiteral("page 1")});
        // Pages are numbered from 1, and a page not yet built comes back as null.
        EXPECT_EQ(holder->page(2), nullptr);
        report.gate.release();
        ASSERT_TRUE(waitFinished(*holder));
        // Calling finish() after the build ended must not emit buildFinished a second time.
        holder->finish();
        // Delivers any queued signals before they are counted.
        QCoreApplication::processEvents();

        EXPECT_EQ(finishedSignals, 1);
        // A failed build keeps the pages made before the throw, along with the error text.
        EXPECT_EQ(holder->pageCount(), fail ? 1 : 2);
        EXPECT_EQ(holder->buildError(), fail ? QStringLiteral("broken picture") : QString());
        ASSERT_FALSE(threads.empty());
        for (QThread* thread : threads)
            EXPECT_EQ(thread, QCoreApplication::instance()->thread());
    }
}

TEST(ReportsPageHolder, BuildsFromASnapshotOfTheContent)
{
    Report report;
    Label& label = report.addDetailBand(50).add(text(0, QStringLiteral("as started")));
    auto holder = PageHolder::startBuild(report);
    // Changed after startBuild: the page must still show the text the report had when the build
    // began.
    label.caption = QStringLiteral("changed later");
    ASSERT_TRUE(waitFinished(*holder));
    EXPECT_EQ(holder->page(1)->texts(), QStringList{QStringLiteral("as started")});
}

// Records the calls of an export pass.
class RecordingFilter : public ExportFilter {
public:
    using ExportFilter::ExportFilter;
    // Records the size, then calls the base so that its export state is set up.
    void beginExport(QSizeF size, const QFont& font) override
    {
        calls << QStringLiteral("begin %1x%2").arg(size.width()).arg(size.height());
        ExportFilter::beginExport(size, font);
    }
    void beginPage() override { calls << QStringLiteral("page"); }
    void acceptText(QPointF, const QFont&, std::optional<QColor>, Qt::Alignment, const QString& t) override
    {
        calls << t;
    }
    void finishExport() override
    {
        // Records how many pages the shown holder has, or -1 when there is none, before the base
        // ends the export.
        calls << QStringLiteral("finish %1").arg(shownPages() ? shownPages()->pageCount() : -1);
        ExportFilter::finishExport();
    }
    QStringList calls;
};

TEST(ReportsReport, ExportRunsTheReportOnceMoreThroughTheFilter)
{
    Report report;
    report.addDetailBand(50).add(text(0, QStringLiteral("a")));
    report.addDetailBand(50).add(text(0, QStringLiteral("b")));
    PageHolder shown(&report, report.pageSetup);
    // The shown holder has one empty page while the report has two bands, so the expected "a" and
    // "b" can only come from running the report again, and "finish 1" counts the shown pages.
    shown.appendPage(Page(QSize(794, 1123)));
    RecordingFilter filter(QStringLiteral("out"));
    shown.exportTo(filter);
    EXPECT_EQ(filter.calls, (QStringList{"begin 794x1123", "page", "a", "b", "finish 1"}));
    EXPECT_EQ(filter.report(), &report);
    EXPECT_FALSE(filter.active());
}

} // namespace
} // namespace zv::reports
