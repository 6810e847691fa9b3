/*
 * Checks the PSD codec in both directions. A picture and its layers are written with encodePsd or
 * savePsd, then read back with probeData, decodeLayer, decodeImage and decodePsd, and each layer's
 * pixels, offset and name must match what was written. A document with no layers must keep only
 * its merged picture. When ImageMagick's identify and convert are both found, ImageMagick must
 * read our file, and our reader must read a file that ImageMagick wrote.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/Psd.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::imaging;
using namespace zv::imaging::test;

namespace {

// Only the low 24 bits of the colour are kept, and the alpha is set per pixel to (x*37 + y*11) mod
// 256, so many levels of translucency are covered; for example, pixel (2,1) gets alpha 85.
QImage translucentBlob(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (colour & 0xFFFFFF) | (quint32((x * 37 + y * 11) % 256) << 24));
    return image;
}

// Four layers in this order: the whole room at the origin, a small blob with a non-ASCII name, a
// null image, and a strip wider than the room that starts left of it at x = -3.
std::vector<ImageLayer> roomLayers(const QImage& room)
{
    return {{room.convertToFormat(QImage::Format_ARGB32), {0, 0}, "room"},
            {translucentBlob(13, 7, qRgb(10, 200, 30)), {4, 5}, QString::fromUtf8("τοίχος")},
            {QImage(), {0, 0}, "empty"},
            {translucentBlob(300, 2, qRgb(250, 250, 250)), {-3, 20}, "ceiling"}};
}

} // namespace

TEST(Psd, LayersComeBackWithPixelsOffsetsAndNames)
{
    const QImage room = photoLike(48, 32);
    const std::vector<ImageLayer> layers = roomLayers(room);
    const QByteArray file = encodePsd(room, layers);
    // The empty layer is counted too, so four are reported.
    EXPECT_EQ(probeData(file).layers, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const ImageLayer back = decodeLayer(file, i);
        EXPECT_EQ(back.offset, layers[i].offset);
        EXPECT_EQ(back.name, layers[i].name);
        EXPECT_EQ(back.image, layers[i].image);
    }
    // The merged picture that comes back is the one passed as encodePsd's first argument.
    EXPECT_EQ(decodeImage(file), room);
    // Indexes past either end throw rather than give an empty layer.
    EXPECT_THROW(decodeLayer(file, 4), CodecError);
    EXPECT_THROW(decodeLayer(file, -1), CodecError);
}

TEST(Psd, DocumentWithoutLayersHasItsMergedPictureOnly)
{
    const QImage picture = translucentBlob(20, 9, qRgb(1, 2, 3));
    const QByteArray file = encodePsd(picture, {});
    EXPECT_EQ(probeData(file).layers, 0);
    // The merged picture keeps its alpha, so 32 bits per pixel are reported.
    EXPECT_EQ(probeData(file).bitsPerPixel, 32);
    EXPECT_EQ(decodePsd(file), picture);
    EXPECT_THROW(decodeLayer(file, 0), CodecError);
    // A file that is not a PSD also throws CodecError.
    EXPECT_THROW(decodeLayer(encodeJpeg(picture), 0), CodecError);
}

// Designers make rooms in other programs, so the writer must be read by another reader
// and ours must read theirs.
TEST(Psd, AgreesWithImageMagick)
{
    const QString identify = QStandardPaths::findExecutable("identify");
    const QString convert = QStandardPaths::findExecutable("convert", {"/usr/bin"});
    if (identify.isEmpty() || convert.isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed";
    QTemporaryDir dir;
    const QString ours = dir.filePath("ours.psd");
    const QImage room = photoLike(48, 32);
    savePsd(ours, room, roomLayers(room));
    QProcess run;
    // Prints one line per image with width, height and page offset; the offsets are signed, hence
    // +0 and -3.
    run.start(identify, {"-format", "%w %h %X %Y\n", ours});
    ASSERT_TRUE(run.waitForFinished(30000));
    // ImageMagick lists the merged picture first and leaves out empty layers.
    EXPECT_EQ(run.readAllStandardOutput(), "48 32 +0 +0\n48 32 +0 +0\n13 7 +4 +5\n300 2 -3 +20\n");
    const QString layerPng = dir.filePath("layer.png");
    // Index 2 is the blob, because identify lists the merged picture first, then the room, then
    // the blob.
    run.start(convert, {ours + "[2]", layerPng});
    ASSERT_TRUE(run.waitForFinished(30000));
    EXPECT_EQ(loadImage(layerPng), translucentBlob(13, 7, qRgb(10, 200, 30)));

    const QString theirs = dir.filePath("theirs.psd");
    room.save(dir.filePath("room.png"));
    translucentBlob(10, 6, qRgb(200, 0, 0)).save(dir.filePath("blob.png"));
    // convert takes the first image as the merged picture and the rest as layers, which is why two
    // layers are expected; the parentheses apply -repage +7+3 to the blob alone, giving it offset
    // (7,3).
    run.start(convert, {dir.filePath("room.png"), dir.filePath("room.png"), "(", dir.filePath("blob.png"), "-repage",
                        "+7+3", ")", theirs});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    ASSERT_EQ(probeData(readFileBounded(theirs)).layers, 2);
    // Layer 0 is the second copy of the room, so layer 1 is the blob.
    const ImageLayer blob = loadLayer(theirs, 1);
    EXPECT_EQ(blob.offset, QPoint(7, 3));
    EXPECT_EQ(blob.image, translucentBlob(10, 6, qRgb(200, 0, 0)));
}
