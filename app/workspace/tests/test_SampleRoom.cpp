/*
 * Tests loading a layered room picture into a SampleRoom and painting its layers through NuvoWork.
 * Load reads the file and keeps the room as layer 0, plus one room-size mask for each further
 * layer. SetRoom hands that room to the work. Hover picks the layer under a point and writes it
 * into the caller's fields. Click then paints the hovered layer onto a shown picture, so it
 * depends on an earlier Hover with a colour chosen. SetRoom clears both the hover and the layer
 * colours, and the last test runs every demo room stored in the program folder's archive.
 */
#include "app/workspace/SampleRoom.h"
#include "app/workspace/tests/SampleRoomFixture.h"

#include "app/data/tests/TestFiles.h"
#include "app/data/uImageDBUtilities.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Psd.h"

#include <QFileInfo>

#include <optional>
#include "tests/support/TestPaths.h"

using namespace zv::app;
using namespace zv::imaging;
using namespace zv::app::test;

namespace {

// The work area's own Nuvo fields, with the work over them.
struct Nuvo {
    ImagingControl LayerList;
    TqbtColorInfo LayerColors;
    bool LayerUnderMouse = false;
    // NuvoWork is given the three fields above and writes into them, as the tests read back.
    // Members are built in declaration order, so work must stay after them.
    NuvoWork work{LayerList, LayerColors, LayerUnderMouse};
};

class SampleRoomTest : public ::testing::Test {
protected:
    QString write(const std::vector<ImageLayer>& layers, const char* name = "room.psd")
    {
        const QString path = dir.filePath(name);
        // The first layer's image is passed as the file's whole picture as well as being the first
        // layer.
        savePsd(path, layers.front().image, layers);
        return path;
    }
    QTemporaryDir dir;
};

TEST(SampleRoomEntry, NamesAreTheRoomWordFollowedByTheStyle)
{
    const struct {
        int type, style;
        const char* entry;
    } cases[] = {{3, 1, "bathroom1"}, {4, 2, "kitchen2"}, {5, 3, "office3"}, {6, 4, "kids4"}, {7, 3, "living room3"},
                 {8, 5, "bedroom5"},  {9, 5, "outside5"}, {2, 1, ""},        {10, 1, ""},     {3, 0, ""},
                 {3, 6, ""}};
    // Room types 3 to 9 with styles 1 to 5 give names. Anything outside those ranges gives an
    // empty name, as type 2, type 10, style 0 and style 6 show.
    for (const auto& c : cases)
        EXPECT_EQ(SampleRoomEntryName(c.type, c.style), QString::fromLatin1(c.entry)) << c.type << "/" << c.style;
}

TEST_F(SampleRoomTest, EachLayerBecomesARoomSizeMaskCroppedToItsPart)
{
    // A faint layer: alpha 1 is still a part of it.
    std::vector<ImageLayer> layers = FixtureLayers();
    // A 6 by 5 picture at (30, 22) with alpha 1 throughout; it becomes layer 4 after the fixture's
    // three.
    layers.push_back({Layer({6, 5}, 1), {30, 22}, "haze"});
    const SampleRoom room = SampleRoom::Load(write(layers));
    // LayerCount includes the room as layer 0, so the fixture's three layers plus this one make
    // five.
    ASSERT_EQ(room.LayerCount(), 5);
    EXPECT_EQ(room.Room().size(), RoomSize);
    EXPECT_EQ(room.Room().format(), QImage::Format_RGB32);
    EXPECT_EQ(room.Room().pixels().pixel(7, 9), RoomPicture().pixel(7, 9));

    const struct {
        int layer;
        QRect part;
        qint64 area;
    } masks[] = {
        {1, {4, 4, 16, 12}, 16 * 12},
        {2, {15, 8, 25, 10}, 25 * 10}, // the hole and what lies past the edge are not part of it
        {3, {}, 0},
        {4, {30, 22, 6, 5}, 6 * 5},
    };
    for (const auto& m : masks) {
        const Picture& mask = room.Mask(m.layer);
        EXPECT_EQ(mask.size(), RoomSize) << m.layer;
        ASSERT_TRUE(mask.hasRegion()) << m.layer;
        EXPECT_EQ(mask.region()->bounds(), m.part) << m.layer;
        EXPECT_EQ(mask.region()->area(), m.area) << m.layer;
        // An empty part keeps no pixels at all, and a non-empty one keeps just its bounding box,
        // while size() still reports the whole room.
        if (m.part.isEmpty())
            EXPECT_TRUE(mask.storedRect().isEmpty()) << "nothing is kept of layer " << m.layer;
        else
            EXPECT_EQ(mask.storedRect(), m.part) << "only the part's box is kept, layer " << m.layer;
    }
    // The mask holds the layer's alpha inside its part, black outside.
    const QImage whole = room.Mask(2).toImage();
    // Inside layer 2's part the mask holds that layer's alpha, here 128. Its transparent column at
    // x 14 and the area outside the part both read 0.
    EXPECT_EQ(qGray(whole.pixel(20, 10)), 128);
    EXPECT_EQ(qGray(whole.pixel(14, 10)), 0);
    EXPECT_EQ(qGray(whole.pixel(2, 2)), 0);
    // Alpha 1 survives into the mask as grey 1, which is why the faint layer's part is not empty.
    EXPECT_EQ(qGray(room.Mask(4).toImage().pixel(32, 24)), 1);
}

TEST_F(SampleRoomTest, FilesWithoutLayersGiveTheRoomAloneAndBadFilesAreRefused)
{
    const QString plain = dir.filePath("plain.png");
    ASSERT_TRUE(RoomPicture().save(plain));
    // A picture without layers loads as the room alone: LayerCount is 1 and points map to layer 0.
    const SampleRoom room = SampleRoom::Load(plain);
    EXPECT_EQ(room.LayerCount(), 1);
    EXPECT_EQ(room.LayerAt({5, 5}), 0);

    test::writeBytes(dir.filePath("junk.psd"), "8BPS but nothing after it");
    // A file cut short after its signature and a missing file both fail in the codec instead of
    // giving an empty room.
    EXPECT_THROW(SampleRoom::Load(dir.filePath("junk.psd")), CodecError);
    EXPECT_THROW(SampleRoom::Load(dir.filePath("missing.psd")), CodecError);

    std::vector<ImageLayer> many{{RoomPicture(), {0, 0}, "room"}};
    // The room plus MaxLayers layers is one too many; after removing one, LayerCount equals
    // MaxLayers, so the room counts toward the limit.
    for (int g = 1; g <= SampleRoom::MaxLayers; ++g)
        many.push_back({QImage(), {0, 0}, "empty"});
    EXPECT_THROW(SampleRoom::Load(write(many, "many.psd")), ImagingError) << "257 layers";
    many.pop_back();
    const SampleRoom most = SampleRoom::Load(write(many, "most.psd"));
    EXPECT_EQ(most.LayerCount(), SampleRoom::MaxLayers);
    EXPECT_TRUE(most.Mask(1).hasRegion());
    // A layer without pixels still loads, with a region that is present but empty.
    EXPECT_TRUE(most.Mask(1).region()->isEmpty()) << "an empty layer has an empty part";
}

TEST_F(SampleRoomTest, TheLowestLayerWinsUnderTheMouse)
{
    Nuvo nuvo;
    NuvoWork& work = nuvo.work;
    const SampleRoom room = SampleRoom::Load(write(FixtureLayers()));
    work.SetRoom(room);
    const struct {
        QPointF at;
        bool colour;
        int layer;
    } moves[] = {
        {{16.5, 10.9}, true, 1}, // both layers: the lower one
        {{25, 12}, true, 2},     // layer 2 alone
        {{39.99, 17}, true, 2},  // its last column inside the room
        {{14.2, 10}, true, 1},   // layer 2's see-through column, still layer 1
        {{3.99, 10}, true, 0},   // fractions round down: column 3
        {{4, 22}, true, 0},      // the see-through layer
        {{16, 10}, false, 0},    // no colour chosen: nothing
        {{-0.5, 5}, true, 0},    {{40, 10}, true, 0}, {{1e300, 1e300}, true, 0},
    };
    // Hover returns the layer and its region, and also sets LayerUnderMouse and the layer list's
    // selection. Points left of, right of or far beyond the room, as with 1e300, give layer 0 and
    // no region.
    for (const auto& m : moves) {
        const SampleRoomHover hover = work.Hover(m.at, m.colour);
        EXPECT_EQ(hover.layer, m.layer) << m.at.x() << "," << m.at.y();
        EXPECT_EQ(nuvo.LayerUnderMouse, m.layer > 0);
        EXPECT_EQ(bool(hover.region), m.layer > 0);
        if (hover.region) {
            EXPECT_EQ(hover.region.region(), room.Mask(m.layer).region()) << "the mask's own part, shared";
            EXPECT_EQ(nuvo.LayerList.BitmapListIndex(), m.layer) << "the layer list keeps the layer selected";
        }
    }
}

TEST_F(SampleRoomTest, AClickPaintsTheLayerFromTheRoomAsLoaded)
{
    Nuvo nuvo;
    NuvoWork& work = nuvo.work;
    const SampleRoom loaded = SampleRoom::Load(write(FixtureLayers()));
    work.SetRoom(loaded);
    const QImage room = RoomPicture().convertToFormat(QImage::Format_RGB32);
    ImagingControl shown;
    shown.SetBitmap(Picture(room));
    // The fixture room has three layers, so the colour list holds the room's entry and three more,
    // all starting unpainted.
    ASSERT_EQ(nuvo.LayerColors.size(), 4);
    for (const TqbtColorEntry& e : nuvo.LayerColors)
        EXPECT_EQ(e.Color, clUnpainted);

    // Click returns the painted rectangle. It is empty, and so false, while no layer has been
    // hovered, and the shown picture stays the room.
    EXPECT_FALSE(work.Click(shown, true, 0x0000ff, "red")) << "no mouse move yet: nothing is painted";
    EXPECT_EQ(shown.Bitmap().toImage(), room);

    // The view may carry another layer's outline: the paint keeps to its own part.
    const TColor red = MakeTColor(255, 0, 0), blue = MakeTColor(30, 60, 250);
    // Layer 2's shared mask region goes onto the shown control, and the next hover selects layer
    // 1, so the clicks below paint layer 1.
    shown.SetRgnHandle(work.Hover({25, 12}, true).region, 0, 0, L_RGN_SET);
    work.Hover({6, 6}, true);
    ASSERT_EQ(work.Click(shown, true, TColorValue(red), "Κόκκινο"), QRect(4, 4, 16, 12));
    // The blue click starts again from the loaded room, not from the red result. Inside layer 1,
    // (6, 6) therefore becomes the room pixel multiplied by blue.
    ASSERT_EQ(work.Click(shown, true, TColorValue(blue), "Blue 12"), QRect(4, 4, 16, 12));
    EXPECT_EQ(shown.Bitmap().region(), loaded.Mask(2).region()) << "the view's marking stays";

    const QImage painted = shown.Bitmap().toImage();
    for (int y = 0; y < RoomSize.height(); ++y)
        for (int x = 0; x < RoomSize.width(); ++x) {
            const bool inside = QRect(4, 4, 16, 12).contains(x, y);
            ASSERT_EQ(painted.pixel(x, y), inside ? Multiplied(room.pixel(x, y), blue) : room.pixel(x, y))
                << x << "," << y << (inside ? " blue, no red" : " outside the layer");
        }
    // The click records the colour name and value in layer 1's entry alone; the room's entry and
    // layer 2's stay unpainted.
    EXPECT_EQ(nuvo.LayerColors[1].Name, "Blue 12");
    EXPECT_EQ(nuvo.LayerColors[1].Color, TColorValue(blue));
    EXPECT_EQ(nuvo.LayerColors[0].Color, clUnpainted);
    EXPECT_EQ(nuvo.LayerColors[2].Color, clUnpainted);

    // Layer 2 paints its whole part, over layer 1 where they overlap.
    work.Hover({30, 15}, true);
    ASSERT_TRUE(work.Click(shown, true, TColorValue(red), "Κόκκινο"));
    // Where layers 1 and 2 overlap, layer 2's red covers the blue. At x 14, layer 2's transparent
    // column, layer 1's blue remains.
    EXPECT_EQ(shown.Bitmap().toImage().pixel(17, 10), Multiplied(room.pixel(17, 10), red));
    EXPECT_EQ(shown.Bitmap().toImage().pixel(14, 10), Multiplied(room.pixel(14, 10), blue));

    // Deselecting the colour stops the next click even without a move.
    EXPECT_FALSE(work.Click(shown, false, TColorValue(blue), "Blue 12"));
}

TEST_F(SampleRoomTest, AFailedPaintLeavesTheLayerColoursAsTheyWere)
{
    Nuvo nuvo;
    NuvoWork& work = nuvo.work;
    work.SetRoom(SampleRoom::Load(write(FixtureLayers())));
    ImagingControl wrongSize;
    wrongSize.SetBitmap(Picture(QImage(10, 10, QImage::Format_RGB32)));
    work.Hover({6, 6}, true);
    // The picture of the wrong size makes Click throw, and layer 1's entry keeps its unpainted
    // colour and empty name.
    EXPECT_THROW(work.Click(wrongSize, true, 0xff, "red"), ImagingError);
    EXPECT_EQ(nuvo.LayerColors[1].Color, clUnpainted);
    EXPECT_TRUE(nuvo.LayerColors[1].Name.isEmpty());

    // A new room starts unpainted, with nothing under the mouse.
    ImagingControl shown;
    shown.SetBitmap(Picture(RoomPicture()));
    // The hover on layer 1 from before the failed click still holds, so this click paints.
    ASSERT_TRUE(work.Click(shown, true, 0xff, "red"));
    // A new room through SetRoom clears the hover and the colours, so the next click paints
    // nothing.
    work.SetRoom(SampleRoom::Load(write(FixtureLayers())));
    EXPECT_FALSE(nuvo.LayerUnderMouse);
    EXPECT_EQ(nuvo.LayerColors[1].Color, clUnpainted);
    EXPECT_FALSE(work.Click(shown, true, 0xff, "red"));

    // A room without layers replaces the previous room's layer list.
    const QString plain = dir.filePath("plain.png");
    ASSERT_TRUE(RoomPicture().save(plain));
    work.SetRoom(SampleRoom::Load(plain));
    EXPECT_EQ(nuvo.LayerList.BitmapListCount(), 1);
    EXPECT_EQ(nuvo.LayerColors.size(), 1);
    EXPECT_EQ(work.Hover({6, 6}, true).layer, 0);
}

TEST_F(SampleRoomTest, MasksTooLargeToKeepRefuseTheRoom)
{
    const QString path = write(FixtureLayers());
    // The second argument limits what the masks may keep. It loads when the limit covers layer 1's
    // 16 x 12 part plus layer 2's 25 x 10 part with 4096 to spare, and is refused when only layer
    // 1's part fits.
    EXPECT_NO_THROW(SampleRoom::Load(path, 16 * 12 + 25 * 10 + 4096));
    EXPECT_THROW(SampleRoom::Load(path, 16 * 12), ImagingError);
}

// Every demo room of the program folder loads, and each of its layers paints.
TEST(DemoSampleRooms, AllThirtyFiveLoadAndPaint)
{
    const QString archive = zv::test::ProgramPath(QStringLiteral("Nuvo.qdb"));
    ASSERT_TRUE(QFileInfo::exists(archive));
    int rooms = 0;
    // Seven room types by five styles give the thirty-five entries.
    for (int type = 3; type <= 9; ++type)
        for (int style = 1; style <= 5; ++style) {
            const QString entry = SampleRoomEntryName(type, style);
            // The entry is looked up in upper case and extracted to a temporary file, which is
            // removed right after loading; the loaded room keeps working without it.
            const QString path = ExtractEntryToTempFile(archive, entry.toUpper());
            ASSERT_FALSE(path.isEmpty()) << entry.toStdString();
            Nuvo nuvo;
            NuvoWork& work = nuvo.work;
            const SampleRoom room = SampleRoom::Load(path);
            work.SetRoom(room);
            QFile::remove(path);
            ASSERT_GE(room.LayerCount(), 3) << entry.toStdString();
            ImagingControl shown;
            shown.SetBitmap(room.Room());
            for (int g = 1; g < room.LayerCount(); ++g) {
                const Region& part = *room.Mask(g).region();
                ASSERT_FALSE(part.isEmpty()) << entry.toStdString() << " layer " << g;
                // A point of the part that no lower layer holds.
                std::optional<QPoint> own;
                // A point of layer g may also belong to a lower layer, which then wins under the
                // mouse. The search therefore looks for a point where LayerAt answers g itself,
                // and a layer with no such point is skipped.
                for (int y = part.top(); y < part.bottom() && !own; ++y)
                    for (const Span& s : part.row(y))
                        for (int x = s.x0; x < s.x1 && !own; ++x)
                            if (room.LayerAt({x, y}) == g)
                                own = QPoint(x, y);
                if (!own)
                    continue;
                work.Hover(*own, true);
                ASSERT_EQ(work.HoveredLayer(), g);
                // The red part changes with the layer, for example layer 7 gives 280 mod 256 = 24,
                // so neighbouring layers get different colours.
                const TColor colour = MakeTColor(40 * g % 256, 200, 90);
                ASSERT_TRUE(work.Click(shown, true, TColorValue(colour), "c"));
                // At its own point, each layer's paint must equal the loaded room's pixel
                // multiplied by the colour.
                EXPECT_EQ(shown.Bitmap().toImage().pixel(*own), Multiplied(room.Room().pixels().pixel(*own), colour))
                    << entry.toStdString() << " layer " << g;
            }
            ++rooms;
        }
    EXPECT_EQ(rooms, 35);
}

} // namespace
