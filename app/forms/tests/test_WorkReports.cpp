/*
 * Checks that the Nuvo and Altus report viewers fill their layouts and then print, preview or send
 * the page to a printer. The two pixel tests print to PDF, turn the page into a PNG with pdftoppm,
 * and sample colours at band points. The text tests read the texts of the built first page
 * instead. The fixture writes grey page templates and adverts into a program folder and only then
 * creates both viewers. Further tests check that an empty request clears every slot, that labels
 * follow the active language, that a preview request reaches the preview factory, and that a print
 * request ends as one job on a private CUPS printer.
 */
#include "FormsTestSupport.h"
#include "RecordingPreview.h"
#include "ReportPages.h"

#include "app/forms/rViewerAltus.h"
#include "app/forms/rViewerNuvo.h"
#include "app/i18n/TranslationData.h"
#include "platform/i18n/Localizer.h"
#include "platform/reports/PreviewInterface.h"
#include "platform/system/tests/PrivateCups.h"
#include "platform/system/tests/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

using zv::app::ReportSlot;
using namespace zv::app::test;

// Left edge of each of the five slot columns in page pixels, 138 apart. Swatches are sampled at
// left + 66, near the middle of a 132-pixel column.
constexpr int SlotLefts[] = {16, 154, 292, 430, 568};

// Band points are relative to the printable area, so Margin is added on both axes to reach page
// pixels.
QColor At(const QImage& page, QPoint band)
{
    return page.pixelColor(band + QPoint(Margin, Margin));
}

// Packs red into the low byte and blue into the third: QColor(200, 40, 40) becomes 0xC8 | 0x28 <<
// 8 | 0x28 << 16 = 0x2828C8.
zv::app::TColorValue Value(QColor c)
{
    return c.red() | c.green() << 8 | c.blue() << 16;
}

struct Sample {
    QPoint band;
    QColor colour;
    const char* what;
};

// Uses EXPECT rather than ASSERT, so every sample is checked. Each miss prints its label and the
// colour actually found.
void ExpectSamples(const QImage& page, std::initializer_list<Sample> samples)
{
    for (const Sample& s : samples)
        EXPECT_TRUE(Near(At(page, s.band), s.colour)) << s.what << ": " << At(page, s.band).name().toStdString();
}

// The report printed to PDF and turned into a PNG page at 96 dpi.
QImage PrintedPage(zv::reports::Report& report, const ProgramFolder& folder)
{
    report.printerSettings.outputFileName = folder.path("report.pdf");
    report.print();
    // Clears the file name once the PDF is written, so the settings no longer point at this test
    // file.
    report.printerSettings.outputFileName.clear();
    QProcess raster;
    // At 96 dpi an A4 page is 210 / 25.4 * 96 ≈ 794 by 297 / 25.4 * 96 ≈ 1123 pixels, the size the
    // tests assert. -singlefile makes the output page.png with no page number in the name.
    raster.start("pdftoppm", {"-r", "96", "-png", "-singlefile", folder.path("report.pdf"), folder.path("page")});
    // Waits at most 60 seconds. On failure the test is marked failed, but the image is still
    // loaded and will be null if no PNG was written.
    EXPECT_TRUE(raster.waitForFinished(60000) && raster.exitCode() == 0);
    // Converting to one fixed format keeps pixelColor results independent of how the PNG was
    // stored.
    return QImage(folder.path("page.png")).convertToFormat(QImage::Format_RGB32);
}

// A program folder whose resources hold grey page templates and the seven adverts: magenta
// on the left half, see-through on the right.
class WorkReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folder.path("resources")));
        // Both templates are 718 x 1027 solid grey and are named after the image controls that
        // show them.
        for (const char* name : {"repViewerNuvo.QRGrImage1", "repViewerAltus.QRGrImage1"})
            ASSERT_TRUE(
                Solid({718, 1027}, TemplateGrey).save(folder.path(QStringLiteral("resources/%1.png").arg(name))));
        for (const char* name : AdvertNames)
            ASSERT_TRUE(TestAdvert().save(folder.path(QStringLiteral("resources/%1.png").arg(name))));
        // The viewers are built only after every resource file exists in the folder.
        nuvo = std::make_unique<TrepViewerNuvo>();
        altus = std::make_unique<TrepViewerAltus>();
    }

    // Fills slots 0 to 2 and leaves slots 3 and 4 default, so the tests see both filled and empty
    // swatches.
    static zv::app::NuvoReportSlots NuvoSlots()
    {
        zv::app::NuvoReportSlots s;
        s[0] = {{}, "RAL 1000", Value(QColor(200, 40, 40))};
        s[1] = {{}, "Λευκό Πάγου", Value(QColor(40, 160, 40))};
        s[2] = {{}, "Μπλε 12", Value(QColor(40, 40, 200))};
        return s;
    }

    ProgramFolder folder{false, {}};
    std::unique_ptr<TrepViewerNuvo> nuvo;
    std::unique_ptr<TrepViewerAltus> altus;
};

TEST_F(WorkReports, TheNuvoPageShowsRoomSwatchesNamesAndAdvertInTheirBoxes)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    // Shows the advert caption a viewer has before any FillReport call.
    EXPECT_EQ(nuvo->Layout().qrlAd.caption, "Zepra suggestions:") << "before the first request";
    const QImage page = PrintedPage(nuvo->FillReport(Quarters(), NuvoSlots(), 3), folder);
    // Each room sample sits at the centre of one quarter of the fitted 417 x 313 image: 16 + 417/4
    // ≈ 120, 16 + 3·417/4 ≈ 329, 218 + 313/4 ≈ 296 and 218 + 3·313/4 ≈ 453.
    ASSERT_EQ(page.size(), QSize(794, 1123));

    // The 400 x 300 room fits 425 x 313 as 417 x 313 at (16, 218).
    ExpectSamples(page, {
                            {{120, 296}, Qt::red, "room, top left"},
                            {{329, 296}, Qt::green, "room, top right"},
                            {{120, 453}, Qt::blue, "room, bottom left"},
                            {{329, 453}, Qt::yellow, "room, bottom right"},
                            {{700, 60}, TemplateGrey, "page template"},
                            {{180, 878}, AdvertMagenta, "advert"},
                            {{540, 878}, Qt::white, "see-through advert on white"},
                            {{16 + 66, 660}, QColor(200, 40, 40), "swatch 1"},
                            {{154 + 66, 660}, QColor(40, 160, 40), "swatch 2"},
                            {{292 + 66, 660}, QColor(40, 40, 200), "swatch 3"},
                            {{430 + 66, 660}, Qt::white, "empty swatch 4"},
                            {{568 + 66, 660}, Qt::white, "empty swatch 5"},
                            {{430 + 2, 612 + 48}, Qt::white, "no outline on an empty swatch"},
                        });
    // Name boxes lie at y 721 and are 132 x 17. Filled slots must show more than 20 dark pixels of
    // text, and empty ones none at all.
    for (int k = 0; k < 5; ++k) {
        if (k < 3)
            EXPECT_GT(DarkPixels(page, QRect(SlotLefts[k], 721, 132, 17)), 20) << "name " << k + 1;
        else
            EXPECT_EQ(DarkPixels(page, QRect(SlotLefts[k], 721, 132, 17)), 0) << "empty name " << k + 1;
    }

    // Exact strings are checked on the built page, because the rendered pixels only prove that
    // some text is present.
    const QStringList texts = nuvo->Layout().QuickRep1.buildPages()[0].texts();
    for (const char* text : {"Για το Μπάνιο η ZEPRA σας προτείνει :", "Η επεξεργασμένη σας φωτογραφία:",
                             "Αποχρώσεις ZEPRA που χρησιμοποιήθηκαν:", "(Από αριστερά προς τα δεξϊά)", "RAL 1000",
                             "Λευκό Πάγου", "Μπλε 12"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

TEST_F(WorkReports, TheAltusPageShowsBothPhotosAndTenSlotsInTheirBoxes)
{
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    zv::app::AltusReportSlots altusSlots;
    const QColor colours[] = {QColor(200, 40, 40), QColor(40, 160, 40), QColor(40, 40, 200), QColor(230, 200, 0),
                              QColor(120, 0, 160), QColor(0, 150, 150), QColor(250, 120, 0)};
    // Fills seven of the ten slots, each with a surface name, a colour name and a packed colour.
    for (int k = 0; k < 7; ++k)
        altusSlots[std::size_t(k)] = {QStringLiteral("Τοίχος %1").arg(k + 1), QStringLiteral("S %1").arg(k + 1),
                                      Value(colours[k])};
    // The photo fits 317 x 231 at scale min(317/400, 231/300) = 0.77, which gives 308 x 231. Its
    // quarter centres are 16 + 77 = 93, 16 + 231 = 247, 194 + 58 = 252 and 194 + 173 = 367.
    const QImage page = PrintedPage(altus->FillReport(Quarters(), Solid({400, 300}, Qt::cyan), altusSlots), folder);
    ASSERT_EQ(page.size(), QSize(794, 1123));

    // The photo fits 317 x 231 as 308 x 231 at (16, 194); the painted one 429 x 313 as 417 x 313.
    ExpectSamples(page, {
                            {{93, 252}, Qt::red, "photo, top left"},
                            {{247, 252}, Qt::green, "photo, top right"},
                            {{93, 367}, Qt::blue, "photo, bottom left"},
                            {{247, 367}, Qt::yellow, "photo, bottom right"},
                            {{224, 638}, Qt::cyan, "painted photo"},
                            {{700, 60}, TemplateGrey, "page template"},
                            {{600, 300}, TemplateGrey, "no advert"},
                        });
    // Slot k goes to column (k - 1) % 5 and row (k - 1) / 5. For k = 7 that is column 1 (left 154)
    // in row 1, so the swatch is at (220, 924) and the names at y 934 and 950.
    for (int k = 1; k <= 10; ++k) {
        const int left = SlotLefts[(k - 1) % 5];
        const int row = (k - 1) / 5;
        const QPoint swatch(left + 66, (row ? 914 : 860) + 10);
        const QColor want = k <= 7 ? colours[k - 1] : QColor(Qt::white);
        EXPECT_TRUE(Near(At(page, swatch), want)) << "swatch " << k << ": " << At(page, swatch).name().toStdString();
        const QRect surface(left, row ? 934 : 880, 132, 17), colour(left, row ? 950 : 896, 132, 17);
        if (k <= 7) {
            EXPECT_GT(DarkPixels(page, surface), 20) << "surface name " << k;
            EXPECT_GT(DarkPixels(page, colour), 10) << "colour name " << k;
        } else {
            // An empty slot must leave both name boxes without a single dark pixel.
            EXPECT_EQ(DarkPixels(page, surface) + DarkPixels(page, colour), 0) << "empty slot " << k;
        }
    }
}

TEST_F(WorkReports, EveryRequestSetsEverySlotAndTheLabelsSpeakTheLanguage)
{
    // The third argument picks the heading: 9 gives a different heading from the bathroom one
    // given by 3.
    nuvo->FillReport(Quarters(), NuvoSlots(), 9);
    const QStringList exterior = nuvo->Layout().QuickRep1.buildPages()[0].texts();
    EXPECT_TRUE(exterior.contains(QStringLiteral("Για τις  Εξωτερικές Επιφάνειες η ZEPRA σας προτείνει :")));
    // A request with no image and default slots must reset all five slots, even those filled by
    // the call before it. Each slot gets an empty caption, a white brush and no pen.
    nuvo->FillReport(QImage(), zv::app::NuvoReportSlots(), 3);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(nuvo->Layout().qrlShade(k).caption.isEmpty()) << k;
        EXPECT_EQ(nuvo->Layout().QRShape(k).brush, QColor(Qt::white)) << k;
        EXPECT_FALSE(nuvo->Layout().QRShape(k).pen) << k;
    }
    // The global viewer pointers refer to the fixture's own instances.
    EXPECT_EQ(repViewerNuvo.data(), nuvo.get());
    EXPECT_EQ(repViewerAltus.data(), altus.get());

    auto& localizer = zv::i18n::TheLocalizer();
    ASSERT_TRUE(localizer.SwitchTo(zv::app::LcidEnglish));
    nuvo->FillReport(Quarters(), NuvoSlots(), 3);
    altus->FillReport(Quarters(), Quarters(), {});
    const QStringList nuvoTexts = nuvo->Layout().QuickRep1.buildPages()[0].texts();
    const QStringList altusTexts = altus->Layout().QuickRep1.buildPages()[0].texts();
    // The page texts are captured while English is active, then the localizer goes back to Greek
    // before any expectation runs.
    localizer.SwitchTo(zv::app::LcidGreek);
    for (const char* text : {"Your edited photo:", "ZEPRA color shades used:", "(From left to right)",
                             "ZEPRA recommends for the Bathroom"})
        EXPECT_TRUE(nuvoTexts.contains(QString::fromUtf8(text))) << text << "\n" << nuvoTexts.join('|').toStdString();
    for (const char* text : {"Your original photo:", "Your edited photo:", "ZEPRA color shades used:"})
        EXPECT_TRUE(altusTexts.contains(QString::fromUtf8(text))) << text << "\n" << altusTexts.join('|').toStdString();
    // Once the localizer is back on Greek this label shows the Greek caption, although the page
    // was filled under English.
    EXPECT_EQ(altus->Layout().QRLabel6.caption, "Η αρχική σας φωτογραφία:");
}

TEST_F(WorkReports, APreviewRequestOpensThePreviewWithTheFilledPage)
{
    QStringList shown;
    // The factory hands out a RecordingPreview that collects every shown text into the list.
    zv::reports::setPreviewInterfaceFactory([&] { return std::make_unique<zv::app::test::RecordingPreview>(shown); });
    // Passing true asks for a preview rather than a print.
    nuvo->ShowReport(true, Quarters(), NuvoSlots(), 7);
    EXPECT_TRUE(shown.contains("Για το Σαλόνι η ZEPRA σας προτείνει :"));
    EXPECT_TRUE(shown.contains("Λευκό Πάγου"));
    shown.clear();
    zv::app::AltusReportSlots altusSlots;
    altusSlots[0] = {"Τοίχος", "RAL 1000", 0x2020c0};
    altus->ShowReport(true, Quarters(), Quarters(), altusSlots);
    // The factory is reset before the checks run, so later tests get the default preview again.
    zv::reports::setPreviewInterfaceFactory({});
    EXPECT_TRUE(shown.contains("Τοίχος"));
    EXPECT_TRUE(shown.contains("RAL 1000"));
}

TEST_F(WorkReports, APrintRequestGoesStraightToTheDefaultPrinter)
{
    // The default printer is pointed at a private CUPS scheduler with its own queue, and the test
    // is skipped when that scheduler cannot start.
    zv::sys::test::PrivateDefaultPrinter defaultPrinter;
    zv::sys::test::PrivateCups cups("zvwork", "application/pdf", "printed.pdf");
    if (!cups.problem().empty())
        GTEST_SKIP() << "No private CUPS scheduler for this test: " << cups.problem();
    defaultPrinter.serve(cups);
    // Passing false prints straight to the default printer with no preview.
    nuvo->ShowReport(false, Quarters(), NuvoSlots(), 4);
    const auto jobs = cups.finishedJobs();
    const QByteArray printed = cups.printed(1000);

    // Exactly one job must finish, in the completed state, and its data must start with the PDF
    // signature.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].state, IPP_JSTATE_COMPLETED);
    EXPECT_TRUE(printed.startsWith("%PDF")) << printed.left(20).toStdString();
}

} // namespace
