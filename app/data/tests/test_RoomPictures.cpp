/*
 * Tests the room-picture readers against fixture libraries built for each failure and against the
 * program's demo libraries. open loads a library with sys::loadLibrary and resolves its two entry
 * points. The tests count and copy pictures and read descriptions, unload the library, and use
 * stillLoaded to show that the copies and texts still hold. CopyImage takes 0-based indices, while
 * ReadImageInfo and every error message number pictures from 1.
 */
#include "app/data/RoomPictures.h"

#include "app/data/tests/TestFiles.h"
#include "app/data/tests/fixtures/RoomFixture.h"
#include "platform/system/Library.h"
#include "tools/demo-data/DemoCatalog.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <functional>
#include <optional>
#include "tests/support/TestPaths.h"

namespace zv::app {
namespace {

const QString kFixtures = zv::test::BuildPath(QStringLiteral("app/data/room-fixtures"));
const QString kProgram = zv::test::ProgramPath();

// A loaded room-picture library with its two entry points.
struct RoomLibrary {
    QString path;
    sys::Library library;
    TGetImagesFunc images = nullptr;
    TGetImageInfoProc info = nullptr;
};

RoomLibrary open(const QString& folder, const QString& fileName)
{
    // Path and library are set first, then the entry points are looked up; a missing symbol leaves
    // a null pointer, as the noinfo fixture's description entry shows.
    RoomLibrary room{folder + QLatin1Char('/') + fileName, sys::loadLibrary(folder, fileName)};
    room.images = reinterpret_cast<TGetImagesFunc>(room.library.symbol(ZV_GET_IMAGES_NAME));
    room.info = reinterpret_cast<TGetImageInfoProc>(room.library.symbol(ZV_GET_IMAGE_INFO_NAME));
    return room;
}

RoomLibrary fixture(const char* variant)
{
    return open(kFixtures, QString::fromLatin1(variant) + QStringLiteral(".bpl"));
}

// Whether the library is still mapped into the process.
bool stillLoaded(const QString& path)
{
    // RTLD_NOLOAD returns a handle only for a library already mapped and never loads it; dlclose
    // drops the reference that dlopen added, so the check leaves the count as it was.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

std::optional<std::string> errorOf(const std::function<void()>& call)
{
    // Only RoomPictureError is caught; any other exception leaves the test, and a call that
    // returns gives nullopt.
    try {
        call();
    } catch (const RoomPictureError& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

TEST(RoomPictures, LibraryNames)
{
    const struct {
        int roomType, style;
        const char* name;
    } cases[] = {
        {3, 1, "pBTR1.bpl"}, {4, 2, "pKTR2.bpl"}, {5, 3, "pOFF3.bpl"}, {6, 4, "pKDR4.bpl"},
        {7, 5, "pLRR5.bpl"}, {8, 1, "pBDR1.bpl"}, {9, 5, "pOUT5.bpl"}, {9, 12, "pOUT12.bpl"},
        {2, 1, ""},          {10, 1, ""},         {0, 0, ""},
    };
    // The style is written as given, so 9 and 12 give "pOUT12.bpl"; a room type outside 3 to 9
    // gives an empty name whatever the style.
    for (const auto& c : cases)
        EXPECT_EQ(RoomLibraryName(c.roomType, c.style), QLatin1String(c.name)) << c.roomType << "/" << c.style;
}

TEST(RoomPictures, FixtureListsByFamily)
{
    const struct {
        const char* variant;
        int family;
        bool hasList;
        int count;
    } cases[] = {
        {"good", 1, true, 3}, {"good", 8, true, 3},  {"good", 0, false, 0},  {"good", 9, false, 0},
        {"one", 5, true, 1},  {"empty", 1, true, 0}, {"empty", 8, false, 0},
    };
    // A family with no list answers null, which ImageCount counts as 0; the empty fixture answers
    // a real list of 0 for family 1.
    for (const auto& c : cases) {
        RoomLibrary room = fixture(c.variant);
        const TImageList* list = room.images(c.family);
        EXPECT_EQ(list != nullptr, c.hasList) << c.variant << " " << c.family;
        EXPECT_EQ(ImageCount(list), c.count) << c.variant << " " << c.family;
    }
}

TEST(RoomPictures, CopiesAndDescriptionsOutliveTheLibrary)
{
    RoomLibrary room = fixture("good");
    const TImageList* list = room.images(2);
    ASSERT_EQ(ImageCount(list), 3);
    QList<QImage> pictures;
    QList<QString> fileNames;
    QList<QStringList> colours;
    for (int i = 0; i < 3; ++i) {
        // CopyImage takes index i from 0 and ReadImageInfo takes picture number i + 1; all copying
        // happens before the unload below.
        pictures.append(CopyImage(list, i));
        TImageInfo info;
        ReadImageInfo(room.info, i + 1, 2, info);
        fileNames.append(info.FileName);
        colours.append(info.Colors);
    }
    room.library.unload();
    EXPECT_FALSE(stillLoaded(room.path));

    for (int i = 0; i < 3; ++i) {
        const QImage& picture = pictures[i];
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.size(), QSize(ZV_FIXTURE_WIDTH, ZV_FIXTURE_HEIGHT));
        // Both corners must carry the fixture colour for family 2 and index i, read from copies
        // made before the unload.
        EXPECT_EQ(picture.pixel(0, 0), ZvFixtureColour(2, i));
        EXPECT_EQ(picture.pixel(ZV_FIXTURE_WIDTH - 1, ZV_FIXTURE_HEIGHT - 1), ZvFixtureColour(2, i));
        EXPECT_EQ(fileNames[i], QStringLiteral("good-%1").arg(i + 1));
        ASSERT_EQ(colours[i].size(), ZvFixtureShadeCount(i));
        if (!colours[i].isEmpty()) {
            // The last shade's number equals the count, so a picture with 3 shades ends with
            // "Shade 2.3".
            EXPECT_EQ(colours[i].last(), QStringLiteral("Shade 2.%1").arg(colours[i].size()));
        }
    }
}

TEST(RoomPictures, CopyRefusesWhatTheListCannotGive)
{
    // Messages number pictures from 1, so index -1 reports picture 0 and index 3 picture 4. A null
    // list (good, family 9) reads as a list of 0, 8193 is one past kMaxRoomPictureSide, and a
    // negative count fails in ImageCount before any copy.
    const struct {
        const char* variant;
        int family, index;
        const char* error; // null: the copy succeeds
    } cases[] = {
        {"good", 1, -1, "There is no picture 0 in a list of 3."},
        {"good", 1, 3, "There is no picture 4 in a list of 3."},
        {"good", 9, 0, "There is no picture 1 in a list of 0."},
        {"empty", 1, 0, "There is no picture 1 in a list of 0."},
        {"badcopy", 1, 0, nullptr},
        {"badcopy", 1, 1, "Picture 2 cannot be copied."},
        {"oversized", 1, 0, "Picture 1 has an impossible size of 8193 x 10."},
        {"oversized", 1, 1, "Picture 2 has an impossible size of 0 x 10."},
        {"oversized", 1, 2, nullptr},
        {"oversized", 8, 0, "The picture list reports -1 pictures."},
    };
    for (const auto& c : cases) {
        RoomLibrary room = fixture(c.variant);
        const auto error = errorOf([&] { CopyImage(room.images(c.family), c.index); });
        EXPECT_EQ(error, c.error ? std::optional<std::string>(c.error) : std::nullopt)
            << c.variant << " " << c.family << " " << c.index;
    }
}

TEST(RoomPictures, DescriptionsAreBoundedAndReplaced)
{
    RoomLibrary room = fixture("oversized");
    TImageInfo info;
    ReadImageInfo(room.info, 1, 1, info);
    // Cut before the two-byte character that straddles the bound.
    EXPECT_EQ(info.FileName, QString(kMaxRoomTextBytes - 1, QLatin1Char('a')));
    // The list is held to kMaxRoomColors, 64, so its last entry is "Shade 1.64".
    ASSERT_EQ(info.Colors.size(), kMaxRoomColors);
    EXPECT_EQ(info.Colors[0], QString()); // no text
    EXPECT_EQ(info.Colors[1], QString()); // negative length
    EXPECT_EQ(info.Colors[2], QStringLiteral("Shade 1.3"));
    EXPECT_EQ(info.Colors.last(), QStringLiteral("Shade 1.64"));

    RoomLibrary good = fixture("good");
    // The same info receives a second description; FileName and Colors are replaced, not appended
    // to, so Colors ends empty.
    ReadImageInfo(good.info, 3, 4, info);
    EXPECT_EQ(info.FileName, QStringLiteral("good-3"));
    EXPECT_TRUE(info.Colors.isEmpty());

    RoomLibrary noinfo = fixture("noinfo");
    EXPECT_EQ(noinfo.info, nullptr);
    EXPECT_EQ(errorOf([&] { ReadImageInfo(noinfo.info, 1, 1, info); }),
              std::optional<std::string>("The room-picture library does not describe its pictures."));
}

TEST(RoomPictures, FixturesThatDoNotLoadGiveTheirReason)
{
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"missing.bpl", "No such file"},
        {"notlib.bpl", "not a library (no ELF header)"},
        {"baddep.bpl", "libzvroommissing.so"},
    };
    for (const auto& c : cases) {
        try {
            sys::loadLibrary(kFixtures, QLatin1String(c.file));
            ADD_FAILURE() << c.file << " loaded";
        } catch (const sys::LibraryError& e) {
            const std::string message = e.what();
            // rfind at position 0 checks that the message starts with the package line; the reason
            // must appear after its first CR LF.
            EXPECT_EQ(message.rfind(std::string("Can't load package ") + c.file + ".\r\n", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason, message.find("\r\n")), std::string::npos) << message;
        }
    }
}

TEST(RoomPictures, DemoLibrariesDecodeIntoCopiesThatOutliveThem)
{
    for (const auto& [roomType, style] : {std::pair{3, 1}, std::pair{7, 3}, std::pair{9, 5}}) {
        const QString name = RoomLibraryName(roomType, style);
        RoomLibrary room = open(kProgram, name);
        ASSERT_NE(room.images, nullptr) << name.toStdString();
        const TImageList* list = room.images(3);
        const int count = ImageCount(list);
        ASSERT_GE(count, 3);
        // Both ends of the list are copied before the unload, and the copy at count must fail with
        // number count + 1.
        const QImage first = CopyImage(list, 0), last = CopyImage(list, count - 1);
        EXPECT_EQ(
            errorOf([&] { CopyImage(list, count); }),
            std::optional<std::string>(
                QStringLiteral("There is no picture %1 in a list of %2.").arg(count + 1).arg(count).toStdString()));
        room.library.unload();
        EXPECT_FALSE(stillLoaded(room.path)) << name.toStdString();
        ASSERT_EQ(first.size(), QSize(576, 432));
        EXPECT_EQ(first.format(), QImage::Format_RGB32);
        EXPECT_NE(first, last);
        // Painted in the green family: the walls, painted in every picture, lean to green.
        qint64 red = 0, green = 0;
        // Samples every eighth pixel in both directions, 72 x 54 = 3888 samples of a 576 x 432
        // picture, and each must be opaque.
        for (int y = 0; y < first.height(); y += 8)
            for (int x = 0; x < first.width(); x += 8) {
                red += qRed(first.pixel(x, y));
                green += qGreen(first.pixel(x, y));
                EXPECT_EQ(qAlpha(first.pixel(x, y)), 255);
            }
        EXPECT_GT(green, red) << name.toStdString();
    }
}

TEST(RoomPictures, AllDemoLibrariesDescribeEveryFamilyInCatalogueNames)
{
    QSet<QString> catalogue;
    for (const auto& collection : zv::demo::DemoCollections())
        for (const auto& swatch : collection.swatches)
            catalogue.insert(swatch.name);
    // Seven room types by five styles make 35 libraries, each needing lists for families 1 to 8.
    for (int roomType = 3; roomType <= 9; ++roomType)
        for (int style = 1; style <= 5; ++style) {
            const QString name = RoomLibraryName(roomType, style);
            SCOPED_TRACE(name.toStdString());
            RoomLibrary room = open(kProgram, name);
            ASSERT_NE(room.images, nullptr);
            ASSERT_NE(room.info, nullptr);
            for (int family = 1; family <= 8; ++family) {
                const TImageList* list = room.images(family);
                const int count = ImageCount(list);
                ASSERT_GE(count, 1) << "family " << family;
                EXPECT_FALSE(CopyImage(list, 0).isNull());
                // i runs from 1 because ReadImageInfo numbers pictures from 1; each description
                // must name 1 to 6 shades, all found in the demo catalogue.
                for (int i = 1; i <= count; ++i) {
                    TImageInfo info;
                    ReadImageInfo(room.info, i, family, info);
                    EXPECT_FALSE(info.FileName.isEmpty());
                    EXPECT_GE(info.Colors.size(), 1);
                    EXPECT_LE(info.Colors.size(), 6);
                    for (const QString& shade : info.Colors)
                        EXPECT_TRUE(catalogue.contains(shade)) << shade.toStdString();
                }
            }
        }
}

} // namespace
} // namespace zv::app
