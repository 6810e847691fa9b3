/*
 * Checks the workspace's photo rules as tables: zoom steps in and out, the zoom status text in
 * several locales, which probed format codes are accepted, how fixture files probe to a refusal
 * kind, the message for each refusal, and how PixelAt maps a point to a pixel. The probe test
 * writes each fixture to a temporary file. It then checks the refusal, and for accepted files the
 * probed format and a page count of 1.
 */
#include "app/workspace/PhotoRules.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Tiff.h"
#include "platform/imaging/codecs/tests/Fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>
#include <set>

using namespace zv::app;
using namespace zv::imaging;

namespace {

TEST(ZoomSteps, InAndOutAsTheTablesSay)
{
    // Each row gives a starting zoom and the expected results of one step in and one step out. For
    // example, 110 + 100 = 210 rounds to 200 on the way in, 150 + 100 = 250 becomes 300, and 1700
    // comes back to 1600. On the way out, 250 - 100 = 150 becomes 200, while 199 only loses 10.
    const struct {
        double from, in, out;
    } cases[] = {
        // in: below 100 adds 10 and stops at 100; from 100 up z + 100 rounds to hundreds.
        {50, 60, 40},
        {95, 100, 85},
        {99.5, 100, 89.5},
        {100, 200, 90},
        {110, 200, 100},
        {149, 200, 139},
        {150, 300, 140},
        {1550, 1600, 1500},
        {1600, 1600, 1500},
        {1700, 1600, 1600},
        // out: from 200 up z - 100 rounds to hundreds (halves away from zero), never below 10.
        {300, 400, 200},
        {250, 400, 200},
        {200, 300, 100},
        {199, 300, 189},
        {15, 25, 10},
        {10, 20, 10},
        {5, 15, 10},
        {12.34, 22.34, 10},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomInStep(c.from), c.in) << c.from;
        EXPECT_DOUBLE_EQ(ZoomOutStep(c.from), c.out) << c.from;
    }
}

TEST(ZoomSteps, StatusTextUsesTheLocalesSeparatorWithoutGrouping)
{
    // The value shows two decimals with the locale's separator and no grouping, so 1234.5 in
    // German reads 1234,50 rather than 1.234,50.
    EXPECT_EQ(ZoomStatusText(23.456, QLocale(QLocale::Greek, QLocale::Greece)), QStringLiteral("@ 23,46%"));
    EXPECT_EQ(ZoomStatusText(1600, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("@ 1600.00%"));
    EXPECT_EQ(ZoomStatusText(1234.5, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("@ 1234,50%"));
    EXPECT_EQ(ZoomStatusText(100, QLocale::c()), QStringLiteral("@ 100.00%"));
}

TEST(PhotoProbe, AcceptsExactlyTheSixteenFormatCodes)
{
    const std::set<int> accepted = {6, 10, 11, 21, 22, 23, 24, 84, 98, 101, 163, 164, 166, 171, 172, 173};
    // Every code from -1 to 300 is checked both ways, so one code too many is caught as surely as
    // one missing.
    for (int code = -1; code <= 300; ++code)
        EXPECT_EQ(IsAcceptedPhotoFormat(code), accepted.count(code) == 1) << code;
}

// One tiny file per format the kit reads and per refusal.
TEST(PhotoProbe, FixtureFilesAreAcceptedOrRefusedInOrder)
{
    const QImage picture = test::photoLike(24, 16);
    QImage rleShows;
    QByteArray oneFrameGif = test::gifTwoFrames();
    // The cut gives the file this test calls oneFrameGif, which is expected to be refused for its
    // format and not as multi-page.
    oneFrameGif.remove(13 + 6, 15);
    const struct {
        const char* name;
        QByteArray bytes;
        PhotoRefusal refusal;
        int format; // the probed code of an accepted file
    } cases[] = {
        {"plain.jpg", encodeJpeg(picture, {90, ChromaSubsampling::Yuv444}), PhotoRefusal::None, FILE_JPEG},
        {"camera.jpg", encodeJpeg(picture, {90, ChromaSubsampling::Yuv420}), PhotoRefusal::None, FILE_JPEG_411},
        {"half.jpg", encodeJpeg(picture, {90, ChromaSubsampling::Yuv422}), PhotoRefusal::None, FILE_JPEG_422},
        {"exif.jpg", test::jpegWithExif(ChromaSubsampling::Yuv444), PhotoRefusal::None, FILE_EXIF_JPEG},
        {"exif420.jpg", test::jpegWithExif(ChromaSubsampling::Yuv420), PhotoRefusal::None, FILE_EXIF_JPEG_411},
        {"plain.bmp", encodeBmp(picture), PhotoRefusal::None, FILE_BMP},
        {"rle.bmp", test::bmpRle8(&rleShows), PhotoRefusal::None, FILE_BMP_RLE},
        {"jpeg.tif", test::tiffPages(picture, 1, true), PhotoRefusal::None, FILE_TIF_JPEG_411},
        {"photo.jp2", test::encodeJ2k(24, 16, test::j2kComponentsOf(picture, 3), {}), PhotoRefusal::None, FILE_JP2},
        {"photo.j2k", test::encodeJ2k(24, 16, test::j2kComponentsOf(picture, 3), {false}), PhotoRefusal::None,
         FILE_J2K},
        {"pages.tif", test::tiffPages(picture, 2, true), PhotoRefusal::MultiPage, 0},
        {"frames.gif", test::gifTwoFrames(), PhotoRefusal::MultiPage, 0},
        {"photo.png", test::pngBytes(picture), PhotoRefusal::Format, 0},
        {"one.gif", oneFrameGif, PhotoRefusal::Format, 0},
        {"plain.tif", test::tiffPages(picture, 1, false), PhotoRefusal::Format, 0},
        {"mask.tif", encodeTiffG4(picture), PhotoRefusal::Format, 0},
        {"noise.jpg", QByteArray("not a picture at all"), PhotoRefusal::Unreadable, 0},
        {"empty.bmp", QByteArray(), PhotoRefusal::Unreadable, 0},
        {"cut.jpg", encodeJpeg(picture).left(40), PhotoRefusal::Unreadable, 0},
        {"five.j2k", test::encodeJ2k(8, 8, std::vector<test::J2kComponent>(5, {std::vector<int>(64, 1)}), {false}),
         PhotoRefusal::Unreadable, 0},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        // pages starts at -1, so a probe that never sets it fails the check that it is 1.
        int pages = -1;
        EXPECT_EQ(ProbePhoto(path, &pages), c.refusal) << c.name;
        if (c.refusal == PhotoRefusal::None) {
            EXPECT_EQ(probeFile(path).format, c.format) << c.name;
            EXPECT_EQ(pages, 1) << c.name;
        }
    }
    // Called without a page pointer, a path with no file is refused as unreadable.
    EXPECT_EQ(ProbePhoto(dir.filePath("missing.jpg")), PhotoRefusal::Unreadable);
}

TEST(PhotoProbe, RefusalsHaveTheirMessages)
{
    EXPECT_EQ(PhotoRefusalText(PhotoRefusal::Unreadable), QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου."));
    EXPECT_EQ(PhotoRefusalText(PhotoRefusal::MultiPage), QStringLiteral("Δεν υποστηρίζονται αρχεία πολλαπλών σελίδων"));
    EXPECT_EQ(PhotoRefusalText(PhotoRefusal::Format),
              QStringLiteral("Το σύστημα υποστηρίζει μόνο .jpg και .bmp αρχεία"));
    EXPECT_TRUE(PhotoRefusalText(PhotoRefusal::None).isEmpty());
}

TEST(PixelAt, RoundsDownSoTheMarginIsOutside)
{
    // Flooring maps -0.25 to -1, so a point in the margin left of pixel 0 stays outside the
    // picture.
    EXPECT_EQ(PixelAt({-0.25, -0.75}), QPoint(-1, -1));
    EXPECT_EQ(PixelAt({0.0, 0.99}), QPoint(0, 0));
    EXPECT_EQ(PixelAt({15.5, 7.0}), QPoint(15, 7));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and huge coordinates must land on a side of the picture: NaN falls before it and 1e300
    // lands far past it.
    EXPECT_LT(PixelAt({nan, 3.0}).x(), 0);
    EXPECT_GT(PixelAt({1e300, 1e300}).x(), 1 << 29);
}

} // namespace
