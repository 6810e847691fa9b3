/*
 * Checks Region and its use through ImagingControl by comparing every shape or combination pixel
 * by pixel with an independent reference. The references are a boolean mask per combine mode, the
 * truth tables of the set operators, a crossing-count point-in-polygon test, and fixed text masks.
 * RegionBuilder must give the same region from whole rows as from single spans and must reject bad
 * rows. Oversized coordinates must raise.
 */
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Region.h"
#include "platform/imaging/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace zv::imaging {
namespace {

using test::MaskOf;

// The picture size for the ImagingControl cases; a mask stores pixel (x, y) at index y * W + x.
constexpr int W = 16, H = 12;
using Mask = std::vector<bool>;

// Samples the region at every pixel of the W x H picture into a row-major mask.
Mask MaskFrom(const Region& r)
{
    Mask m(W * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            m[std::size_t(y * W + x)] = r.contains(x, y);
    return m;
}

// One starting state for the control's region before an ellipse is combined into it.
struct Existing {
    const char* name;
    std::function<void(ImagingControl&)> set; // empty: no region
    QRect given;                              // ellipse to combine with
};

TEST(RegionAlgebra, EveryModeAgainstPerPixelReference)
{
    // Starting states: no region, an empty region that was set, one that overlaps the ellipse, and
    // one disjoint from it.
    const std::vector<Existing> cases = {
        {"none", nullptr, QRect(5, 4, 9, 7)},
        {"empty", [](ImagingControl& c) { c.SetRgnRect(0, 0, 0, 0, L_RGN_SET); }, QRect(5, 4, 9, 7)},
        {"overlapping", [](ImagingControl& c) { c.SetRgnRect(2, 2, 8, 6, L_RGN_SET); }, QRect(5, 4, 9, 7)},
        {"disjoint", [](ImagingControl& c) { c.SetRgnRect(0, 0, 4, 4, L_RGN_SET); }, QRect(8, 6, 7, 5)},
    };
    using Op = std::function<bool(bool e, bool g)>;
    // Each mode is paired with the rule it must follow per pixel, where e is the existing region
    // and g is the ellipse. L_RGN_ANDNOTBITMAP keeps the ellipse minus the existing region, while
    // L_RGN_ANDNOTRGN keeps the existing region minus the ellipse.
    const std::vector<std::pair<int, Op>> modes = {
        {L_RGN_AND, [](bool e, bool g) { return e && g; }},
        {L_RGN_SET, [](bool, bool g) { return g; }},
        {L_RGN_ANDNOTBITMAP, [](bool e, bool g) { return g && !e; }},
        {L_RGN_ANDNOTRGN, [](bool e, bool g) { return e && !g; }},
        {L_RGN_OR, [](bool e, bool g) { return e || g; }},
        {L_RGN_XOR, [](bool e, bool g) { return e != g; }},
        {L_RGN_SETNOT, [](bool, bool g) { return !g; }},
    };
    const Region ellipseOnly;
    for (const Existing& c : cases) {
        for (const auto& [mode, op] : modes) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(mode));
            ImagingControl ctl;
            ctl.CreateBitmap(W, H, 24);
            if (c.set)
                c.set(ctl);
            // With no region the existing mask is all false, so OR, for example, must give just
            // the ellipse.
            const Mask e = ctl.HasRgn() ? MaskFrom(*ctl.Bitmap().region()) : Mask(W * H, false);
            const Mask g = MaskFrom(Region::ellipse(c.given, QRect(0, 0, W, H)));
            ctl.SetRgnEllipse(c.given.x(), c.given.y(), c.given.width(), c.given.height(), mode);
            ASSERT_TRUE(ctl.HasRgn()); // a program-set region stays, even when empty
            for (int i = 0; i < W * H; ++i)
                ASSERT_EQ(ctl.IsPtInRgn(i % W, i / W), op(e[std::size_t(i)], g[std::size_t(i)])) << "pixel " << i;
        }
    }
}

// Random polygons, combined with every set operation, against a per-pixel reference.
TEST(RegionAlgebra, SetOperationsMatchPixelsOnRandomShapes)
{
    // A fixed seed keeps the shapes the same on every run.
    std::mt19937 rng(7);
    const QRect clip(0, 0, 40, 30);
    const auto randomShape = [&] {
        std::vector<QPoint> pts;
        for (int i = 0; i < 7; ++i)
            pts.emplace_back(int(rng() % 50) - 5, int(rng() % 40) - 5);
        return Region::polygon(pts, true, clip);
    };
    for (int round = 0; round < 40; ++round) {
        const Region a = randomShape(), b = randomShape();
        const Region u = a | b, i = a & b, d = a - b, x = a ^ b;
        // Sampling one pixel beyond each edge checks that no set operation yields pixels outside
        // the clip.
        for (int y = -1; y <= 30; ++y)
            for (int px = -1; px <= 40; ++px) {
                const bool ia = a.contains(px, y), ib = b.contains(px, y);
                ASSERT_EQ(u.contains(px, y), ia || ib);
                ASSERT_EQ(i.contains(px, y), ia && ib);
                ASSERT_EQ(d.contains(px, y), ia && !ib);
                ASSERT_EQ(x.contains(px, y), ia != ib);
            }
        // Inclusion and exclusion: the area of the union equals the sum of the two areas minus the
        // intersection.
        EXPECT_EQ(u.area(), a.area() + b.area() - i.area());
        EXPECT_EQ((a - a).isEmpty(), true);
        EXPECT_EQ((d | i), a); // canonical form: equal sets compare equal
    }
}

// Whole rows at once give the region span by span gives; rows out of order or spans that
// overlap, touch or are empty raise.
TEST(RegionAlgebra, WholeRowsBuildTheSameRegion)
{
    // Spans are half-open: {3, 30} ends at x = 29, so the bounds run from x 0 with width 30 and
    // cover rows 4 to 6.
    const std::vector<Span> first = {{2, 5}, {7, 9}}, third = {{0, 1}, {3, 30}};
    RegionBuilder rows, spans;
    rows.addRow(4, first);
    rows.addRow(6, third);
    for (const Span& s : first)
        spans.add(4, s.x0, s.x1);
    for (const Span& s : third)
        spans.add(6, s.x0, s.x1);
    const Region r = rows.finish();
    EXPECT_EQ(r, spans.finish());
    EXPECT_EQ(r.bounds(), QRect(0, 4, 30, 3));
    // Rows to reject: spans that touch at 5, spans that overlap, and an empty span.
    for (const std::vector<Span>& bad : std::vector<std::vector<Span>>{{{2, 5}, {5, 9}}, {{2, 5}, {3, 9}}, {{4, 4}}}) {
        RegionBuilder b;
        EXPECT_THROW(b.addRow(1, bad), ImagingError);
    }
    RegionBuilder b;
    b.addRow(3, first);
    // Adding row 3 a second time counts as out of order and raises.
    EXPECT_THROW(b.addRow(3, third), ImagingError);
}

TEST(RegionShapes, EllipseAndRoundRectMasks)
{
    const QRect clip(0, 0, 20, 20);
    // In the masks '#' is inside and '.' is outside; the 6 x 4 ellipse loses only its four corner
    // pixels.
    EXPECT_EQ(MaskOf(Region::ellipse(QRect(0, 0, 6, 4), clip), 6, 4),
              (std::vector<std::string>{".####.", "######", "######", ".####."}));
    EXPECT_EQ(MaskOf(Region::ellipse(QRect(0, 0, 5, 5), clip), 5, 5),
              (std::vector<std::string>{".###.", "#####", "#####", "#####", ".###."}));
    EXPECT_EQ(MaskOf(Region::roundRect(QRect(0, 0, 8, 6), 4, 4, clip), 8, 6),
              (std::vector<std::string>{".######.", "########", "########", "########", "########", ".######."}));
    // Corner ellipses as large as the rectangle make the ellipse; none make the rectangle.
    for (const QRect r : {QRect(1, 2, 9, 7), QRect(0, 0, 14, 5), QRect(3, 1, 1, 8)}) {
        EXPECT_EQ(Region::roundRect(r, r.width(), r.height(), clip), Region::ellipse(r, clip));
        EXPECT_EQ(Region::roundRect(r, 0, 0, clip), Region::fromRect(r));
    }
    // Shapes are clipped to the picture.
    EXPECT_EQ(Region::ellipse(QRect(-10, -10, 60, 60), clip).bounds(), clip);
}

// Reference: crossing test at pixel centres.
bool InsidePolygon(const std::vector<QPoint>& pts, double px, double py, bool winding)
{
    // w sums the signed crossings for the nonzero winding rule; crossings counts them for the
    // even-odd rule.
    int w = 0, crossings = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const QPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        // The half-open test on y counts a vertex that lies exactly on the scan line only once and
        // skips horizontal edges.
        if ((a.y() <= py) != (b.y() <= py)) {
            const double x = a.x() + (py - a.y()) * (b.x() - a.x()) / double(b.y() - a.y());
            // Only crossings to the right of the point count, which casts the ray toward +x.
            if (x > px) {
                ++crossings;
                w += b.y() > a.y() ? 1 : -1;
            }
        }
    }
    return winding ? w != 0 : (crossings & 1) != 0;
}

TEST(RegionShapes, PolygonFillRules)
{
    const QRect clip(0, 0, 30, 30);
    const std::vector<QPoint> star = {{15, 1}, {24, 28}, {1, 10}, {29, 10}, {6, 28}};
    // The five-point star covers its centre twice: the winding rule fills it, while even-odd
    // leaves a hole.
    EXPECT_TRUE(Region::polygon(star, true, clip).contains(15, 15));
    EXPECT_FALSE(Region::polygon(star, false, clip).contains(15, 15));
    const std::vector<QPoint> square = {{2, 2}, {6, 2}, {6, 5}, {2, 5}};
    // Vertices sit on pixel corners and pixels are sampled at their centres, so the square from
    // (2,2) to (6,5) covers 4 x 3 pixels.
    EXPECT_EQ(Region::polygon(square, true, clip), Region::fromRect(QRect(2, 2, 4, 3)));
    // Two points enclose no area, so the region is empty.
    EXPECT_TRUE(Region::polygon(std::vector<QPoint>{{1, 1}, {5, 5}}, true, clip).isEmpty());

    std::mt19937 rng(3);
    for (int round = 0; round < 30; ++round) {
        std::vector<QPoint> pts;
        for (int i = 0; i < 3 + round % 9; ++i)
            pts.emplace_back(int(rng() % 36) - 3, int(rng() % 36) - 3);
        for (const bool winding : {true, false}) {
            const Region r = Region::polygon(pts, winding, clip);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x)
                    ASSERT_EQ(r.contains(x, y), InsidePolygon(pts, x + 0.5, y + 0.5, winding))
                        << "round " << round << " at " << x << "," << y;
        }
    }
}

TEST(RegionShapes, HostileCoordinatesRaise)
{
    const QRect clip(0, 0, 10, 10);
    // Coordinates near 1 << 30 raise ImagingError instead of being clipped to the 10 x 10 picture.
    EXPECT_THROW(Region::ellipse(QRect(0, 0, 1 << 30, 10), clip), ImagingError);
    EXPECT_THROW(Region::polygon(std::vector<QPoint>{{0, 0}, {1 << 30, 0}, {0, 5}}, true, clip), ImagingError);
}

} // namespace
} // namespace zv::imaging
