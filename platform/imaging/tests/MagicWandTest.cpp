#include "platform/imaging/ImagingError.h"
#include "platform/imaging/MagicWand.h"
#include "platform/imaging/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>

namespace zv::imaging {
namespace {

QImage Row(const std::vector<QRgb>& colours)
{
    QImage img(int(colours.size()), 1, QImage::Format_RGB32);
    for (std::size_t i = 0; i < colours.size(); ++i)
        img.setPixel(int(i), 0, colours[i]);
    return img;
}

TEST(MagicWand, ToleranceEdgeOnEachChannelAndSign)
{
    // Seed at column 3; moving out, each pixel differs from the seed by 24, 25, 26.
    const QImage img = Row({qRgb(100, 100, 126), qRgb(100, 75, 100), qRgb(76, 100, 100), qRgb(100, 100, 100),
                            qRgb(124, 100, 100), qRgb(100, 125, 100), qRgb(100, 100, 74)});
    struct Case {
        int tolerance;
        int left, right; // expected run
    } cases[] = {{23, 3, 4}, {24, 2, 5}, {25, 1, 6}, {26, 0, 7}, {0, 3, 4}, {255, 0, 7}};
    for (const Case& c : cases) {
        const Region r = MagicWand(Picture(img), {3, 0}, c.tolerance);
        EXPECT_EQ(r, Region::fromRect(QRect(c.left, 0, c.right - c.left, 1))) << "tolerance " << c.tolerance;
    }
}

TEST(MagicWand, ComparesWithTheSeedNotTheNeighbour)
{
    std::vector<QRgb> ramp;
    for (int i = 0; i < 11; ++i)
        ramp.push_back(qRgb(10 * i, 10 * i, 10 * i));
    EXPECT_EQ(MagicWand(Picture(Row(ramp)), {0, 0}, 25).area(), 3);
}

TEST(MagicWand, DiagonalNeighboursJoinAndIsolatedPixelsDoNot)
{
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2), QPoint(3, 1), QPoint(0, 4)})
        img.setPixel(p, qRgb(255, 255, 255));
    const Region r = MagicWand(Picture(img), {0, 0}, 10);
    EXPECT_EQ(r.area(), 4);
    EXPECT_TRUE(r.contains(3, 1));
    EXPECT_FALSE(r.contains(0, 4));
}

TEST(MagicWand, SeedOnEveryBorderAndOutside)
{
    const Picture p(test::RandomImage(9, 7, 1));
    for (const QPoint seed : {QPoint(0, 0), QPoint(8, 6), QPoint(8, 0), QPoint(0, 6), QPoint(4, 6)})
        EXPECT_TRUE(MagicWand(p, seed, 0).contains(seed.x(), seed.y()));
    for (const QPoint seed : {QPoint(-1, 0), QPoint(9, 0), QPoint(0, 7), QPoint(0, -1)})
        EXPECT_THROW(MagicWand(p, seed, 25), ImagingError);
    EXPECT_THROW(MagicWand(p, {0, 0}, 256), ImagingError);
    EXPECT_THROW(MagicWand(p, {0, 0}, -1), ImagingError);
    EXPECT_THROW(MagicWand(Picture(), {0, 0}, 1), ImagingError);
}

// Plain breadth-first search over 8 neighbours.
std::vector<bool> Reference(const QImage& img, QPoint seed, int tol)
{
    const int w = img.width(), h = img.height();
    const QRgb s = img.pixel(seed);
    const auto match = [&](int x, int y) {
        const QRgb p = img.pixel(x, y);
        return std::abs(qRed(p) - qRed(s)) <= tol && std::abs(qGreen(p) - qGreen(s)) <= tol
               && std::abs(qBlue(p) - qBlue(s)) <= tol;
    };
    std::vector<bool> in(std::size_t(w * h));
    std::deque<QPoint> queue{seed};
    in[std::size_t(seed.y() * w + seed.x())] = true;
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = p.x() + dx, y = p.y() + dy;
                if (x < 0 || y < 0 || x >= w || y >= h || in[std::size_t(y * w + x)] || !match(x, y))
                    continue;
                in[std::size_t(y * w + x)] = true;
                queue.push_back({x, y});
            }
    }
    return in;
}

TEST(MagicWand, MatchesBreadthFirstSearchOnBlobs)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 24; ++round) {
        // Few colours, so areas are large and winding; 150 columns cross the 64-bit words.
        // Odd rounds: colours scattered around the tolerance edge on every channel.
        const int w = 150, h = 40;
        const auto near = [&] {
            const int edge = 23 + int(rng() % 5); // 23 to 27 away from the seed
            return 100 + (rng() % 3 == 0 ? (rng() % 2 ? edge : -edge) : int(rng() % 7) - 3);
        };
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                img.setPixel(x, y,
                             round % 2          ? qRgb(near(), near(), near())
                             : (rng() % 3 == 0) ? qRgb(200, 30, 30)
                                                : qRgb(20 + int(rng() % 20), 30, 30));
        const QPoint seed(int(rng() % w), int(rng() % h));
        if (round % 2)
            img.setPixel(seed, qRgb(100, 100, 100));
        const int tolerance = round % 2 ? 25 : 30;
        const auto want = Reference(img, seed, tolerance);
        const Region got = MagicWand(Picture(img), seed, tolerance);
        EXPECT_GT(got.area(), round % 2 ? 50 : 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(got.contains(x, y), want[std::size_t(y * w + x)]) << round << ": " << x << "," << y;
    }
}

// The wand keeps its working memory from call to call: pictures of other sizes and formats in
// turn, some wider than a row of its memory's 64-bit words holds, each against the search.
TEST(MagicWand, CallsInTurnOnPicturesOfOtherSizesAndFormats)
{
    std::mt19937 rng(5);
    struct Case {
        int w, h;
        QImage::Format format;
    } cases[] = {{1500, 24, QImage::Format_RGB32},
                 {70, 90, QImage::Format_Grayscale8},
                 {1500, 24, QImage::Format_Grayscale8},
                 {3, 200, QImage::Format_ARGB32},
                 {1500, 24, QImage::Format_RGB32},
                 {129, 65, QImage::Format_RGB32},
                 // Large enough that an area over most of it has the rest matched in strips.
                 {2100, 2000, QImage::Format_RGB32}};
    for (const Case& c : cases) {
        // A fifth of the pixels far from the rest, so that the area winds across words and rows.
        QImage img(c.w, c.h, c.format);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int v = rng() % 5 == 0 ? 200 : 20 + int(rng() % 9);
                if (c.format == QImage::Format_Grayscale8)
                    img.scanLine(y)[x] = uchar(v);
                else
                    img.setPixel(x, y, qRgba(v, v / 2, 30, int(rng() % 256)));
            }
        const QPoint seed(int(rng() % unsigned(c.w)), int(rng() % unsigned(c.h)));
        if (c.format == QImage::Format_Grayscale8)
            img.scanLine(seed.y())[seed.x()] = 24;
        else
            img.setPixel(seed, qRgb(24, 12, 30));
        const auto want = Reference(img, seed, 10);
        const Region got = MagicWand(Picture(img), seed, 10);
        EXPECT_GT(got.area(), c.w * c.h / 2);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                ASSERT_EQ(got.contains(x, y), want[std::size_t(y * c.w + x)])
                    << c.w << "x" << c.h << " at " << x << "," << y;
    }
}

// The region of the pixels `in` marks, row by row.
Region RegionOf(const std::vector<bool>& in, int w, int h)
{
    RegionBuilder b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (in[std::size_t(y) * std::size_t(w) + std::size_t(x)])
                b.add(y, x, x + 1);
    return b.finish();
}

// On a large grainy picture the area is found by labelling the runs of all matching pixels in
// strips of rows. A blob that joins the grain only by a diagonal line, which crosses the
// strips' edges corner to corner; seeds in the blob, on a strip's first row, at both corners.
TEST(MagicWand, LargeGrainyPicturesMatchTheSearch)
{
    const int w = 4096, h = 1024;
    const QRgb seedColour = qRgb(24, 30, 30), far = qRgb(200, 40, 40);
    std::mt19937 rng(3);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, rng() % 5 < 2 ? far : qRgb(20 + int(rng() % 9), 30, 30));
    for (int y = 0; y < 320; ++y)
        for (int x = 3000; x < 3400; ++x)
            img.setPixel(x, y, far);
    for (int y = 0; y < 240; ++y)
        img.setPixel(3000 + y, y, seedColour); // from the grain left of it at row 0
    for (int y = 240; y < 300; ++y)
        for (int x = 3240; x < 3300; ++x)
            img.setPixel(x, y, seedColour);
    for (const QPoint seed : {QPoint(3270, 270), QPoint(1000, 64), QPoint(0, 0), QPoint(w - 1, h - 1)}) {
        img.setPixel(seed, seedColour);
        const Region want = RegionOf(Reference(img, seed, 10), w, h);
        const Region got = MagicWand(Picture(img), seed, 10);
        EXPECT_GT(want.area(), std::int64_t(w) * h / 2) << seed.x() << "," << seed.y();
        EXPECT_TRUE(got == want) << seed.x() << "," << seed.y() << ": " << got.area() << " pixels, not " << want.area();
    }
}

TEST(MagicWand, GreyPictures)
{
    QImage img(4, 1, QImage::Format_Grayscale8);
    const uchar levels[] = {10, 30, 36, 200};
    for (int x = 0; x < 4; ++x)
        img.scanLine(0)[x] = levels[x];
    EXPECT_EQ(MagicWand(Picture(img), {0, 0}, 20).area(), 2);
    EXPECT_EQ(MagicWand(Picture(img), {0, 0}, 26).area(), 3);
}

} // namespace
} // namespace zv::imaging
