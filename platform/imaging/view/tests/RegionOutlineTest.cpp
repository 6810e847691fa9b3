/*
 * Tests the region outline helpers against hand-drawn masks and a brute-force reference. Boundary
 * keeps the region pixels that have a 4-neighbour outside the region. ClientRegion takes the
 * client pixels whose centres fall on region pixels under a ViewGeometry. ClientOutline must equal
 * the boundary of that client region within a clip, where the clip's own edges do not count as
 * outside. The ants helpers give the two-colour marching pattern and paint an outline with it.
 */
#include "platform/imaging/view/RegionOutline.h"
#include "platform/imaging/view/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zv::imaging {
namespace {

using test::MaskOf;
using test::RegionOf;

// The zoom is set last, so setZoom anchors on the fitted geometry of these two sizes.
ViewGeometry Zoomed(QSize picture, QSize client, double zoom)
{
    ViewGeometry g;
    g.setPictureSize(picture);
    g.setClientSize(client);
    g.setZoom(zoom);
    return g;
}

TEST(RegionOutline, BoundaryIsTheInsideEdge)
{
    const Region notched = RegionOf({
        "......",
        ".####.",
        ".####.",
        ".####.",
        ".##...",
        "......",
    });
    // Pixel (2, 3) has set pixels on all four sides and drops out, while (3, 3) has a gap below
    // and stays. Around the hole, the diagonal pixels stay interior, so only the four sides count.
    EXPECT_EQ(MaskOf(Boundary(notched), 6, 6), (std::vector<std::string>{
                                                   "......",
                                                   ".####.",
                                                   ".#..#.",
                                                   ".#.##.",
                                                   ".##...",
                                                   "......",
                                               }));
    const Region holed = RegionOf({"#####", "#####", "##.##", "#####", "#####"});
    EXPECT_EQ(MaskOf(Boundary(holed), 5, 5), (std::vector<std::string>{"#####", "#.#.#", "##.##", "#.#.#", "#####"}));
    EXPECT_TRUE(Boundary(Region()).isEmpty());
}

TEST(RegionOutline, ClientRegionSamplesPixelCentres)
{
    const Region r = RegionOf({"##..", "#...", "....", "...#"});
    struct Case {
        QSize picture, client;
        double zoom;
        std::vector<std::string> expect;
    };
    // At 200 % each picture pixel covers 2 x 2 client pixels. At 50 %, client pixel (1, 1) has its
    // centre at picture (3, 3), the lone set corner. At 100 %, the 4 x 4 picture is centred at (1,
    // 1) in the 6 x 6 client.
    const Case cases[] = {
        {{4, 4},
         {8, 8},
         200,
         {"####....", "####....", "##......", "##......", "........", "........", "......##", "......##"}},
        {{4, 4}, {2, 2}, 50, {"..", ".#"}},
        {{4, 4}, {6, 6}, 100, {"......", ".##...", ".#....", "......", "....#.", "......"}}, // centred
    };
    for (const Case& c : cases) {
        const ViewGeometry g = Zoomed(c.picture, c.client, c.zoom);
        EXPECT_EQ(MaskOf(ClientRegion(r, g, QRect(QPoint(), c.client)), c.client.width(), c.client.height()), c.expect)
            << c.zoom;
    }
}

TEST(RegionOutline, ClientOutlineLeavesOutTheClipsEdges)
{
    const Region all = Region::fromRect(QRect(0, 0, 100, 100));
    const ViewGeometry g = Zoomed({100, 100}, {50, 50}, 100); // shows the middle 50 x 50
    // The region covers the whole clip, so its client region has no inside edge there.
    EXPECT_TRUE(ClientOutline(all, g, QRect(0, 0, 50, 50)).isEmpty());
    const Region square = Region::fromRect(QRect(40, 40, 20, 20)); // client (15, 15) to (34, 34)
    const Region outline = ClientOutline(square, g, QRect(0, 0, 30, 50));
    EXPECT_TRUE(outline.contains(15, 20));
    EXPECT_TRUE(outline.contains(20, 15));
    EXPECT_TRUE(outline.contains(20, 34));
    EXPECT_FALSE(outline.contains(29, 20)) << "the square goes on beyond the clip";
    EXPECT_FALSE(outline.contains(20, 20));
    // The square's right side is at client column 34, beyond the clip's last column 29, and the
    // clip edge does not count. That leaves 20 pixels of the left column plus 14 each for the top
    // and bottom rows.
    EXPECT_EQ(outline.area(), 20 + 14 + 14); // left side, top and bottom rows
}

// The outline is worked out in bits of client rows: against the boundary of the client region,
// for grainy regions at zooms in and out, panned, in clips narrower and wider than 64 columns
// and across the picture's edges.
TEST(RegionOutline, ClientOutlineIsTheBoundaryOfTheClientRegion)
{
    // A fixed seed gives the same grain on every run, with about two thirds of the pixels set.
    std::mt19937 rng(7);
    RegionBuilder b;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            if (rng() % 3 != 0)
                b.add(y, x, x + 1);
    const Region grain = b.finish();
    struct Case {
        QSize client;
        double zoom;
        QPoint pan;
        QRect clip;
    } cases[] = {{{200, 150}, 50, {}, QRect(0, 0, 200, 150)},     {{200, 150}, 33, {}, QRect(0, 0, 200, 150)},
                 {{130, 70}, 300, {7, -5}, QRect(0, 0, 130, 70)}, {{130, 70}, 300, {7, -5}, QRect(3, 2, 64, 40)},
                 {{500, 400}, 100, {}, QRect(0, 0, 500, 400)},    {{90, 90}, 700, {-30, 40}, QRect(1, 1, 63, 65)},
                 {{90, 90}, 700, {-30, 40}, QRect(10, 20, 1, 1)}};
    for (const Case& c : cases) {
        ViewGeometry g = Zoomed({400, 300}, c.client, c.zoom);
        g.panBy(c.pan);
        // One pixel more on each side, so that pixels on the clip's edge have their neighbours in
        // the client region when the boundary is taken.
        const QRect wider = c.clip.adjusted(-1, -1, 1, 1);
        const Region client = ClientRegion(grain, g, wider);
        for (int y = wider.top(); y <= wider.bottom(); ++y)
            for (int x = wider.left(); x <= wider.right(); ++x) {
                const QPointF p = (QPointF(x + 0.5, y + 0.5) - g.paintOrigin()) / g.scale();
                ASSERT_EQ(client.contains(x, y), grain.contains(int(std::floor(p.x())), int(std::floor(p.y()))))
                    << c.zoom << " at " << x << "," << y;
            }
        const Region want = Boundary(client).intersected(c.clip);
        EXPECT_FALSE(want.isEmpty());
        EXPECT_TRUE(ClientOutline(grain, g, c.clip) == want)
            << c.zoom << " in " << c.clip.width() << "x" << c.clip.height();
    }
}

TEST(RegionOutline, AntsMarchAlongTheOutline)
{
    EXPECT_TRUE(AntsBlack(0, 0, 0));
    EXPECT_TRUE(AntsBlack(3, 0, 0));
    EXPECT_FALSE(AntsBlack(4, 0, 0));
    EXPECT_FALSE(AntsBlack(0, 7, 0));
    // One pixel right with one phase more gives the same colour, so each phase step moves the
    // pattern one pixel along.
    for (int x = -9; x < 9; ++x)
        for (int phase = 0; phase < AntsPhases; ++phase)
            EXPECT_EQ(AntsBlack(x + 1, 2, phase + 1), AntsBlack(x, 2, phase)) << x << " " << phase;

    const Region outline = Boundary(Region::fromRect(QRect(10, 20, 6, 5)));
    // The image spans the outline's bounding rectangle, so picture pixel (10 + x, 20 + y) lands at
    // (x, y).
    const QImage ants = AntsImage(outline, 1);
    ASSERT_EQ(ants.size(), QSize(6, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const QRgb p = ants.pixel(x, y);
            if (!outline.contains(x + 10, y + 20))
                EXPECT_EQ(qAlpha(p), 0);
            else
                EXPECT_EQ(p, AntsBlack(x + 10, y + 20, 1) ? 0xff000000u : 0xffffffffu);
        }
    EXPECT_TRUE(AntsImage(Region(), 0).isNull());
}

} // namespace
} // namespace zv::imaging
