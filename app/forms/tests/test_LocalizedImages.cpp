/*
 * Tests how localized pictures from an image library reach the main window, the work area and the
 * splash screen. MainWindowImageRows and WorkAreaImageRows give ordered rows of picture name,
 * target and component names. The tests check that order and that each named control exists with
 * the size given for its picture in the source manifest. They also check that ApplyLocalizedImages
 * stops at the first picture the library lacks. ProgramFolder prepares the program folder, with or
 * without libraries, before each form is created. The splash tests cover library choice by
 * language, a colour-key window mask and Escape handling.
 */
#include "FormsTestSupport.h"

#include "app/forms/LocalizedImages.h"
#include "app/forms/fImage.h"
#include "app/forms/fMain.h"
#include "app/forms/fSplashScreen.h"
#include "components/mirelImageButton.h"
#include "imagepacks/PackManifest.h"

#include <QKeyEvent>
#include <QTimer>

#include <cstring>
#include <map>
#include <string>
#include "tests/support/TestPaths.h"

namespace {

using zv::app::test::ProgramFolder;

// Indexes the manifest by picture name; a later entry with the same name replaces an earlier one.
std::map<std::string, zv::imagepack::PictureSpec> manifest()
{
    std::map<std::string, zv::imagepack::PictureSpec> byName;
    for (const auto& spec :
         zv::imagepack::readManifest(zv::test::SourcePath(QStringLiteral("imagepacks/manifest.tsv")).toStdString()))
        byName[spec.name] = spec;
    return byName;
}

// Rows are looked up in the manifest by their upper-cased name.
std::string upper(const QString& name)
{
    return name.toUpper().toStdString();
}

TEST(FormsLocalizedImages, RowsInTheirOrder)
{
    const char* expectedStart[] = {"viewerbuttonrolloverpng",
                                   "viewerbuttonpng",
                                   "viewernuvobuttonrolloverpng",
                                   "viewernuvobuttonpng",
                                   "vieweraltusbuttonrolloverpng",
                                   "vieweraltusbuttonpng",
                                   "viewer2png",
                                   "xorossalonirolloverpng",
                                   "xorossalonistandbypng"};
    const auto& rows = zv::app::MainWindowImageRows();
    // Exactly 111 rows; the first nine are checked by name, and landmarks check chosen positions
    // further on.
    ASSERT_EQ(rows.size(), 111);
    for (size_t i = 0; i < std::size(expectedStart); ++i)
        EXPECT_EQ(rows[i].name, QLatin1String(expectedStart[i]));
    const std::pair<int, const char*> landmarks[] = {{13, "xoroskidsrolloverpng"},
                                                     {14, "xoroskidspng"},
                                                     {20, "xorosexwterikesepifaneiespng"},
                                                     {21, "viewer3png"},
                                                     {22, "yfosbanio1rolloverpng"},
                                                     {81, "yfosypnodomatio5standbypng"},
                                                     {82, "exwterikhepifaneia1rolloverpng"},
                                                     {91, "exwterikhepifaneia5png"},
                                                     {92, "viewer4png"},
                                                     {93, "redrolloverpng"},
                                                     {108, "whiteneutralstandbypng"},
                                                     {109, "viewer5png"},
                                                     {110, "PlayBalloonpng"}};
    for (const auto& [index, name] : landmarks)
        EXPECT_EQ(rows[index].name, QLatin1String(name)) << index;
    // Row 21 drives seven controls, row 93 exactly one.
    EXPECT_EQ(rows[21].components.size(), 7);
    EXPECT_EQ(rows[93].components, QStringList{QStringLiteral("mirelImageButton56")});
    const auto& work = zv::app::WorkAreaImageRows();
    ASSERT_EQ(work.size(), 4);
    EXPECT_EQ(work[0].name, QStringLiteral("newprojectactivepng"));
    EXPECT_EQ(work[3].name, QStringLiteral("openprojectinactivepng"));
}

// Every localised control exists, is as large as its picture in the manifest and gets
// the library's picture.
TEST(FormsLocalizedImages, EveryRowReachesAControlOfItsPictureSize)
{
    ProgramFolder folder;
    TForm1 form({});
    form.FormCreate();
    const auto pictures = manifest();
    for (const zv::app::LocalizedImageRow& row : zv::app::MainWindowImageRows()) {
        SCOPED_TRACE(row.name.toStdString());
        const auto spec = pictures.find(upper(row.name));
        ASSERT_NE(spec, pictures.end());
        // The greek width and height in the manifest are the expected control size.
        const QSize size(spec->second.greek.width, spec->second.greek.height);
        for (const QString& name : row.components) {
            // Background rows name TImage controls; every other target names a TmirelImageButton.
            if (row.target == zv::app::ImageTarget::Background) {
                auto* image = form.findChild<zv::app::TImage*>(name);
                ASSERT_NE(image, nullptr) << name.toStdString();
                EXPECT_EQ(image->size(), size);
                EXPECT_EQ(image->Picture().Graphic()->FormatName(), std::string("png"));
                continue;
            }
            auto* button = form.findChild<TmirelImageButton*>(name);
            ASSERT_NE(button, nullptr) << name.toStdString();
            EXPECT_EQ(button->size(), size);
            // Normal rows set the button's Image; any other non-background target is checked
            // against DownImage.
            const zv::ui::TPicture* picture =
                row.target == zv::app::ImageTarget::Normal ? button->Image() : button->DownImage();
            EXPECT_EQ(QSize(picture->Width(), picture->Height()), size);
            EXPECT_EQ(picture->Graphic()->FormatName(), std::string("png"));
        }
    }
}

TEST(FormsLocalizedImages, MissingLibraryChangesNothingSilently)
{
    // With an empty library list, the buttons keep their form pictures (bmp) and nothing is
    // recorded as an error or a message.
    ProgramFolder folder(true, {});
    TForm1 form({});
    form.FormCreate();
    auto* button = form.findChild<TmirelImageButton*>(QStringLiteral("btnNuvo"));
    EXPECT_EQ(button->Image()->Graphic()->FormatName(), std::string("bmp"));
    EXPECT_TRUE(folder.recorder.errors.isEmpty());
    EXPECT_TRUE(folder.recorder.messages.isEmpty());
}

// A library that knows only some pictures: the rows before the first unknown one change.
int32_t partialGetImage(const char* name, int32_t, ZvBitmap** result)
{
    // Static, so the pixel data outlives each returned bitmap.
    static uint32_t pixel = 0xff00ff00;
    *result = nullptr;
    // viewer2png is row 6 of the main window rows, so rows 0 to 5 are replaced and the refresh
    // stops there.
    if (std::strcmp(name, "viewer2png") == 0)
        return ZV_IMAGE_NOT_FOUND;
    *result = new ZvBitmap{
        1, 1, 4, 0, reinterpret_cast<const uint8_t*>(&pixel), [](ZvBitmap* self) { delete self; }, nullptr};
    // Each bitmap is a single pixel and carries a deleter that frees itself.
    return ZV_IMAGE_OK;
}

TEST(FormsLocalizedImages, FirstMissingPictureEndsTheRefresh)
{
    ProgramFolder folder(true, {});
    TForm1 form({});
    form.FormCreate();
    zv::app::ApplyLocalizedImages(partialGetImage, zv::app::MainWindowImageRows(), form);
    // btnAltus is changed to the 1-pixel picture in both Image and OverImage, while imgFavArea and
    // btnSaloni keep their form widths of 955 and 125.
    EXPECT_EQ(form.findChild<TmirelImageButton*>(QStringLiteral("btnAltus"))->Image()->Width(), 1);
    EXPECT_EQ(form.findChild<TmirelImageButton*>(QStringLiteral("btnAltus"))->OverImage()->Width(), 1);
    EXPECT_EQ(form.findChild<zv::app::TImage*>(QStringLiteral("imgFavArea"))->Picture().Width(), 955);
    EXPECT_EQ(form.findChild<TmirelImageButton*>(QStringLiteral("btnSaloni"))->Image()->Width(), 125);
}

TEST(FormsLocalizedImages, WorkAreaFilterAndButtons)
{
    ProgramFolder folder;
    TfrmImage work;
    work.FormCreate();
    // The filter has a description with its pattern, then "|" and the pattern.
    EXPECT_EQ(work.ProjectFilter(), QString::fromUtf8("Αρχείο έργου ZEPRA Viewer(*.zprj)|*.zprj"));
    auto* open = work.findChild<TmirelImageButton*>(QStringLiteral("btnSelectOpenMyProjects"));
    EXPECT_EQ(open->Image()->Graphic()->FormatName(), std::string("png"));
    EXPECT_EQ(open->size(), QSize(240, 277));
}

TEST(FormsSplash, PictureFromTheLibraryOrTheForm)
{
    // In these cases a width of 641 appears only for English with zv0009.bpl present; with only
    // zv1032.bpl, or no library, the width is 640.
    struct Case {
        int lcid;
        QStringList libraries;
        QSize size;
    } cases[] = {{zv::app::LcidGreek, {"zv1032.bpl"}, {640, 384}},
                 {zv::app::LcidEnglish, {"zv1032.bpl", "zv0009.bpl"}, {641, 384}},
                 {zv::app::LcidGreek, {}, {640, 384}}};
    for (const Case& c : cases) {
        ProgramFolder folder(true, c.libraries);
        const zv::app::test::ScopedLanguage language(c.lcid);
        TfrmSplashScreen splash;
        EXPECT_EQ(splash.size(), c.size);
        // The top-left pixel, alpha masked off, must be the key colour 0x808080 that the mask cuts
        // away.
        EXPECT_EQ(splash.Image1()->Picture().Graphic()->Image().pixel(0, 0) & 0xFFFFFF, 0x808080u);
        EXPECT_FALSE(splash.mask().isEmpty());
        // ZV_PRODUCT_VERSION is joined into the literal at compile time.
        EXPECT_EQ(splash.VersionLine(), QStringLiteral("<P align=\"right\">Version " ZV_PRODUCT_VERSION "</P>"));
    }
}

TEST(FormsSplash, ColourKeyComparesRgbOnly)
{
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xff808080);
    image.setPixel(1, 0, 0x10808080);
    image.setPixel(2, 0, 0xff808081);
    // Only RGB is compared: the pixel with alpha 0x10 is still cut out, while 0x808081 differs in
    // its last channel and stays in the shape.
    const QRegion shape = zv::app::ColorKeyRegion(image, 0x808080);
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(1, 0)));
    EXPECT_TRUE(shape.contains(QPoint(2, 0)));
}

TEST(FormsSplash, EscClosesOnlyTheAboutBox)
{
    ProgramFolder folder;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    {
        TfrmSplashScreen splash;
        splash.show();
        // Shown as a splash, the window ignores Escape.
        QApplication::sendEvent(&splash, &esc);
        EXPECT_TRUE(splash.isVisible());
    }
    for (int round = 0; round < 2; ++round) {
        TfrmSplashScreen about;
        // ShowAbout does not return before the dialog is closed, so Escape is sent from a
        // zero-delay timer that fires while it runs.
        QTimer::singleShot(0, &about, [&] {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&about, &key);
        });
        about.ShowAbout();
        // Escape accepts the about box; the second round shows that a new about box behaves the
        // same.
        EXPECT_EQ(about.result(), QDialog::Accepted);
        EXPECT_TRUE(about.findChild<TmirelImageButton*>(QStringLiteral("mirelImageButton1"))->isVisibleTo(&about));
    }
}

} // namespace
