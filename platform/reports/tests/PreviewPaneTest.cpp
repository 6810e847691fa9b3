/*
 * Checks the preview's zoom arithmetic. Also checks that the pane ignores zooms and page numbers
 * outside their ranges.
 */
#include "platform/reports/PreviewPane.h"
#include "platform/reports/PageHolder.h"

#include <gtest/gtest.h>

namespace zv::reports {
namespace {

TEST(ReportsPreviewZoom, FitsPageAndWidthByTheirPercentages)
{
    struct Case {
        QSize pane;
        QSize page;
        int fitPage;
        int fitWidth;
    };
    // Fit page is 95 percent of the smaller of the pane-to-page width and height ratios, and fit
    // width is 90 percent of the width ratio. Equal sizes give 95 and 90, and an empty page gives
    // 0.
    const Case cases[] = {
        {{794, 1123}, {794, 1123}, 95, 90},
        {{400, 1123}, {794, 1123}, 48, 45}, // 47.86 and 45.34: width decides
        {{794, 300}, {794, 1123}, 25, 90},  // 25.38: height decides
        {{200, 200}, {100, 100}, 190, 180},
        {{10, 10}, {1000, 1000}, 1, 1}, // below 2: the pane ignores it
        {{1, 1}, {0, 0}, 0, 0},
        {{50, 1000}, {19, 100}, 250, 237}, // 236.84
        {{50, 1000}, {36, 100}, 132, 125}, // 131.94 and 125.0
        {{45, 1000}, {10, 10}, 428, 405},  // 427.5 and 405: halves go to even
        {{15, 1000}, {2, 10}, 712, 675},   // 712.5 -> 712
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fitPageZoom(c.pane, c.page), c.fitPage) << c.pane.width() << "x" << c.pane.height();
        EXPECT_EQ(fitWidthZoom(c.pane, c.page), c.fitWidth) << c.pane.width() << "x" << c.pane.height();
    }
}

TEST(ReportsPreviewPane, IgnoresZoomsAndPagesOutOfRange)
{
    PageHolder pages(nullptr, PageSetup{});
    pages.appendPage(Page(QSize(794, 1123)));
    pages.appendPage(Page(QSize(794, 1123)));
    PreviewPane pane;
    pane.setPages(&pages);
    // A zoom outside 2 to 2000 is ignored and the last valid zoom is kept.
    for (const auto& [asked, kept] : {std::pair{2, 2}, {2000, 2000}, {1, 2000}, {2001, 2000}, {150, 150}, {0, 150}}) {
        pane.setZoom(asked);
        EXPECT_EQ(pane.zoom(), kept) << asked;
    }
    // With two pages only 1 and 2 are accepted; 0, 3 and -1 leave the page number unchanged.
    for (const auto& [asked, kept] : {std::pair{2, 2}, {3, 2}, {0, 2}, {1, 1}, {-1, 1}}) {
        pane.setPageNumber(asked);
        EXPECT_EQ(pane.pageNumber(), kept) << asked;
    }
    pane.setZoom(50);
    pane.refreshLayout();
    // The widget takes the page's size at the current zoom: 794 x 1123 at 50 percent.
    EXPECT_EQ(pane.widget()->size(), QSize(397, 562)); // 561.5 rounds to even
}

} // namespace
} // namespace zv::reports
