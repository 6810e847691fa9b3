/*
 * Tests AltusDocument against a per-pixel reference. Each test loads a small photo, written as BMP
 * into a temporary folder, makes surfaces from markings on the shown picture, and paints them
 * through BeginRender, RenderSurface and EndRender. Reference rebuilds the expected picture from
 * scratch, and DifferenceBounds checks that each reported rectangle holds every changed pixel.
 * Other tests cover loading, failed loads, undo, deletion, the sharing of the photo's pixels and a
 * cleared document.
 */
#include "app/workspace/AltusDocument.h"

#include "platform/imaging/Kernels.h"
#include "platform/imaging/Pyramid.h"
#include "platform/imaging/codecs/Bmp.h"
#include "platform/imaging/codecs/CodecError.h"
#include "platform/imaging/codecs/tests/Fixtures.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

using namespace zv::app;
using namespace zv::imaging;

namespace {

constexpr TColor Red = MakeTColor(220, 40, 30);
constexpr TColor Blue = MakeTColor(30, 60, 210);
// White paints like no colour: Reference uses it for surfaces that are not applied, and the edit
// test expects white and not applied to give the same picture.
constexpr TColor White = MakeTColor(255, 255, 255);

// Channel by channel, colour times shade over 255; Reference paints every surface pixel this way.
QRgb Shaded(TColor colour, QRgb shade)
{
    using kernels::Mul255;
    return qRgb(int(Mul255(TColorRed(colour), qRed(shade))), int(Mul255(TColorGreen(colour), qGreen(shade))),
                int(Mul255(TColorBlue(colour), qBlue(shade))));
}

// What the shown picture must be, pixel by pixel: the photo, and over it the topmost
// surface of the list covering the pixel, in its colour (white when unpainted) multiplied
// with its own picture.
QImage Reference(const QImage& photo, const std::vector<const TSurfaceInfo*>& list)
{
    QImage out = photo.convertToFormat(QImage::Format_RGB32);
    std::vector<QImage> pictures;
    for (const TSurfaceInfo* s : list)
        pictures.push_back(s->ImageControl.Bitmap().toImage().convertToFormat(QImage::Format_RGB32));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            for (std::size_t i = list.size(); i-- > 0;) {
                const Region* area = list[i]->ImageControl.Bitmap().region();
                if (area && !area->contains(x, y))
                    continue;
                const TColor c = list[i]->Applied ? list[i]->Color : White;
                out.setPixel(x, y, Shaded(c, pictures[i].pixel(x, y)));
                break;
            }
    return out;
}

QRect DifferenceBounds(const QImage& a, const QImage& b)
{
    QRect r;
    // Grows by 1 x 1 rectangles, so it stays empty when the pictures are alike; the tests accept
    // an empty result in place of containment.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

class AltusDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        photo = test::photoLike(61, 47, 7);
        // Written to a file because LoadPhoto takes a path.
        path = dir.filePath("photo.bmp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(encodeBmp(photo));
        file.close();
        doc.LoadPhoto(path);
    }

    // A surface saved from a marking made by `mark` on the shown picture.
    std::unique_ptr<TSurfaceInfo> Surface(const std::function<void(ImagingControl&)>& mark, const char* name)
    {
        mark(shown);
        auto s = doc.NewSurface(QString::fromLatin1(name));
        // The marking is dropped after saving, so the next Surface call starts from an empty
        // selection.
        shown.FreeRgn();
        return s;
    }

    QRect Render(const std::vector<const TSurfaceInfo*>& list)
    {
        doc.BeginRender();
        for (const TSurfaceInfo* s : list)
            EXPECT_TRUE(doc.RenderSurface(*s).isEmpty());
        return doc.EndRender();
    }

    QImage Shown() const { return shown.Bitmap().toImage(); }

    QTemporaryDir dir;
    QString path;
    QImage photo;
    ImagingControl shown, photoList, undoImage;
    AltusDocument doc{shown, photoList, undoImage};
};

TEST_F(AltusDocumentTest, LoadLeavesThePhotoAndItsGreyCopyWhateverTheListHeld)
{
    // Whether the list held 0, 1 or 3 items before the load, it ends with exactly two items at
    // index 1, so the load replaces the list rather than adding to it.
    for (int held : {0, 1, 3}) {
        photoList.DeleteBitmapListItems(0, photoList.BitmapListCount());
        for (int i = 0; i < held; ++i)
            photoList.InsertBitmapListItem(-1, Picture(test::photoLike(5, 5)));
        doc.LoadPhoto(path);
        ASSERT_EQ(photoList.BitmapListCount(), 2) << held;
        EXPECT_EQ(photoList.BitmapListIndex(), 1);
        EXPECT_EQ(doc.Photo().toImage(), photo);
        EXPECT_EQ(doc.Grey().format(), QImage::Format_Grayscale8);
        EXPECT_EQ(doc.Grey().toImage(), GreyCopy(photo));
        EXPECT_EQ(Shown(), photo);
    }
}

TEST_F(AltusDocumentTest, AnUndecodableFileChangesNothing)
{
    const QString bad = dir.filePath("bad.bmp");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the first 60 bytes of a BMP are written, so decoding fails.
    file.write(encodeBmp(photo).left(60));
    file.close();
    // An unchanged cache key shows that the shown picture was not replaced, and the list still
    // holds SetUp's two items.
    const qint64 shownKey = shown.Bitmap().pixels().cacheKey();
    EXPECT_THROW(doc.LoadPhoto(bad), CodecError);
    EXPECT_EQ(shown.Bitmap().pixels().cacheKey(), shownKey);
    EXPECT_EQ(photoList.BitmapListCount(), 2);
}

TEST_F(AltusDocumentTest, NewSurfaceKeepsTheGreyCopyInsideItsMarkingOnly)
{
    shown.SetRgnEllipse(10, 5, 30, 20, L_RGN_SET);
    const Region marked = *shown.Bitmap().region();
    const auto s = doc.NewSurface(QStringLiteral("Τοίχος"));
    EXPECT_EQ(s->Name, QStringLiteral("Τοίχος"));
    ASSERT_TRUE(s->Region);
    EXPECT_EQ(*s->Region.region(), marked);
    EXPECT_EQ(*s->ImageControl.Bitmap().region(), marked);
    // The surface has the photo's size but stores pixels only for the marking's box.
    EXPECT_EQ(s->ImageControl.Bitmap().storedRect(), marked.bounds());
    EXPECT_EQ(s->ImageControl.Bitmap().size(), photo.size());
    const QImage grey = GreyCopy(photo), kept = s->ImageControl.Bitmap().toImage();
    // Compares span by span, rows from top up to bottom excluded, so only marked pixels are
    // checked.
    for (int y = marked.top(); y < marked.bottom(); ++y)
        for (const Span& span : marked.row(y))
            for (int x = span.x0; x < span.x1; ++x)
                ASSERT_EQ(kept.pixelColor(x, y), grey.pixelColor(x, y));
}

// The paint invariants, step by step against the per-pixel reference; each edit's rectangle
// holds every pixel it changed.
TEST_F(AltusDocumentTest, EveryEditMatchesTheReferenceAndReportsWhatItChanged)
{
    auto a = Surface([](ImagingControl& c) { c.SetRgnEllipse(5, 5, 35, 30, L_RGN_SET); }, "A");
    auto b = Surface([](ImagingControl& c) { c.SetRgnRect(25, 15, 30, 28, L_RGN_SET); }, "B");
    auto c = Surface(
        [](ImagingControl& ctl) {
            ctl.SetPolygonSize(3);
            const int xs[] = {2, 58, 30}, ys[] = {44, 40, 20};
            for (int i = 0; i < 3; ++i) {
                ctl.SetPolygonX(i, xs[i]);
                ctl.SetPolygonY(i, ys[i]);
            }
            ctl.SetRgnPolygon(L_POLY_WINDING, L_RGN_SET);
        },
        "C");
    std::vector<const TSurfaceInfo*> list;
    // Each step compares the whole picture with Reference and checks that the pixels changed since
    // before lie inside the reported rectangle.
    const auto check = [&](const char* step, const QImage& before, const QRect& changed) {
        const QImage now = Shown();
        EXPECT_EQ(now, Reference(photo, list)) << step;
        EXPECT_TRUE(changed.contains(DifferenceBounds(before, now)) || DifferenceBounds(before, now).isEmpty()) << step;
    };
    const auto render = [&](const char* step) {
        const QImage before = Shown();
        check(step, before, Render(list));
    };

    list = {a.get()};
    render("A unpainted: grey inside, the photo outside");
    a->Applied = true;
    a->Color = Red;
    render("A red");
    list = {a.get(), b.get()};
    b->Applied = true;
    b->Color = Blue;
    render("B over A: the later surface wins the overlap");
    {
        const QImage before = Shown();
        a->Color = White;
        const QRect changed = Render(list);
        check("A white", before, changed);
        a->Applied = false;
        const QImage white = Shown();
        // Unapplying a white surface changes no pixel, so the render reports nothing and the
        // picture stays as it was.
        EXPECT_TRUE(Render(list).isEmpty()) << "white and unpainted are the same picture";
        EXPECT_EQ(Shown(), white);
        EXPECT_TRUE(QRect(5, 5, 35, 30).contains(changed)) << "only A's area was drawn again";
    }
    a->Applied = true;
    a->Color = Red;
    list = {a.get(), b.get(), c.get()};
    render("C added on top");
    EXPECT_TRUE(Render(list).isEmpty()) << "nothing changed, nothing drawn";

    {
        const QImage before = Shown();
        const TSurfaceInfo* rest[] = {a.get(), c.get()};
        // The remaining surfaces are passed so that the area B leaves is repainted with A and C
        // where they lie under it.
        const QRect changed = doc.DeleteSurface(*b, rest);
        list = {a.get(), c.get()};
        check("B deleted: the photo where it alone was, A and C where they lie under it", before, changed);
        EXPECT_TRUE(Render(list).isEmpty()) << "the delete left the render's picture";
    }

    {
        const QImage before = Shown();
        // KeepForUndo is called before Intensity changes A's grey; restoring must bring back the
        // picture from before the change.
        doc.KeepForUndo(*a);
        a->ImageControl.Intensity(400);
        render("A decoloured brighter");
        ASSERT_TRUE(doc.RestoreFromUndo(*a));
        render("A's decolour undone");
        EXPECT_EQ(Shown(), before) << "the previous grey is back";
    }

    {
        // The decolour step draws its surface on top at once.
        const QImage before = Shown();
        shown.SetRgnRect(0, 0, 3, 3, L_RGN_SET);
        // ApplySurface paints A on top at once, so the reference order puts A last; the render
        // that follows restores the list's order.
        const QRect changed = doc.ApplySurface(*a);
        list = {c.get(), a.get()};
        check("A drawn over C", before, changed);
        EXPECT_EQ(*shown.Bitmap().region(), Region::fromRect(QRect(0, 0, 3, 3))) << "the selection stays";
        list = {a.get(), c.get()};
        render("the next render puts C over A again");
        EXPECT_FALSE(shown.HasRgn()) << "the render begins without a region";
    }

    // Writes by others are noticed: the next render draws everything.
    shown.Fill(MakeTColor(1, 2, 3));
    // The fill and SetBitmap change the shown picture without going through the document; the
    // render must still match the reference.
    render("after a foreign fill");
    shown.SetBitmap(doc.Photo());
    render("after the photo was put back by someone else");
    list = {};
    render("no surfaces: the photo");
    EXPECT_EQ(Shown(), photo);
}

TEST_F(AltusDocumentTest, TheShownPictureNeverWritesIntoTheSharedPhoto)
{
    // A and B together cover the whole 61 x 47 picture, as the full rectangle of the first render
    // shows.
    auto a = Surface([](ImagingControl& c) { c.SetRgnRect(0, 0, 30, 47, L_RGN_SET); }, "A");
    auto b = Surface([](ImagingControl& c) { c.SetRgnRect(30, 0, 31, 47, L_RGN_SET); }, "B");
    const qint64 photoKey = doc.Photo().pixels().cacheKey();
    EXPECT_FALSE(shown.Bitmap().pixels().isDetached()) << "after the load the view shows the photo itself";
    a->Applied = b->Applied = true;
    a->Color = Red;
    b->Color = Blue;
    EXPECT_EQ(Render({a.get(), b.get()}), QRect(0, 0, 61, 47));
    // The first paint leaves the photo's pixels as they were, with the same cache key and the same
    // content, while the view now has pixels of its own.
    EXPECT_EQ(doc.Photo().pixels().cacheKey(), photoKey);
    EXPECT_EQ(doc.Photo().toImage(), photo);
    EXPECT_TRUE(shown.Bitmap().pixels().isDetached()) << "the painted picture is the view's alone";
    // A second paint must reuse the view's buffer, and only A's part is drawn again.
    const uchar* bits = shown.Bitmap().pixels().constBits();
    a->Color = White;
    EXPECT_EQ(Render({a.get(), b.get()}), QRect(0, 0, 30, 47));
    EXPECT_EQ(shown.Bitmap().pixels().constBits(), bits) << "painted in place";
    EXPECT_EQ(Shown(), Reference(photo, {a.get(), b.get()}));
}

TEST_F(AltusDocumentTest, WithoutAPictureNothingIsDrawn)
{
    auto a = Surface([](ImagingControl& c) { c.SetRgnRect(0, 0, 10, 10, L_RGN_SET); }, "A");
    // Clear leaves both lists empty; every operation then reports no change and no picture
    // appears.
    doc.Clear();
    EXPECT_EQ(shown.BitmapListCount(), 0);
    EXPECT_EQ(photoList.BitmapListCount(), 0);
    EXPECT_TRUE(Render({a.get()}).isEmpty());
    EXPECT_TRUE(doc.ApplySurface(*a).isEmpty());
    EXPECT_TRUE(doc.DeleteSurface(*a, {}).isEmpty());
    EXPECT_FALSE(doc.RestoreFromUndo(*a));
    EXPECT_FALSE(shown.HasBitmap());
}

} // namespace
