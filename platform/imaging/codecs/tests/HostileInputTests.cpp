#include "Fixtures.h"

#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/Psd.h"
#include "platform/imaging/codecs/Tiff.h"
#include "tests/support/AddressSpace.h"

#include <QtEndian>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <unistd.h>

using namespace zv::imaging;
using namespace zv::imaging::test;

namespace {

struct Fixture {
    const char* name;
    std::function<QByteArray()> make;
};

QByteArray layered()
{
    const QImage room = photoLike(30, 20);
    QImage part(8, 8, QImage::Format_ARGB32);
    part.fill(qRgba(9, 9, 9, 99));
    return encodePsd(room, {{room, {0, 0}, "room"}, {part, {3, 3}, "part"}});
}

const std::vector<Fixture>& fixtures()
{
    static const std::vector<Fixture> all = {
        {"jpeg", [] { return encodeJpeg(photoLike(64, 64)); }},
        {"bmp", [] { return encodeBmp(photoLike(40, 30)); }},
        {"bmpRle8",
         [] {
             QImage e;
             return bmpRle8(&e);
         }},
        {"png", [] { return pngBytes(photoLike(40, 30)); }},
        {"gif", [] { return gifGrey(photoLike(40, 30)); }},
        {"tiff", [] { return tiffPages(photoLike(40, 30), 1, false); }},
        {"tiffJpeg", [] { return tiffPages(photoLike(40, 32), 1, true); }},
        {"g4", [] { return encodeTiffG4(photoLike(300, 40)); }},
        {"psd", layered},
        {"jp2", [] { return encodeJ2k(40, 30, j2kComponentsOf(photoLike(40, 30), 3), {}); }},
        {"j2kTiles",
         [] {
             return encodeJ2k(40, 30, j2kComponentsOf(photoLike(40, 30), 4), {false, J2kColour::Unspecified, 16});
         }},
    };
    return all;
}

// Where the data of each scan of a JPEG begins and ends.
struct ScanData {
    qsizetype begin;
    qsizetype end;
};
std::vector<ScanData> scansOf(const QByteArray& jpeg)
{
    std::vector<ScanData> scans;
    for (qsizetype at = jpeg.indexOf("\xFF\xDA"); at >= 0; at = jpeg.indexOf("\xFF\xDA", at)) {
        at += 2;
        const qsizetype begin = at + qFromBigEndian<quint16>(jpeg.constData() + at);
        at = begin;
        while (at + 1 < jpeg.size()
               && !(uchar(jpeg[at]) == 0xFF && jpeg[at + 1] != '\0' && (uchar(jpeg[at + 1]) & 0xF8) != 0xD0))
            ++at;
        scans.push_back({begin, at});
    }
    return scans;
}

// The file up to the end of its first `count` scans' data, closed with an end-of-image marker.
QByteArray firstScansClosed(const QByteArray& jpeg, int count)
{
    return jpeg.left(scansOf(jpeg)[size_t(count - 1)].end) + "\xFF\xD9";
}

// The file cut in the middle of its last scan's data and closed with an end-of-image marker.
QByteArray lastScanCutInHalf(const QByteArray& jpeg)
{
    const ScanData last = scansOf(jpeg).back();
    qsizetype at = (last.begin + last.end) / 2;
    while (jpeg[at - 1] == '\xFF')
        ++at;
    return jpeg.left(at) + "\xFF\xD9";
}

// The file with its last scan sent `times` times more, as a hostile writer may: a scan that
// sends coefficients at full precision leaves them as they were.
QByteArray lastScanRepeated(const QByteArray& jpeg, int times)
{
    const qsizetype sos = jpeg.lastIndexOf("\xFF\xDA");
    const QByteArray scan = jpeg.mid(sos, scansOf(jpeg).back().end - sos);
    return jpeg.left(sos) + scan.repeated(times + 1) + jpeg.mid(sos + scan.size());
}

// Scripts of scans: one for each component of a sequential file; bands of coefficients, each
// at full precision in one scan; valid files that never send some coefficients.
const std::vector<LibjpegScan> kScanPerComponent = {{{0}}, {{1}}, {{2}}};
const std::vector<LibjpegScan> kBands = {{{0, 1, 2}, 0, 0}, {{1}, 1, 63}, {{2}, 1, 63}, {{0}, 1, 63}};
const std::vector<LibjpegScan> kChromaMeansOnly = {{{0, 1, 2}, 0, 0}, {{0}, 1, 63}};
const std::vector<LibjpegScan> kWithoutCoefficient63 = {{{0, 1, 2}, 0, 0}, {{0}, 1, 62}, {{1}, 1, 63}, {{2}, 1, 63}};

// The photo above and black below, as a picture on a dark ground: an arithmetic coder stores
// the black in so few bits that its decoder meets the end marker well before the last block.
QImage blackBelow(QImage photo)
{
    for (int y = photo.height() / 2; y < photo.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(photo.scanLine(y)), photo.width(), qRgb(0, 0, 0));
    return photo;
}

const struct JpegDecoder {
    const char* name;
    std::function<QImage(const QByteArray&)> decode;
} kJpegDecoders[] = {
    {"photo", [](const QByteArray& b) { return decodeImage(b); }},
    {"thumbnail", [](const QByteArray& b) { return decodeJpeg(b, 8); }},
    {"area", [](const QByteArray& b) { return decodeJpegArea(b, QRect(10, 10, 40, 30)); }},
};

// Sets the first picture's width and height in a little-endian TIFF.
void patchTiffSize(QByteArray& tiff, quint32 size)
{
    auto* p = reinterpret_cast<uchar*>(tiff.data());
    const quint32 ifd = qFromLittleEndian<quint32>(p + 4);
    const int entries = qFromLittleEndian<quint16>(p + ifd);
    for (int i = 0; i < entries; ++i) {
        uchar* e = p + ifd + 2 + 12 * i;
        const int tag = qFromLittleEndian<quint16>(e);
        if (tag != 256 && tag != 257)
            continue;
        if (qFromLittleEndian<quint16>(e + 2) == 3)
            qToLittleEndian<quint16>(quint16(size), e + 8);
        else
            qToLittleEndian<quint32>(size, e + 8);
    }
}

QByteArray oversizedJpeg()
{
    QByteArray jpeg = encodeJpeg(photoLike(16, 16));
    const qsizetype sof = jpeg.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(40000, jpeg.data() + sof + 5);
    qToBigEndian<quint16>(40000, jpeg.data() + sof + 7);
    return jpeg;
}

QByteArray oversizedBmp()
{
    QByteArray bmp = encodeBmp(photoLike(4, 4));
    qToLittleEndian<qint32>(40000, bmp.data() + 18);
    return bmp;
}

QByteArray oversizedPng()
{
    QByteArray png = pngBytes(photoLike(4, 4));
    qToBigEndian<quint32>(20000, png.data() + 16);
    qToBigEndian<quint32>(20000, png.data() + 20);
    const auto* ihdr = reinterpret_cast<const Bytef*>(png.constData() + 12);
    qToBigEndian<quint32>(quint32(crc32(0, ihdr, 17)), png.data() + 29);
    return png;
}

QByteArray oversizedTiff()
{
    QByteArray tiff = tiffPages(photoLike(8, 8), 1, false);
    patchTiffSize(tiff, 40000);
    return tiff;
}

QByteArray oversizedPsd()
{
    QByteArray psd = layered();
    qToBigEndian<quint32>(31000, psd.data() + 14);
    qToBigEndian<quint32>(31000, psd.data() + 18);
    return psd;
}

QByteArray oversizedPsdLayer()
{
    const QImage room = photoLike(30, 20);
    QByteArray psd = encodePsd(room, {{room, {0, 0}, "room"}});
    // The one layer record follows the 26-byte header, four empty lengths and the count.
    const qsizetype record = 26 + 4 + 4 + 4 + 4 + 2;
    qToBigEndian<qint32>(40000, psd.data() + record + 8);
    qToBigEndian<qint32>(40000, psd.data() + record + 12);
    return psd;
}

// Sets the picture's size, and its one tile's, in the size marker of a JPEG 2000 codestream,
// bare or in a JP2 file.
QByteArray resizedJ2k(QByteArray file, quint32 width, quint32 height)
{
    const qsizetype siz = file.indexOf("\xFF\x4F\xFF\x51") + 2;
    for (const int at : {6, 22})
        qToBigEndian<quint32>(width, file.data() + siz + at);
    for (const int at : {10, 26})
        qToBigEndian<quint32>(height, file.data() + siz + at);
    return file;
}

QByteArray oversizedJp2()
{
    return resizedJ2k(encodeJ2k(8, 8, j2kComponentsOf(photoLike(8, 8), 3), {}), 40000, 40000);
}

// 9000 x 9000 is a picture we hold, but not in four components of 32-bit samples.
QByteArray oversizedJ2kComponents()
{
    return resizedJ2k(encodeJ2k(8, 8, j2kComponentsOf(photoLike(8, 8), 4), {false}), 9000, 9000);
}

} // namespace

TEST(HostileInput, TruncatedFilesFailCleanly)
{
    for (const Fixture& f : fixtures()) {
        const QByteArray whole = f.make();
        ASSERT_NO_THROW(decodeImage(whole)) << f.name;
        for (const double keep : {0.0, 0.1, 0.5, 0.9}) {
            const QByteArray cut = whole.left(qsizetype(whole.size() * keep));
            EXPECT_THROW(decodeImage(cut), CodecError) << f.name << " cut to " << cut.size();
        }
    }
}

TEST(HostileInput, OversizedPicturesAreRefusedBeforeAllocation)
{
    const struct {
        const char* name;
        std::function<QByteArray()> make;
        std::function<void(const QByteArray&)> decode;
    } cases[] = {
        {"jpeg", oversizedJpeg, [](const QByteArray& b) { decodeImage(b); }},
        {"jpegThumbnail", oversizedJpeg, [](const QByteArray& b) { decodeJpeg(b, 8); }},
        {"bmp", oversizedBmp, [](const QByteArray& b) { decodeImage(b); }},
        {"png", oversizedPng, [](const QByteArray& b) { decodeImage(b); }},
        {"tiff", oversizedTiff, [](const QByteArray& b) { decodeImage(b); }},
        {"psd", oversizedPsd, [](const QByteArray& b) { decodeImage(b); }},
        {"psdLayer", oversizedPsdLayer, [](const QByteArray& b) { decodeLayer(b, 0); }},
        {"jp2", oversizedJp2, [](const QByteArray& b) { decodeImage(b); }},
        {"j2kComponents", oversizedJ2kComponents, [](const QByteArray& b) { decodeImage(b); }},
    };
    for (const auto& c : cases) {
        try {
            c.decode(c.make());
            ADD_FAILURE() << c.name << " was decoded";
        } catch (const CodecError& e) {
            EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

// A photo cut short and closed with an end-of-image marker, the way some transfers and
// recovery tools leave one, is as damaged as a plain cut: its lower part was never stored;
// one whose data holds an invalid code is damaged. Photos, thumbnails and the stored
// pictures of surfaces (an area) all refuse them. Bytes of nothing before a marker, common
// in camera files, still leave a whole picture.
TEST(HostileInput, AJpegWithMissingOrBrokenDataFails)
{
    const QByteArray whole = encodeJpeg(photoLike(200, 150));
    QByteArray padded = whole;
    padded.insert(padded.indexOf("\xFF\xDA"), QByteArray(4, '\0'));
    ASSERT_EQ(decodeImage(padded), decodeImage(whole));
    // Sixteen 1-bits and more are no code of any table; placed near the end of the data,
    // where the decoder takes every code on its careful path.
    QByteArray garbled = whole;
    qsizetype at = whole.size() - 300;
    while (whole[at - 1] == '\xFF')
        ++at;
    garbled.replace(at, 4, QByteArray("\xFF\x00\xFF\x00", 4));
    const QImage photo = photoLike(200, 150);
    const QByteArray arithmetic = libjpegFile(photo, {true});
    const QByteArray scanPerComponent = libjpegFile(photo, false, kScanPerComponent);
    const QByteArray arithmeticScanPerComponent = libjpegFile(photo, true, kScanPerComponent);
    const QByteArray progressive = libjpegFile(photo, {false, true});
    const QByteArray arithmeticProgressive = libjpegFile(photo, {true, true});
    const struct {
        const char* name;
        QByteArray file;
        const char* reason;
    } files[] = {
        {"closed cut", whole.left(whole.size() / 2) + "\xFF\xD9", "truncated"},
        {"invalid code", garbled, "damaged"},
        {"arithmetic closed cut", arithmetic.left(arithmetic.size() / 2) + "\xFF\xD9", "truncated"},
        {"progressive after its first scan", firstScansClosed(progressive, 1), "truncated"},
        {"arithmetic progressive after its first scan", firstScansClosed(arithmeticProgressive, 1), "truncated"},
        {"scan per component, the last never came", firstScansClosed(scanPerComponent, 2), "truncated"},
        {"scan per component, the last two never came", firstScansClosed(scanPerComponent, 1), "truncated"},
        {"arithmetic scan per component, the last never came", firstScansClosed(arithmeticScanPerComponent, 2),
         "truncated"},
        {"arithmetic scan per component, the last two never came", firstScansClosed(arithmeticScanPerComponent, 1),
         "truncated"},
        // Every coefficient was sent, none refined.
        {"progressive after its five first-pass scans", firstScansClosed(progressive, 5), "truncated"},
        {"arithmetic progressive after its five first-pass scans", firstScansClosed(arithmeticProgressive, 5),
         "truncated"},
        // Every coefficient was sent at full precision, those of the lower half by zeros.
        {"arithmetic progressive cut in its last scan", lastScanCutInHalf(libjpegFile(photo, true, kBands)),
         "truncated"},
        {"progressive cut in its last scan", lastScanCutInHalf(libjpegFile(photo, false, kBands)), "truncated"},
    };
    for (const auto& f : files) {
        for (const auto& d : kJpegDecoders) {
            try {
                d.decode(f.file);
                ADD_FAILURE() << f.name << ": " << d.name << " was decoded";
            } catch (const CodecError& e) {
                EXPECT_NE(std::string(e.what()).find(f.reason), std::string::npos)
                    << f.name << ": " << d.name << ": " << e.what();
            }
        }
    }
}

// Every way in which libjpeg and the cameras write a whole file still gives its picture, as a
// photo, a thumbnail and an area.
TEST(HostileInput, WholeJpegsOfEveryKindStillLoad)
{
    const QImage photo = photoLike(200, 150);
    const QByteArray baseline = encodeJpeg(photo);
    const QByteArray arithmetic = libjpegFile(photo, {true});
    QImage flat(1024, 768, QImage::Format_RGB32);
    flat.fill(qRgb(128, 128, 128));
    // Colours that change slowly, which the means of the chroma blocks alone show.
    const QImage soft = photo.scaled(50, 38, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .scaled(200, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto beforeEnd = [](QByteArray file, const QByteArray& bytes) { return file.insert(file.size() - 2, bytes); };
    const struct {
        const char* name;
        QImage picture;
        QByteArray file;
    } files[] = {
        {"baseline", photo, baseline},
        {"bytes of nothing before a marker", photo, QByteArray(baseline).insert(baseline.indexOf("\xFF\xDA"), 4, '\0')},
        {"fill bytes before the end", photo, beforeEnd(baseline, "\xFF\xFF\xFF")},
        {"trailing data", photo, baseline + QByteArray(100, '\x5A')},
        {"restart markers", photo, libjpegFile(photo, {false, false, 1})},
        {"progressive", photo, libjpegFile(photo, {false, true})},
        {"arithmetic", photo, arithmetic},
        {"arithmetic, fill bytes before the end", photo, beforeEnd(arithmetic, "\xFF\xFF")},
        {"arithmetic, trailing data", photo, arithmetic + QByteArray(100, '\0')},
        {"arithmetic, black below", blackBelow(photo), libjpegFile(blackBelow(photo), {true})},
        {"arithmetic with restart markers", photo, libjpegFile(photo, {true, false, 1})},
        {"arithmetic progressive", photo, libjpegFile(photo, {true, true})},
        {"arithmetic progressive, black below", blackBelow(photo), libjpegFile(blackBelow(photo), {true, true})},
        // Its refinements of the means come to kilobytes of zeros.
        {"arithmetic progressive, flat", flat, libjpegFile(flat, {true, true})},
        {"CMYK", photo, libjpegFile(photo, {false, false, 0, LibjpegInks::Cmyk})},
        {"YCCK", photo, libjpegFile(photo, {true, false, 0, LibjpegInks::Ycck})},
        {"scan per component", photo, libjpegFile(photo, false, kScanPerComponent)},
        {"arithmetic scan per component", photo, libjpegFile(photo, true, kScanPerComponent)},
        {"progressive in bands", photo, libjpegFile(photo, false, kBands)},
        {"arithmetic progressive in bands", photo, libjpegFile(photo, true, kBands)},
        {"progressive, chroma means only", soft, libjpegFile(soft, false, kChromaMeansOnly)},
        {"arithmetic progressive, chroma means only", soft, libjpegFile(soft, true, kChromaMeansOnly)},
        {"progressive without coefficient 63", photo, libjpegFile(photo, false, kWithoutCoefficient63)},
        {"arithmetic progressive without coefficient 63", photo, libjpegFile(photo, true, kWithoutCoefficient63)},
        // Far more scans than a standard file, over few blocks.
        {"400 scans more of a small picture", photo, lastScanRepeated(libjpegFile(photo, true, kBands), 400)},
    };
    for (const auto& f : files) {
        for (const auto& d : kJpegDecoders) {
            QImage picture;
            EXPECT_NO_THROW(picture = d.decode(f.file)) << f.name << ": " << d.name;
            if (std::string(d.name) == "photo" && !picture.isNull()) {
                EXPECT_LE(maxChannelDiff(picture, f.picture), 40) << f.name;
            }
        }
    }
}

// Each scan is a pass over its blocks, however few bytes it takes: 300 scans of a flat
// picture of 12 megapixels take some kilobytes and would cost seconds. The file is refused
// for its work, within the bound of scans (which 400 scans of a small picture keep, above).
TEST(HostileInput, AJpegOfTooManyScansForItsSizeIsRefused)
{
    QImage flat(4000, 3000, QImage::Format_RGB32);
    flat.fill(qRgb(120, 130, 140));
    const QByteArray file = lastScanRepeated(libjpegFile(flat, true, kBands), 300);
    for (const auto& d : kJpegDecoders) {
        try {
            d.decode(file);
            ADD_FAILURE() << d.name << " was decoded";
        } catch (const CodecError& e) {
            EXPECT_NE(std::string(e.what()).find("too many scans for a picture of its size"), std::string::npos)
                << d.name << ": " << e.what();
        }
    }
}

// Some hundred bytes that declare 11585 x 11585 pixels, the most we hold, cannot hold the
// data of so many blocks: the decode fails on the header, before the half gigabyte of pixels
// exists (here it could not, in a process allowed a quarter of that).
TEST(HostileInput, ATinyJpegDeclaringAHugeSizeFailsBeforeItsPixelsAreAllocated)
{
    QImage grey(8, 8, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    QByteArray tiny = encodeJpeg(grey);
    const qsizetype sof = tiny.indexOf("\xFF\xC0");
    qToBigEndian<quint16>(11585, tiny.data() + sof + 5);
    qToBigEndian<quint16>(11585, tiny.data() + sof + 7);
    ASSERT_LT(tiny.size(), 1024);
    EXPECT_EXIT(
        {
            zv::test::limitAddressSpaceToCurrentPlus(rlim_t(128) << 20);
            try {
                decodeJpeg(tiny);
            } catch (const CodecError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::exit(0);
            }
            std::exit(1);
        },
        testing::ExitedWithCode(0), "truncated");
}
