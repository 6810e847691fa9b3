/*
 * Tests the JPEG encoder and decoder. It covers round trips at each chroma subsampling, quality
 * bounds, ten re-save cycles, RGB-component encoding, scaled and area decodes, encoding a part as
 * if drawn on a black canvas, and replacing a saved file. Pixel checks use maxChannelDiff with
 * tolerances set for each case.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/Jpeg.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::imaging;
using namespace zv::imaging::test;

TEST(Jpeg, RoundTripStaysCloseForEverySubsampling)
{
    const QImage photo = photoLike(64, 48);
    for (auto s : {ChromaSubsampling::Yuv444, ChromaSubsampling::Yuv422, ChromaSubsampling::Yuv420}) {
        const QImage back = decodeJpeg(encodeJpeg(photo, {95, s}));
        ASSERT_EQ(back.format(), QImage::Format_RGB32);
        // Full-resolution chroma is allowed 24 levels, and halved chroma 48.
        EXPECT_LE(maxChannelDiff(photo, back), s == ChromaSubsampling::Yuv444 ? 24 : 48);
    }
}

TEST(Jpeg, HigherQualityGivesBiggerFiles)
{
    const QImage photo = photoLike(64, 48);
    EXPECT_LT(encodeJpeg(photo, {30}).size(), encodeJpeg(photo, {90}).size());
    // Quality 0 and 101 are refused, as is a null image.
    EXPECT_THROW(encodeJpeg(photo, {0}), CodecError);
    EXPECT_THROW(encodeJpeg(photo, {101}), CodecError);
    EXPECT_THROW(encodeJpeg(QImage()), CodecError);
}

// A surface picture (a decoloured copy of the photo) is saved again with every save of its
// project; colour photos drift a little more through the colour conversion.
TEST(Jpeg, TenSaveCyclesAtBestQualityDoNotDrift)
{
    const QImage photo = photoLike(96, 64);
    const struct {
        const char* name;
        QImage picture;
        int allowed;
    } cases[] = {
        {"decoloured", photo.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32), 2},
        {"colour", photo, 3},
    };
    for (const auto& c : cases) {
        const JpegSaveOptions best{100, ChromaSubsampling::Yuv444};
        const QImage first = decodeJpeg(encodeJpeg(c.picture, best));
        QImage current = first;
        for (int cycle = 0; cycle < 10; ++cycle)
            current = decodeJpeg(encodeJpeg(current, best));
        // Drift is measured against the first decode, not the source, so only the change across
        // the ten further cycles counts.
        EXPECT_LE(maxChannelDiff(first, current), c.allowed) << c.name;
    }
}

// Without the colour conversion a colour photo keeps every pixel within a level.
TEST(Jpeg, RgbComponentsAtBestQualityKeepAColourPhoto)
{
    const QImage photo = photoLike(96, 64);
    // The third option turns on RGB components. The result must stay within one level of the photo
    // and be larger than the 4:4:4 YCbCr file at the same quality.
    const JpegSaveOptions rgb{100, ChromaSubsampling::Yuv420, true};
    const QByteArray file = encodeJpeg(photo, rgb);
    EXPECT_LE(maxChannelDiff(photo, decodeJpeg(file)), 1);
    EXPECT_GT(file.size(), encodeJpeg(photo, {100, ChromaSubsampling::Yuv444}).size());
}

TEST(Jpeg, ScaledDecodeGivesReducedSizes)
{
    const QByteArray jpeg = encodeJpeg(photoLike(101, 61));
    const struct {
        int denominator;
        QSize size;
    } cases[] = {{1, {101, 61}}, {2, {51, 31}}, {4, {26, 16}}, {8, {13, 8}}};
    for (const auto& c : cases)
        EXPECT_EQ(decodeJpeg(jpeg, c.denominator).size(), c.size) << c.denominator;
    EXPECT_THROW(decodeJpeg(jpeg, 3), CodecError);
}

TEST(Jpeg, AlphaIsDroppedAndGreyBecomesRgb)
{
    QImage translucent(8, 8, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 10));
    QImage solid(8, 8, QImage::Format_RGB32);
    solid.fill(qRgb(200, 100, 50));
    // Alpha 10 is dropped, not blended, so the decode stays within 2 of the opaque colour.
    EXPECT_LE(maxChannelDiff(decodeJpeg(encodeJpeg(translucent, {100})), solid), 2);
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(77);
    // A grey input comes back in RGB, with red within one level of 77.
    EXPECT_NEAR(qRed(decodeJpeg(encodeJpeg(grey, {100})).pixel(3, 3)), 77, 1);
}

// A part is saved exactly as the whole picture it stands for: black around it.
TEST(Jpeg, PartEncodesLikeTheWholePicture)
{
    const QImage colour = photoLike(40, 30);
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    const QSize size(101, 61);
    for (const QImage& part : {colour, grey}) {
        // The origins are the corner, (61, 31), which puts the 40 x 30 part flush with the 101 x
        // 61 bottom-right corner, and (13, 7), off any 8-pixel grid. The comparison is byte for
        // byte.
        for (const QPoint origin : {QPoint(0, 0), QPoint(61, 31), QPoint(13, 7)}) {
            QImage whole(size, QImage::Format_RGB32);
            whole.fill(Qt::black);
            QPainter(&whole).drawImage(origin, part.convertToFormat(QImage::Format_RGB32));
            EXPECT_EQ(encodeJpegPart(part, origin, size, {100}), encodeJpeg(whole, {100}));
        }
    }
    // A null part must encode exactly like an all-black whole.
    EXPECT_EQ(encodeJpegPart(QImage(), {}, size, {90}), encodeJpeg(
                                                            [&] {
                                                                QImage black(size, QImage::Format_RGB32);
                                                                black.fill(Qt::black);
                                                                return black;
                                                            }(),
                                                            {90}));
    // A part at x = 70 would reach 70 + 40 = 110 columns, past the 101 of the whole, so it raises.
    EXPECT_THROW(encodeJpegPart(colour, QPoint(70, 0), size), CodecError);
}

// An area decodes to the very pixels of the whole decode at full-resolution colour, and
// within the upsampling's reach of them when the colour is subsampled.
TEST(Jpeg, AreaDecodesTheSamePixels)
{
    const QImage photo = photoLike(203, 141);
    // The areas are the whole picture, an inner block, one clipped to 53 x 41 at the corner, the
    // last row alone, and an empty 0 x 0 area that must give an empty image.
    const QRect areas[] = {{0, 0, 203, 141}, {37, 21, 90, 64}, {150, 100, 80, 80}, {0, 140, 203, 1}, {5, 5, 0, 0}};
    for (auto s : {ChromaSubsampling::Yuv444, ChromaSubsampling::Yuv420}) {
        const QByteArray file = encodeJpeg(photo, {95, s});
        const QImage whole = decodeJpeg(file);
        for (const QRect& area : areas) {
            const QImage part = decodeJpegArea(file, area);
            const QRect clipped = area & whole.rect();
            ASSERT_EQ(part.size(), clipped.size());
            if (!clipped.isEmpty()) {
                EXPECT_LE(maxChannelDiff(part, whole.copy(clipped)), s == ChromaSubsampling::Yuv444 ? 0 : 8);
            }
        }
        // A file cut to three quarters raises even for a small area at the top.
        EXPECT_THROW(decodeJpegArea(file.left(file.size() * 3 / 4), QRect(0, 0, 20, 20)), CodecError);
    }
}

TEST(Jpeg, SaveReplacesFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.jpg");
    saveJpeg(photoLike(16, 16), path, {80});
    // The second save is narrower and shorter, and the load must see only that picture.
    saveJpeg(photoLike(32, 8), path, {80});
    EXPECT_EQ(loadJpeg(path).size(), QSize(32, 8));
    EXPECT_THROW(saveJpeg(photoLike(4, 4), dir.filePath("no/such/folder.jpg")), CodecError);
}
