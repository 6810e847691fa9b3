/*
 * Tests the steps that save a marked area as a surface. DecoloredPicture applies intensity, then
 * contrast, inside a picture's region. SurfacePreview builds a DecolourInput from the photo and
 * the marking, and ExistingSurfacePreview also uses the surface being replaced. PreviewPicture
 * composes that input, optionally halved, and AdjustPreview reapplies slider values from an
 * unchanged copy. SaveAsNewSurface and SaveOverSurface write the result into the record, while
 * PreviewHalvings chooses the reduction and AcceptedSurfaceName checks the name.
 */
#include "app/workspace/SurfaceSaving.h"

#include "app/data/tests/TestFiles.h"
#include "app/i18n/uResStrings.h"
#include "app/workspace/tests/WorkFixtures.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/Pyramid.h"

using namespace zv::app;
using namespace zv::app::test;
using namespace zv::imaging;

namespace {

const QSize kSize(60, 40);

const Picture& Photo()
{
    // Built once and shared by every test, so tests copy it before changing it.
    static const Picture p(photo(kSize.width(), kSize.height()));
    return p;
}

// A record as the work area makes it from a marking: the grey photo with the marked area.
std::unique_ptr<TSurfaceInfo> marked(const QRect& area, int intensity = 0)
{
    auto s = std::make_unique<TSurfaceInfo>();
    ImagingControl grey;
    grey.SetBitmap(Photo());
    // The whole picture turns grey before the region is set, so Intensity changes only the marked
    // area. The record then keeps the region and the picture cropped to its bounds.
    grey.GrayscaleExt(333, 333, 333);
    grey.SetRgnRect(area.x(), area.y(), area.width(), area.height(), L_RGN_SET);
    grey.Intensity(intensity);
    s->Region = grey.GetRgnHandle();
    s->ImageControl.SetBitmap(grey.Bitmap());
    s->ImageControl.CropToRgnBounds();
    return s;
}

// Reads one pixel from the picture expanded to a full image.
QRgb at(const Picture& p, int x, int y)
{
    return p.toImage().pixel(x, y);
}

} // namespace

TEST(Decolouring, IntensityThenContrastInsideTheRegionOnly)
{
    Picture input = Photo();
    input.setRegion(Region::fromRect(QRect(10, 10, 20, 10)));
    const Picture out = DecoloredPicture(input, 200, -500);

    Picture expected = Photo();
    expected.setRegion(*input.region());
    Intensity(expected, 200);
    Contrast(expected, -500);
    Picture otherOrder = Photo();
    otherOrder.setRegion(*input.region());
    Contrast(otherOrder, -500);
    Intensity(otherOrder, 200);
    ASSERT_NE(expected.toImage(), otherOrder.toImage()); // the order shows
    EXPECT_EQ(out.toImage(), expected.toImage());
    // The output keeps the input's region, and pixels outside it stay as in the photo.
    EXPECT_TRUE(*out.region() == *input.region());
    EXPECT_EQ(at(out, 5, 5), at(Photo(), 5, 5));
    EXPECT_EQ(at(out, 30, 15), at(Photo(), 30, 15));

    // Beyond the range the sliders stop at its ends; at 0 the input comes back.
    EXPECT_EQ(DecoloredPicture(input, 5000, -5000).toImage(), DecoloredPicture(input, 1000, -1000).toImage());
    EXPECT_EQ(DecoloredPicture(input, 0, 0).toImage(), Photo().toImage());
}

TEST(SaveSurfacePreviews, NewPageShowsTheMarkedAreaDecoloured)
{
    const auto record = marked(QRect(10, 5, 30, 20));
    const DecolourInput input = SurfacePreview(Photo(), *record);
    EXPECT_EQ(input.area.storedRect(), QRect(10, 5, 30, 20)); // the area's box, not the photo
    const Picture preview = PreviewPicture(input, 0);
    // The preview's region is the marking. Pixels inside come from the record's decoloured
    // picture, and pixels outside from the photo.
    EXPECT_TRUE(*preview.region() == *record->Region.region());
    EXPECT_EQ(at(preview, 20, 10), at(record->ImageControl.Bitmap(), 20, 10));
    EXPECT_NE(at(preview, 20, 10), at(Photo(), 20, 10));
    EXPECT_EQ(at(preview, 2, 2), at(Photo(), 2, 2));
}

TEST(SaveSurfacePreviews, ExistingPageKeepsTheSurfacesPixelsAndOffersTheNewParts)
{
    const auto current = marked(QRect(0, 0, 30, 40), 300); // lighter than a fresh marking
    const auto record = marked(QRect(20, 10, 30, 20));
    const DecolourInput input = ExistingSurfacePreview(Photo(), *record, *current);
    EXPECT_EQ(input.area.storedRect(), QRect(20, 10, 30, 20));
    const Picture preview = PreviewPicture(input, 0);
    // The current surface spans x 0 to 29 and the marking x 20 to 49, so the new part, which is
    // the preview's region, is x 30 to 49 over the marking's rows.
    EXPECT_TRUE(*preview.region() == Region::fromRect(QRect(30, 10, 20, 20)));
    EXPECT_EQ(at(preview, 25, 15), at(current->ImageControl.Bitmap(), 25, 15)); // overlap
    EXPECT_EQ(at(preview, 40, 15), at(record->ImageControl.Bitmap(), 40, 15));  // new part
    EXPECT_EQ(at(preview, 5, 5), at(Photo(), 5, 5));                            // surface, unmarked
    EXPECT_EQ(at(preview, 55, 35), at(Photo(), 55, 35));
}

TEST(DecolourPreviews, HalvedToCoverTheFittedPictureWithinTheirPixelBound)
{
    const struct {
        QSize picture, screen;
        int halvings;
    } cases[] = {
        {{80, 60}, {1920, 1080}, 0},     // smaller than the screen
        {{6000, 4000}, {1920, 1080}, 2}, // 3000 x 2000 would cover the screen, but is too many pixels
        {{6000, 4000}, {800, 600}, 2},   // 1500 x 1000 covers the 800 x 533 fit, 750 x 500 would not
        {{6000, 4000}, {640, 480}, 3},   // 750 x 500 covers the 640 x 427 fit
        {{4000, 3000}, {3840, 2160}, 1}, // the pixel bound decides
        {{6000, 4000}, {}, 2},           // no screen known
        {{1, 1}, {}, 0},
        {{65535, 1}, {100, 100}, 9}, // 128 x 1 still covers 100 x 1
    };
    // The count is the most halvings that still cover the picture fitted to the screen, raised
    // while the pixel count stays over a bound. For example, 6000 x 4000 on 1920 x 1080 fits as
    // 1620 x 1080: one halving would cover that, but the bound asks for two. For 65535 x 1, nine
    // halvings give 127.99, taken as 128, which still covers 100; ten would give 64.
    for (const auto& c : cases)
        EXPECT_EQ(PreviewHalvings(c.picture, c.screen), c.halvings) << c.picture.width() << "x" << c.picture.height();
}

// The reduced preview is composed band by band and only the area's part at full size; it
// must show what reducing the whole preview shows, and the area's region reduced alike.
TEST(DecolourPreviews, ReducedPreviewIsTheWholePreviewReduced)
{
    // 601 is divisible by none of 2, 4 and 8, so every halving leaves partial blocks at the right
    // edge.
    const Picture big(photo(601, 700));
    DecolourInput input;
    input.area = big;
    GrayscaleExt(input.area, 333, 333, 333);
    input.area.setRegion(Region::ellipse(QRect(37, 21, 411, 633), big.rect()));
    input.area.cropToRegionBounds();
    input.backdrop = big;
    // shows is the area's ellipse, so the preview shows the area inside it and the backdrop photo
    // outside.
    input.shows = input.area.sharedRegion();
    const QImage whole = PreviewPicture(input, 0).toImage();
    ASSERT_EQ(whole.pixel(240, 340), at(input.area, 240, 340));
    ASSERT_EQ(whole.pixel(5, 5), at(big, 5, 5));
    for (const int halvings : {1, 2, 3}) {
        SCOPED_TRACE(halvings);
        const Picture reduced = PreviewPicture(input, halvings);
        EXPECT_EQ(reduced.toImage(), Reduced(whole, halvings));
        // A reduced pixel is in the region when the area's region holds the centre of its block.
        // With two halvings the block is 4, so reduced (10, 5) tests (42, 22).
        const int block = 1 << halvings;
        ASSERT_TRUE(reduced.hasRegion());
        for (int y = 0; y < reduced.height(); ++y)
            for (int x = 0; x < reduced.width(); ++x)
                ASSERT_EQ(reduced.region()->contains(x, y),
                          input.area.region()->contains(x * block + block / 2, y * block + block / 2))
                    << x << "," << y;
    }
}

TEST(DecolourPreviews, SliderStepAdjustsTheRegionFromTheUnchangedPixels)
{
    const auto record = marked(QRect(10, 5, 30, 20));
    const Picture preview = PreviewPicture(SurfacePreview(Photo(), *record), 0);
    // AdjustPreview recomputes from this copy at each step, so steps do not add up. After 300 then
    // -100, the result equals one -100 step, and 0, 0 restores the preview.
    Picture unchanged = preview;
    unchanged.cropToRegionBounds();
    ImagingControl shown;
    shown.SetBitmap(preview);
    AdjustPreview(shown, unchanged, 300, -200);
    EXPECT_EQ(shown.Bitmap().toImage(), DecoloredPicture(preview, 300, -200).toImage());
    AdjustPreview(shown, unchanged, -100, 0);
    EXPECT_EQ(shown.Bitmap().toImage(), DecoloredPicture(preview, -100, 0).toImage());
    AdjustPreview(shown, unchanged, 0, 0);
    EXPECT_EQ(shown.Bitmap().toImage(), preview.toImage());
}

TEST(SaveSurfaceResults, NewSurfaceTakesTheAdjustedAreaAndTheName)
{
    const auto record = marked(QRect(10, 5, 30, 20));
    // The adjusted picture is the record's area at intensity 400.
    const Picture adjusted = DecoloredPicture(SurfacePreview(Photo(), *record).area, 400, 0);
    const QRgb outside = at(record->ImageControl.Bitmap(), 5, 5);
    SaveAsNewSurface(*record, adjusted, QString::fromUtf8("Τοίχος"));
    EXPECT_EQ(record->Name, QString::fromUtf8("Τοίχος"));
    EXPECT_EQ(at(record->ImageControl.Bitmap(), 20, 10), at(adjusted, 20, 10));
    // Outside the marked area the record's picture keeps its earlier pixels.
    EXPECT_EQ(at(record->ImageControl.Bitmap(), 5, 5), outside);
}

// The update is the marked area alone; it keeps the colour, so the surface renders as before.
TEST(SaveSurfaceResults, UpdatedSurfaceIsTheMarkedAreaWithTheSurfacesPixelsAndColour)
{
    const auto current = marked(QRect(0, 0, 30, 40), 300);
    current->Name = QStringLiteral("Wall");
    current->Applied = true;
    current->Color = 0x0033AA;
    current->ColorName = QStringLiteral("Ochre");
    const auto record = marked(QRect(20, 10, 30, 20));
    const Picture adjusted = DecoloredPicture(ExistingSurfacePreview(Photo(), *record, *current).area, -300, 200);
    // The update takes the name, applied flag, colour and colour name from the current surface and
    // keeps the record's marked region. Overlap pixels come from the current surface and new-part
    // pixels from the adjusted picture.
    SaveOverSurface(*record, adjusted, *current);
    EXPECT_EQ(record->Name, "Wall");
    EXPECT_TRUE(record->Applied);
    EXPECT_EQ(record->Color, 0x0033AAu);
    EXPECT_EQ(record->ColorName, "Ochre");
    EXPECT_TRUE(*record->Region.region() == Region::fromRect(QRect(20, 10, 30, 20)));
    EXPECT_EQ(at(record->ImageControl.Bitmap(), 25, 15), at(current->ImageControl.Bitmap(), 25, 15));
    EXPECT_EQ(at(record->ImageControl.Bitmap(), 40, 15), at(adjusted, 40, 15));

    // A marking wholly inside the surface has no new part: the sliders change nothing.
    const auto inside = marked(QRect(5, 5, 10, 10));
    // 900 lies past the slider range, yet with no new part nothing changes.
    const Picture unchanged = DecoloredPicture(ExistingSurfacePreview(Photo(), *inside, *current).area, 900, 900);
    SaveOverSurface(*inside, unchanged, *current);
    EXPECT_EQ(at(inside->ImageControl.Bitmap(), 8, 8), at(current->ImageControl.Bitmap(), 8, 8));
}

TEST(SurfaceNames, TrimmedAndRefusedWhenTheFileCannotHoldThem)
{
    // Leading and trailing whitespace and control characters are trimmed, and 255 non-Latin
    // letters are accepted.
    EXPECT_EQ(AcceptedSurfaceName(QString::fromUtf8("  \tΤοίχος σαλονιού\r\n\x01")),
              QString::fromUtf8("Τοίχος σαλονιού"));
    EXPECT_EQ(AcceptedSurfaceName(QString(255, QChar(0x3A9))), QString(255, QChar(0x3A9)));
    const auto refusal = [](const QString& name) {
        try {
            AcceptedSurfaceName(name);
        } catch (const SurfaceNameError& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(refusal(QString()), uResStrings::StrMsgNameSurface.text());
    // A name of only whitespace, including a no-break space, counts as empty.
    EXPECT_EQ(refusal(QStringLiteral(" \t\u00A0 ")), uResStrings::StrMsgNameSurface.text());
    // A 256-character name is refused with the stored-text check's own message.
    EXPECT_EQ(refusal(QString(256, QLatin1Char('n'))), *StoredTextProblem(QString(256, QLatin1Char('n'))));
    // A name the file's text cannot hold, here Cyrillic, is refused with a message quoting it,
    // while Greek is accepted.
    EXPECT_TRUE(refusal(QString::fromUtf8("Стена")).contains(QString::fromUtf8("Стена")));
}
