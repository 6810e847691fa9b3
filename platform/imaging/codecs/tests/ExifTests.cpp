/*
 * Checks that exifThumbnail finds the preview JPEG in either byte order and behind a JFIF segment,
 * and returns nothing for missing, inconsistent or truncated EXIF blocks. It also checks that, for
 * every damaged header byte, any view it returns lies inside the file.
 */
#include "ExifFixture.h"
#include "Fixtures.h"

#include "platform/imaging/codecs/Exif.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace zv::imaging;
using namespace zv::imaging::test;

namespace {

// Where the fixture's fields lie in the file: its TIFF block starts after the start marker,
// the segment's marker and length, and "Exif\0\0".
constexpr qsizetype kTiff = 12;
// The first directory's entry count sits right after the 8-byte TIFF header.
constexpr qsizetype kFirstCount = kTiff + 8;
// The preview directory starts at TIFF offset 26, after its 2-byte count; its second entry begins
// at 40, and that entry's value field is at 48.
constexpr qsizetype kPreviewOffset = kTiff + 48;
// The third entry begins at 52, so its value field, the preview length, is at 60.
constexpr qsizetype kPreviewLength = kTiff + 60;

QByteArray preview()
{
    return encodeJpeg(photoLike(40, 30));
}

QByteArray camera()
{
    return withExifThumbnail(encodeJpeg(photoLike(64, 48)), preview());
}

void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

} // namespace

TEST(Exif, ThePreviewIsFoundInEitherByteOrder)
{
    EXPECT_EQ(exifThumbnail(camera()), preview());
    EXPECT_EQ(exifThumbnail(withExifThumbnail(encodeJpeg(photoLike(64, 48)), preview(), true)), preview());
    // Behind a JFIF segment, as some cameras write it.
    QByteArray jfif = camera();
    jfif.insert(2, QByteArray("\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18));
    EXPECT_EQ(exifThumbnail(jfif), preview());
}

TEST(Exif, DamagedOrMissingBlocksGiveNoPreview)
{
    const struct Case {
        const char* name;
        std::function<QByteArray()> make;
    } cases[] = {
        {"no EXIF block", [] { return encodeJpeg(photoLike(64, 48)); }},
        {"an EXIF block without a second directory", [] { return jpegWithExif(ChromaSubsampling::Yuv444); }},
        {"a preview past the segment",
         [] {
             QByteArray b = camera();
             put32(b, kPreviewLength, quint32(preview().size() + 1));
             return b;
         }},
        {"a preview offset that wraps",
         [] {
             QByteArray b = camera();
             put32(b, kPreviewOffset, 0xFFFFFFF0u);
             return b;
         }},
        {"a first directory of 65535 entries",
         [] {
             QByteArray b = camera();
             b[kFirstCount] = '\xFF';
             b[kFirstCount + 1] = '\xFF';
             return b;
         }},
        {"a preview that is no JPEG",
         [] {
             QByteArray b = camera();
             // Offset 70 lies two bytes into the preview, past its start marker, so the 8 bytes
             // found there do not begin a JPEG.
             put32(b, kPreviewOffset, 70);
             put32(b, kPreviewLength, 8);
             return b;
         }},
        {"a file cut inside the block", [] { return camera().left(kPreviewLength); }},
        {"a segment longer than the file", [] { return camera().left(200); }},
        {"no JPEG at all", [] { return QByteArray("II*\0", 4); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(exifThumbnail(c.make()).isEmpty()) << c.name;
}

TEST(Exif, EveryDamagedByteOfTheBlockStaysInsideTheFile)
{
    const QByteArray good = camera();
    // Damages every byte from the segment marker up to where the preview bytes begin, trying three
    // values at each position.
    const qsizetype end = kTiff + 68;
    for (qsizetype at = 2; at < end; ++at)
        for (char value : {'\0', '\x7F', '\xFF'}) {
            QByteArray damaged = good;
            damaged[at] = value;
            const QByteArrayView found = exifThumbnail(damaged);
            if (found.isEmpty())
                continue;
            ASSERT_GE(found.data(), damaged.constData()) << at;
            ASSERT_LE(found.data() + found.size(), damaged.constData() + damaged.size()) << at;
        }
}
