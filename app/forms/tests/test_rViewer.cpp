/*
 * Checks the viewer report end to end against a throwaway program folder. SetUp writes a grey page
 * template and the adverts into the folder's resources and then creates the viewer. The fill
 * helper passes a picture, five shade names plus an empty sixth, and a room type. One test prints
 * to PDF, rasterises the page, and samples pixels and shade boxes; the others read the built page
 * texts per room and language, check that unreadable images leave their boxes empty, and route
 * ShowReport through a recording preview.
 */
#include "FormsTestSupport.h"
#include "RecordingPreview.h"
#include "ReportPages.h"

#include "app/forms/rViewer.h"
#include "app/i18n/TranslationData.h"
#include "platform/i18n/Localizer.h"
#include "platform/reports/PageHolder.h"
#include "platform/reports/PreviewInterface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {

using namespace zv::app::test;

// A program folder whose resources hold a grey page template and the seven adverts: magenta
// on the left half, see-through on the right.
class ViewerReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.path("resources")));
        // The first test expects TemplateGrey wherever neither picture nor advert covers the page,
        // so this file supplies the page background.
        Solid({718, 1027}, TemplateGrey).save(folder.path("resources/repViewer.QRGrImage1.png"));
        for (const char* name : AdvertNames)
            ASSERT_TRUE(TestAdvert().save(folder.path(QStringLiteral("resources/%1.png").arg(name))));
        viewer = std::make_unique<TrepViewer>();
    }

    // The sixth shade name is empty, so the printed page should show five shade boxes with text
    // and a blank sixth.
    zv::reports::Report& fill(const QImage& picture, quint8 roomType)
    {
        return viewer->FillReport(picture, "RAL 1000", "Λευκό", "NCS S 0502-Y", "Ώχρα", "Μπλε 12", "", roomType);
    }

    ProgramFolder folder{false, {}};
    std::unique_ptr<TrepViewer> viewer;
};

TEST_F(ViewerReport, ThePrintedPageShowsPictureShadesAndAdvertInTheirBoxes)
{
    // The page can only be checked as pixels, so the test skips rather than fails when the
    // rasteriser is absent.
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    zv::reports::Report& report = fill(Quarters(), 3);
    report.printerSettings.outputFileName = folder.path("viewer.pdf");
    report.print();
    QProcess raster;
    // Rasterises at 96 dpi into a single PNG; -singlefile makes the tool write page.png with no
    // page-number suffix.
    raster.start("pdftoppm", {"-r", "96", "-png", "-singlefile", folder.path("viewer.pdf"), folder.path("page")});
    ASSERT_TRUE(raster.waitForFinished(60000) && raster.exitCode() == 0);
    const QImage page = QImage(folder.path("page.png")).convertToFormat(QImage::Format_RGB32);
    // A4 at 96 dpi gives 210 mm × 96 / 25.4 ≈ 793.7 → 794 and 297 mm → 1122.5 → 1123 pixels, so
    // any other size means a different paper size or resolution.
    ASSERT_EQ(page.size(), QSize(794, 1123));

    // The 400 x 300 slide fits 425 x 313 as 417 x 313 at (16, 218).
    struct Sample {
        QPoint band;
        QColor colour;
        const char* what;
    };
    const Sample samples[] = {
        {{120, 296}, Qt::red, "picture, top left"},
        {{329, 296}, Qt::green, "picture, top right"},
        {{120, 453}, Qt::blue, "picture, bottom left"},
        {{329, 453}, Qt::yellow, "picture, bottom right"},
        {{437, 300}, TemplateGrey, "right of the fitted picture"},
        {{700, 60}, TemplateGrey, "page template"},
        {{180, 842}, AdvertMagenta, "advert"},
        {{540, 842}, Qt::white, "see-through advert on white"},
    };
    // Each sample point is shifted by Margin on both axes, and on failure the colour actually
    // found is printed by name.
    for (const Sample& s : samples)
        EXPECT_TRUE(Near(page.pixelColor(s.band + QPoint(Margin, Margin)), s.colour))
            << s.what << ": " << page.pixelColor(s.band + QPoint(Margin, Margin)).name().toStdString();

    // Three columns at x 16, 248 and 482, two rows at y 611 and 637, each box 220 × 17; indices
    // run down each column, so shade 6 is the box at (482, 637).
    const QRect shadeBoxes[] = {{16, 611, 220, 17},  {16, 637, 220, 17},  {248, 611, 220, 17},
                                {248, 637, 220, 17}, {482, 611, 220, 17}, {482, 637, 220, 17}};
    for (int k = 0; k < 5; ++k)
        EXPECT_GT(DarkPixels(page, shadeBoxes[k]), 20) << "shade " << k + 1;
    EXPECT_EQ(DarkPixels(page, shadeBoxes[5]), 0) << "the empty shade 6";
}

TEST_F(ViewerReport, RoomTypeChoosesCaptionAndAdvert)
{
    // Each expected caption must match a page text exactly, down to the doubled space in room 9's.
    const std::pair<quint8, const char*> rooms[] = {
        {3, "Για το Μπάνιο η ZEPRA σας προτείνει :"},
        {4, "Για την Κουζίνα η ZEPRA σας προτείνει :"},
        {5, "Για το Γραφείο η ZEPRA σας προτείνει :"},
        {6, "Για το Παιδικό Υπνοδωμάτιο η ZEPRA σας προτείνει :"},
        {7, "Για το Σαλόνι η ZEPRA σας προτείνει :"},
        {8, "Για το Υπνοδωμάτιο η ZEPRA σας προτείνει :"},
        {9, "Για τις  Εξωτερικές Επιφάνειες η ZEPRA σας προτείνει :"},
    };
    for (const auto& [room, caption] : rooms) {
        const auto pages = fill(Quarters(), room).buildPages();
        ASSERT_EQ(pages.size(), 1u) << int(room);
        EXPECT_TRUE(pages[0].texts().contains(QString::fromUtf8(caption))) << int(room);
        // Every room from 3 to 9 ends up with a 718 × 225 advert image.
        EXPECT_EQ(viewer->Layout().QRGrImage3.image.size(), QSize(718, 225)) << int(room);
    }
    // Room 10 is outside the listed rooms: it gets the generic caption and no advert.
    fill(Quarters(), 10);
    EXPECT_EQ(viewer->Layout().qrlAd.caption, "Zepra suggestions:");
    EXPECT_TRUE(viewer->Layout().QRGrImage3.image.isNull());

    QStringList english;
    {
        const zv::app::test::ScopedLanguage language(zv::app::LcidEnglish);
        fill(Quarters(), 3);
        english = viewer->Layout().QuickRep1.buildPages()[0].texts();
    }
    EXPECT_TRUE(english.contains("ZEPRA recommends for the Bathroom")) << english.join('|').toStdString();
    EXPECT_TRUE(english.contains("Your original photo:")) << english.join('|').toStdString();
    // Once the English scope closes, the layout's label holds the Greek caption again, even though
    // no fill followed.
    EXPECT_EQ(viewer->Layout().QRLabel1.caption, "Η αρχική σας φωτογραφία:");
}

TEST_F(ViewerReport, AnUndecodableAdvertOrPictureLeavesItsBoxEmpty)
{
    QFile broken(folder.path("resources/KitchenAd.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The PNG signature followed by junk makes the file look like a PNG that cannot be decoded.
    broken.write("\x89PNG\r\n\x1a\n but no picture");
    broken.close();
    // The bathroom is filled first, so a failed kitchen load that left the old advert in place
    // would show as a non-null image.
    fill(Quarters(), 3);
    const auto pages = fill(QImage(), 4).buildPages();
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_TRUE(viewer->Layout().QRGrImage3.image.isNull()) << "the bathroom's advert stayed";
    EXPECT_TRUE(viewer->Layout().QRGrImage2.image.isNull());
    EXPECT_TRUE(pages[0].texts().contains("Για την Κουζίνα η ZEPRA σας προτείνει :"));
}

TEST_F(ViewerReport, ShowReportPreviewsTheFilledPage)
{
    QStringList shown;
    zv::reports::setPreviewInterfaceFactory([&] { return std::make_unique<zv::app::test::RecordingPreview>(shown); });
    viewer->ShowReport(Quarters(), "A1", "A2", "A3", "A4", "A5", "A6", 7);
    // The factory's lambda captures shown by reference, so it is cleared before shown leaves
    // scope; otherwise later previews would write into a dead list.
    zv::reports::setPreviewInterfaceFactory({});
    for (const char* text : {"A1", "A2", "A3", "A4", "A5", "A6", "Για το Σαλόνι η ZEPRA σας προτείνει :"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    // The global repViewer refers to the fixture's own viewer.
    EXPECT_EQ(repViewer.data(), viewer.get());
}

} // namespace
