// Checks the demo data as the build wrote it into the program folder, read back through the
// program's own readers.
#include "tools/demo-data/DemoDocs.h"
#include "tools/demo-data/DemoResources.h"
#include "tools/demo-data/DemoVideos.h"
#include "tools/demo-rooms/DemoRooms.h"

#include "app/data/CatalogFiling.h"
#include "app/data/qbtTokenFns.h"
#include "app/data/uAppInitialize.h"
#include "app/data/uImageDBUtilities.h"
#include "platform/imaging/codecs/ImageFile.h"
#include "platform/ui/Text.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include "tests/support/TestPaths.h"

using namespace zv::app;

namespace {

QString ProgramFile(const QString& name)
{
    return QDir(zv::test::ProgramPath()).filePath(name);
}

// Keeps what FileCatalog delivers, keyed by caption; if a caption arrives twice, only its last
// rows are kept. Colour info is ignored.
class RecordingReceiver : public CatalogReceiver {
public:
    void SetColorInfo(const TqbtColorInfo&) override {}
    void AddColorCatalog(const QString&, const QString& caption, const QStringList& rows) override
    {
        catalog[caption] = rows;
    }
    void AddColorCombinations(const QString& caption, const QStringList& rows) override
    {
        combinations[caption] = rows;
    }
    std::map<QString, QStringList> catalog, combinations;
};

// Returns the tool's standard output decoded as UTF-8; standard error is not captured. A timeout
// or non-zero exit is a non-fatal expectation, so the caller still gets whatever output there was.
QString RunTool(const char* tool, const QStringList& args)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << tool;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Requires at least 300 colours, drawn from exactly the listed categories (no more and no fewer).
// Filing the archive must raise no message, must fill every catalogue node and must give each
// combination node at least 8 rows.
TEST(DemoData, CatalogFilesEveryNodeAndResolvesEveryCombination)
{
    AcoColorList table;
    LoadColorCatalog(ProgramFile(QString::fromLatin1(CatalogArchiveName)), table);
    EXPECT_GE(table.size(), 300);
    std::set<int> categories;
    for (const AcoColor& colour : table)
        categories.insert(colour.Category);
    EXPECT_EQ(categories, (std::set<int>{ccNone, ccSCode, ccRal, ccPalexor, ccClassic, ccModern, ccArtDeco,
                                         ccNeoClassic, ccTraditional, ccLm156, ccJuniorTint, ccWhite}));

    RecordingReceiver receiver;
    QStringList messages;
    // Every message counts as a failure, and all of them are printed together.
    FileCatalog(table, ProgramFile(QString::fromLatin1(CatalogArchiveName)), receiver,
                [&](const QString& message) { messages.append(message); });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    for (const CatalogNode& node : CatalogNodes)
        EXPECT_FALSE(receiver.catalog[QString::fromLatin1(node.caption)].isEmpty()) << node.caption;
    for (const CombinationNode& node : CombinationNodes) {
        const QStringList& rows = receiver.combinations[QString::fromLatin1(node.caption)];
        EXPECT_GE(rows.size(), 8) << node.caption;
        // Each ';'-separated field of each row is read with toInt and must not be negative.
        for (const QString& row : rows)
            for (const QString& index : row.split(QLatin1Char(';')))
                EXPECT_GE(index.toInt(), 0) << node.caption << ": " << row.toStdString();
    }
}

TEST(DemoData, LogoAndSloganArePicturesWithAlpha)
{
    // A fully transparent top-left pixel shows that the alpha channel is actually used, not merely
    // present in the format.
    for (const char* entry : {"logo-zepra", "brushfree.Color"}) {
        const QImage picture = QImage::fromData(
            ExtractEntryToStream(ProgramFile(QString::fromLatin1(CatalogArchiveName)), QString::fromLatin1(entry)));
        ASSERT_FALSE(picture.isNull()) << entry;
        EXPECT_TRUE(picture.hasAlphaChannel()) << entry;
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << entry;
    }
}

// Walks every room type and style. Each picture needs the whole room as layer 0, at the origin and
// at the header's size, plus at least two surface layers.
TEST(DemoData, EverySampleRoomIsLayeredInsideTheRoomAndLight)
{
    using namespace zv::demo;
    for (int type = FirstRoomType; type <= LastRoomType; ++type) {
        for (int style = 1; style <= StyleCount; ++style) {
            const QString entry = RoomEntryName(type, style);
            SCOPED_TRACE(entry.toStdString());
            // The entry is looked up under its upper-cased name.
            QByteArray data = ExtractEntryToStream(ProgramFile(QStringLiteral("Nuvo.qdb")), entry.toUpper());
            QBuffer device(&data);
            device.open(QIODevice::ReadOnly);
            const zv::imaging::PsdHeader header = zv::imaging::readPsdHeader(device);
            ASSERT_GE(header.layers, 3);
            const zv::imaging::ImageLayer room = zv::imaging::decodeLayer(data, 0);
            EXPECT_EQ(room.image.size(), QSize(header.width, header.height));
            EXPECT_EQ(room.offset, QPoint(0, 0));
            for (int i = 1; i < header.layers; ++i) {
                const zv::imaging::ImageLayer layer = zv::imaging::decodeLayer(data, i);
                // Each surface layer, placed at its offset, must lie fully inside the room.
                EXPECT_TRUE(QRect(QPoint(), room.image.size()).contains(QRect(layer.offset, layer.image.size()))) << i;
                // This is the mean grey weighted by alpha, so transparent pixels do not count. For
                // example, grey 200 at alpha 255 and grey 50 at alpha 0 give 200. Each surface
                // must average at least 185.
                double sum = 0, weight = 0;
                for (int y = 0; y < layer.image.height(); ++y)
                    for (int x = 0; x < layer.image.width(); ++x) {
                        const QRgb p = layer.image.pixel(x, y);
                        sum += qGray(p) * qAlpha(p);
                        weight += qAlpha(p);
                    }
                // A layer whose alpha is zero everywhere fails here instead of dividing by zero.
                ASSERT_GT(weight, 0) << i;
                EXPECT_GE(sum / weight, 185.0) << i;
            }
        }
    }
}

// For both list names of each archive, the line count must equal the clip count. Each line's
// second '|' field (the title) must not be empty, and its third field must name an entry of the
// same archive.
TEST(DemoData, VideoListsNameVideosOfTheirOwnArchive)
{
    for (const zv::demo::DemoVideoArchive& archive : zv::demo::DemoVideoArchives()) {
        const QString path = ProgramFile(QString::fromLatin1(archive.archive));
        for (const char* language : {"1032", "0009"}) {
            const QString list =
                QStringLiteral("VideoInfo%1.%2.txt").arg(QLatin1String(archive.mode), QLatin1String(language));
            SCOPED_TRACE(list.toStdString());
            const QByteArray text = ExtractEntryToStream(path, list);
            ASSERT_FALSE(text.isEmpty());
            const QStringList lines = zv::ui::splitLines(QString::fromUtf8(text));
            ASSERT_EQ(lines.size(), archive.clips.size());
            for (const QString& line : lines) {
                EXPECT_FALSE(GetToken(line, 2, QLatin1Char('|')).isEmpty());
                const QByteArray video = ExtractEntryToStream(path, GetToken(line, 3, QLatin1Char('|')));
                ASSERT_GT(video.size(), 1000) << line.toStdString();
                // In an MP4 file, bytes 4 to 7 hold the type of the first box, "ftyp".
                EXPECT_EQ(video.mid(4, 4), QByteArrayLiteral("ftyp")) << line.toStdString();
            }
        }
    }
}

// pdfinfo must report at least 3 pages. pdftotext's output is then counted as characters in U+0370
// to U+03FF against lowercase ASCII letters.
TEST(DemoData, HelpDocumentsOpenAndSpeakTheirLanguage)
{
    for (const zv::demo::HelpDocument& document : zv::demo::HelpDocuments()) {
        const QString path = ProgramFile(QStringLiteral("docs/") + QString::fromLatin1(document.file));
        SCOPED_TRACE(document.file);
        const QString info = RunTool(ZV_PDFINFO, {path});
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
        EXPECT_GE(pages.captured(1).toInt(), 3);
        const QString text =
            RunTool(ZV_PDFTOTEXT, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        int greek = 0, latin = 0;
        for (QChar c : text) {
            greek += c.unicode() >= 0x0370 && c.unicode() <= 0x03FF;
            latin += (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        }
        // A Greek document needs more than four Greek letters per Latin one; 5000 Greek against
        // 1200 Latin passes (5000 > 4800). Any other document must hold no Greek at all, and every
        // document needs more than 1000 counted letters.
        if (document.greek)
            EXPECT_GT(greek, 4 * latin);
        else
            EXPECT_EQ(greek, 0);
        EXPECT_GT(greek + latin, 1000);
    }
}

TEST(DemoData, ResourcePicturesLoadAtTheirSize)
{
    const QString folder = ProgramFile(QString::fromLatin1(ResourceFolderName));
    for (const zv::demo::ResourcePicture& picture : zv::demo::ResourcePictures()) {
        SCOPED_TRACE(picture.name);
        // Files are looked up under the lower-cased resource name.
        const QImage image = LoadPngResource(folder, QString::fromLatin1(picture.name).toLower());
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
        EXPECT_EQ(image.hasAlphaChannel(), picture.alpha);
        // An advert fills the report band's width; it keeps clear of the frame that the page
        // template draws 10 pixels in from either side.
        if (picture.alpha) {
            // Checks the outermost columns and those just inside the frame on every row. For a
            // 718-wide advert these are columns 0, 11, 706 and 717.
            for (int y = 0; y < image.height(); ++y)
                for (const int x : {0, 11, image.width() - 12, image.width() - 1})
                    ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
        }
    }
    EXPECT_EQ(zv::demo::ResourcePictures().size(), 10);
}

// The reports show one advert picture per room in both languages, under a caption from the
// string table: the picture's own texts are catalogue codes and the demo badge, no words.
TEST(DemoData, AdvertsCarryNoWordsOfEitherLanguage)
{
    // Matches an optional prefix of one to three capital letters and a space, then two to four
    // digits, then an optional "-A" or "-B", such as "AB 123-A". The only other accepted text is
    // exactly "DEMO".
    const QRegularExpression code(QStringLiteral("^(?:[A-Z]{1,3} )?[0-9]{2,4}(?:-[AB])?$|^DEMO$"));
    int adverts = 0;
    for (const zv::demo::ResourcePicture& picture : zv::demo::ResourcePictures()) {
        if (!picture.alpha)
            continue;
        ++adverts;
        const QStringList texts = zv::demo::AdvertTexts(QString::fromLatin1(picture.name));
        // Expects three colour codes and the badge.
        EXPECT_EQ(texts.size(), 4) << picture.name;
        for (const QString& text : texts)
            EXPECT_TRUE(code.match(text).hasMatch()) << picture.name << ": " << text.toStdString();
    }
    // Exactly seven pictures carry alpha. A name outside the adverts must throw.
    EXPECT_EQ(adverts, 7);
    EXPECT_THROW(zv::demo::AdvertTexts(QStringLiteral("repViewer.QRGrImage1")), std::invalid_argument);
}
