#include "app/workspace/ProjectFile.h"

#include "app/data/tests/TestFiles.h"
#include "app/data/uImageDBUtilities.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/tests/HostileProjects.h"
#include "app/workspace/tests/WorkFixtures.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/imaging/codecs/tests/Fixtures.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Text.h"
#include "tests/support/AddressSpace.h"
#include "tests/support/PngBytes.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

using namespace zv::app;
using namespace zv::app::test;
using namespace zv::imaging;
using zv::test::pngBytes;
using zv::ui::format;

namespace {

const QSize kSize(72, 54);

// The work of one photo as the work area keeps it: the photo, its grey copy and surfaces
// cut from the grey copy, each with its area and a picture cropped to the area.
struct Work {
    explicit Work(QSize size = kSize) : photo(zv::app::test::photo(size.width(), size.height())) {}

    QImage photo;
    QByteArray photoJpegFile;
    std::vector<std::unique_ptr<TSurfaceInfo>> surfaces;
    QStringList favorites;

    QImage grey() const
    {
        ImagingControl c;
        c.SetBitmap(Picture(photo));
        c.GrayscaleExt(333, 333, 333);
        return c.Bitmap().toImage();
    }

    TSurfaceInfo& add(const QString& name, const QRect& box, bool applied = false, TColor color = 0,
                      const QString& colorName = {})
    {
        auto s = std::make_unique<TSurfaceInfo>();
        s->Name = name;
        s->Applied = applied;
        s->Color = color;
        s->ColorName = colorName;
        ImagingControl marking;
        marking.SetBitmap(Picture(photo));
        marking.SetRgnEllipse(box.x(), box.y(), box.width(), box.height(), L_RGN_SET);
        s->Region = marking.GetRgnHandle();
        s->ImageControl.SetBitmap(Picture(grey()));
        s->ImageControl.SetRgnHandle(s->Region, 0, 0, L_RGN_SET);
        s->ImageControl.Intensity(120);
        s->ImageControl.CropToRgnBounds();
        surfaces.push_back(std::move(s));
        return *surfaces.back();
    }

    ProjectSnapshot snapshot() const
    {
        ProjectSnapshot p{photo, photoJpegFile, {}, favorites};
        for (const auto& s : surfaces)
            p.surfaces.append(s.get());
        return p;
    }

    static Work from(ProjectContents&& c)
    {
        Work w;
        w.photo = c.photo;
        w.photoJpegFile = c.photoJpegFile;
        w.surfaces = std::move(c.surfaces);
        w.favorites = c.favorites;
        return w;
    }
};

QStringList entryNames(const QString& archive)
{
    QFile f(archive);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList names;
    for (const ArchiveIndexEntry& e : ReadArchiveIndex(f, 100000))
        names.append(e.name);
    return names;
}

QByteArray entryData(const QString& archive, const QString& name)
{
    return ExtractEntryToStream(archive, name);
}

QStringList scratchFiles()
{
    return QDir(zv::sys::processTempFolder().path()).entryList(QDir::Files | QDir::Hidden);
}

QString text(const ResString& r)
{
    return r.text();
}

// A message's text before its first figure.
QString textBeforeFigures(const ResString& r)
{
    const QString t = r.text();
    return t.left(t.indexOf(QLatin1Char('%')));
}

// What a JPEG file's markers say about its colour: the segments before the first scan.
struct JpegLayout {
    bool jfif = false;
    int adobeTransform = -1; // -1: no Adobe segment
    QByteArray componentIds;
    QByteArray sampling; // one byte a component, horizontal factor high
    bool quantisationAllOnes = true;
};

JpegLayout jpegLayout(const QByteArray& f)
{
    JpegLayout layout;
    for (qsizetype at = 2; at + 4 <= f.size() && quint8(f[at]) == 0xFF;) {
        const int marker = quint8(f[at + 1]);
        const qsizetype length = (quint8(f[at + 2]) << 8) | quint8(f[at + 3]);
        const QByteArray body = f.mid(at + 4, length - 2);
        if (marker == 0xE0 && body.startsWith(QByteArray("JFIF\0", 5)))
            layout.jfif = true;
        if (marker == 0xEE && body.startsWith("Adobe") && body.size() >= 12)
            layout.adobeTransform = quint8(body[11]);
        if (marker == 0xDB)
            for (qsizetype t = 0; t + 65 <= body.size(); t += 65)
                for (int i = 1; i <= 64; ++i)
                    layout.quantisationAllOnes = layout.quantisationAllOnes && body[t + i] == 1;
        if (marker == 0xC0)
            for (int c = 0; c < quint8(body[5]); ++c) {
                layout.componentIds += body[6 + 3 * c];
                layout.sampling += body[7 + 3 * c];
            }
        if (marker == 0xDA)
            break;
        at += 2 + length;
    }
    return layout;
}

} // namespace

class ProjectFile : public TempDirTest {
protected:
    // An archive made of entries given as bytes, through the archive writer.
    QString archive(const QString& name, const QList<std::pair<QString, QByteArray>>& entries)
    {
        QList<ArchiveItem> items;
        for (qsizetype i = 0; i < entries.size(); ++i)
            items.append({file(QStringLiteral("part%1").arg(i), entries[i].second), entries[i].first});
        const QString target = path(name);
        WriteArchive(target, items);
        return target;
    }
};

TEST_F(ProjectFile, EntriesStandInTheirOrderAndOpenAsSaved)
{
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        Work work;
        const QString names[] = {QString::fromUtf8("Τοίχος"), QStringLiteral("Door"), QString::fromUtf8("Ταβάνι")};
        for (int i = 0; i < count; ++i)
            work.add(names[i], QRect(4 + 10 * i, 6, 30, 24), i == 1, 0x00336699, QString::fromUtf8("Λευκό Ι-1"));
        work.favorites = {QString::fromUtf8("Λευκό;16777215@"), QStringLiteral("A;1@B;-2@C;3@")};
        const QString file = path(QStringLiteral("p%1.zprj").arg(count));
        WriteProject(file, work.snapshot());

        QStringList wanted{QStringLiteral("mainimage.qbti")};
        for (int i = 0; i < count; ++i)
            wanted.append(QStringLiteral("si%1.qbt").arg(i, 10, 10, QLatin1Char('0')));
        wanted.append(QStringLiteral("FavoriteColors.qbtfc"));
        EXPECT_EQ(entryNames(file), wanted);
        EXPECT_EQ(entryData(file, "FavoriteColors.qbtfc"),
                  QByteArray("\xCB\xE5\xF5\xEA\xFC;16777215@\r\nA;1@B;-2@C;3@\r\n"));

        ProjectContents back = ReadProject(file);
        ASSERT_EQ(back.surfaces.size(), std::size_t(count));
        EXPECT_EQ(back.favorites, work.favorites);
        EXPECT_EQ(back.photo.size(), kSize);
        for (int i = 0; i < count; ++i) {
            const TSurfaceInfo& a = *work.surfaces[i];
            const TSurfaceInfo& b = *back.surfaces[i];
            EXPECT_EQ(b.Name, a.Name);
            EXPECT_EQ(b.Applied, a.Applied);
            EXPECT_EQ(b.Color, a.Color);
            EXPECT_EQ(b.ColorName, a.ColorName);
            EXPECT_TRUE(*b.Region.region() == *a.Region.region());
            EXPECT_EQ(b.ImageControl.Bitmap().storedRect(), a.Region.region()->bounds());
            EXPECT_LE(
                maxDifference(b.ImageControl.Bitmap().toImage(), a.ImageControl.Bitmap().toImage(), a.Region.region()),
                1);
        }

        const QString again = path(QStringLiteral("again%1.zprj").arg(count));
        WriteProject(again, Work::from(std::move(back)).snapshot());
        EXPECT_EQ(entryNames(again), wanted);
    }
    EXPECT_EQ(scratchFiles(), QStringList());
}

TEST_F(ProjectFile, EmptyFavouritesAreAnEmptyEntry)
{
    Work work;
    const QString file = path(QStringLiteral("p.zprj"));
    WriteProject(file, work.snapshot());
    EXPECT_EQ(entryData(file, "FavoriteColors.qbtfc"), QByteArray());
    EXPECT_TRUE(ReadProject(file).favorites.isEmpty());
}

TEST_F(ProjectFile, PhotoIsStoredWithoutGenerationLoss)
{
    Work work;
    const QString file = path(QStringLiteral("p.zprj"));

    // From a JPEG file: that file's bytes, and they come back to be stored again.
    work.photoJpegFile = encodeJpeg(work.photo, {85, ChromaSubsampling::Yuv420});
    WriteProject(file, work.snapshot());
    EXPECT_EQ(entryData(file, "mainimage.qbti"), work.photoJpegFile);
    EXPECT_EQ(ReadProject(file).photoJpegFile, work.photoJpegFile);

    // From any other file: the best standard JPEG that every reader shows alike, YCbCr
    // (JFIF, components 1 to 3, no Adobe transform) at quality 100 and full-resolution colour.
    work.photoJpegFile.clear();
    WriteProject(file, work.snapshot());
    const QByteArray stored = entryData(file, "mainimage.qbti");
    EXPECT_EQ(probeData(stored).format, FILE_JPEG);
    const JpegLayout layout = jpegLayout(stored);
    EXPECT_TRUE(layout.jfif);
    EXPECT_EQ(layout.adobeTransform, -1);
    EXPECT_EQ(layout.componentIds, QByteArray("\1\2\3", 3));
    EXPECT_EQ(layout.sampling, QByteArray("\x11\x11\x11", 3));
    EXPECT_TRUE(layout.quantisationAllOnes);
    const ProjectContents back = ReadProject(file);
    EXPECT_EQ(back.photoJpegFile, stored);
    EXPECT_LE(maxDifference(back.photo, work.photo), 3);
    // Saved again, the photo is that very file: no second generation.
    const QString again = path(QStringLiteral("again.zprj"));
    WriteProject(again, Work::from(ReadProject(file)).snapshot());
    EXPECT_EQ(entryData(again, "mainimage.qbti"), stored);

    // A JPEG file that carries more besides its picture than a project's photo may hold is
    // stored as a new JPEG, so that the project opens again.
    work.photoJpegFile = encodeJpeg(work.photo) + QByteArray(17 << 20, '\0');
    WriteProject(file, work.snapshot());
    EXPECT_EQ(entryData(file, "mainimage.qbti"), stored);
    EXPECT_EQ(ReadProject(file).photo.size(), kSize);

    // Projects written before, with red, green and blue stored as they are (Adobe
    // transform 0), open with those colours.
    const QByteArray rgb = encodeJpeg(work.photo, {100, ChromaSubsampling::Yuv444, true});
    ASSERT_EQ(jpegLayout(rgb).adobeTransform, 0);
    const QString old = archive(QStringLiteral("old.zprj"), {{"mainimage.qbti", rgb}, {"FavoriteColors.qbtfc", {}}});
    const ProjectContents oldBack = ReadProject(old);
    EXPECT_LE(maxDifference(oldBack.photo, work.photo), 1);
    EXPECT_EQ(oldBack.photoJpegFile, rgb);
}

TEST_F(ProjectFile, TenSaveOpenCyclesChangeNoPixelByMoreThanAJpegGeneration)
{
    Work work;
    work.add(QStringLiteral("Wall"), QRect(2, 2, 50, 40), true, 0x0000FF);
    work.add(QStringLiteral("Door"), QRect(30, 10, 40, 40));
    const QImage photo = work.photo;
    std::vector<QImage> pictures;
    for (const auto& s : work.surfaces)
        pictures.push_back(s->ImageControl.Bitmap().toImage());

    const QString file = path(QStringLiteral("p.zprj"));
    for (int cycle = 0; cycle < 10; ++cycle) {
        WriteProject(file, work.snapshot());
        work = Work::from(ReadProject(file));
    }
    // The photo's one YCbCr generation; the grey pictures within two levels.
    EXPECT_LE(maxDifference(work.photo, photo), 3);
    for (std::size_t i = 0; i < pictures.size(); ++i)
        EXPECT_LE(maxDifference(work.surfaces[i]->ImageControl.Bitmap().toImage(), pictures[i],
                                work.surfaces[i]->Region.region()),
                  2);
}

TEST_F(ProjectFile, ReadingStopsAtTheFirstMissingSurfaceNumber)
{
    Work work;
    for (const char* name : {"a", "b", "c", "d"})
        work.add(QString::fromLatin1(name), QRect(5, 5, 20, 20));
    const auto bytes = [&](int i) { return SurfaceInfoBytes(*work.surfaces[i]); };
    const QString file = archive(QStringLiteral("gap.zprj"), {{"mainimage.qbti", encodeJpeg(work.photo)},
                                                              {"si0000000000.qbt", bytes(0)},
                                                              {"SI0000000001.QBT", bytes(1)},
                                                              {"si0000000003.qbt", bytes(3)},
                                                              {"si0000000001.qbt", bytes(2)},
                                                              {"FavoriteColors.qbtfc", {}}});
    const ProjectContents back = ReadProject(file);
    ASSERT_EQ(back.surfaces.size(), 2u);
    EXPECT_EQ(back.surfaces[0]->Name, "a");
    EXPECT_EQ(back.surfaces[1]->Name, "b"); // the first of two entries of one name
}

TEST_F(ProjectFile, FavouritesOpenOnceEachAndOnlyWhenComplete)
{
    const QByteArray lines = zv::ui::encodeWindows1253(
        QString::fromUtf8("Λευκό;16777215@\r\nlevanda;12@\r\nLEVANDA;12@\nΛΕΥΚΌ;16777215@\rA;1@B;2@\r\n"
                          "\r\nbroken;12\r\nno colour;@\r\nx;1@tail\r\nnot;a number@\r\n;7@\r\nbig;99999999999@\r\n"));
    const QString file = archive(QStringLiteral("f.zprj"), {{"FavoriteColors.qbtfc", lines}});
    EXPECT_EQ(ReadProject(file).favorites,
              QStringList({QString::fromUtf8("Λευκό;16777215@"), QStringLiteral("levanda;12@"),
                           QString::fromUtf8("ΛΕΥΚΌ;16777215@"), QStringLiteral("A;1@B;2@"), QStringLiteral(";7@")}));
}

TEST_F(ProjectFile, ProjectWithoutPhotoOpensWithItsSurfacesAndFavourites)
{
    Work work;
    work.add(QStringLiteral("Wall"), QRect(5, 5, 20, 20));
    const QString file =
        archive(QStringLiteral("nophoto.zprj"),
                {{"si0000000000.qbt", SurfaceInfoBytes(*work.surfaces[0])}, {"FavoriteColors.qbtfc", "A;1@\r\n"}});
    const ProjectContents back = ReadProject(file);
    EXPECT_TRUE(back.photo.isNull());
    EXPECT_TRUE(back.photoJpegFile.isEmpty());
    ASSERT_EQ(back.surfaces.size(), 1u);
    EXPECT_EQ(back.favorites, QStringList{"A;1@"});

    const QString again = path(QStringLiteral("again.zprj"));
    WriteProject(again, Work::from(ReadProject(file)).snapshot());
    EXPECT_EQ(entryNames(again), QStringList({"si0000000000.qbt", "FavoriteColors.qbtfc"}));
}

// Other writers may leave the favourites out: a project the program wrote, its favourites
// entry taken out, opens with its photo and surfaces and no favourites.
TEST_F(ProjectFile, ProjectWithoutFavouritesOpensWithItsPhotoAndSurfaces)
{
    Work work;
    work.add(QStringLiteral("Wall"), QRect(5, 5, 20, 20));
    work.add(QStringLiteral("Door"), QRect(30, 10, 30, 30));
    work.favorites = {QStringLiteral("A;1@")};
    const QString written = path(QStringLiteral("written.zprj"));
    WriteProject(written, work.snapshot());
    QByteArray bytes = readBytes(written);
    // The favourites are the last entry: its name and data with their two lengths.
    bytes.chop(4 + qsizetype(std::strlen(ProjectFavoritesEntry)) + 4 + 6);
    const QString file = this->file(QStringLiteral("nofav.zprj"), bytes);
    ASSERT_EQ(entryNames(file), QStringList({"mainimage.qbti", "si0000000000.qbt", "si0000000001.qbt"}));

    const ProjectContents back = ReadProject(file);
    EXPECT_EQ(back.photo.size(), kSize);
    ASSERT_EQ(back.surfaces.size(), 2u);
    EXPECT_EQ(back.surfaces[1]->Name, "Door");
    EXPECT_TRUE(back.favorites.isEmpty());
}

TEST_F(ProjectFile, BadProjectsAreRefusedWholeWithWhatIsWrong)
{
    Work work;
    work.add(QStringLiteral("Wall"), QRect(5, 5, 20, 20));
    const QByteArray photo = encodeJpeg(work.photo);
    const QByteArray surface = SurfaceInfoBytes(*work.surfaces[0]);
    Work larger;
    larger.photo = zv::app::test::photo(kSize.width() + 8, kSize.height());
    larger.add(QStringLiteral("Big"), QRect(5, 5, 20, 20));
    const QByteArray largerSurface = SurfaceInfoBytes(*larger.surfaces[0]);

    // A photo header that claims 8000 x 8000, and eight colour surfaces whose areas cover
    // it: the photo and the pictures at their boxes, 4 bytes a pixel each, pass 2 GB. The
    // pictures hold their headers only, so decoding any would fail with another message.
    QByteArray hugePhoto = photo;
    const qsizetype sof = hugePhoto.indexOf(QByteArray("\xFF\xC0", 2));
    hugePhoto.replace(sof + 5, 4, QByteArray("\x1F\x40\x1F\x40", 4));

    const std::pair<QString, QByteArray> favorites{"FavoriteColors.qbtfc", {}};
    const QString good =
        archive(QStringLiteral("good.zprj"), {{"mainimage.qbti", photo}, {"si0000000000.qbt", surface}, favorites});
    QByteArray cut = readBytes(good);
    cut.chop(100);
    QByteArray badSignature = readBytes(good);
    badSignature[3] = 'X';

    QList<std::pair<QString, QByteArray>> many{{"mainimage.qbti", photo}, favorites};
    for (int i = 0; i <= MaxProjectSurfaces; ++i)
        many.append({QStringLiteral("si%1.qbt").arg(i, 10, 10, QLatin1Char('0')), "x"});
    QList<std::pair<QString, QByteArray>> huge{{"mainimage.qbti", hugePhoto}, favorites};
    const QByteArray hugeSurface =
        surfaceFile(headerOnlyJpeg(8000, 8000), g4Mask(8000, 8000, [](int) { return true; }));
    for (int i = 0; i < 8; ++i)
        huge.append({QStringLiteral("si%1.qbt").arg(i, 10, 10, QLatin1Char('0')), hugeSurface});

    struct Case {
        const char* what;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {"missing file", path(QStringLiteral("none.zprj")), QStringLiteral("none.zprj")},
        {"wrong signature", file(QStringLiteral("sig.zprj"), badSignature),
         QString::fromLatin1(StrMsgInvalidFileFormat)},
        {"cut-short entry", file(QStringLiteral("cut.zprj"), cut), QString::fromLatin1(StrMsgStreamReadError)},
        {"bad surface file",
         archive(QStringLiteral("bad.zprj"),
                 {{"mainimage.qbti", photo}, {"si0000000000.qbt", surface.left(600)}, favorites}),
         format(text(ProjectTexts::StrMsgProjectSurfaceDamaged),
                {0, QString::fromLatin1(StrMsgInvalidSurfaceInfoFile)})},
        {"surface larger than the photo",
         archive(QStringLiteral("larger.zprj"), {{"mainimage.qbti", photo},
                                                 {"si0000000000.qbt", surface},
                                                 {"si0000000001.qbt", largerSurface},
                                                 favorites}),
         format(text(ProjectTexts::StrMsgProjectSurfaceSize), {1, 80, 54, 72, 54})},
        {"huge surface count", archive(QStringLiteral("many.zprj"), many),
         format(text(ProjectTexts::StrMsgProjectTooManySurfaces), {MaxProjectSurfaces})},
        {"huge surface pixels", archive(QStringLiteral("huge.zprj"), huge),
         textBeforeFigures(ProjectTexts::StrMsgProjectTooLarge)},
        {"photo that is no picture",
         archive(QStringLiteral("nopic.zprj"), {{"mainimage.qbti", "not a picture"}, favorites}),
         format(text(ProjectTexts::StrMsgProjectPhotoDamaged), {QString()})},
        {"photo of another format",
         archive(QStringLiteral("png.zprj"), {{"mainimage.qbti", pngBytes(work.photo)}, favorites}),
         format(text(ProjectTexts::StrMsgProjectPhotoDamaged), {text(fImage::StrMsgSupportedFileFormats)})},
        {"photo entry larger than its picture allows",
         archive(QStringLiteral("padded.zprj"), {{"mainimage.qbti", photo + QByteArray(17 << 20, '\0')}, favorites}),
         format(text(ProjectTexts::StrMsgProjectEntryTooLarge), {QStringLiteral("mainimage.qbti"), 72, 54})},
        // A file with no entry of a project is none.
        {"empty file", file(QStringLiteral("empty.zprj"), {}), text(ProjectTexts::StrMsgProjectLacksParts)},
        {"bare signature", file(QStringLiteral("signature.zprj"), "QBT2009"),
         text(ProjectTexts::StrMsgProjectLacksParts)},
        {"only unknown entries",
         archive(QStringLiteral("unknown.zprj"), {{"notes.txt", "x"}, {"si0000000001.qbt", surface}}),
         text(ProjectTexts::StrMsgProjectLacksParts)},
    };
    const QStringList before = scratchFiles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = messageOf([&] { ReadProject(c.file); });
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
    }
    EXPECT_EQ(scratchFiles(), before);
}

TEST_F(ProjectFile, EntryNamesNeverBecomePaths)
{
    Work work;
    const QString outside = QDir(zv::sys::processTempFolder().path()).absoluteFilePath(QStringLiteral("../x"));
    QFile::remove(outside);
    QFile::remove(QStringLiteral("/etc/x"));
    const QString file = archive(QStringLiteral("names.zprj"), {{"mainimage.qbti", encodeJpeg(work.photo)},
                                                                {"../x", "outside"},
                                                                {"/etc/x", "outside"},
                                                                {"FavoriteColors.qbtfc", {}}});
    EXPECT_EQ(entryNames(file), QStringList({"mainimage.qbti", "x", "x", "FavoriteColors.qbtfc"}));

    // Names as another writer could store them, with their folders.
    const QString foreign = this->file(QStringLiteral("foreign.zprj"),
                                       readBytes(file) + rawEntry("../x", "outside") + rawEntry("/etc/x", "outside"));
    const QStringList before = scratchFiles();
    EXPECT_EQ(ReadProject(foreign).photo.size(), kSize);
    EXPECT_FALSE(QFile::exists(outside));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/x")));
    EXPECT_EQ(scratchFiles(), before);
}

TEST_F(ProjectFile, TextsThatTheFileCannotHoldAreRefusedBeforeWriting)
{
    const QString target = file(QStringLiteral("p.zprj"), "previous");
    const auto refused = [&](const std::function<void(Work&)>& change) {
        Work work;
        work.add(QStringLiteral("Wall"), QRect(5, 5, 20, 20));
        change(work);
        const QString message = messageOf([&] { WriteProject(target, work.snapshot()); });
        EXPECT_EQ(readBytes(target), "previous");
        return message;
    };
    const QString tooLong(256, QLatin1Char('n'));
    EXPECT_EQ(refused([&](Work& w) { w.surfaces[0]->Name = tooLong; }), *StoredTextProblem(tooLong));
    EXPECT_TRUE(refused([&](Work& w) { w.surfaces[0]->ColorName = QString::fromUtf8("Бежевый"); }).contains("Бежевый"));
    EXPECT_TRUE(refused([&](Work& w) {
                    w.favorites = {QString::fromUtf8("Ωχρα;1@"), QString::fromUtf8("Ő;2@")};
                }).contains(QString::fromUtf8("Ő;2@")));
    EXPECT_TRUE(refused([&](Work& w) { w.favorites = {QStringLiteral("A;1@tail")}; }).contains("A;1@tail"));
    EXPECT_EQ(scratchFiles(), QStringList());
}

TEST(StoredTexts, FitTheWindows1253FieldOrSayWhyNot)
{
    EXPECT_FALSE(StoredTextProblem(QString(255, QChar(0x3A9))));
    EXPECT_FALSE(StoredTextProblem(QString::fromUtf8("Τοίχος σαλονιού € 2")));
    const std::optional<QString> tooLong = StoredTextProblem(QString(256, QLatin1Char('a')));
    ASSERT_TRUE(tooLong);
    EXPECT_TRUE(tooLong->contains(QStringLiteral("255")));
    const std::optional<QString> outside = StoredTextProblem(QString::fromUtf8("Wand ж ő ж"));
    ASSERT_TRUE(outside);
    EXPECT_TRUE(outside->contains(QString::fromUtf8("«жő»"))) << outside->toStdString();
}

// Every write of a save, in turn, fails as on a full disk: the previous project stays byte
// for byte, and no scratch file stays behind.
TEST_F(ProjectFile, SaveFailingAtAnyWriteLeavesThePreviousFile)
{
    // Large enough for the archive to take several writes.
    Work work(QSize(400, 300));
    work.add(QString::fromUtf8("Τοίχος"), QRect(5, 5, 300, 200));
    work.add(QStringLiteral("Door"), QRect(30, 10, 300, 250));
    work.favorites = {QStringLiteral("A;1@")};
    const QString target = path(QStringLiteral("p.zprj"));
    WriteProject(target, Work().snapshot());
    const QByteArray previous = readBytes(target);
    const QStringList folders{QDir(path({})).canonicalPath(),
                              QDir(zv::sys::processTempFolder().path()).canonicalPath()};

    const int failures = zv::test::FailEachWriteInTurn(
        folders,
        [&] {
            WriteProject(target, work.snapshot());
            return true;
        },
        [&](int failAt, bool reportedSuccess) {
            SCOPED_TRACE(failAt);
            EXPECT_FALSE(reportedSuccess);
            EXPECT_EQ(readBytes(target), previous);
            EXPECT_EQ(scratchFiles(), QStringList());
            EXPECT_EQ(QDir(path({})).entryList(QDir::Files | QDir::Hidden), QStringList{"p.zprj"});
        });
    EXPECT_GE(failures, 8); // photo, two surfaces, favourites and several of the archive
    EXPECT_EQ(ReadProject(target).surfaces.size(), 2u);
}

namespace {

// A file whose reads are counted.
class CountingFile : public QIODevice {
public:
    explicit CountingFile(const QString& path) : file_(path)
    {
        EXPECT_TRUE(file_.open(QIODevice::ReadOnly));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 bytesRead() const { return read_; }
    qint64 size() const override { return file_.size(); }
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && file_.seek(pos); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 got = file_.read(data, maxSize);
        read_ += std::max<qint64>(got, 0);
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QFile file_;
    qint64 read_ = 0;
};

} // namespace

// Small files that would cost the machine's memory: holes that take no room on disk, areas
// of one-pixel stripes, pictures larger than their files. Each is refused before its holes
// are read or any picture is decoded (every picture here holds headers only, or shows a
// frame other than its own, so decoding any would fail with another message), and no
// surface of it is left alive.
TEST_F(ProjectFile, HostileProjectsAreRefusedBeforeTheyCostMemory)
{
    const QByteArray smallPhoto = encodeJpeg(zv::app::test::photo(kSize.width(), kSize.height()));
    Work work;
    work.add(QStringLiteral("Wall"), QRect(5, 5, 20, 20));
    const QByteArray surface = SurfaceInfoBytes(*work.surfaces[0]);
    const auto surfaceName = [](int i) { return ProjectSurfaceEntry(i); };
    const QString photoName = QString::fromLatin1(ProjectPhotoEntry);
    const QString favoritesName = QString::fromLatin1(ProjectFavoritesEntry);
    const qint64 maxEntry = 0x7FFFFFFF;

    // The reported file: each surface a valid one followed by about 2 GB of hole.
    const QString reported = path(QStringLiteral("sparse4g.zprj"));
    ASSERT_TRUE(writeSparseArchive(reported, {{photoName, smallPhoto},
                                              {surfaceName(0), surface, maxEntry - surface.size()},
                                              {surfaceName(1), surface, maxEntry - surface.size()},
                                              {favoritesName, {}}}));
    ASSERT_GT(QFileInfo(reported).size(), qint64(4) << 30);
    // Without a photo, three surfaces whose headers announce 900 MB pictures each, which a
    // surface of any photo could hold: together they pass what a project may keep.
    QByteArray hugeHeader(SurfaceInfoHeaderSize, '\0');
    qToLittleEndian(qint32(900) << 20, hugeHeader.data() + 524);
    QList<SparseEntry> unbounded;
    for (int i = 0; i < 3; ++i)
        unbounded.append({surfaceName(i), hugeHeader, qint64(900) << 20});
    unbounded.append({favoritesName, {}});
    const QString noPhoto = path(QStringLiteral("sparse-nophoto.zprj"));
    ASSERT_TRUE(writeSparseArchive(noPhoto, unbounded));
    ASSERT_GT(QFileInfo(noPhoto).size(), MaxProjectBytes);
    // Within the file bound, entries far beyond what a surface of the photo can take.
    const QString sparse = path(QStringLiteral("sparse.zprj"));
    ASSERT_TRUE(writeSparseArchive(sparse, {{photoName, smallPhoto},
                                            {surfaceName(0), surface, qint64(600) << 20},
                                            {surfaceName(1), surface, qint64(600) << 20},
                                            {favoritesName, {}}}));
    // A hole of 1 MB after the mask, which an entry of that photo could hold.
    const QString junk = path(QStringLiteral("junk.zprj"));
    ASSERT_TRUE(
        writeSparseArchive(junk, {{photoName, smallPhoto}, {surfaceName(0), surface, 1 << 20}, {favoritesName, {}}}));

    // Ten surfaces of one-pixel stripes on a 4000 x 3000 photo: 6 million spans each.
    const QByteArray stripesPicture = headerOnlyJpeg(4000, 3000);
    const QByteArray stripes = surfaceFile(stripesPicture, g4Mask(4000, 3000, [](int x) { return x % 2 == 0; }));
    QList<SparseEntry> striped{{photoName, headerOnlyJpeg(4000, 3000)}, {favoritesName, {}}};
    for (int i = 0; i < 10; ++i)
        striped.append({surfaceName(i), stripes});
    const QString stripesFile = path(QStringLiteral("stripes.zprj"));
    ASSERT_TRUE(writeSparseArchive(stripesFile, striped));

    // Four colour surfaces of 11585 x 11585 pixels, each 536 MB at 4 bytes a pixel.
    const QByteArray red = surfaceFile(headerOnlyJpeg(11585, 11585), g4Mask(11585, 11585, [](int) { return true; }));
    QList<SparseEntry> reds{{photoName, headerOnlyJpeg(11585, 11585)}, {favoritesName, {}}};
    for (int i = 0; i < 4; ++i)
        reds.append({surfaceName(i), red});
    const QString redFile = path(QStringLiteral("red.zprj"));
    ASSERT_TRUE(writeSparseArchive(redFile, reds));

    // A photo whose frame of 4000 x 3000 pixels hides behind stray bytes, after which a frame
    // of the surface's 72 x 54 lies in a comment: the photo's size is the decoder's, and the
    // surface does not match it.
    QImage flat(4000, 3000, QImage::Format_RGB32);
    flat.fill(qRgb(0, 0, 255));
    zv::imaging::test::LibjpegWriting arithmetic;
    arithmetic.arithmetic = true;
    const QByteArray hiddenPhoto =
        zv::imaging::test::withFrameBehindStrayBytes(zv::imaging::test::libjpegFile(flat, arithmetic), kSize);
    const QString hiddenFile = path(QStringLiteral("hidden.zprj"));
    ASSERT_TRUE(
        writeSparseArchive(hiddenFile, {{photoName, hiddenPhoto}, {surfaceName(0), surface}, {favoritesName, {}}}));

    const QString tooLargeEntry = format(text(ProjectTexts::StrMsgProjectEntryTooLarge), {surfaceName(0), 72, 54});
    struct Case {
        const char* what;
        QString file;
        QString message;
        qint64 mostRead;
    };
    const Case cases[] = {
        {"2 GB holes", reported, textBeforeFigures(ProjectTexts::StrMsgProjectTooLarge), 64 << 10},
        {"surfaces past 2 GB without a photo", noPhoto, textBeforeFigures(ProjectTexts::StrMsgProjectTooLarge),
         64 << 10},
        {"600 MB holes", sparse, tooLargeEntry, 64 << 10},
        {"bytes after the mask", junk,
         format(text(ProjectTexts::StrMsgProjectSurfaceDamaged),
                {0, QString::fromLatin1(StrMsgInvalidSurfaceInfoFile)}),
         64 << 10},
        {"stripe areas", stripesFile, textBeforeFigures(ProjectTexts::StrMsgProjectAreasTooIntricate),
         QFileInfo(stripesFile).size() + (64 << 10)},
        {"large colour surfaces", redFile, textBeforeFigures(ProjectTexts::StrMsgProjectTooLarge),
         QFileInfo(redFile).size() + (64 << 10)},
        {"a photo's frame behind stray bytes", hiddenFile,
         format(text(ProjectTexts::StrMsgProjectSurfaceSize), {0, 72, 54, 4000, 3000}),
         QFileInfo(hiddenFile).size() + (64 << 10)},
    };
    const qsizetype live = TSurfaceInfo::LiveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CountingFile device(c.file);
        const QString message = messageOf([&] { ReadProject(device, c.file); });
        EXPECT_TRUE(message.contains(c.message)) << message.toStdString();
        EXPECT_LE(device.bytesRead(), c.mostRead);
        EXPECT_EQ(TSurfaceInfo::LiveCount(), live);
    }
    // Opened by name, a file larger than any project is refused before it is read.
    EXPECT_TRUE(messageOf([&] {
                    ReadProject(reported);
                }).contains(QCoreApplication::translate("zv::files", "The file is too large.")));
    EXPECT_TRUE(messageOf([&] { ReadProject(sparse); }).contains(tooLargeEntry));
}

// A grey photo of the most pixels a photo may have, with one surface whose area is a
// checkerboard (one span for every two pixels), takes about 2 GB open in the work area. In a
// process whose address space has no more room than a project may take, it is refused as
// too large (after a bare reading of its entries) rather than costing that or failing.
TEST_F(ProjectFile, ACheckerboardPastTheBoundIsRefusedWhereItCouldNotBeOpened)
{
    const QString file = path(QStringLiteral("checker.zprj"));
    ASSERT_TRUE(writeSparseArchive(file, checkerProject(11585, 11585)));
    const QString tooLarge = textBeforeFigures(ProjectTexts::StrMsgProjectTooLarge);
    EXPECT_EXIT(
        {
            zv::test::limitAddressSpaceToCurrentPlus(rlim_t(MaxProjectBytes));
            try {
                ReadProject(file);
                std::fprintf(stderr, "opened\n");
            } catch (const ProjectFileError& e) {
                std::fprintf(stderr, "%s\n",
                             e.message().startsWith(tooLarge) ? "refused as too large" : qPrintable(e.message()));
                _exit(e.message().startsWith(tooLarge) ? 0 : 2);
            }
            _exit(1);
        },
        testing::ExitedWithCode(0), "refused as too large");
}

// A child whose limit cannot be set ends at once and says so, rather than run its step
// with no limit; one whose limit is set cannot allocate past it.
TEST(AddressSpace, ALimitThatCannotBeSetEndsTheChildLoudly)
{
    struct Case {
        const char* what;
        rlim_t hardRoom; // the hard limit, above what the child maps; 0 leaves it
        rlim_t room;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"above the hard limit", rlim_t(256) << 20, rlim_t(1) << 30, zv::test::AddressSpaceNotLimited,
         "not limited .* above the hard limit"},
        {"within the hard limit", rlim_t(1) << 30, rlim_t(64) << 20, 0, "allocation refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                if (c.hardRoom) {
                    rlimit hard{};
                    getrlimit(RLIMIT_AS, &hard);
                    long pages = 0;
                    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
                        if (std::fscanf(statm, "%ld", &pages) != 1)
                            pages = 0;
                        std::fclose(statm);
                    }
                    hard.rlim_max = hard.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + c.hardRoom;
                    if (setrlimit(RLIMIT_AS, &hard) != 0)
                        _exit(3);
                }
                zv::test::limitAddressSpaceToCurrentPlus(c.room);
                // Mapped, not allocated: the address sanitizer's allocator ends the process on
                // a refusal of its own.
                void* block =
                    mmap(nullptr, std::size_t(c.room) * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                std::fprintf(stderr, "%s\n", block != MAP_FAILED ? "allocated past the limit" : "allocation refused");
                _exit(block != MAP_FAILED ? 1 : 0);
            },
            testing::ExitedWithCode(c.exitCode), c.says);
    }
}

// What reading would refuse is not written: the previous file stays, and no scratch file.
// Pictures that their areas' boxes make too large are refused before any is encoded.
TEST_F(ProjectFile, ProjectsThatCouldNotBeOpenedAgainAreNotWritten)
{
    const QImage stripes = columnMask(4000, 3000, [](int x) { return x % 2 == 0; });
    ImagingControl marking;
    marking.SetBitmap(Picture(stripes));
    marking.SetRgnColor(0xFFFFFF, L_RGN_SET);
    QImage grey(stripes.size(), QImage::Format_Grayscale8);
    grey.fill(128);
    TSurfaceInfo striped;
    striped.Region = marking.GetRgnHandle();
    striped.ImageControl.SetBitmap(Picture(grey));
    striped.ImageControl.SetRgnHandle(striped.Region, 0, 0, L_RGN_SET);

    // An area of the whole 11585 x 11585 picture: its box takes 536 MB at 4 bytes a pixel.
    QImage patch(16, 16, QImage::Format_Grayscale8);
    patch.fill(128);
    const Picture large = Picture::Part(QSize(11585, 11585), patch, {0, 0});
    marking.SetBitmap(large);
    marking.SetRgnRect(0, 0, large.width(), large.height(), L_RGN_SET);
    TSurfaceInfo whole;
    whole.Region = marking.GetRgnHandle();
    whole.ImageControl.SetBitmap(large);
    whole.ImageControl.SetRgnHandle(whole.Region, 0, 0, L_RGN_SET);

    struct Case {
        const char* what;
        QList<const TSurfaceInfo*> surfaces;
        ResString message;
    };
    const Case cases[] = {
        {"stripe areas", {&striped, &striped, &striped}, ProjectTexts::StrMsgProjectAreasTooIntricate},
        {"large boxes", {&whole, &whole, &whole, &whole, &whole}, ProjectTexts::StrMsgProjectTooLarge},
    };
    const QString target = file(QStringLiteral("p.zprj"), "previous");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = messageOf([&] { WriteProject(target, {{}, {}, c.surfaces, {}}); });
        EXPECT_TRUE(message.startsWith(textBeforeFigures(c.message))) << message.toStdString();
        EXPECT_EQ(readBytes(target), "previous");
        EXPECT_EQ(scratchFiles(), QStringList());
    }
}

namespace {

// A Group 4 mask of that size, white inside the ellipse inscribed in box.
QByteArray ellipseMask(QSize size, const QRect& box)
{
    QImage mask(size, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);
    const Region area = Region::ellipse(box, mask.rect());
    for (int y = area.top(); y < area.bottom(); ++y)
        for (const Span& s : area.row(y))
            for (int x = s.x0; x < s.x1; ++x)
                mask.scanLine(y)[x >> 3] |= uchar(0x80 >> (x & 7));
    return encodeTiffG4(mask);
}

} // namespace

// Sixty surfaces of a 24-megapixel photo, whose pictures at the photo's size would take
// 5.8 GB: each is kept, and reckoned, for its area's bounding box, so the project opens,
// is saved again and opens again. The pictures are encoded from small parts, so no
// photo-sized picture is made but the opened photo.
TEST_F(ProjectFile, ManySurfacesOfALargePhotoOpenAndAreSavedAgain)
{
    const QSize size(6000, 4000);
    QImage patch(64, 64, QImage::Format_RGB32);
    patch.fill(qRgb(150, 120, 90));
    const QByteArray picture = encodeJpegPart(patch, {0, 0}, size, SurfacePictureJpeg);
    QList<std::pair<QString, QByteArray>> entries{
        {QString::fromLatin1(ProjectPhotoEntry), encodeJpegPart(patch, {0, 0}, size, {90, ChromaSubsampling::Yuv420})}};
    std::vector<QRect> boxes;
    for (int i = 0; i < 60; ++i) {
        boxes.emplace_back((i % 10) * 600 + 10 * (i % 7), (i / 10) * 660, 420 + 20 * (i % 5), 380 + 40 * (i % 3));
        entries.append({ProjectSurfaceEntry(i), surfaceFile(picture, ellipseMask(size, boxes.back()))});
    }
    entries.append({QString::fromLatin1(ProjectFavoritesEntry), {}});
    const QString first = archive(QStringLiteral("p.zprj"), entries);

    ProjectContents opened = ReadProject(first);
    ASSERT_EQ(opened.photo.size(), size);
    ASSERT_EQ(opened.surfaces.size(), boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TSurfaceInfo& s = *opened.surfaces[i];
        EXPECT_EQ(s.ImageControl.Bitmap().size(), size);
        EXPECT_EQ(s.ImageControl.Bitmap().storedRect(), s.Region.region()->bounds());
        EXPECT_TRUE(boxes[i].contains(s.Region.region()->bounds()));
    }

    const QString again = path(QStringLiteral("again.zprj"));
    WriteProject(again, Work::from(std::move(opened)).snapshot());
    EXPECT_EQ(ReadProject(again).surfaces.size(), boxes.size());
}
