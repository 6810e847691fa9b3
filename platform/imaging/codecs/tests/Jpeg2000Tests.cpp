/*
 * Tests the JPEG 2000 reader through decodeImage and probeData. Its inputs are codestreams and JP2
 * files built by encodeJ2k from J2kComponent sample lists. Helpers build each source together with
 * the image it must decode to. Some helpers patch bytes at offsets fixed by the JPEG 2000 boxes
 * and SIZ marker, to reach premultiplied alpha, palettes, CMYK and colour spaces the reader
 * refuses. decodeCases lists what must decode, compared by maxDiff within a tolerance for each
 * case. Two further tests show the probe reads headers only, and that oversized, unsupported or
 * damaged files raise CodecError naming the reason.
 */
#include "Fixtures.h"

#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Jpeg2000.h"
#include "platform/imaging/codecs/Probe.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

using namespace zv::imaging;
using namespace zv::imaging::test;

namespace {

// With components taken at every second pixel, 23 columns give 12 samples and 17 rows give 9. The
// 12th column and 9th row of samples each cover a single pixel.
constexpr int kWidth = 23, kHeight = 17; // odd sides: the last subsampled column and row are half-used

// Flat 2 x 2 blocks, so that components sampled every second pixel hold the whole picture.
QImage blocky(int width, int height)
{
    // For 23 x 17 this scales a 12 x 9 photo to 24 x 18. QImage::scaled's default fast
    // transformation turns each source pixel into a 2 x 2 block at this exact doubling. Cropping
    // back to 23 x 17 leaves the last column and row of blocks one pixel wide.
    QImage picture = photoLike((width + 1) / 2, (height + 1) / 2, 5).scaled(width + width % 2, height + height % 2);
    return picture.copy(0, 0, width, height).convertToFormat(QImage::Format_RGB32);
}

QImage translucent(int width, int height)
{
    QImage picture = photoLike(width, height, 9).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (picture.pixel(x, y) & 0xFFFFFF) | quint32((x * 29 + y * 7) % 256) << 24);
    return picture;
}

QImage greyOf(const QImage& picture)
{
    QImage grey(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // The level comes from red alone. The grey expectations for the one- and two-component
            // cases are built from it.
            const int v = qRed(picture.pixel(x, y));
            grey.setPixel(x, y, qRgb(v, v, v));
        }
    return grey;
}

// One grey component from a function of the pixel; the picture shows `level` of each sample.
struct GreyCase {
    J2kComponent component;
    QImage shows;
};
GreyCase greyRamp(int precision, bool isSigned, const std::function<int(int, int)>& sample,
                  const std::function<int(int)>& level)
{
    // The component starts with no samples and the given precision and sign. Its samples are then
    // filled row by row, and the expected image is filled through `level`.
    GreyCase c{{{}, precision, isSigned}, QImage(kWidth, kHeight, QImage::Format_RGB32)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int s = sample(x, y);
            c.component.samples.push_back(s);
            const int v = level(s);
            c.shows.setPixel(x, y, qRgb(v, v, v));
        }
    return c;
}

// The picture in full-range YCbCr, the chroma kept for every second pixel and row.
std::vector<J2kComponent> yccOf(const QImage& picture, int step)
{
    std::vector<J2kComponent> ycc(3);
    // Luma stays at full resolution. Both chroma components get dx = dy = step, and their sample
    // lists match that spacing.
    ycc[1].dx = ycc[1].dy = ycc[2].dx = ycc[2].dy = step;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const double r = qRed(p), g = qGreen(p), b = qBlue(p);
            // Full-range BT.601 weights, each value rounded with lround. Chroma is offset by 128
            // so it stays unsigned.
            ycc[0].samples.push_back(int(std::lround(0.299 * r + 0.587 * g + 0.114 * b)));
            // Chroma is kept only where x and y are multiples of step. With step 2 on 23 x 17 that
            // is 12 x 9 = 108 samples per chroma component against 391 luma samples.
            if (x % step == 0 && y % step == 0) {
                ycc[1].samples.push_back(int(std::lround(128 - 0.168736 * r - 0.331264 * g + 0.5 * b)));
                ycc[2].samples.push_back(int(std::lround(128 + 0.5 * r - 0.418688 * g - 0.081312 * b)));
            }
        }
    return ycc;
}

// Red at full resolution, green and blue every second pixel and row.
std::vector<J2kComponent> subsampledRgb(const QImage& picture)
{
    std::vector<J2kComponent> rgb = j2kComponentsOf(picture, 3);
    for (int i = 1; i < 3; ++i) {
        J2kComponent& c = rgb[size_t(i)];
        std::vector<int> kept;
        for (int y = 0; y < picture.height(); y += 2)
            for (int x = 0; x < picture.width(); x += 2)
                kept.push_back(c.samples[size_t(y * picture.width() + x)]);
        c.samples = kept;
        c.dx = c.dy = 2;
    }
    return rgb;
}

void putU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    // JPEG 2000 box lengths and marker fields are big-endian. The value is written in place, so at
    // + 4 must lie within bytes.
    qToBigEndian<quint32>(value, bytes.data() + at);
}

// Where the enumerated colour space of a JP2 file's "colr" box lies.
qsizetype colourSpaceAt(const QByteArray& jp2)
{
    // In a colr box the method, precedence and approximation bytes, one each, come before the
    // four-byte enumerated colour space. Skipping the 4-byte type and those 3 bytes lands on it.
    // This assumes the first "colr" in the file is that box type.
    return jp2.indexOf("colr") + 4 + 3;
}

// Adds boxes at the end of the JP2 header box.
QByteArray withHeaderBoxes(QByteArray jp2, const QByteArray& boxes)
{
    // A box's four-byte length sits just before its type. Inserting at header + length puts the
    // new boxes at the very end of jp2h, and its length grows by their size. Only the plain
    // four-byte length form is handled.
    const qsizetype header = jp2.indexOf("jp2h") - 4;
    const quint32 length = qFromBigEndian<quint32>(jp2.constData() + header);
    jp2.insert(header + length, boxes);
    putU32(jp2, header, length + quint32(boxes.size()));
    return jp2;
}

QByteArray box(const char* type, const QByteArray& contents)
{
    QByteArray b(4, '\0');
    // The length counts the 8 header bytes, so a 3-byte content gives 11.
    putU32(b, 0, quint32(8 + contents.size()));
    return b + QByteArray(type, 4) + contents;
}

// A palette of `channels` 8-bit columns and the component mapping that applies it to component 0.
QByteArray paletteBoxes(const std::vector<std::vector<int>>& entries, int channels)
{
    QByteArray pclr;
    // The two-byte entry count is written as a zero byte and then the count, so it holds only
    // below 256. The column count follows, then one byte 7 per column (8-bit unsigned as depth
    // minus one), then the entries row by row.
    pclr.append(char(0)).append(char(entries.size())).append(char(channels));
    for (int i = 0; i < channels; ++i)
        pclr.append(char(7));
    for (const std::vector<int>& e : entries)
        for (int v : e)
            pclr.append(char(v));
    QByteArray cmap;
    for (int i = 0; i < channels; ++i)
        cmap.append(char(0)).append(char(0)).append(char(1)).append(char(i));
    return box("pclr", pclr) + box("cmap", cmap);
}

struct Indexed {
    QByteArray file;
    QImage shows;
};
Indexed indexedPicture(int channels)
{
    // Four entries of five values each. indexedPicture keeps the first `channels` values of every
    // entry, while the expected image always uses the first three. So 3 gives an RGB palette and 5
    // gives the five-channel palette the reader refuses.
    const std::vector<std::vector<int>> palette = {
        {10, 20, 30, 40, 50}, {200, 0, 100, 1, 2}, {0, 255, 0, 3, 4}, {255, 255, 255, 5, 6}};
    J2kComponent indices;
    QImage shows(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // (x / 3 + y) % 4 draws stripes three pixels wide that shift by one entry on each row.
            const int i = (x / 3 + y) % 4;
            indices.samples.push_back(i);
            shows.setPixel(x, y, qRgb(palette[size_t(i)][0], palette[size_t(i)][1], palette[size_t(i)][2]));
        }
    std::vector<std::vector<int>> columns;
    for (const auto& e : palette)
        columns.emplace_back(e.begin(), e.begin() + channels);
    // The indices are encoded as a single-component JP2. The palette and mapping boxes are then
    // appended inside jp2h.
    return {withHeaderBoxes(encodeJ2k(kWidth, kHeight, {indices}, {}), paletteBoxes(columns, channels)), shows};
}

// CMYK as the file stores it and the colour each shows.
struct Cmyk {
    QByteArray file;
    QImage shows;
};
Cmyk cmykPicture()
{
    const int inks[4][4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 128, 0}, {0, 0, 0, 128}};
    // No ink shows white. The other expected colours fall by each ink from 255. For example 128 of
    // the third ink leaves blue at 127, and 128 of the fourth leaves grey 127.
    const QRgb shows[4] = {qRgb(255, 255, 255), qRgb(0, 255, 255), qRgb(255, 0, 127), qRgb(127, 127, 127)};
    std::vector<J2kComponent> components(4);
    QImage picture(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // (x + 2 * y) % 4 cycles every row through all four ink sets.
            const int which = (x + 2 * y) % 4;
            for (int i = 0; i < 4; ++i)
                components[size_t(i)].samples.push_back(inks[which][i]);
            picture.setPixel(x, y, shows[which]);
        }
    QByteArray file = encodeJ2k(8, 8, components, {true, J2kColour::Srgb});
    // The file is encoded as four-component sRGB. Its enumerated colour space is then overwritten
    // in place with 12.
    putU32(file, colourSpaceAt(file), 12);
    return {file, picture};
}

// Largest difference of any channel, alpha included; pictures of other sizes or formats differ by 256.
int maxDiff(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

struct DecodeCase {
    const char* name;
    std::function<QByteArray()> make;
    QImage shows;
    int tolerance; // 0 but where colour is converted
};

const std::vector<DecodeCase>& decodeCases()
{
    // Statics are built once, on the first call. The lambdas below read them without capturing,
    // because they have static storage.
    static const QImage photo = photoLike(kWidth, kHeight, 3);
    static const QImage blocks = blocky(kWidth, kHeight);
    static const QImage seeThrough = translucent(kWidth, kHeight);
    static const GreyCase grey4 = greyRamp(
        4, false, [](int x, int y) { return (x + 3 * y) % 16; }, [](int s) { return s * 17; });
    static const GreyCase grey12 = greyRamp(
        12, false, [](int x, int y) { return (x * 311 + y * 97) % 4096; },
        [](int s) { return (s * 255 + 2047) / 4095; });
    static const GreyCase signed16 = greyRamp(
        16, true, [](int x, int y) { return (x * 2897 + y * 1009) % 65536 - 32768; },
        [](int s) { return ((s + 32768) * 255 + 32767) / 65535; });
    static const Indexed indexed = indexedPicture(3);
    static const Cmyk cmyk = cmykPicture();
    static const std::vector<DecodeCase> cases = {
        {"rgbJp2", [] { return encodeJ2k(kWidth, kHeight, j2kComponentsOf(photo, 3), {}); }, photo, 0},
        {"rgbTiledCodestream",
         [] {
             return encodeJ2k(kWidth, kHeight, j2kComponentsOf(photo, 3), {false, J2kColour::Unspecified, 8});
         },
         photo, 0},
        {"greyJp2",
         [] {
             return encodeJ2k(kWidth, kHeight, j2kComponentsOf(photo, 1), {true, J2kColour::Grey});
         },
         greyOf(photo), 0},
        {"rgbaJp2", [] { return encodeJ2k(kWidth, kHeight, j2kComponentsOf(seeThrough, 4), {}); }, seeThrough, 0},
        {"rgbaCodestream",
         [] {
             std::vector<J2kComponent> c = j2kComponentsOf(seeThrough, 4);
             c.back().alpha = false; // a bare codestream cannot mark it
             return encodeJ2k(kWidth, kHeight, c, {false, J2kColour::Unspecified});
         },
         seeThrough, 0},
        {"greyAlphaCodestream",
         [] {
             return encodeJ2k(kWidth, kHeight, j2kComponentsOf(seeThrough, 2), {false, J2kColour::Unspecified});
         },
         [] {
             // Two components decode to grey plus alpha. The expected image is greyOf's level with
             // seeThrough's alpha put back.
             QImage g = greyOf(seeThrough).convertToFormat(QImage::Format_ARGB32);
             for (int y = 0; y < kHeight; ++y)
                 for (int x = 0; x < kWidth; ++x)
                     g.setPixel(x, y, (g.pixel(x, y) & 0xFFFFFF) | (seeThrough.pixel(x, y) & 0xFF000000));
             return g;
         }(),
         0},
        {"premultipliedAlphaJp2",
         [] {
             std::vector<J2kComponent> c = j2kComponentsOf(seeThrough, 4);
             for (size_t i = 0; i < c[0].samples.size(); ++i) {
                 // Alpha becomes 128 + a / 2, so it lies in 128..255. Colour is premultiplied with
                 // rounding: red 200 at alpha 200 is stored as (40000 + 127) / 255 = 157.
                 const int a = 128 + c[3].samples[i] / 2;
                 c[3].samples[i] = a;
                 for (int k = 0; k < 3; ++k)
                     c[size_t(k)].samples[i] = (c[size_t(k)].samples[i] * a + 127) / 255;
             }
             QByteArray file = encodeJ2k(kWidth, kHeight, c, {});
             // The alpha channel's entry in the channel definition: opacity (1) becomes premultiplied (2).
             const qsizetype entry = file.indexOf("cdef") + 4 + 2 + 3 * 6;
             qToBigEndian<quint16>(2, file.data() + entry + 2);
             return file;
         },
         [] {
             // The expectation keeps the original colour with the new alpha, so the reader must
             // undo the premultiplication. With alpha at 128 or more, rounding grows by at most
             // 255 / 128, hence tolerance 2. For example 157 * 255 / 200 is about 200.
             QImage p = seeThrough;
             for (int y = 0; y < kHeight; ++y)
                 for (int x = 0; x < kWidth; ++x)
                     p.setPixel(x, y, (p.pixel(x, y) & 0xFFFFFF) | quint32(128 + qAlpha(p.pixel(x, y)) / 2) << 24);
             return p;
         }(),
         2},
        {"grey4Bit",
         [] {
             return encodeJ2k(kWidth, kHeight, {grey4.component}, {true, J2kColour::Grey});
         },
         grey4.shows, 0},
        {"grey12Bit",
         [] {
             return encodeJ2k(kWidth, kHeight, {grey12.component}, {false, J2kColour::Unspecified});
         },
         grey12.shows, 0},
        {"signed16Bit",
         [] {
             return encodeJ2k(kWidth, kHeight, {signed16.component}, {true, J2kColour::Grey});
         },
         signed16.shows, 0},
        {"signedRgb",
         [] {
             std::vector<J2kComponent> c = j2kComponentsOf(photo, 3);
             for (J2kComponent& k : c) {
                 // Samples lowered by 128 span -128..127 as signed components. They must still
                 // decode to the unchanged photo with tolerance 0.
                 k.isSigned = true;
                 for (int& s : k.samples)
                     s -= 128;
             }
             return encodeJ2k(kWidth, kHeight, c, {});
         },
         photo, 0},
        {"subsampledRgbJp2", [] { return encodeJ2k(kWidth, kHeight, subsampledRgb(blocks), {}); }, blocks, 0},
        {"sycc420Jp2",
         [] {
             // YCbCr inputs allow 2 levels for the rounding in yccOf and in the conversion back.
             return encodeJ2k(kWidth, kHeight, yccOf(blocks, 2), {true, J2kColour::Sycc});
         },
         blocks, 2},
        {"sycc444Jp2",
         [] {
             return encodeJ2k(kWidth, kHeight, yccOf(photo, 1), {true, J2kColour::Sycc});
         },
         photo, 2},
        // A bare codestream says no colour space: chroma coarser than luma tells YCbCr.
        {"ycc420Codestream",
         [] {
             return encodeJ2k(kWidth, kHeight, yccOf(blocks, 2), {false, J2kColour::Unspecified});
         },
         blocks, 2},
        {"paletteJp2", [] { return indexed.file; }, indexed.shows, 0},
        {"cmykJp2", [] { return cmyk.file; }, cmyk.shows, 0},
    };
    return cases;
}

} // namespace

TEST(Jpeg2000, DecodesEveryKindOfPictureToItsPixels)
{
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const QByteArray file = c.make();
        const QImage picture = decodeImage(file);
        EXPECT_EQ(picture.format(), c.shows.format());
        EXPECT_LE(maxDiff(picture, c.shows), c.tolerance);
        const FileInfo info = probeData(file);
        // A file that starts with the FF 4F marker is a bare codestream and must probe as
        // FILE_J2K. Anything else here is a JP2.
        EXPECT_EQ(info.format, file.startsWith("\xFF\x4F") ? FILE_J2K : FILE_JP2);
        EXPECT_EQ(info.totalPages, 1);
        EXPECT_EQ(QSize(info.width, info.height), c.shows.size());
    }
}

// The probe reads the headers only: a file cut right after the main header of its codestream
// is probed as the whole one, and only its decode fails.
TEST(Jpeg2000, ProbeReadsTheHeadersOnly)
{
    const QByteArray whole = encodeJ2k(kWidth, kHeight, j2kComponentsOf(photoLike(kWidth, kHeight), 3), {});
    // The cut keeps the main header and the first tile's start marker but no tile data.
    const QByteArray cut = whole.left(whole.indexOf("\xFF\x90") + 2); // up to the first tile's marker
    const FileInfo info = probeData(cut);
    EXPECT_EQ(info.format, FILE_JP2);
    EXPECT_EQ(QSize(info.width, info.height), QSize(kWidth, kHeight));
    // Three 8-bit components give 24 bits per pixel.
    EXPECT_EQ(info.bitsPerPixel, 24);
    EXPECT_THROW(decodeImage(cut), CodecError);
}

TEST(Jpeg2000, RefusesWhatItCannotShowOrWhatWouldCostTooMuch)
{
    // A fixed seed keeps the noise the same on every run.
    std::mt19937 random(11);
    QByteArray noise(2000, '\0');
    for (char& c : noise)
        c = char(random());
    // With the first option false, the file is a bare codestream that starts with FF 4F, so the
    // SIZ marker begins at byte 2. From there, offsets 6 and 10 hold width and height, and 22 and
    // 26 hold tile width and tile height.
    const QByteArray rgb = encodeJ2k(kWidth, kHeight, j2kComponentsOf(photoLike(kWidth, kHeight), 3), {false});
    const struct {
        const char* name;
        std::function<QByteArray()> make;
        const char* says; // part of the message
    } cases[] = {
        {"tooManyTiles",
         [&] {
             // 1024 x 1024 in tiles of 8 x 8: 16384 tiles in some fifty bytes of header.
             QByteArray file = rgb;
             putU32(file, 2 + 6, 1024);
             putU32(file, 2 + 10, 1024);
             putU32(file, 2 + 22, 8);
             putU32(file, 2 + 26, 8);
             return file;
         },
         "too many tiles"},
        {"fiveComponents",
         [] {
             // Five components of 64 samples, all 7, on an 8 x 8 picture.
             return encodeJ2k(8, 8, std::vector<J2kComponent>(5, J2kComponent{std::vector<int>(64, 7)}),
                              {false, J2kColour::Unspecified});
         },
         "unsupported number of components"},
        {"paletteOfFiveChannels", [] { return indexedPicture(5).file; }, "unsupported number of components"},
        {"eYccColour",
         [] {
             QByteArray file =
                 encodeJ2k(kWidth, kHeight, yccOf(photoLike(kWidth, kHeight), 1), {true, J2kColour::Sycc});
             // The colour space field is overwritten in place with 24.
             putU32(file, colourSpaceAt(file), 24);
             return file;
         },
         "unsupported colour space"},
        {"paletteChannelsTooLarge",
         [] {
             // 12000 x 10000 is a picture we hold, but not with three palette channels besides.
             QByteArray file = indexedPicture(3).file;
             // siz points at the SIZ marker itself. Width and tile width become 12000 and height
             // and tile height 10000, so the picture is a single tile.
             const qsizetype siz = file.indexOf("\xFF\x4F\xFF\x51") + 2;
             for (const int at : {6, 22})
                 putU32(file, siz + at, 12000);
             for (const int at : {10, 26})
                 putU32(file, siz + at, 10000);
             return file;
         },
         "too large"},
        // Noise fails somewhere: any refusal will do.
        {"noiseAfterTheStartMarkers", [&] { return QByteArray("\xFF\x4F\xFF\x51", 4) + noise; }, ""},
        {"noiseAfterTheSizeMarker", [&] { return rgb.left(rgb.indexOf("\xFF\x52")) + noise; }, ""},
        {"noiseAfterTheSignature", [&] { return QByteArray("\0\0\0\x0CjP  \r\n\x87\n", 12) + noise; }, ""},
        {"headerBoxPastTheEnd",
         [] {
             QByteArray file = encodeJ2k(8, 8, {J2kComponent{std::vector<int>(64, 7)}}, {true, J2kColour::Grey});
             // The jp2h length is set to 0x7FFFFFFF, far past the end of a small file.
             putU32(file, file.indexOf("jp2h") - 4, 0x7FFFFFFF);
             return file;
         },
         "damaged header"},
        {"noCodestream",
         [] {
             const QByteArray file = encodeJ2k(8, 8, {J2kComponent{std::vector<int>(64, 7)}}, {true, J2kColour::Grey});
             // Cutting at the jp2c box's length field keeps every header box but ends the file
             // before the codestream.
             return file.left(file.indexOf("jp2c") - 4);
         },
         "no picture in the file"},
    };
    for (const auto& c : cases) {
        try {
            const QByteArray file = c.make();
            decodeImage(file);
            ADD_FAILURE() << c.name << " was decoded";
        } catch (const CodecError& e) {
            // An empty `says` matches any message, since find("") returns 0.
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
        }
    }
}
