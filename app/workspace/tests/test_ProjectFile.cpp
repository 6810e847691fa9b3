#include "app/workspace/ProjectFile.h"

#include "app/data/tests/TestFiles.h"
#include "app/data/uImageDBUtilities.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/tests/WorkFixtures.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/Probe.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Text.h"
#include "tests/support/PngBytes.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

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

// An entry as any writer could store it, with the name exactly as given.
QByteArray rawEntry(const QByteArray& name, const QByteArray& data)
{
    const auto le32 = [](qsizetype v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = char((quint32(v) >> (8 * i)) & 0xFF);
        return b;
    };
    QByteArray e = le32(name.size()) + name + le32(data.size()) + data;
    ScrambleBytes(e.data(), e.size());
    return e;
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

    // From any other file: the best JPEG, full-resolution colour.
    work.photoJpegFile.clear();
    WriteProject(file, work.snapshot());
    const QByteArray stored = entryData(file, "mainimage.qbti");
    EXPECT_EQ(probeData(stored).format, FILE_JPEG);
    const ProjectContents back = ReadProject(file);
    EXPECT_EQ(back.photoJpegFile, stored);
    EXPECT_LE(maxDifference(back.photo, work.photo), 2);
}

TEST_F(ProjectFile, TenSaveOpenCyclesChangeNoPixelByMoreThanTwoLevels)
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
    EXPECT_LE(maxDifference(work.photo, photo), 2);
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

    // A photo header that claims 8000 x 8000: 34 surfaces of it pass 2^31 pixels.
    QByteArray hugePhoto = photo;
    const qsizetype sof = hugePhoto.indexOf(QByteArray("\xFF\xC0", 2));
    hugePhoto.replace(sof + 5, 4, QByteArray("\x1F\x40\x1F\x40", 4));

    const QString good =
        archive(QStringLiteral("good.zprj"), {{"mainimage.qbti", photo}, {"si0000000000.qbt", surface}});
    QByteArray cut = readBytes(good);
    cut.chop(100);
    QByteArray badSignature = readBytes(good);
    badSignature[3] = 'X';

    QList<std::pair<QString, QByteArray>> many{{"mainimage.qbti", photo}};
    for (int i = 0; i <= MaxProjectSurfaces; ++i)
        many.append({QStringLiteral("si%1.qbt").arg(i, 10, 10, QLatin1Char('0')), "x"});
    QList<std::pair<QString, QByteArray>> huge{{"mainimage.qbti", hugePhoto}};
    for (int i = 0; i < 34; ++i)
        huge.append({QStringLiteral("si%1.qbt").arg(i, 10, 10, QLatin1Char('0')), "x"});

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
         archive(QStringLiteral("bad.zprj"), {{"mainimage.qbti", photo}, {"si0000000000.qbt", surface.left(600)}}),
         format(text(ProjectTexts::StrMsgProjectSurfaceDamaged),
                {0, QString::fromLatin1(StrMsgInvalidSurfaceInfoFile)})},
        {"surface larger than the photo",
         archive(QStringLiteral("larger.zprj"),
                 {{"mainimage.qbti", photo}, {"si0000000000.qbt", surface}, {"si0000000001.qbt", largerSurface}}),
         format(text(ProjectTexts::StrMsgProjectSurfaceSize), {1, 80, 54, 72, 54})},
        {"huge surface count", archive(QStringLiteral("many.zprj"), many),
         format(text(ProjectTexts::StrMsgProjectTooManySurfaces), {MaxProjectSurfaces})},
        {"huge surface pixels", archive(QStringLiteral("huge.zprj"), huge),
         format(text(ProjectTexts::StrMsgProjectTooLarge), {34, 8000, 8000, 2147})},
        {"photo that is no picture", archive(QStringLiteral("nopic.zprj"), {{"mainimage.qbti", "not a picture"}}),
         format(text(ProjectTexts::StrMsgProjectPhotoDamaged), {QString()})},
        {"photo of another format", archive(QStringLiteral("png.zprj"), {{"mainimage.qbti", pngBytes(work.photo)}}),
         format(text(ProjectTexts::StrMsgProjectPhotoDamaged), {text(fImage::StrMsgSupportedFileFormats)})},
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
