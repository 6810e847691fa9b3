/*
 * Tests probeData and probeFile, which report format, pages, layers, width, height and bits per
 * pixel. probeCases pairs a Fixtures generator with the FileInfo expected, and expectInfo compares
 * the fields one by one. The psd row's 3 layers and the gif row's 2 pages show the field order.
 * The other tests show that files are recognised by content whatever their extension, and that
 * empty, random or truncated headers raise CodecError.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/Psd.h"
#include "platform/imaging/codecs/Tiff.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace zv::imaging;
using namespace zv::imaging::test;

namespace {

struct ProbeCase {
    const char* name;
    std::function<QByteArray()> make;
    FileInfo expected;
};

QByteArray layered()
{
    QImage room = photoLike(40, 30);
    QImage wall(10, 8, QImage::Format_ARGB32);
    wall.fill(qRgba(255, 255, 255, 128));
    // A 40 x 30 background layer plus two half-transparent white layers. The probe must count 3
    // layers and still report 24 bits for the picture.
    return encodePsd(room, {{room.convertToFormat(QImage::Format_ARGB32), {0, 0}, "room"},
                            {wall, {5, 6}, "wall"},
                            {wall, {20, 10}, "door"}});
}

const std::vector<ProbeCase>& probeCases()
{
    // The three subsamplings must report FILE_JPEG, FILE_JPEG_422 and FILE_JPEG_411, the last one
    // for 4:2:0.
    static const std::vector<ProbeCase> cases = {
        {"jpeg444",
         [] {
             return encodeJpeg(photoLike(33, 17), {90, ChromaSubsampling::Yuv444});
         },
         {FILE_JPEG, 1, 0, 33, 17, 24}},
        {"jpeg422",
         [] {
             return encodeJpeg(photoLike(33, 17), {90, ChromaSubsampling::Yuv422});
         },
         {FILE_JPEG_422, 1, 0, 33, 17, 24}},
        {"jpeg420",
         [] {
             return encodeJpeg(photoLike(33, 17), {90, ChromaSubsampling::Yuv420});
         },
         {FILE_JPEG_411, 1, 0, 33, 17, 24}},
        // The frame the decoder reads, not the one a reader that takes FF 00 for a marker finds.
        {"jpegFrameBehindStrayBytes",
         [] { return withFrameBehindStrayBytes(encodeJpeg(photoLike(33, 17)), QSize(160, 120)); },
         {FILE_JPEG, 1, 0, 33, 17, 24}},
        {"exif422", [] { return jpegWithExif(ChromaSubsampling::Yuv422); }, {FILE_EXIF_JPEG, 1, 0, 32, 16, 24}},
        {"exif420", [] { return jpegWithExif(ChromaSubsampling::Yuv420); }, {FILE_EXIF_JPEG_411, 1, 0, 32, 16, 24}},
        {"bmp24", [] { return encodeBmp(photoLike(7, 5)); }, {FILE_BMP, 1, 0, 7, 5, 24}},
        {"bmpRle8",
         [] {
             QImage e;
             // bmpRle8 is handed the address of an image that is not used afterwards. Only the
             // returned bytes are probed.
             return bmpRle8(&e);
         },
         {FILE_BMP_RLE, 1, 0, 4, 3, 8}},
        {"png",
         [] {
             QImage i(9, 4, QImage::Format_ARGB32);
             i.fill(qRgba(1, 2, 3, 4));
             return pngBytes(i);
         },
         {FILE_PNG, 1, 0, 9, 4, 32}},
        {"gif", [] { return gifTwoFrames(); }, {FILE_GIF, 2, 0, 1, 1, 1}},
        {"tiff2pages", [] { return tiffPages(photoLike(20, 10), 2, false); }, {FILE_TIF, 2, 0, 20, 10, 24}},
        {"tiffJpeg", [] { return tiffPages(photoLike(32, 32), 1, true); }, {FILE_TIF_JPEG_411, 1, 0, 32, 32, 24}},
        {"g4", [] { return encodeTiffG4(photoLike(50, 20)); }, {FILE_CCITT_GROUP4, 1, 0, 50, 20, 1}},
        {"psd", layered, {FILE_PSD, 1, 3, 40, 30, 24}},
        {"jp2",
         [] { return encodeJ2k(33, 17, j2kComponentsOf(photoLike(33, 17), 3), {}); },
         {FILE_JP2, 1, 0, 33, 17, 24}},
        {"j2k12BitRgba",
         [] {
             std::vector<J2kComponent> rgba = j2kComponentsOf(photoLike(33, 17), 4);
             for (J2kComponent& c : rgba) {
                 c.precision = 12;
                 for (int& s : c.samples)
                     s *= 16;
             }
             return encodeJ2k(33, 17, rgba, {false, J2kColour::Unspecified});
         },
         {FILE_J2K, 1, 0, 33, 17, 48}},
    };
    return cases;
}

void expectInfo(const FileInfo& got, const FileInfo& want)
{
    // Each field gets its own check, so a failure names the field that differs.
    EXPECT_EQ(got.format, want.format);
    EXPECT_EQ(got.totalPages, want.totalPages);
    EXPECT_EQ(got.layers, want.layers);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.bitsPerPixel, want.bitsPerPixel);
}

} // namespace

TEST(Probe, ReportsFormatPagesLayersSizeAndDepth)
{
    for (const ProbeCase& c : probeCases()) {
        SCOPED_TRACE(c.name);
        expectInfo(probeData(c.make()), c.expected);
    }
}

TEST(Probe, ReadsFilesByContentNotByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // TIFF bytes go under a .bmp name, and the probe must still report the two-page TIFF.
    file.write(tiffPages(photoLike(20, 10), 2, false));
    file.close();
    expectInfo(probeFile(path), {FILE_TIF, 2, 0, 20, 10, 24});
    EXPECT_THROW(probeFile(dir.filePath("missing.jpg")), CodecError);
}

TEST(Probe, RefusesRandomBytesAndDamagedHeaders)
{
    std::mt19937 random(7);
    QByteArray noise(4096, '\0');
    for (char& c : noise)
        c = char(random());
    // Each input starts like a known format and then stops short or points outside itself. There
    // is a JPEG start with only an end marker after it, bare BMP, GIF and PSD openings, and a TIFF
    // header whose first directory offset is 0x7FFFFFFF. There is also a codestream with start and
    // SIZ markers and only a length, and a JP2 signature box alone. Empty input and seeded noise
    // complete the list.
    const QByteArray inputs[] = {QByteArray(),
                                 noise,
                                 QByteArray("\xFF\xD8\xFF\xD9", 4),
                                 QByteArray("BM\0\0", 4),
                                 QByteArray("GIF89a", 6),
                                 QByteArray("8BPS\0\1", 6),
                                 QByteArray("II*\0\xFF\xFF\xFF\x7F", 8),
                                 QByteArray("\xFF\x4F\xFF\x51\0\x29", 6),
                                 QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12)};
    for (const QByteArray& input : inputs)
        EXPECT_THROW(probeData(input), CodecError) << input.toHex().left(32).constData();
}
