/*
 * Tests the room-pack planning functions against the rules the generator depends on. It checks how
 * colours fall into families, that every family's swatches belong to it, and the shape and
 * determinism of the plans across every room type and style. It also checks the pixel-exact split
 * of the side walls and the colours given to the split surfaces. Each test builds its input in
 * memory, so no fonts or rendering are needed.
 */
#include "tools/room-libraries/RoomPack.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zv::demo {
namespace {

// Hue is given in degrees and turned into the 0..1 fraction that fromHslF expects; for example,
// 210 becomes 0.583.
QColor Hsl(int hue, double saturation, double lightness)
{
    return QColor::fromHslF(float(hue / 360.0), float(saturation), float(lightness));
}

TEST(RoomPack, ColourFamiliesByLightnessSaturationAndHue)
{
    const struct {
        QColor colour;
        int family;
    } cases[] = {
        {QColor(0, 0, 0), 1},    {QColor(128, 128, 128), 1}, {Hsl(210, 0.1, 0.5), 1},  {QColor(255, 255, 255), 7},
        {Hsl(40, 0.1, 0.92), 7}, {Hsl(350, 0.3, 0.93), 7},   {Hsl(355, 0.7, 0.45), 6}, {Hsl(10, 0.7, 0.45), 6},
        {Hsl(30, 0.7, 0.5), 4},  {Hsl(55, 0.8, 0.5), 8},     {Hsl(120, 0.5, 0.4), 3},  {Hsl(210, 0.5, 0.5), 2},
        {Hsl(280, 0.4, 0.5), 5}, {Hsl(330, 0.6, 0.6), 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColourFamily(c.colour), c.family) << c.colour.name().toStdString();
}

// At least six swatches per family, so a plan of up to four pictures with up to five distinct
// shades each can draw from the family.
TEST(RoomPack, EveryFamilyHasSwatchesEnoughAndOnlyItsOwn)
{
    const auto families = FamilySwatches();
    for (int family = 1; family <= ColourFamilyCount; ++family) {
        const auto& swatches = families[size_t(family - 1)];
        EXPECT_GE(swatches.size(), 6) << "family " << family;
        for (const NamedColour& swatch : swatches)
            EXPECT_EQ(ColourFamily(swatch.colour), family) << swatch.name.toStdString();
    }
}

// Sweeps every room type and style the generator accepts, together with all eight families.
TEST(RoomPack, PlansVaryTheShadesWithinTheSurfacesAndRepeat)
{
    const auto families = FamilySwatches();
    QSet<int> counts;
    for (int room = 3; room <= 9; ++room)
        for (int style = 1; style <= 5; ++style)
            for (int family = 1; family <= ColourFamilyCount; ++family) {
                // Room 9 is taken as the one with no split, so it has 4 surfaces; the others have
                // 5 once the side walls are split.
                const int surfaces = room == 9 ? 4 : 5;
                const auto& swatches = families[size_t(family - 1)];
                const auto plan = PlanFamily(room, style, family, surfaces, swatches);
                ASSERT_GE(plan.size(), 3);
                ASSERT_LE(plan.size(), 4);
                QSet<QString> names;
                for (const PlannedPicture& picture : plan) {
                    EXPECT_FALSE(picture.fileName.isEmpty());
                    names.insert(picture.fileName);
                    counts.insert(int(picture.shades.size()));
                    EXPECT_LE(picture.shades.size(), surfaces);
                    QSet<QString> shades;
                    for (const NamedColour& shade : picture.shades) {
                        shades.insert(shade.name);
                        EXPECT_EQ(ColourFamily(shade.colour), family);
                    }
                    EXPECT_EQ(shades.size(), picture.shades.size()) << "a shade twice in one picture";
                }
                EXPECT_EQ(names.size(), plan.size()) << "file names repeat";
                // A second call with the same arguments must give the same number of shades per
                // picture, which is the determinism the pack relies on.
                const auto again = PlanFamily(room, style, family, surfaces, swatches);
                for (qsizetype i = 0; i < plan.size(); ++i)
                    EXPECT_EQ(again[i].shades.size(), plan[i].shades.size());
            }
    // Across all the plans together, every shade count from 1 to 5 must occur at least once.
    EXPECT_EQ(counts, (QSet<int>{1, 2, 3, 4, 5}));
}

// A 10x2 picture whose side-wall mask covers everything and whose back wall covers x 4..6. The
// back wall's middle column is x 5, so the left wall keeps x 0..4 and the appended surface 4 gets
// x 5..9.
TEST(RoomPack, SideWallsSplitAtTheMiddleOfTheBackWall)
{
    RoomPicture picture;
    picture.room = QImage(10, 2, QImage::Format_RGB32);
    for (int s = 0; s < 4; ++s) {
        QImage mask(10, 2, QImage::Format_Alpha8);
        mask.fill(0);
        picture.surfaces.push_back({QStringLiteral("s%1").arg(s), mask});
    }
    picture.surfaces[0].mask.fill(255);
    for (int y = 0; y < 2; ++y)
        for (int x = 4; x <= 6; ++x)
            picture.surfaces[1].mask.scanLine(y)[x] = 255;
    SplitSideWalls(picture);
    ASSERT_EQ(picture.surfaces.size(), 5u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(picture.surfaces[0].mask.constScanLine(y)[x], x < 5 ? 255 : 0) << x;
            EXPECT_EQ(picture.surfaces[4].mask.constScanLine(y)[x], x < 5 ? 0 : 255) << x;
        }
}

// Traced for five surfaces: with 1 shade, a paints surface 0, white fills 1..3, and the right wall
// copies a. With 4 shades, surfaces 0..3 take a..d and the right wall still copies a. Only with 5
// shades does e go to the right wall.
TEST(RoomPack, SplitWallsTakeTheFirstShadeUnlessOneIsLeft)
{
    const QColor a(10, 0, 0), b(20, 0, 0), c(30, 0, 0), d(40, 0, 0), e(50, 0, 0), w(Qt::white);
    const QList<NamedColour> shades{{"a", a}, {"b", b}, {"c", c}, {"d", d}, {"e", e}};
    const struct {
        int count;
        QList<QColor> colours;
    } cases[] = {
        {1, {a, w, w, w, a}},
        {3, {a, b, c, w, a}},
        {4, {a, b, c, d, a}},
        {5, {a, b, c, d, e}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitWallColours(shades.first(c.count), 5), c.colours) << c.count;
}

} // namespace
} // namespace zv::demo
