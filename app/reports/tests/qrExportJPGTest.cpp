/*
 * Tests the JPEG export filter. The first test covers how a chosen file name becomes one file name
 * per page. The fixture then feeds the filter a three-page source with page 2 missing and checks
 * what lands in a temporary folder: one baseline, quality 90 file per page that can be had, and
 * stale files replaced. It also checks that files written before a failed page stay, and that a
 * write cut short anywhere leaves each page file whole, either old or new. The filter is driven as
 * attach, beginExport, finishExport.
 */
#include "app/reports/qrExportJPG.h"
#include "platform/reports/PageSource.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "tests/support/WriteFaults.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using zv::reports::Page;

TEST(QrExportJpgNames, BasePathAndNumberedNames)
{
    // One chosen name, the page being written and the page count, with the file name expected for
    // that page.
    struct Case {
        const char* chosen;
        int page;
        int count;
        const char* written;
    };
    // The cases trace the rules. Only the last extension of the file name is dropped (".jpg",
    // ".jpeg" or "a.b.c" to "a.b"), and ".jpg" is always put back. A one-page export keeps the
    // bare name. With more pages the number is padded to three digits (1 gives 001), and a number
    // of four digits is written in full (1000).
    const Case cases[] = {
        {"/work/room.jpg", 1, 1, "/work/room.jpg"},
        {"/work/room.jpg", 1, 3, "/work/room001.jpg"},
        {"/work/room.jpg", 3, 3, "/work/room003.jpg"},
        {"/work/room.jpg", 1000, 1200, "/work/room1000.jpg"},
        {"/work/room.jpeg", 1, 1, "/work/room.jpg"},
        {"/work/room.jpeg", 2, 2, "/work/room002.jpg"},
        {"/work/room", 1, 1, "/work/room.jpg"},
        {"/work/my.docs/room", 1, 1, "/work/my.docs/room.jpg"}, // a dot in a folder is not an extension
        {"/work/my.docs/room", 2, 2, "/work/my.docs/room002.jpg"},
        {"/work/a.b.c", 1, 1, "/work/a.b.jpg"},
        {"room.jpg", 1, 1, "room.jpg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jpgPageFileName(jpgBasePath(QString::fromLatin1(c.chosen)), c.page, c.count),
                  QString::fromLatin1(c.written))
            << c.chosen << " page " << c.page << " of " << c.count;
    }
}

// Pages as a preview holds them; the numbers left out are pages that cannot be had.
class ShownPages : public zv::reports::PageSource {
public:
    int pageCount() const override { return count; }
    // Numbers missing from the map give nullptr, which is how a page that cannot be had looks to
    // the filter. pageCount() is set apart from the map, so the two can disagree.
    std::shared_ptr<const Page> page(int number) const override
    {
        auto found = pages.find(number);
        return found == pages.end() ? nullptr : found->second;
    }
    void add(int number, QColor color)
    {
        // Each page is the 794 x 1123 size the export is begun with, so the file size can be
        // checked against it, and it has a 200 x 200 square of the given colour at (100, 100).
        Page page(QSize(794, 1123));
        page.fillRect(QRectF(100, 100, 200, 200), color);
        pages[number] = std::make_shared<const Page>(page);
    }
    int count = 0;
    std::map<int, std::shared_ptr<const Page>> pages;
};

class QrExportJpgFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Three pages with page 2 missing: the export must skip a page it cannot get, not stop at
        // it.
        shown.count = 3;
        shown.add(1, Qt::red);
        shown.add(3, Qt::blue);
    }
    void exportAs(const QString& name, const zv::reports::Report* source) { exportInto(dir, name, source); }
    void exportInto(const QTemporaryDir& folder, const QString& name, const zv::reports::Report* source)
    {
        // The filter takes the full path chosen by the user and derives the numbered names from it
        // itself.
        TQRJPGExportFilter filter(folder.filePath(name));
        filter.attach(source, &shown);
        filter.beginExport(QSizeF(794, 1123), QFont());
        filter.finishExport();
    }
    // QDir::Files leaves out directories, which the unwritable-page test relies on.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
    QByteArray bytes(const QString& name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    ShownPages shown;
    zv::reports::Report report;
};

TEST_F(QrExportJpgFiles, OneBaselineQuality90FilePerPageSkippingMissingPages)
{
    // A file already there under the first page's name must be replaced, not kept or appended to.
    QFile stale(dir.filePath(QStringLiteral("room001.jpg")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    stale.close();

    // The ".jpeg" name proves the written files take ".jpg" and get numbered, since three pages
    // are counted.
    exportAs(QStringLiteral("room.jpeg"), &report);
    EXPECT_EQ(files(), (QStringList{"room001.jpg", "room003.jpg"}));
    const QImage first(dir.filePath(QStringLiteral("room001.jpg")));
    ASSERT_EQ(first.size(), QSize(794, 1123));
    // (200, 200) lies inside the red square and (50, 50) outside it.
    EXPECT_GT(first.pixelColor(200, 200).red(), 230);
    EXPECT_GT(first.pixelColor(50, 50).blue(), 230);
    EXPECT_LT(first.pixelColor(200, 200).blue(), 30);

    const QByteArray jpeg = bytes(QStringLiteral("room003.jpg"));
    EXPECT_TRUE(jpeg.contains(QByteArray("\xFF\xC0", 2)));  // baseline frame
    EXPECT_FALSE(jpeg.contains(QByteArray("\xFF\xC2", 2))); // no progressive frame
    const qsizetype dqt = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    ASSERT_GE(dqt, 0);
    // After FF DB come two length bytes and one precision and table byte, so +5 is the first entry
    // of the first table. At quality 90 the standard scaling is 200 - 2*90 = 20 %, and the base
    // entry 16 becomes (16*20 + 50) / 100 = 3.
    EXPECT_EQ(static_cast<unsigned char>(jpeg[dqt + 5]), 3); // 16 scaled for quality 90
}

TEST_F(QrExportJpgFiles, AnUnwritablePageKeepsTheEarlierFilesAndRaises)
{
    shown.add(2, Qt::green);
    // A directory under page 2's file name makes that one write fail, while page 1 can still be
    // written before it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("room002.jpg")));
    EXPECT_THROW(exportAs(QStringLiteral("room.jpg"), &report), zv::reports::ReportError);
    // Page 3 is never written: the export stops at the first page that fails. The directory does
    // not count, since files() lists files only.
    EXPECT_EQ(files(), QStringList{QStringLiteral("room001.jpg")});
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("room001.jpg"))).size(), QSize(794, 1123));
}

// Every write of an export over an earlier one fails in turn, as on a full disk: the export
// raises, every page file holds its earlier or its new bytes, never a part, and no scratch
// file stays behind.
TEST_F(QrExportJpgFiles, AWriteFailingAnywhereLeavesEveryPageFileWhole)
{
    // Noise, so that every page passes the write buffer by: one write each, which the filling
    // disk cuts short.
    const auto paint = [this](unsigned seed) {
        // A fixed seed makes each picture repeatable. Seed 1 gives the earlier files and seed 2
        // the new ones, so every file differs between the two exports.
        std::minstd_rand random(seed);
        QImage noise(400, 400, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random());
        }
        for (int n = 1; n <= 3; ++n) {
            Page page(QSize(794, 1123));
            // The square moves down 200 points per page, so no two pages give the same bytes.
            page.drawImage(QRectF(100, 100 + 200 * n, 400, 400), noise);
            shown.pages[n] = std::make_shared<const Page>(page);
        }
    };
    paint(1);
    exportAs(QStringLiteral("room.jpg"), &report);
    // The bytes of a finished export, one of the two states each file may be in after a failed
    // run.
    const zv::test::FolderFiles earlier = zv::test::ReadFolderFiles(dir.path());
    ASSERT_EQ(earlier.size(), 3u);
    paint(2);
    QTemporaryDir fresh;
    // The same new pages exported into a separate folder give the bytes every file must have after
    // a run that succeeds.
    exportInto(fresh, QStringLiteral("room.jpg"), &report);
    const zv::test::FolderFiles exported = zv::test::ReadFolderFiles(fresh.path());

    // The helper fails the writes under the given folder one after another; failures counts the
    // runs that were cut. The first lambda reports whether the export claimed success. The second
    // checks the folder after each failed run.
    const int failures = zv::test::FailEachWriteInTurn(
        {dir.path()},
        [&] {
            try {
                exportAs(QStringLiteral("room.jpg"), &report);
                return true;
            } catch (const zv::reports::ReportError& e) {
                // The error text must end with the full-disk sentence, so the user learns why the
                // write failed.
                EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral(". The disk is full."))) << e.what();
                return false;
            }
        },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            // All three names must still be there. A page file removed, or left under a scratch
            // name, would show here.
            EXPECT_EQ(files(), (QStringList{"room001.jpg", "room002.jpg", "room003.jpg"})) << failAt;
            const QStringList broken =
                zv::test::FilesInNeither(zv::test::ReadFolderFiles(dir.path()), earlier, exported);
            EXPECT_EQ(broken.join(", ").toStdString(), "") << failAt;
        });
    // At least one failing write per page, since each page is a single write.
    EXPECT_GE(failures, 3);
    // The last run, with no write failing, must leave exactly the new export.
    EXPECT_TRUE(zv::test::ReadFolderFiles(dir.path()) == exported);
}

TEST_F(QrExportJpgFiles, WritesNothingWithoutASingleReportOrPages)
{
    // A null report writes nothing even though the source has pages.
    exportAs(QStringLiteral("room.jpg"), nullptr);
    // The map still holds pages 1 and 3, but a count of 0 means no pages are asked for.
    shown.count = 0;
    exportAs(QStringLiteral("room.jpg"), &report);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(QrExportJpgFiles, AOnePageReportKeepsTheChosenName)
{
    // With a count of 1 the bare chosen name is used, with no number.
    shown.count = 1;
    exportAs(QStringLiteral("room.jpg"), &report);
    EXPECT_EQ(files(), QStringList{QStringLiteral("room.jpg")});
}

} // namespace
