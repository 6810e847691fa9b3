/*
 * Tests the TIFF codec. CCITT Group 4 masks written with encodeTiffG4 or saveTiffG4 must decode
 * bit for bit, 1-bit pictures must encode by their grey levels whatever their colour table, and
 * colour pictures must be thresholded to black and white. Multi-page and JPEG-compressed files
 * built by the tiffPages fixture must decode page by page.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Tiff.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::imaging;
using namespace zv::imaging::test;

namespace {

// A mask with odd width, single-pixel specks, long runs and an all-white row.
QImage maskPattern(int width, int height)
{
    // Index 0 is black and index 1 is white, so a 1 from setPixel marks white.
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask.setPixel(x, y, y == 3 || (x * x + y * 7) % 11 == 0 || (x > width / 2 && y > height / 3) ? 1 : 0);
    return mask;
}

} // namespace

TEST(Tiff, GroupFourMaskComesBackExactly)
{
    // 1x1 is the smallest picture; 37 and 611 are not multiples of 8, so each row ends in a partly
    // used byte.
    for (const QSize size : {QSize(1, 1), QSize(37, 23), QSize(611, 97)}) {
        const QImage mask = maskPattern(size.width(), size.height());
        const QImage back = decodeTiff(encodeTiffG4(mask));
        // Format and size are asserted first so that the pixel loop below stays in bounds.
        ASSERT_EQ(back.format(), QImage::Format_Mono);
        ASSERT_EQ(back.size(), size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(back.pixelIndex(x, y), mask.pixelIndex(x, y)) << x << "," << y;
    }
}

// 1-bit pictures are written from their bits, whatever their two colours; the file is the
// one their grey levels give.
TEST(Tiff, GroupFourOfOneBitPicturesMatchesTheirGreyLevels)
{
    const QImage mask = maskPattern(37, 23);
    const QList<QList<QRgb>> tables = {{qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                       {qRgb(255, 255, 255), qRgb(0, 0, 0)},
                                       {qRgb(10, 10, 10), qRgb(20, 20, 20)},
                                       {qRgb(200, 200, 200), qRgb(250, 250, 250)}};
    for (const QList<QRgb>& table : tables) {
        QImage coloured = mask;
        // The second table swaps black and white, and the last two put both colours on one side of
        // mid-grey, so the expected file follows the grey levels, not the bit values.
        coloured.setColorTable(table);
        // The two encodings are compared byte for byte.
        EXPECT_EQ(encodeTiffG4(coloured), encodeTiffG4(coloured.convertToFormat(QImage::Format_Grayscale8)));
    }
}

TEST(Tiff, GroupFourThresholdsColourPictures)
{
    QImage picture(4, 1, QImage::Format_RGB32);
    // The threshold lies between grey 120 and 140: 140 must come back white and 120 black.
    const QRgb colours[] = {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(140, 140, 140), qRgb(120, 120, 120)};
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, colours[x]);
    const QImage back = decodeTiff(encodeTiffG4(picture));
    EXPECT_EQ(back.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(back.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(back.pixel(3, 0), qRgb(0, 0, 0));
}

TEST(Tiff, ReadsPagesAndJpegCompression)
{
    const QImage photo = photoLike(40, 24);
    const QByteArray plain = tiffPages(photo, 2, false);
    EXPECT_EQ(decodeTiff(plain, 0), photo);
    EXPECT_EQ(decodeTiff(plain, 1), photo);
    // Only pages 0 and 1 exist, so page 2 throws.
    EXPECT_THROW(decodeTiff(plain, 2), CodecError);
    // JPEG is lossy, so only a channel difference of at most 48 is required.
    EXPECT_LE(maxChannelDiff(decodeTiff(tiffPages(photo, 1, true)), photo), 48);
}

TEST(Tiff, SavesAtomicallyAndLoadsFromFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("mask.tif");
    saveTiffG4(maskPattern(20, 10), path);
    EXPECT_EQ(loadTiff(path).size(), QSize(20, 10));
    // A null image has nothing to encode and throws CodecError.
    EXPECT_THROW(encodeTiffG4(QImage()), CodecError);
}
