/*
 * Checks the parallel helpers and the whole-photo passes built on them. ForBands splits a count
 * into half-open ranges and calls the callback once per range. ForEachItem calls the callback once
 * per item on a given number of threads. The callbacks record what they saw into shared vectors,
 * guarded by a mutex or by atomics. GrayscaleExt and Halved are then checked pixel by pixel
 * against a plain serial formula.
 */
#include "platform/imaging/Parallel.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/Pyramid.h"
#include "platform/imaging/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace zv::imaging {
namespace {

TEST(Parallel, BandsCoverEveryItemOnce)
{
    // The counts cover zero, one, an exact multiple of the grain (20 with 10), a remainder (19
    // with 10, 775 with 256) and many tiny bands; each index must be hit exactly once.
    for (const auto& [count, grain] : {std::pair{0, 10}, {1, 10}, {19, 10}, {20, 10}, {775, 256}, {100000, 7}}) {
        std::vector<int> seen(std::size_t(count), 0);
        std::mutex m;
        int bands = 0;
        ForBands(count, grain, [&](int first, int last) {
            const std::lock_guard lock(m);
            ++bands;
            for (int i = first; i < last; ++i)
                ++seen[std::size_t(i)];
        });
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), count) << count;
        // The band count may not exceed count / grain, floored at one so that zero items, or fewer
        // items than the grain, still allow one band; 775 items with grain 256 allow at most 3
        // bands.
        EXPECT_LE(bands, std::max(1, count / grain)) << count;
    }
}

// Every item runs once, whatever the thread count, and an item may split its own work
// into bands (the two pools never wait for each other).
TEST(Parallel, ItemsRunOnceEachAndMayUseBands)
{
    for (const auto& [count, threads] : {std::pair{0, 4}, {1, 4}, {3, 1}, {11, 4}, {40, 16}}) {
        std::vector<std::atomic<int>> seen(static_cast<std::size_t>(count));
        std::vector<int> rows(static_cast<std::size_t>(count), 0);
        ForEachItem(count, threads, [&](int item) {
            ++seen[std::size_t(item)];
            std::atomic<int> covered{0};
            // A ForBands call nested inside an item must still cover all 1000 rows; covered is
            // atomic because the bands may run on different threads.
            ForBands(1000, 10, [&](int first, int last) { covered += last - first; });
            rows[std::size_t(item)] = covered;
        });
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(seen[std::size_t(i)], 1) << count << " " << i;
            EXPECT_EQ(rows[std::size_t(i)], 1000) << count << " " << i;
        }
    }
}

// The whole-photo passes split into bands give what one pass row by row gives.
TEST(Parallel, WholePhotoPassesInBandsMatchTheRowByRowResult)
{
    const QImage photo = test::RandomImage(1201, 999, 5);
    Picture grey(photo);
    GrayscaleExt(grey, 333, 333, 333);
    const QImage g = grey.toImage(), half = Halved(photo);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            const QRgb p = photo.pixel(x, y);
            // With equal weights of 333 the grey must be the rounded mean of the three channels;
            // channels summing to 61 give (61 + 1) / 3 = 20.
            ASSERT_EQ(g.constScanLine(y)[x], (qRed(p) + qGreen(p) + qBlue(p) + 1) / 3) << x << "," << y;
        }
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            // At an odd right or bottom edge the second column or row is clamped to the last one,
            // so the edge pixel is averaged with itself; 1201 x 999 makes both edges odd.
            const int x1 = std::min(2 * x + 1, photo.width() - 1), y1 = std::min(2 * y + 1, photo.height() - 1);
            const QRgb p[] = {photo.pixel(2 * x, 2 * y), photo.pixel(x1, 2 * y), photo.pixel(2 * x, y1),
                              photo.pixel(x1, y1)};
            const auto mean = [&](int (*channel)(QRgb)) {
                // Adding 2 before dividing by 4 rounds the mean to nearest, with halves going up.
                return (channel(p[0]) + channel(p[1]) + channel(p[2]) + channel(p[3]) + 2) / 4;
            };
            ASSERT_EQ(half.pixel(x, y), qRgb(mean(qRed), mean(qGreen), mean(qBlue))) << x << "," << y;
        }
}

} // namespace
} // namespace zv::imaging
