/*
 * Prints a two-page report to a PDF and renders it back at 96 dpi with pdftoppm. The tests check
 * where colours and text landed and that the settings' page range is honoured. They also check
 * that printer settings survive being written to a QPrinter and read back.
 */
#include "platform/reports/Report.h"
#include "platform/reports/tests/TestSupport.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zv::reports {
namespace {

using testing::hasTool;
using testing::runTool;

QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Dark pixels inside r: where text was drawn.
int darkPixels(const QImage& image, QRect r)
{
    int dark = 0;
    // QRect's right and bottom are inclusive, so both loops use <=. A pixel whose gray value is
    // below 100 counts as dark.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    return dark;
}

class ReportsPrintToPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        report.printerSettings.outputFileName = dir.filePath(QStringLiteral("report.pdf"));
        // Each detail band is 1000 high, and the page has 1123 - 2 x 38 = 1047 pixels between its
        // margins. So the second band must go to page two.
        Band& band = report.addDetailBand(1000);
        // The 100 x 50 picture is scaled by 2 and fills 200 x 100, from band row 200 to 300.
        band.add(Picture(QRect(100, 200, 200, 200), Picture::Fit::KeepProportions, solid(100, 50, Qt::red)));
        band.add(Shape(QRect(400, 200, 100, 100), Qt::blue, 0.3));
        TextStyle big;
        big.pixelHeight = 40;
        big.bold = true;
        // This self-sized bold label 40 pixels high is checked below by counting dark pixels.
        band.add(Label(QRect(100, 500, 0, 40), QStringLiteral("Λευκό ZEPRA"), big, true));
        report.addDetailBand(1000).add(Label(QRect(0, 0, 300, 20), QStringLiteral("second page"), TextStyle{}));
    }

    // The printed PDF as 96-dpi page images.
    std::vector<QImage> rasterize()
    {
        const QString prefix = dir.filePath(QStringLiteral("page"));
        EXPECT_TRUE(
            runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                 report.printerSettings.outputFileName, prefix}));
        std::vector<QImage> pages;
        // pdftoppm writes one numbered PNG per page, and reading stops at the first number with no
        // file.
        for (int n = 1;; ++n) {
            QImage page(QStringLiteral("%1-%2.png").arg(prefix).arg(n));
            if (page.isNull())
                break;
            pages.push_back(page.convertToFormat(QImage::Format_RGB32));
        }
        return pages;
    }

    QTemporaryDir dir;
    Report report;
};

TEST_F(ReportsPrintToPdf, PagesShowTextAndPicturesWhereTheLayoutPutsThem)
{
    if (!hasTool(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm is not installed";
    report.print();
    const auto pages = rasterize();
    ASSERT_EQ(pages.size(), 2u);
    const QImage& page = pages[0];
    // 794 x 1123 is A4 portrait at 96 dpi.
    ASSERT_EQ(page.size(), QSize(794, 1123));
    const int m = 38; // the margin: band coordinates start there
    // Two colours count as near when each channel differs by less than 40.
    auto near = [](QColor got, QColor want) {
        return std::abs(got.red() - want.red()) < 40 && std::abs(got.green() - want.green()) < 40
               && std::abs(got.blue() - want.blue()) < 40;
    };
    EXPECT_TRUE(near(page.pixelColor(m + 200, m + 250), Qt::red));   // fitted 200 x 100
    EXPECT_TRUE(near(page.pixelColor(m + 200, m + 330), Qt::white)); // below the fitted picture
    EXPECT_TRUE(near(page.pixelColor(m + 450, m + 250), Qt::blue));
    EXPECT_TRUE(near(page.pixelColor(m + 401, m + 201), Qt::white)); // the rounded corner
    EXPECT_GT(darkPixels(page, QRect(m + 100, m + 500, 200, 45)), 200);
    // The band holds nothing below the label, so this area must have no dark pixels.
    EXPECT_EQ(darkPixels(page, QRect(m + 100, m + 600, 300, 200)), 0);
    // The second band's label sits at the top-left margin of page two.
    EXPECT_GT(darkPixels(pages[1], QRect(m, m, 120, 20)), 20);
}

TEST_F(ReportsPrintToPdf, ThePageRangeOfTheSettingsIsPrinted)
{
    if (!hasTool(QStringLiteral("pdftoppm")))
        GTEST_SKIP() << "pdftoppm is not installed";
    // With the range 2 to 2, only the second page comes out.
    report.printerSettings.fromPage = 2;
    report.printerSettings.toPage = 2;
    report.print();
    const auto pages = rasterize();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(darkPixels(pages[0], QRect(38, 38, 120, 20)), 20);
}

TEST(ReportsPrinterSettings, SurviveATripThroughAPrinter)
{
    PrinterSettings settings;
    settings.outputFileName = QStringLiteral("/tmp/x.pdf");
    settings.copies = 3;
    settings.collate = false;
    settings.duplex = QPrinter::DuplexLongSide;
    settings.colorMode = QPrinter::GrayScale;
    settings.fromPage = 2;
    settings.toPage = 4;
    QPrinter printer;
    configurePrinter(printer, settings, PageSetup{});
    // The settings are read back onto defaults, so every value checked below must have come from
    // the printer.
    const PrinterSettings back = readPrinterSettings(printer, PrinterSettings{});
    EXPECT_EQ(back.outputFileName, settings.outputFileName);
    EXPECT_EQ(back.copies, 3);
    EXPECT_FALSE(back.collate);
    EXPECT_EQ(back.colorMode, QPrinter::GrayScale);
    EXPECT_EQ(back.fromPage, 2);
    EXPECT_EQ(back.toPage, 4);
}

} // namespace
} // namespace zv::reports
