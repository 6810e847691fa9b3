/*
 * Tests the surface record file. SurfaceInfoBytes writes a 528-byte header with the name, applied
 * flag, colour, colour name and two data sizes, then the picture as JPEG and the area as a TIFF
 * mask. SaveSurfaceInfo puts those bytes in a file. CreateFromFile and CreateFromData read them
 * back and raise the structure message on any inconsistency. The tests cover round trips, the
 * exact header, damaged files, repeated saves, pictures rewritten unchanged, and failing saves
 * that leave the previous file in place.
 */
#include "app/workspace/uSurfaceInfo.h"

#include "app/data/tests/TestFiles.h"
#include "app/data/uImageDBUtilities.h"
#include "app/workspace/tests/WorkFixtures.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/system/TempFiles.h"
#include "tests/support/WriteFaults.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace zv::app;
using namespace zv::app::test;
using namespace zv::imaging;

namespace {

enum class Area { None, Empty, Shape };

// A record as the work area makes it: the region handle taken from a control, set on the
// record's picture. The shape is neither a rectangle nor convex and touches the edge.
std::unique_ptr<TSurfaceInfo> surface(const QImage& picture, Area area)
{
    auto info = std::make_unique<TSurfaceInfo>();
    info->ImageControl.SetBitmap(Picture(picture));
    if (area == Area::None)
        return info;
    ImagingControl view;
    view.SetBitmap(Picture(picture));
    if (area == Area::Empty) {
        // A zero-size rectangle gives a region handle that is present but empty, unlike
        // Area::None, which sets no region at all.
        view.SetRgnRect(0, 0, 0, 0, L_RGN_SET);
    } else {
        view.SetRgnEllipse(5, 4, 40, 30, L_RGN_SET);
        // The rectangle reaches to or past the bottom edge of each picture used here, so the shape
        // touches the edge.
        view.SetRgnRect(30, 20, 60, 60, L_RGN_OR);
    }
    info->Region = view.GetRgnHandle();
    // The record's picture carries the same region as the record.
    info->ImageControl.SetRgnHandle(info->Region, 0, 0, L_RGN_SET);
    return info;
}

// Header integers are 32-bit little-endian.
qint32 intAt(const QByteArray& file, qsizetype offset)
{
    return qFromLittleEndian<qint32>(file.constData() + offset);
}

void setIntAt(QByteArray& file, qsizetype offset, qint32 v)
{
    qToLittleEndian(v, file.data() + offset);
}

const QSize kSize(72, 54);

} // namespace

class SurfaceFile : public TempDirTest {};

TEST_F(SurfaceFile, RoundTripKeepsTextsFlagsColourAreaAndPicture)
{
    const QString greek = QString::fromUtf8("Τοίχος σαλονιού");
    struct Case {
        const char* what;
        QString name;
        QString colorName;
        bool applied;
        TColor color;
        QString nameBack;
    };
    // Names are kept to 255 characters, so a 256th is dropped. The colour's top byte, as in
    // 0xFF332211, survives the round trip.
    const Case cases[] = {
        {"empty", {}, {}, false, 0, {}},
        {"255 bytes", QString(255, 'n'), QString(255, QChar(0x3A9)), true, 0x00FFFFFF, QString(255, 'n')},
        {"256 bytes cut", QString(255, 'a') + "Z", QStringLiteral("Oak"), true, 0x00010203, QString(255, 'a')},
        {"Greek", greek, QString::fromUtf8("Λευκό Ι-1"), false, 0xFF332211, greek},
    };
    const QImage picture = photo(kSize.width(), kSize.height());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto info = surface(picture, Area::Shape);
        const Region wanted = *info->Region.region();
        ASSERT_FALSE(wanted.isEmpty());
        info->Name = c.name;
        info->ColorName = c.colorName;
        info->Applied = c.applied;
        info->Color = c.color;
        const QString file = path(QStringLiteral("s.qbt"));
        SaveSurfaceInfo(*info, file);
        // The saved file is exactly the bytes SurfaceInfoBytes makes.
        EXPECT_EQ(QFileInfo(file).size(), SurfaceInfoBytes(*info).size());

        const auto back = TSurfaceInfo::CreateFromFile(file);
        EXPECT_EQ(back->Name, c.nameBack);
        EXPECT_EQ(back->ColorName, c.colorName.left(255));
        EXPECT_EQ(back->Applied, c.applied);
        EXPECT_EQ(back->Color, c.color);
        ASSERT_TRUE(back->Region);
        EXPECT_TRUE(*back->Region.region() == wanted);
        ASSERT_TRUE(back->ImageControl.HasRgn());
        EXPECT_TRUE(*back->ImageControl.Bitmap().region() == wanted);
        EXPECT_EQ(back->ImageControl.Bitmap().size(), kSize);
        // The area comes back exactly. The picture is lossy, so pixels inside the area may differ
        // by up to 4.
        EXPECT_LE(maxDifference(back->ImageControl.Bitmap().toImage(), picture, &wanted), 4);
    }
}

TEST_F(SurfaceFile, NoRegionAndEmptyRegionBothReadBackAsAnEmptyArea)
{
    const QImage picture = photo(kSize.width(), kSize.height());
    for (const Area area : {Area::None, Area::Empty}) {
        auto info = surface(picture, area);
        EXPECT_EQ(bool(info->Region), area == Area::Empty);
        // An absent area and an empty one both read back as a present, empty region, and the
        // picture carries it too.
        const auto back = TSurfaceInfo::CreateFromData(SurfaceInfoBytes(*info));
        ASSERT_TRUE(back->Region);
        EXPECT_TRUE(back->Region.region()->isEmpty());
        EXPECT_TRUE(back->ImageControl.HasRgn());
    }
}

TEST(SurfaceFileBytes, GoldenHeader)
{
    auto info = surface(photo(8, 8), Area::None);
    info->Name = QStringLiteral("Wall");
    info->Applied = true;
    info->Color = 0x00332211;
    info->ColorName = QString::fromUtf8("Λευκό");
    const QByteArray file = SurfaceInfoBytes(*info);

    // The first 256 bytes hold the name as a length byte and its characters. The applied flag is
    // at 256 and the colour, little-endian, at 260. The colour name starts at 264 in the same
    // form, the mask size is at 520 and the picture size at 524; every other byte is zero.
    QByteArray golden(SurfaceInfoHeaderSize, '\0');
    golden.replace(0, 5, QByteArray("\x04Wall", 5));
    golden[256] = 1;
    golden.replace(260, 4, QByteArray("\x11\x22\x33\x00", 4));
    // The colour name takes a length byte and one byte per character, five here.
    golden.replace(264, 6, QByteArray("\x05\xCB\xE5\xF5\xEA\xFC", 6));
    // Both sizes depend on the encoders, so they are copied from the file into the expected
    // header.
    const qint32 maskSize = intAt(file, 520), imageSize = intAt(file, 524);
    setIntAt(golden, 520, maskSize);
    setIntAt(golden, 524, imageSize);
    EXPECT_EQ(file.left(SurfaceInfoHeaderSize), golden);
    // The picture follows the header and the mask follows the picture: a JPEG start marker at 528,
    // and a little-endian TIFF header right after the picture.
    EXPECT_EQ(file.size(), SurfaceInfoHeaderSize + imageSize + maskSize);
    EXPECT_EQ(file.mid(528, 3), QByteArray("\xFF\xD8\xFF"));
    EXPECT_EQ(file.mid(528 + imageSize, 4), QByteArray("II*\0", 4));
}

TEST(SurfaceFileBytes, BadFilesRaiseTheStructureMessage)
{
    const QByteArray good = SurfaceInfoBytes(*surface(photo(kSize.width(), kSize.height()), Area::Shape));
    const qint32 imageSize = intAt(good, 524);
    const QByteArray otherSize = SurfaceInfoBytes(*surface(photo(kSize.width() + 1, kSize.height()), Area::None));
    const auto withInt = [&](qsizetype offset, qint32 v) {
        QByteArray f = good;
        setIntAt(f, offset, v);
        return f;
    };
    // The first file's picture followed by the second file's (wider) mask.
    QByteArray mismatched = good.left(SurfaceInfoHeaderSize + imageSize) + otherSize.mid(528 + intAt(otherSize, 524));
    // The mask size is rewritten so the sizes add up, leaving the wider mask as the only fault to
    // find.
    setIntAt(mismatched, 520, qint32(mismatched.size() - 528 - imageSize));

    struct Case {
        const char* what;
        QByteArray file;
    };
    // Every case, from an empty file to sizes that overflow or disagree, must give this same
    // structure message rather than another error.
    const Case cases[] = {
        {"empty", {}},
        {"527 bytes", good.left(527)},
        {"cut inside the picture", good.left(528 + imageSize / 2)},
        {"cut inside the mask", good.left(good.size() - 1)},
        {"negative picture size", withInt(524, -1)},
        {"negative mask size", withInt(520, -1)},
        {"picture size past the end", withInt(524, INT32_MAX)},
        {"sizes together past the end", withInt(520, qint32(good.size() - 528 - imageSize + 1))},
        {"mask of another size", mismatched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(messageOf([&] { TSurfaceInfo::CreateFromData(c.file); }), StrMsgInvalidSurfaceInfoFile);
    }
}

TEST(SurfaceFileBytes, ReaderTakesAnyNonZeroAppliedByteAndRefusesTrailingBytes)
{
    QByteArray file = SurfaceInfoBytes(*surface(photo(8, 8), Area::None));
    // Any non-zero applied byte reads as true, and byte 257 is not checked.
    file[256] = 7;
    file[257] = 'x';
    EXPECT_TRUE(TSurfaceInfo::CreateFromData(file)->Applied);
    // The header alone gives the full file length.
    EXPECT_EQ(SurfaceInfoFileLength(file.left(SurfaceInfoHeaderSize)), file.size());
    // Nothing any writer stores follows the mask.
    for (const QByteArray& tail : {QByteArray("trailing"), QByteArray(1, '\0')}) {
        EXPECT_EQ(messageOf([&] { TSurfaceInfo::CreateFromData(file + tail); }), StrMsgInvalidSurfaceInfoFile);
        EXPECT_EQ(messageOf([&] { SurfaceInfoPicturesOf(file + tail); }), StrMsgInvalidSurfaceInfoFile);
    }
}

TEST(SurfaceFileBytes, HugeDimensionsAreRefusedBeforeDecoding)
{
    QByteArray file = SurfaceInfoBytes(*surface(photo(8, 8), Area::None));
    // Finds the JPEG baseline frame marker. Height and width follow at offsets 5 to 8 as
    // big-endian 16-bit values.
    const qsizetype sof = file.indexOf(QByteArray("\xFF\xC0", 2), 528);
    ASSERT_GT(sof, 0);
    file.replace(sof + 5, 4, QByteArray("\x7F\xFF\x7F\xFF", 4)); // 32767 x 32767
    // The reader refuses such sizes with a codec error.
    EXPECT_THROW(TSurfaceInfo::CreateFromData(file), CodecError);
}

// Surface pictures are made from the decoloured photo, then lightened or darkened inside
// the area: grey pictures with the photo's grain.
TEST(SurfaceFileBytes, PictureDoesNotDriftOverRepeatedSaves)
{
    auto info = surface(photo(96, 80), Area::Shape);
    ImagingControl& picture = info->ImageControl;
    // The whole picture goes grey, then intensity and contrast act inside the area.
    picture.FreeRgn();
    picture.GrayscaleExt(333, 333, 333);
    picture.SetRgnHandle(info->Region, 0, 0, L_RGN_SET);
    picture.Intensity(250);
    picture.Contrast(-300);
    const QImage saved = picture.Bitmap().toImage();
    const Region area = *info->Region.region();

    info = TSurfaceInfo::CreateFromData(SurfaceInfoBytes(*info));
    const QImage first = info->ImageControl.Bitmap().toImage();
    // One save and read may differ by at most 1 inside the area.
    EXPECT_LE(maxDifference(first, saved, &area), 1);
    for (int cycle = 1; cycle < 10; ++cycle) {
        // Pixels of its own, so that the picture is encoded again rather than reused.
        info->ImageControl.SetBitmap(Picture(info->ImageControl.Bitmap().toImage()));
        info->ImageControl.SetRgnHandle(info->Region, 0, 0, L_RGN_SET);
        info = TSurfaceInfo::CreateFromData(SurfaceInfoBytes(*info));
    }
    // Nine further cycles move no pixel in the area more than 2 from the first read.
    EXPECT_LE(maxDifference(info->ImageControl.Bitmap().toImage(), first, &area), 2);
}

// A surface read from a file keeps only its area's bounding box, at 8 bits when grey, and
// writes its file's pictures again while picture and area are unchanged.
TEST(SurfaceFileBytes, UnchangedSurfaceWritesThePicturesItWasReadFrom)
{
    auto made = surface(photo(96, 80), Area::Shape);
    made->ImageControl.FreeRgn();
    made->ImageControl.GrayscaleExt(333, 333, 333);
    made->ImageControl.SetRgnHandle(made->Region, 0, 0, L_RGN_SET);
    const QByteArray file = SurfaceInfoBytes(*made);
    const auto info = TSurfaceInfo::CreateFromData(file);
    const Picture& picture = info->ImageControl.Bitmap();
    // The picture reports its full size but stores only the area's bounds, in 8-bit grey.
    EXPECT_EQ(picture.size(), QSize(96, 80));
    EXPECT_EQ(picture.storedRect(), info->Region.region()->bounds());
    EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);

    info->Name = QStringLiteral("renamed");
    const QByteArray again = SurfaceInfoBytes(*info);
    // Renaming changes only the header; the picture and mask bytes match the file that was read.
    EXPECT_EQ(again.mid(SurfaceInfoHeaderSize), file.mid(SurfaceInfoHeaderSize));
    EXPECT_EQ(TSurfaceInfo::CreateFromData(again)->Name, "renamed");

    info->ImageControl.Intensity(300);
    const QByteArray lighter = SurfaceInfoBytes(*info);
    EXPECT_NE(lighter.mid(SurfaceInfoHeaderSize, intAt(lighter, 524)),
              file.mid(SurfaceInfoHeaderSize, intAt(file, 524)));
    // Intensity changes the picture bytes, but the area is the same, so the mask bytes at the end
    // match.
    EXPECT_EQ(lighter.right(intAt(lighter, 520)), file.right(intAt(file, 520))); // the same area

    ImagingControl smaller;
    smaller.SetBitmap(info->ImageControl.Bitmap());
    smaller.SetRgnRect(10, 10, 20, 20, L_RGN_SET);
    // A new region makes a new mask, which reads back as the new rectangle.
    info->Region = smaller.GetRgnHandle();
    const auto back = TSurfaceInfo::CreateFromData(SurfaceInfoBytes(*info));
    EXPECT_TRUE(*back->Region.region() == Region::fromRect(QRect(10, 10, 20, 20)));
}

TEST_F(SurfaceFile, MaskIsAGroup4Tiff)
{
    const QString tiffinfo = QStandardPaths::findExecutable(QStringLiteral("tiffinfo"));
    // tiffinfo is an external tool; without it the test is skipped.
    if (tiffinfo.isEmpty())
        GTEST_SKIP() << "tiffinfo is not installed";
    const QByteArray file = SurfaceInfoBytes(*surface(photo(kSize.width(), kSize.height()), Area::Shape));
    const QString mask = this->file(QStringLiteral("mask.tif"), file.mid(528 + intAt(file, 524)));
    QProcess run;
    run.start(tiffinfo, {mask});
    ASSERT_TRUE(run.waitForFinished());
    const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("CCITT Group 4"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("Bits/Sample: 1"))) << out.toStdString();
    // The mask covers the whole 72 by 54 picture at 1 bit per pixel, not just the area's bounds.
    EXPECT_TRUE(out.contains(QStringLiteral("Image Width: 72 Image Length: 54"))) << out.toStdString();
}

TEST_F(SurfaceFile, FailedSaveLeavesThePreviousFile)
{
    const QString target = file(QStringLiteral("s.qbt"), QByteArray("previous"));
    const TSurfaceInfo noPicture;
    // A record without a picture raises an imaging error, and a missing folder a codec error.
    // Neither changes the target or leaves another file.
    EXPECT_THROW(SaveSurfaceInfo(noPicture, target), ImagingError);
    EXPECT_THROW(SaveSurfaceInfo(*surface(photo(8, 8), Area::None), path(QStringLiteral("missing/s.qbt"))), CodecError);
    EXPECT_EQ(readBytes(target), QByteArray("previous"));
    // Hidden files are listed too, so no temporary file may remain.
    EXPECT_EQ(QDir(path({})).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("s.qbt")});
}

// Every write of a save fails in turn, as on a full disk: the save raises, saying the disk
// is full, and the previous file stays byte for byte with nothing beside it.
TEST_F(SurfaceFile, SaveFailingAtAnyWriteLeavesThePreviousFile)
{
    const QString target = path(QStringLiteral("s.qbt"));
    SaveSurfaceInfo(*surface(photo(40, 30), Area::Shape), target);
    const zv::test::FolderFiles previous = zv::test::ReadFolderFiles(path({}));
    const auto info = surface(photo(kSize.width(), kSize.height()), Area::Shape);

    // The first lambda runs one save and reports whether it succeeded. The second receives the
    // index of the failing write together with that report.
    const int failures = zv::test::FailEachWriteInTurn(
        {path({})},
        [&] {
            try {
                SaveSurfaceInfo(*info, target);
                return true;
            } catch (const CodecError& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(": The disk is full."))) << e.what();
                return false;
            }
        },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            EXPECT_TRUE(zv::test::ReadFolderFiles(path({})) == previous) << failAt;
        });
    // At least one write must have failed, and the target ends up holding the new 72 by 54
    // picture.
    EXPECT_GE(failures, 1);
    EXPECT_EQ(TSurfaceInfo::CreateFromFile(target)->ImageControl.Bitmap().size(), kSize);
}

TEST(TempFileName, NewEmptyPrivateFilesWithThePrefix)
{
    // Each call makes a new, empty file in the process's temporary folder, with an absolute path
    // and a name starting with the prefix.
    const QString a = MakeTempFileName(QStringLiteral("qbtv"));
    const QString b = MakeTempFileName(QStringLiteral("qbtv"));
    EXPECT_NE(a, b);
    for (const QString& p : {a, b}) {
        const QFileInfo f(p);
        EXPECT_TRUE(f.isAbsolute());
        EXPECT_TRUE(f.fileName().startsWith(QStringLiteral("qbtv")));
        EXPECT_EQ(f.size(), 0);
        EXPECT_EQ(f.absolutePath(), zv::sys::processTempFolder().path());
        QFile::remove(p);
    }
    // A prefix containing folder parts is refused.
    EXPECT_THROW(MakeTempFileName(QStringLiteral("../qbtv")), ArchiveTempFileError);
}
