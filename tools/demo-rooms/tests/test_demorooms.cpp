/*
 * Checks the demo-room library through its public calls. It covers entry names and rejected
 * arguments; the size, surface count, crop and brightness of every rendered room; repeatable
 * rendering; and the crop and paint rules on a hand-made 4 by 2 room. MeanUnder supplies the
 * coverage-weighted grey level that the surface test compares against 185.
 */
#include "tools/demo-rooms/DemoRooms.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zv::demo;

namespace {

// Mean of the room's grey level weighted by the mask's coverage.
double MeanUnder(const QImage& room, const QImage& mask)
{
    // Each pixel's grey counts in proportion to the mask's alpha, so a pixel at alpha 128 weighs
    // about half as much as one at 255. The mask is read one byte per pixel, as Alpha8 stores it,
    // over the room's size. A mask of zeros returns 0 instead of dividing by zero.
    double sum = 0, weight = 0;
    for (int y = 0; y < room.height(); ++y) {
        const auto* pixel = reinterpret_cast<const QRgb*>(room.constScanLine(y));
        const uchar* alpha = mask.constScanLine(y);
        for (int x = 0; x < room.width(); ++x) {
            sum += qGray(pixel[x]) * alpha[x];
            weight += alpha[x];
        }
    }
    return weight > 0 ? sum / weight : 0;
}

} // namespace

TEST(DemoRooms, EntryNamesJoinTheRoomWordAndTheStyle)
{
    const struct {
        int type, style;
        const char* name;
    } cases[] = {{3, 1, "bathroom1"},    {4, 2, "kitchen2"}, {5, 3, "office3"}, {6, 4, "kids4"},
                 {7, 3, "living room3"}, {8, 5, "bedroom5"}, {9, 5, "outside5"}};
    for (const auto& c : cases)
        EXPECT_EQ(RoomEntryName(c.type, c.style), QString::fromLatin1(c.name));
    // Types 2 and 10 and styles 0 and 6 each lie one step outside the values the cases above
    // accept, and each must make RenderRoom throw std::invalid_argument.
    for (auto [type, style] : {std::pair{2, 1}, std::pair{10, 1}, std::pair{3, 0}, std::pair{3, 6}})
        EXPECT_THROW(RenderRoom(type, style), std::invalid_argument) << type << " " << style;
}

// Every room: its surfaces are visible, light enough to take paint, and cropped layers stay
// inside the room with their alpha.
TEST(DemoRooms, EverySurfaceIsVisibleLightAndCroppedInsideTheRoom)
{
    for (int type = FirstRoomType; type <= LastRoomType; ++type) {
        for (int style = 1; style <= StyleCount; ++style) {
            SCOPED_TRACE(RoomEntryName(type, style).toStdString());
            const RoomPicture picture = RenderRoom(type, style);
            ASSERT_EQ(picture.room.size(), RoomSize);
            ASSERT_EQ(picture.surfaces.size(), 4u);
            for (const RoomSurface& surface : picture.surfaces) {
                SCOPED_TRACE(surface.name.toStdString());
                const SurfaceLayer layer = CropSurface(picture.room, surface.mask);
                ASSERT_FALSE(layer.image.isNull());
                EXPECT_TRUE(QRect(QPoint(), RoomSize).contains(QRect(layer.offset, layer.image.size())));
                EXPECT_GT(layer.image.width() * layer.image.height(), 400);
                EXPECT_GE(MeanUnder(picture.room, surface.mask), 185.0);
            }
        }
    }
}

TEST(DemoRooms, DrawingIsDeterministic)
{
    for (auto [type, style] : {std::pair{7, 2}, std::pair{9, 4}}) {
        const RoomPicture a = RenderRoom(type, style), b = RenderRoom(type, style);
        // QImage equality compares pixels, so any variation from one render to the next fails
        // here.
        EXPECT_EQ(a.room, b.room);
        for (size_t i = 0; i < a.surfaces.size(); ++i)
            EXPECT_EQ(a.surfaces[i].mask, b.surfaces[i].mask);
    }
}

// A tiny room: one half surface 0, fully covered; one pixel half covered.
TEST(DemoRooms, CropAndPaintFollowTheMask)
{
    RoomPicture picture{QImage(4, 2, QImage::Format_RGB32), {}};
    picture.room.fill(QColor(200, 200, 200));
    QImage mask(4, 2, QImage::Format_Alpha8);
    // Only row 1 has coverage: full at (1,1) and half at (2,1). The crop is therefore the 2 by 1
    // rectangle at offset (1,1), and its second pixel keeps alpha 128.
    mask.fill(0);
    mask.scanLine(1)[1] = 255;
    mask.scanLine(1)[2] = 128;
    picture.surfaces.push_back({"walls", mask});

    const SurfaceLayer layer = CropSurface(picture.room, mask);
    EXPECT_EQ(layer.offset, QPoint(1, 1));
    EXPECT_EQ(layer.image.size(), QSize(2, 1));
    EXPECT_EQ(qAlpha(layer.image.pixel(1, 0)), 128);

    const QImage painted = PaintSurfaces(picture, {QColor(255, 0, 0)});
    // Paint multiplies. Grey 200 under red (255, 0, 0) gives (200, 0, 0) at full coverage, the
    // uncovered (0,0) keeps 200, and at half coverage green lands about halfway between 200 and 0,
    // hence 100 within 1.
    EXPECT_EQ(painted.pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(painted.pixel(0, 0), qRgb(200, 200, 200));
    EXPECT_NEAR(qGreen(painted.pixel(2, 1)), 100, 1);

    QImage empty(4, 2, QImage::Format_Alpha8);
    empty.fill(0);
    EXPECT_TRUE(CropSurface(picture.room, empty).image.isNull());
}
