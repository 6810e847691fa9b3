/*
 * Tests the pixel arithmetic behind swatch lists. It covers half-even rounding, and strips that
 * split an item's width into equal group swatches and are hit-tested by x. It also covers the
 * combination layout of blocks A, B and C with a halo, including its hit-test and the group each
 * block shows.
 */
#include "app/workspace/SwatchGeometry.h"

#include <gtest/gtest.h>

using namespace zv::app;

TEST(SwatchGeometry, RoundingHalvesToEven)
{
    // Each row is numerator, denominator and result. 7/2 = 3.5 goes to 4 and 5/2 = 2.5 to 2, the
    // even neighbours, while -7/3, about -2.33, goes to -2.
    const long long cases[][3] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {1, 3, 0}, {2, 3, 1}, {-7, 3, -2}, {0, 9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
}

TEST(SwatchGeometry, StripsShareTheWidthAndKeepTheRemainder)
{
    struct Case {
        int width, groups, swatch;
    } const widths[] = {{100, 1, 100}, {100, 3, 33}, {293, 7, 41}, {10, 20, 1}, {0, 2, 1}, {100, 0, 0}};
    // Widths divide down, so 293/7, about 41.9, gives 41. With one or more groups the width is
    // never below 1, as 10/20 and 0/2 show, and zero groups give 0.
    for (const Case& c : widths)
        EXPECT_EQ(StripSwatchWidth(c.width, c.groups), c.swatch) << c.width << "/" << c.groups;

    const QRect item(0, 17, 100, 17);
    // EdgeRect lists left, top, right and bottom. With 33-pixel swatches, group 2 starts at 2 x 33
    // = 66 and ends at 99.
    EXPECT_EQ(StripSwatchRect(item, 1, 0), (EdgeRect{0, 17, 100, 30}));
    EXPECT_EQ(StripSwatchRect(item, 3, 0), (EdgeRect{0, 17, 33, 30}));
    EXPECT_EQ(StripSwatchRect(item, 3, 2), (EdgeRect{66, 17, 99, 30}));

    struct Hit {
        int width, groups, x, group;
    } const hits[] = {
        {100, 3, 0, 0},  {100, 3, 32, 0}, {100, 3, 33, 1},  {100, 3, 98, 2}, {100, 3, 99, 2},
        {100, 1, 60, 0}, {10, 20, 9, 9},  {10, 20, 50, 19}, {100, 0, 5, -1},
    };
    // The leftover pixel at x 99 falls in the last group. An x past every swatch, such as 50 with
    // twenty 1-pixel swatches, also gives the last group, and zero groups give -1.
    for (const Hit& h : hits)
        EXPECT_EQ(StripHitGroup(h.width, h.groups, h.x), h.group) << h.width << "/" << h.groups << " at " << h.x;
}

TEST(SwatchGeometry, CombinationBlocks)
{
    struct Case {
        int width;
        QRect item;
        CombinationLayout layout;
    } const cases[] = {
        {310, QRect(0, 0, 310, 150), {{80, 3, 307, 94}, {0, 64, 214, 150}, {3, 67, 204, 147}, {215, 97, 307, 147}}},
        {293,
         QRect(0, 150, 293, 150),
         {{75, 153, 290, 244}, {0, 214, 202, 300}, {3, 217, 193, 297}, {203, 247, 290, 297}}},
    };
    // The second item sits 150 pixels lower and every block moves down with it; at width 293 the
    // blocks also shift and narrow.
    for (const Case& c : cases) {
        const CombinationLayout l = CombinationBlocks(c.width, c.item);
        EXPECT_EQ(l.blockA, c.layout.blockA) << c.width;
        EXPECT_EQ(l.halo, c.layout.halo) << c.width;
        EXPECT_EQ(l.blockB, c.layout.blockB) << c.width;
        EXPECT_EQ(l.blockC, c.layout.blockC) << c.width;
    }
    // A list narrower than the margins still gives blocks, never a fault.
    const CombinationLayout tiny = CombinationBlocks(0, QRect(0, 0, 0, 0));
    EXPECT_EQ(CombinationHit(tiny, QPoint(0, 0)), CombinationBlock::None);
}

TEST(SwatchGeometry, CombinationHitsTestBBeforeA)
{
    const CombinationLayout l = CombinationBlocks(310, QRect(0, 0, 310, 150));
    struct Case {
        QPoint p;
        CombinationBlock block;
    } const cases[] = {
        {{100, 80}, CombinationBlock::B}, // inside A's bounding rectangle too
        {{250, 50}, CombinationBlock::A},     {{250, 120}, CombinationBlock::C},    {{3, 67}, CombinationBlock::B},
        {{204, 100}, CombinationBlock::None}, {{210, 100}, CombinationBlock::None}, {{1, 1}, CombinationBlock::None},
        {{307, 50}, CombinationBlock::None},  {{100, 147}, CombinationBlock::None},
    };
    // A point inside both A's and B's rectangles counts as B. Left and top edges count, as at (3,
    // 67). Right and bottom edges do not, as at (204, 100), (307, 50) and (100, 147). A point only
    // in the halo, such as (210, 100), hits nothing.
    for (const Case& c : cases)
        EXPECT_EQ(CombinationHit(l, c.p), c.block) << c.p.x() << "," << c.p.y();

    struct Group {
        CombinationBlock block;
        int groups, group;
    } const groups[] = {
        {CombinationBlock::A, 5, 0}, {CombinationBlock::B, 5, 1},  {CombinationBlock::C, 5, 2},
        {CombinationBlock::B, 2, 1}, {CombinationBlock::C, 2, 1},  {CombinationBlock::B, 1, 0},
        {CombinationBlock::C, 1, 0}, {CombinationBlock::A, 0, -1}, {CombinationBlock::None, 3, -1},
    };
    // A, B and C show groups 0, 1 and 2, clamped to the last group: with two groups C shows 1, and
    // with one group B and C both show 0. Zero groups or no block give -1.
    for (const Group& g : groups)
        EXPECT_EQ(CombinationGroupOf(g.block, g.groups), g.group) << int(g.block) << " of " << g.groups;
}
