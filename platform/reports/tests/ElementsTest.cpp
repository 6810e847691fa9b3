/*
 * Tests the report elements by rendering bands onto pages, then checking pixels or the text runs
 * each page records. Font-family mapping is checked first, including that the mapped families are
 * really installed.
 */
#include "platform/reports/Band.h"
#include "platform/reports/Fonts.h"
#include "platform/reports/Page.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace zv::reports {
namespace {

TEST(ReportsFonts, WindowsFamiliesMapToInstalledTwins)
{
    struct Case {
        const char* asked;
        const char* mapped;
    };
    // Matching ignores case, and a family with no twin maps to itself.
    for (const Case& c : {Case{"Arial", "Liberation Sans"}, Case{"arial", "Liberation Sans"},
                          Case{"Calibri", "Carlito"}, Case{"DejaVu Sans", "DejaVu Sans"}}) {
        EXPECT_EQ(mapFontFamily(QString::fromLatin1(c.asked)), QString::fromLatin1(c.mapped)) << c.asked;
    }
    for (const char* family : {"Arial", "Calibri"}) {
        const QFont font = makeFont(QString::fromLatin1(family), 13, true);
        // The font that resolves on this system must be the mapped family, and the requested pixel
        // size must be kept.
        EXPECT_EQ(QFontInfo(font).family(), mapFontFamily(QString::fromLatin1(family)))
            << family << " is not installed";
        EXPECT_EQ(font.pixelSize(), 13);
    }
}

QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// The page drawn onto an image of its own size, to look at where things landed.
QImage render(const Band& band)
{
    // The band is placed at (10, 20) with width 380, so the tests add those offsets to band
    // coordinates. The fixed RenderContext makes date and time output reproducible.
    Page page(QSize(400, 400));
    band.render(page, QPointF(10, 20), 380, RenderContext{QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9))});
    return page.toImage();
}

TEST(ReportsElements, PicturesDrawAtOwnSizeOrFittedWithProportions)
{
    Band band(300);
    // An 80 x 30 picture in 50 x 50 bounds is drawn at its own size. It is cut off at 50 wide and
    // leaves rows 30 to 49 empty.
    band.add(Picture(QRect(0, 0, 50, 50), Picture::Fit::OwnSize, solid(80, 30, Qt::red)));
    // A 100 x 50 picture in 200 x 200 bounds is scaled by 2 to 200 x 100 and placed at the top of
    // the bounds. So band row 95 is blue and row 105 is white.
    band.add(Picture(QRect(100, 0, 200, 200), Picture::Fit::KeepProportions, solid(100, 50, Qt::blue)));
    const QImage image = render(band);
    EXPECT_EQ(image.pixelColor(10 + 45, 20 + 25), QColor(Qt::red));   // own size, clipped at the bounds' width
    EXPECT_EQ(image.pixelColor(10 + 55, 20 + 10), QColor(Qt::white)); // beyond the bounds
    EXPECT_EQ(image.pixelColor(10 + 25, 20 + 35), QColor(Qt::white)); // below the picture's own height
    EXPECT_EQ(image.pixelColor(10 + 295, 20 + 95), QColor(Qt::blue)); // 200 x 100 after fitting
    EXPECT_EQ(image.pixelColor(10 + 200, 20 + 105), QColor(Qt::white));
}

TEST(ReportsElements, ShapesRoundTheirCornersByTheFactor)
{
    Band band(200);
    band.add(Shape(QRect(0, 0, 100, 60), Qt::green, 0.3));
    // Factor 0 gives square corners, so the pixel just inside the corner is filled.
    band.add(Shape(QRect(150, 0, 100, 60), Qt::green, 0.0));
    const QImage image = render(band);
    EXPECT_EQ(image.pixelColor(10 + 1, 20 + 1), QColor(Qt::white)); // radius 9: the corner is cut
    EXPECT_EQ(image.pixelColor(10 + 50, 20 + 30), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(10 + 151, 20 + 1), QColor(Qt::green));
}

TEST(ReportsElements, LabelsGiveOneTextPerLineAndSystemDataTheBuildTime)
{
    TextStyle wrapped;
    wrapped.pixelHeight = 11;
    wrapped.wordWrap = true;
    TextStyle plain;
    Band band(300);
    // Width 60 forces the wrapped caption onto several lines, and each line is recorded as its own
    // text.
    band.add(Label(QRect(0, 0, 60, 17), QStringLiteral("Λευκό του χιονιού απαλό"), wrapped));
    // Width 0 with the last flag set makes the label size itself to its text; below, its width is
    // checked to lie between 40 and 120.
    band.add(Label(QRect(0, 100, 0, 17), QStringLiteral("fits its text"), plain, true));
    band.add(SystemData(QRect(0, 200, 149, 17), SystemData::Kind::Date, plain));
    band.add(SystemData(QRect(0, 220, 122, 17), SystemData::Kind::Time, plain));
    Page page(QSize(400, 400));
    band.render(page, QPointF(0, 0), 400, RenderContext{QDateTime(QDate(2009, 3, 7), QTime(14, 5, 9))});

    const QStringList texts = page.texts();
    // The page holds at least two wrapped lines plus the three single-line elements. The last
    // three texts are, in the order they were added, the self-sized label, the date and the time.
    ASSERT_GE(texts.size(), 5);
    EXPECT_EQ(texts.mid(0, texts.size() - 3).join(QLatin1Char(' ')), QStringLiteral("Λευκό του χιονιού απαλό"));
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("07/03/2009"));
    EXPECT_EQ(texts.back(), QStringLiteral("14:05:09"));
    const auto runs = page.textRuns();
    const TextRun& autoSized = runs[runs.size() - 3];
    EXPECT_GT(autoSized.rect.width(), 40);
    EXPECT_LT(autoSized.rect.width(), 120);
}

TEST(ReportsElements, BandCopiesAreDeep)
{
    Band band(50);
    Label& label = band.add(Label(QRect(0, 0, 50, 17), QStringLiteral("before"), TextStyle{}));
    const Band copy = band;
    // label refers into the original band, so changing it after the copy must leave the copy's
    // caption alone.
    label.caption = QStringLiteral("after");
    Page page(QSize(100, 100));
    copy.render(page, {}, 100, {});
    EXPECT_EQ(page.texts(), QStringList{QStringLiteral("before")});
}

} // namespace
} // namespace zv::reports
