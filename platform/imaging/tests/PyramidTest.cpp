/*
 * Checks Halved, Reduced, Pyramid and GreyCopy. Halved averages each 2 x 2 block with rounding and
 * repeats the last row or column when a side is odd. Reduced must match Halved applied again and
 * again. A Pyramid that is updated with only the dirty rectangle must hold the same levels as one
 * built fresh from the changed image, and must choose levels by scale.
 */
#include "platform/imaging/Pyramid.h"
#include "platform/imaging/tests/TestPictures.h"

#include <gtest/gtest.h>

namespace zv::imaging {
namespace {

TEST(Pyramid, HalvingRoundsTheMeanAndRepeatsOddEdges)
{
    QImage img(3, 1, QImage::Format_Grayscale8);
    img.scanLine(0)[0] = 0;
    img.scanLine(0)[1] = 3;
    img.scanLine(0)[2] = 200;
    const QImage h = Halved(img);
    ASSERT_EQ(h.size(), QSize(2, 1));
    EXPECT_EQ(h.constScanLine(0)[0], 2);   // (0 + 3 + 0 + 3 + 2) / 4
    EXPECT_EQ(h.constScanLine(0)[1], 200); // the odd column with itself
    QImage c(2, 2, QImage::Format_ARGB32);
    c.setPixel(0, 0, qRgba(255, 0, 10, 255));
    c.setPixel(1, 0, qRgba(255, 0, 11, 255));
    c.setPixel(0, 1, qRgba(255, 0, 12, 0));
    c.setPixel(1, 1, qRgba(254, 255, 13, 0));
    // Alpha is averaged like the colour channels, not used as a weight. Green is (0 + 0 + 0 + 255
    // + 2) / 4 = 64, alpha is (255 + 255 + 0 + 0 + 2) / 4 = 128, and blue is (10 + 11 + 12 + 13 +
    // 2) / 4 = 12.
    EXPECT_EQ(Halved(c).pixel(0, 0), qRgba(255, 64, 12, 128));

    // A 37 x 5 picture has two odd sides, so the clamp is exercised on both the right and the
    // bottom edge.
    const QImage wide = test::RandomImage(37, 5, 9, QImage::Format_ARGB32);
    const QImage half = Halved(wide);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            const int x1 = std::min(2 * x + 1, 36), y1 = std::min(2 * y + 1, 4);
            const QRgb p[] = {wide.pixel(2 * x, 2 * y), wide.pixel(x1, 2 * y), wide.pixel(2 * x, y1),
                              wide.pixel(x1, y1)};
            const auto mean = [&](int (*channel)(QRgb)) {
                return (channel(p[0]) + channel(p[1]) + channel(p[2]) + channel(p[3]) + 2) / 4;
            };
            ASSERT_EQ(half.pixel(x, y), qRgba(mean(qRed), mean(qGreen), mean(qBlue), mean(qAlpha))) << x << "," << y;
        }
}

// Reduced works band by band (several bands here, on several threads); it must give what
// halving the whole picture again and again gives, odd edges included.
TEST(Pyramid, ReducedEqualsRepeatedHalving)
{
    for (const auto format : {QImage::Format_RGB32, QImage::Format_Grayscale8})
        for (const int halvings : {1, 2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << format << " " << halvings);
            // 301 x 1283 has odd sides at several levels (1283, 321, 161, 81, 41), so the band
            // edges meet odd rows.
            const QImage base = test::RandomImage(301, 1283, 6, format);
            QImage expected = base;
            for (int i = 0; i < halvings; ++i)
                expected = Halved(expected);
            EXPECT_EQ(Reduced(base, halvings), expected);
        }
    const QImage one = test::RandomImage(5, 3, 7, QImage::Format_RGB32);
    EXPECT_EQ(Reduced(one, 0), one);
    // Halving past 1 x 1 stays at 1 x 1: 5 x 3 becomes 3 x 2, then 2 x 1, then 1 x 1, and then 1 x
    // 1 again.
    EXPECT_EQ(Reduced(one, 4).size(), QSize(1, 1));
}

TEST(Pyramid, DirtyUpdateEqualsRebuild)
{
    for (const auto format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        QImage base = test::RandomImage(301, 283, 4, format);
        Pyramid p(base);
        ASSERT_EQ(p.levelCount(), 2); // 151x142 and 76x71; 38x36 would be below the smallest side
        const QImage patch = test::RandomImage(37, 21, 5, format);
        for (int y = 0; y < patch.height(); ++y)
            for (int x = 0; x < patch.width(); ++x)
                base.setPixel(101 + x, 55 + y, patch.pixel(x, y));
        // Only the changed rectangle is passed to update; every stored level must then equal that
        // of a fresh pyramid.
        p.update(base, QRect(101, 55, 37, 21));
        const Pyramid fresh(base);
        for (int i = 1; i <= p.levelCount(); ++i)
            EXPECT_EQ(p.level(i), fresh.level(i)) << i;
        // Scale 1.0 picks the full-size level 0 and 0.5 picks level 1; 0.3 still picks 1, and very
        // small scales stop at the last level, 2.
        EXPECT_EQ(p.levelForScale(1.0), 0);
        EXPECT_EQ(p.levelForScale(0.5), 1);
        EXPECT_EQ(p.levelForScale(0.3), 1);
        EXPECT_EQ(p.levelForScale(0.01), 2);
    }
}

TEST(Pyramid, GreyCopyKeepsWhite)
{
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(255, 255, 255));
    img.setPixel(1, 0, qRgb(30, 60, 91));
    const QImage g = GreyCopy(img);
    EXPECT_EQ(g.constScanLine(0)[0], 255);
    EXPECT_EQ(g.constScanLine(0)[1], 60);
}

} // namespace
} // namespace zv::imaging
