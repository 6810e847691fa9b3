/*
 * Checks the BMP codec: exact 24-bit round trips with the expected file size, a run-length-coded
 * file, a hand-built top-down 32-bit file with bit masks, and refusal of unsupported input.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace zv::imaging;
using namespace zv::imaging::test;

TEST(Bmp, TwentyFourBitRoundTripIsExact)
{
    for (const QSize size : {QSize(1, 1), QSize(5, 3), QSize(64, 17)}) {
        const QImage photo = photoLike(size.width(), size.height());
        const QByteArray bytes = encodeBmp(photo);
        // The file is a 54-byte header plus rows padded to 4 bytes; for a width of 5, 15 bytes
        // round up to 16, so 3 rows make 102 bytes in total.
        EXPECT_EQ(bytes.size(), 54 + (size.width() * 3 + 3) / 4 * 4 * size.height());
        EXPECT_EQ(decodeBmp(bytes), photo);
    }
}

TEST(Bmp, RunLengthCodesDrawRunsAbsoluteRunsAndDeltas)
{
    QImage expected;
    const QByteArray file = bmpRle8(&expected);
    EXPECT_EQ(decodeBmp(file), expected);
}

// The same 2 x 2 picture stored top-down in 32 bits with an alpha mask.
TEST(Bmp, TopDownThirtyTwoBitWithAlphaMask)
{
    // A 56-byte info header followed by the four masks at 54 and the pixels at 70; the negative
    // height stores the rows top-down.
    QByteArray file(14 + 56 + 16, '\0');
    auto* h = reinterpret_cast<uchar*>(file.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(14 + 56, h + 10);
    qToLittleEndian<quint32>(56, h + 14);
    qToLittleEndian<qint32>(2, h + 18);
    qToLittleEndian<qint32>(-2, h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(32, h + 28);
    qToLittleEndian<quint32>(3, h + 30); // bit fields
    const quint32 masks[] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint32>(masks[i], h + 54 + 4 * i);
    // The alphas of 0 and 4 must come back unchanged, which requires the decoder to return
    // unpremultiplied ARGB32.
    const QRgb pixels[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 128), qRgba(0, 0, 255, 0), qRgba(1, 2, 3, 4)};
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<quint32>(pixels[i], h + 70 + 4 * i);
    const QImage image = decodeBmp(file);
    ASSERT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(image.pixel(0, 0), pixels[0]);
    EXPECT_EQ(image.pixel(1, 0), pixels[1]);
    EXPECT_EQ(image.pixel(0, 1), pixels[2]);
    EXPECT_EQ(image.pixel(1, 1), pixels[3]);
}

TEST(Bmp, RefusesUnsupportedKinds)
{
    QByteArray file = encodeBmp(photoLike(4, 4));
    // Offset 30 holds the compression field.
    qToLittleEndian<quint32>(4, file.data() + 30); // JPEG inside a bitmap
    EXPECT_THROW(decodeBmp(file), CodecError);
    EXPECT_THROW(encodeBmp(QImage()), CodecError);
}
