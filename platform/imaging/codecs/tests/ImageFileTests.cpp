/*
 * Tests the format-independent layer. decodeImage chooses a decoder from the bytes themselves, not
 * from a name, and takes a page index. loadImage, probeFile and loadLayer read paths and must
 * refuse FIFOs and links to devices. writeFileAtomically and each format's save must either put
 * the whole new file in place or leave the old one as it was. Every input is built in memory by
 * the Fixtures encoders or written into a QTemporaryDir, so no prepared files are needed.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileIo.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Psd.h"
#include "platform/imaging/codecs/Tiff.h"
#include "tests/support/WriteFaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace zv::imaging;
using namespace zv::imaging::test;

TEST(ImageFile, DecodesEveryFormatByContent)
{
    // Alpha is 40 on every pixel, so PNG, PSD and the four-component JPEG 2000 case must come back
    // as ARGB32 and keep the channel.
    QImage translucent(6, 5, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 20, 30, 40));
    const struct {
        const char* name;
        std::function<QByteArray()> make;
        int page;
        QSize size;
        QImage::Format format;
    } cases[] = {
        {"jpeg", [] { return encodeJpeg(photoLike(9, 7)); }, 0, {9, 7}, QImage::Format_RGB32},
        {"bmp", [] { return encodeBmp(photoLike(9, 7)); }, 0, {9, 7}, QImage::Format_RGB32},
        {"png", [&] { return pngBytes(translucent); }, 0, {6, 5}, QImage::Format_ARGB32},
        {"gifSecondFrame", gifTwoFrames, 1, {1, 1}, QImage::Format_RGB32},
        {"tiffSecondPage", [] { return tiffPages(photoLike(9, 7), 2, false); }, 1, {9, 7}, QImage::Format_RGB32},
        {"g4", [] { return encodeTiffG4(photoLike(9, 7)); }, 0, {9, 7}, QImage::Format_Mono},
        {"psd", [&] { return encodePsd(translucent, {}); }, 0, {6, 5}, QImage::Format_ARGB32},
        {"jp2",
         [] { return encodeJ2k(9, 7, j2kComponentsOf(photoLike(9, 7), 3), {}); },
         0,
         {9, 7},
         QImage::Format_RGB32},
        {"j2kWithAlpha",
         [&] { return encodeJ2k(6, 5, j2kComponentsOf(translucent, 4), {false}); },
         0,
         {6, 5},
         QImage::Format_ARGB32},
    };
    // Each case decodes its bytes at the listed page and checks only size and pixel format. The
    // two page-1 cases reach the second GIF frame and the second TIFF page, G4 comes back as 1-bit
    // Mono, and opaque sources come back as RGB32.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = decodeImage(c.make(), c.page);
        EXPECT_EQ(image.size(), c.size);
        EXPECT_EQ(image.format(), c.format);
    }
    // Lossless sources are compared pixel for pixel. The PNG and the four-component codestream
    // must equal the source exactly, alpha included.
    EXPECT_EQ(decodeImage(pngBytes(translucent)), translucent);
    EXPECT_EQ(decodeImage(encodeJ2k(6, 5, j2kComponentsOf(translucent, 4), {})), translucent);
    // Page 1 of a file that holds one picture is out of range and must raise CodecError, as must
    // bytes that match no format.
    EXPECT_THROW(decodeImage(encodeJ2k(9, 7, j2kComponentsOf(photoLike(9, 7), 3), {}), 1), CodecError);
    EXPECT_THROW(decodeImage(encodeJpeg(photoLike(9, 7)), 1), CodecError);
    EXPECT_THROW(decodeImage(QByteArray("not a picture")), CodecError);
}

TEST(ImageFile, FilesAreBoundedAndSavesAtomic)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    // The file is written before the failing calls, so the load repeated after them shows it still
    // reads as 3 x 3.
    writeFileAtomically(path, encodeBmp(photoLike(3, 3)));
    EXPECT_EQ(loadImage(path).size(), QSize(3, 3));
    EXPECT_THROW(loadImage(dir.filePath("missing.bmp")), CodecError);
    EXPECT_THROW(writeFileAtomically(dir.filePath("missing/picture.bmp"), "x"), CodecError);
    EXPECT_EQ(loadImage(path).size(), QSize(3, 3));

    // A FIFO named like a photo never blocks the window; a link to a device is no picture.
    const QString fifo = dir.filePath("fifo.jpg");
    const QString zero = dir.filePath("zero.bmp");
    // No writer ever opens the FIFO. Any open for reading that waited for one would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
    // Each of the three path entry points must raise CodecError for both special files.
    for (const QString& special : {fifo, zero}) {
        EXPECT_THROW(loadImage(special), CodecError);
        EXPECT_THROW(probeFile(special), CodecError);
        EXPECT_THROW(loadLayer(special, 0), CodecError);
    }
}

// Every write of a save fails in turn, as on a full disk: each format's save raises, saying
// the disk is full, and the previous file stays byte for byte with nothing beside it.
TEST(ImageFile, SavesFailingAtAnyWriteLeaveThePreviousFile)
{
    // A 300 x 200 1-bit mask, cleared and then dotted on every third row. Each dotted row starts
    // at column (y * 7) % 5 and steps by 4. It is the picture given to saveTiffG4.
    QImage mask(300, 200, QImage::Format_Mono);
    mask.fill(0);
    for (int y = 0; y < mask.height(); y += 3)
        for (int x = (y * 7) % 5; x < mask.width(); x += 4)
            mask.setPixel(x, y, 1);
    const struct {
        const char* name;
        // Every save is adapted to take (image, path), so one loop drives them all. savePsd takes
        // the path first plus a layer list, so it is wrapped with a single layer named "all" at
        // the origin.
        std::function<void(const QImage&, const QString&)> save;
        QImage image;
    } cases[] = {
        {"jpeg", [](const QImage& i, const QString& p) { saveJpeg(i, p); }, photoLike(300, 200)},
        {"bmp", saveBmp, photoLike(300, 200)},
        {"tiff", saveTiffG4, mask},
        {"psd",
         [](const QImage& i, const QString& p) {
             savePsd(p, i, {{i, {0, 0}, "all"}});
         },
         photoLike(300, 200)},
        {"bytes", [](const QImage& i, const QString& p) { writeFileAtomically(p, encodeBmp(i)); }, photoLike(300, 200)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("saved");
        // An 8 x 8 crop is saved first, so the folder already holds a file that differs from the
        // full-size save. The snapshot taken next is what every failed attempt must leave in
        // place, byte for byte.
        c.save(c.image.copy(0, 0, 8, 8), path);
        const zv::test::FolderFiles previous = zv::test::ReadFolderFiles(dir.path());
        // The first lambda is the attempt and reports success by returning true. A CodecError
        // turns into false, once its message has been checked. The second lambda checks each
        // attempt, given the index of the write that was made to fail.
        const int failures = zv::test::FailEachWriteInTurn(
            {dir.path()},
            [&] {
                try {
                    c.save(c.image, path);
                    return true;
                } catch (const CodecError& e) {
                    EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(": The disk is full.")))
                        << e.what();
                    return false;
                }
            },
            [&](int failAt, bool reportedSuccess) {
                EXPECT_FALSE(reportedSuccess) << failAt;
                EXPECT_TRUE(zv::test::ReadFolderFiles(dir.path()) == previous) << failAt;
            });
        // At least one write must have been failed, or nothing was tested. The final load expects
        // the full 300 x 200 picture, so by the end one save of c.image must have completed.
        EXPECT_GE(failures, 1);
        EXPECT_EQ(loadImage(path).size(), c.image.size());
    }
}
