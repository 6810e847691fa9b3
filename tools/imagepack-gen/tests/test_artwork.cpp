/*
 * Draws pictures from the real manifest with the real fonts and checks properties of the results:
 * sharing between the languages, same output on every run, bitmap headers, transparency, colour,
 * and regions of a picture that must stay empty or must hold ink. One QGuiApplication, the loaded
 * fonts and the parsed manifest are set up once for the whole suite and shared by every test
 * through static members. spec() and stored() are the helpers every test uses to reach a picture
 * and its stored bytes.
 */
#include "tools/imagepack-gen/Artwork.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>
#include "tests/support/TestPaths.h"

using namespace zv::imagepack;

namespace {

class ImagePackArtwork : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // QGuiApplication keeps references to argc and argv, so both must outlive it; static
        // storage provides that.
        static int argc = 1;
        static char name[] = "imagepack_gen_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
        ASSERT_TRUE(loadArtworkFonts(QStringLiteral(ZV_DEJAVU_DIR)));
        pictures_ = readManifest(zv::test::SourcePath(QStringLiteral("imagepacks/manifest.tsv")).toStdString());
    }
    static void TearDownTestSuite() { app_.reset(); }

    // Looks a picture up by name with a linear search, and throws so a misspelled name fails the
    // test instead of reading an empty entry.
    static const PictureSpec& spec(const std::string& name)
    {
        for (const PictureSpec& p : pictures_)
            if (p.name == name)
                return p;
        throw std::runtime_error("not in the manifest: " + name);
    }
    // Produces the bytes that would go into the pack, so comparing them compares encoding as well
    // as drawing.
    static QByteArray stored(const PictureSpec& p, Language lang)
    {
        return encodePicture(drawPicture(p, lang), p, lang);
    }

    static inline std::unique_ptr<QGuiApplication> app_;
    static inline std::vector<PictureSpec> pictures_;
};

// The manifest's shared flag must match exactly the pictures whose stored bytes are the same in
// English and Greek, with 6 shared among 122.
TEST_F(ImagePackArtwork, SharedPicturesAreIdenticalAndAllOthersDifferByLanguage)
{
    ASSERT_EQ(pictures_.size(), 122u);
    int shared = 0;
    for (const PictureSpec& p : pictures_) {
        const bool same = stored(p, Language::English) == stored(p, Language::Greek);
        EXPECT_EQ(same, p.shared) << p.name;
        shared += p.shared;
    }
    EXPECT_EQ(shared, 6);
}

// The slideshow page lays its picture over (30, 76, 576, 431) of its page picture: no
// heading line may run under it.
TEST_F(ImagePackArtwork, SlideShowHeadingStaysAboveThePicture)
{
    // A pixel counts as ink when its grey value is below 110. The picture area, rows 76 to 499 and
    // columns 30 to 605, must hold none, while the band above it must hold more than 500 ink
    // pixels, so a heading is really drawn.
    for (Language lang : kLanguages) {
        const QImage page = drawPicture(spec("VIEWER5PNG"), lang).convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        for (int y = 76; y < 500; ++y)
            for (int x = 30; x < 30 + 576; ++x)
                ink += qGray(page.pixel(x, y)) < 110;
        EXPECT_EQ(ink, 0);
        int heading = 0;
        for (int y = 0; y < 76; ++y)
            for (int x = 56; x < 696; ++x)
                heading += qGray(page.pixel(x, y)) < 110;
        EXPECT_GT(heading, 500);
    }
}

// Draws and encodes each picture twice in the same process and requires identical bytes; the names
// cover PNG pictures and one bitmap.
TEST_F(ImagePackArtwork, OutputIsTheSameOnEveryRun)
{
    for (const char* name : {"VIEWERALTUSBUTTONROLLOVERPNG", "XOROSKIDSPNG", "YFOSBANIO3STANDBYPNG",
                             "PURPLEROLLOVERPNG", "VIEWER5PNG", "SPLASHSCREENBMP"})
        for (Language lang : kLanguages)
            EXPECT_EQ(stored(spec(name), lang), stored(spec(name), lang)) << name;
}

// Offset 28 is the low byte of the bit count and offset 30 the low byte of the compression field.
// For the 32-bit case, 54 header bytes plus 983040 pixel bytes make 983094, which the rounding to
// four brings to 983096.
TEST_F(ImagePackArtwork, StoredBitmapsHaveTheirDepthAndSize)
{
    struct Case {
        const char* name;
        Language lang;
        int bits;
        qsizetype bytes;
    } cases[] = {
        {"SPLASHSCREENBMP", Language::English, 24, 738872},
        {"SPLASHSCREENBMP", Language::Greek, 32, 983096},
        {"VIEWERPRINTPREVIEWBMP", Language::English, 24, 23943320},
    };
    for (const Case& c : cases) {
        const QByteArray file = stored(spec(c.name), c.lang);
        EXPECT_EQ(file.size(), c.bytes) << c.name;
        EXPECT_EQ(file.left(2), "BM");
        EXPECT_EQ(int(uchar(file[28])), c.bits) << c.name;
        EXPECT_EQ(int(uchar(file[30])), 0) << "BI_RGB";
    }
}

// The key grey must fill the corners, including the point (12, 12), and must not appear anywhere
// more than 40 pixels inside the edges.
TEST_F(ImagePackArtwork, SplashKeyGreySurroundsTheCardOnly)
{
    const QRgb key = qRgb(0x80, 0x80, 0x80);
    for (Language lang : kLanguages) {
        const QImage splash = drawPicture(spec("SPLASHSCREENBMP"), lang).convertToFormat(QImage::Format_RGB32);
        for (QPoint corner : {QPoint(0, 0), QPoint(splash.width() - 1, splash.height() - 1), QPoint(12, 12)})
            EXPECT_EQ(splash.pixel(corner), key);
        int keyInside = 0;
        for (int y = 40; y < splash.height() - 40; ++y)
            for (int x = 40; x < splash.width() - 40; ++x)
                keyInside += splash.pixel(x, y) == key;
        EXPECT_EQ(keyInside, 0);
        // The version line's place stays calm: the card's face, no drawing.
        const QImage version = splash.copy(265, 62, 163, 17);
        // Compares the red channel at opposite corners of the 163 by 17 region; a difference under
        // 24 stands for a plain face.
        EXPECT_LT(qAbs(qRed(version.pixel(0, 0)) - qRed(version.pixel(162, 16))), 24);
    }
}

// Each button must be transparent at its top-left corner and opaque at half its width and a third
// of its height. The full page picture VIEWER3PNG must have no alpha channel at all.
TEST_F(ImagePackArtwork, ButtonsHaveSoftEdgesAndBackgroundsAreOpaque)
{
    for (const char* name : {"VIEWERBUTTONPNG", "XOROSSALONIROLLOVERPNG", "BLUESTANDBYPNG", "YFOSKOUZINA2ROLLOVERPNG",
                             "NEWPROJECTINACTIVEPNG", "PLAYBALLOONPNG"}) {
        const QImage image = drawPicture(spec(name), Language::Greek);
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(image.pixel(image.width() / 2, image.height() / 3)), 255) << name;
    }
    const QImage page = drawPicture(spec("VIEWER3PNG"), Language::English);
    EXPECT_FALSE(page.hasAlphaChannel());
}

// The project cards' inactive pictures show the cards at rest: in their accent colour, not
// in the grey of a control that cannot be used.
TEST_F(ImagePackArtwork, RestingProjectCardsDoNotLookDisabled)
{
    for (const char* name : {"NEWPROJECTINACTIVEPNG", "OPENPROJECTINACTIVEPNG"})
        for (Language lang : kLanguages) {
            const QImage card = drawPicture(spec(name), lang);
            int coloured = 0;
            for (int y = 0; y < card.height(); ++y)
                for (int x = 0; x < card.width(); ++x) {
                    const QColor c = card.pixelColor(x, y);
                    // Only fully opaque pixels with HSV saturation above 0.4 count, and more than
                    // one pixel in fifty must qualify.
                    coloured += c.alpha() == 255 && c.hsvSaturationF() > 0.4f;
                }
            EXPECT_GT(coloured, card.width() * card.height() / 50) << name;
        }
}

// A button keeps its bounds in both languages and tiles its normal picture: a picture shorter
// than the other language's repeats its top rows at the button's bottom, so those rows stay
// empty (no strip of a second card under the children's room).
TEST_F(ImagePackArtwork, RowsThatATallerButtonRepeatsAreEmpty)
{
    int checked = 0;
    for (const PictureSpec& p : pictures_)
        for (Language lang : kLanguages) {
            // Example: a button 100 rows high in English and 90 in Greek gives 10 repeated rows,
            // which must be transparent in the Greek picture.
            const int taller = std::max(p.size(Language::English).height, p.size(Language::Greek).height);
            const int repeated = taller - p.size(lang).height;
            if (repeated <= 0 || p.kind != StoredKind::Png)
                continue;
            ++checked;
            const QImage image = drawPicture(p, lang);
            int seen = 0;
            for (int y = 0; y < repeated; ++y)
                for (int x = 0; x < image.width(); ++x)
                    seen += qAlpha(image.pixel(x, y)) != 0;
            EXPECT_EQ(seen, 0) << p.name;
        }
    // Makes sure the manifest holds at least one PNG picture whose height differs between the
    // languages, so the loop above actually checked something.
    EXPECT_GT(checked, 0);
}

} // namespace
