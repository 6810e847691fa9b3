#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/tests/TestPictures.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace zv::imaging {
namespace {

Picture Solid(int w, int h, TColor c)
{
    Picture p = Picture::Create(w, h, 24);
    Fill(p, c);
    return p;
}

TEST(BitmapList, IndexRules)
{
    BitmapList list;
    EXPECT_TRUE(list.current().isNull());
    list.setCurrent(Solid(2, 2, 1)); // writing into an empty list makes item 0
    EXPECT_EQ(list.count(), 1);
    list.insert(-1, Solid(2, 2, 2));
    list.insert(-1, Solid(2, 2, 3));
    list.setIndex(1);
    list.insert(0, Solid(2, 2, 4)); // the index stays 1, now naming the old item 0
    EXPECT_EQ(list.index(), 1);
    EXPECT_EQ(list.current().toImage().pixel(0, 0), ToQRgb(1));
    list.setIndex(3);
    list.remove(2, 2); // clamped to the new last item
    EXPECT_EQ(list.index(), 1);
    list.remove(0, 2);
    EXPECT_EQ(list.index(), 0);
    EXPECT_TRUE(list.current().isNull());
    EXPECT_THROW(list.remove(0, 1), ImagingError);
    EXPECT_THROW(list.setIndex(0), ImagingError);
    EXPECT_THROW(list.insert(2, Solid(1, 1, 0)), ImagingError);
}

TEST(ImagingControl, CopiesCarryTheirRegionAndShareTheirPixels)
{
    ImagingControl a, b;
    a.SetBitmap(Solid(20, 10, 0x123456));
    b.SetBitmap(a.Bitmap());
    EXPECT_FALSE(b.HasRgn());
    a.SetRgnRect(2, 2, 5, 5, L_RGN_SET);
    b.SetBitmap(a.Bitmap());
    EXPECT_TRUE(b.IsPtInRgn(3, 3));
    EXPECT_EQ(b.Bitmap().pixels().constBits(), a.Bitmap().pixels().constBits());
    b.Fill(0); // written: b detaches, a keeps its pixels
    EXPECT_EQ(a.Bitmap().toImage().pixel(3, 3), ToQRgb(0x123456));
    b.InsertBitmapListItem(-1, a.Bitmap());
    b.SetBitmapListIndex(1);
    a.FreeRgn();
    EXPECT_TRUE(b.HasRgn()); // the list holds a copy
}

TEST(ImagingControl, HandlesAreCopiesOwnedByTheCaller)
{
    ImagingControl c;
    c.SetBitmap(Solid(20, 10, 0));
    EXPECT_FALSE(c.GetRgnHandle()); // no region: handle 0
    c.SetRgnRect(0, 0, 4, 4, L_RGN_SET);
    RgnHandle h = c.GetRgnHandle();
    c.SetRgnRect(0, 0, 10, 10, L_RGN_OR);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.region()->area(), 16); // unaffected by later changes
    c.FreeRgn();
    c.SetRgnHandle(h, 5, 1, L_RGN_SET);
    EXPECT_TRUE(c.IsPtInRgn(5, 1));
    EXPECT_FALSE(c.IsPtInRgn(0, 0));
    c.DeleteRgnHandle(h);
    EXPECT_FALSE(h);
    EXPECT_TRUE(c.HasRgn()); // the control keeps its own copy
    EXPECT_THROW(c.SetRgnHandle(h, 0, 0, L_RGN_SET), ImagingError);
    EXPECT_THROW(c.SetRgnRect(0, 0, 1, 1, 7), ImagingError);
}

TEST(ImagingControl, RgnChangeOnlyAfterTheUserSources)
{
    ImagingControl c;
    c.SetBitmap(Solid(30, 20, 0x808080));
    int raised = 0;
    RgnHandle saved;
    c.OnRgnChange = [&] {
        ++raised;
        saved = c.GetRgnHandle();
        c.FreeRgn(); // the program's own calls inside the handler do not re-enter it
        c.SetRgnHandle(saved, 0, 0, L_RGN_SET);
    };
    c.SetRgnRect(0, 0, 5, 5, L_RGN_SET);
    c.SetRgnColor(0x808080, L_RGN_SET);
    c.SetRgnEllipse(0, 0, 5, 5, L_RGN_OR);
    c.FreeRgn();
    EXPECT_EQ(raised, 0);
    c.SetRgnMagicWand(3, 3, 10, L_RGN_SET);
    EXPECT_EQ(raised, 1);
    c.SetPolygonSize(3);
    const int xs[] = {1, 10, 1}, ys[] = {1, 1, 10};
    for (int i = 0; i < 3; ++i) {
        c.SetPolygonX(i, xs[i]);
        c.SetPolygonY(i, ys[i]);
    }
    c.SetRgnPolygon(L_POLY_WINDING, L_RGN_SET);
    EXPECT_EQ(raised, 2);
    c.SetRgnMarkingMode(RGNMARK_ELLIPSE);
    const QPoint drag[] = {{2, 2}, {9, 4}, {12, 8}};
    c.MarkRgn(drag, L_RGN_SET);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(*c.Bitmap().region(), Region::ellipse(QRect(2, 2, 11, 7), QRect(0, 0, 30, 20)));
    EXPECT_THROW(c.SetRgnMagicWand(30, 0, 10, L_RGN_SET), ImagingError);
    EXPECT_EQ(raised, 3); // a failed source raises nothing
}

// A region given to a picture is clipped to it; one inside it is kept as it is.
TEST(ImagingControl, PicturesClipTheirRegions)
{
    Picture p = Solid(10, 8, 0x00ff00);
    const Region inside = Region::fromRect(QRect(2, 1, 5, 6)) | Region::fromRect(QRect(0, 7, 10, 1));
    p.setRegion(inside);
    EXPECT_TRUE(*p.region() == inside);
    p.setRegion(Region::fromRect(QRect(-3, 5, 20, 10)));
    EXPECT_TRUE(*p.region() == Region::fromRect(QRect(0, 5, 10, 3)));
    p.setRegion(Region::fromRect(QRect(20, 20, 2, 2)));
    ASSERT_NE(p.region(), nullptr);
    EXPECT_TRUE(p.region()->isEmpty());
}

TEST(ImagingControl, EmptyAndNoRegionAreDistinct)
{
    ImagingControl c;
    c.SetBitmap(Solid(10, 10, 0x00ff00));
    // The user subtracting everything leaves no region...
    c.SetRgnMagicWand(0, 0, 0, L_RGN_SET);
    c.SetRgnMagicWand(0, 0, 0, L_RGN_ANDNOTRGN);
    EXPECT_FALSE(c.HasRgn());
    // ...while a program-made empty region stays and limits a fill to nothing.
    c.SetRgnColor(0x0000ff, L_RGN_SET);
    EXPECT_TRUE(c.HasRgn());
    c.Fill(0);
    EXPECT_TRUE(ColorRegion(c.Bitmap(), 0).isEmpty());
    c.FreeRgn();
    c.Fill(0);
    EXPECT_EQ(ColorRegion(c.Bitmap(), 0).area(), 100);
}

// The mask of a stored surface: white inside the region, black outside, 1 bit; and the
// region read back from it.
TEST(ImagingControl, SurfaceMaskRoundTrip)
{
    for (const bool withRegion : {true, false}) {
        ImagingControl c;
        c.SetBitmap(Picture(test::RandomImage(40, 30, 1)));
        const Region area = Region::ellipse(QRect(4, 3, 30, 20), QRect(0, 0, 40, 30));
        if (withRegion)
            c.SetRgnHandle(
                [&] {
                    ImagingControl t;
                    t.SetBitmap(c.Bitmap());
                    t.SetRgnEllipse(4, 3, 30, 20, L_RGN_SET);
                    return t.GetRgnHandle();
                }(),
                0, 0, L_RGN_SET);
        c.Fill(0xffffff);
        c.SetRgnRect(0, 0, c.BitmapWidth(), c.BitmapHeight(), L_RGN_XOR);
        c.Fill(0);
        c.ColorRes(1, CRP_FIXEDPALETTE, CRD_NODITHERING, 0);
        EXPECT_EQ(c.BitsPerPixel(), 1);
        ImagingControl back;
        back.SetBitmap(Picture(c.Bitmap().toImage()));
        back.SetRgnColor(0xffffff, L_RGN_SET);
        EXPECT_TRUE(back.HasRgn());
        EXPECT_EQ(*back.Bitmap().region(), withRegion ? area : Region());
    }
}

// 1-bit pictures are read a byte at a time where whole bytes agree: every width and run. The
// spans are counted before they are built, so the region holds no slack.
TEST(ImagingControl, ColourRegionOfOneBitPictures)
{
    for (const int width : {1, 7, 8, 9, 16, 63, 64, 65, 67, 128, 130, 200}) {
        QImage mono(width, 5, QImage::Format_Mono);
        mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        std::uint32_t seed = std::uint32_t(width);
        for (int y = 0; y < mono.height(); ++y)
            for (int x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // Long runs of either kind, broken now and then.
                mono.setPixel(x, y, y == 2 ? 1 : y == 3 ? 0 : (x / 11 + (seed >> 30 == 0)) % 2);
            }
        for (const TColor colour : {TColor(0xFFFFFF), TColor(0)}) {
            Region expected;
            for (int y = 0; y < mono.height(); ++y)
                for (int x = 0; x < width; ++x)
                    if (mono.pixelIndex(x, y) == (colour ? 1 : 0))
                        expected = expected | Region::fromRect(QRect(x, y, 1, 1));
            const Region region = ColorRegion(Picture(mono), colour);
            EXPECT_EQ(region, expected) << width << " " << colour;
            EXPECT_EQ(region.memoryBytes(),
                      sizeof(Region) + std::size_t(region.bottom() - region.top() + 1) * sizeof(std::uint32_t)
                          + region.spanCount() * sizeof(Span))
                << width << " " << colour;
        }
    }
}

// A room layer's mask: the layer's alpha copied into a black picture at the layer's place;
// its region is every pixel that is not black. A fully transparent layer gets an empty
// region, which a fill cannot get out of.
TEST(ImagingControl, LayerMaskRegions)
{
    for (const bool transparent : {false, true}) {
        QImage layer(4, 3, QImage::Format_ARGB32);
        layer.fill(qRgba(90, 10, 10, 0));
        if (!transparent)
            for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(3, 2)})
                layer.setPixel(p, qRgba(90, 10, 10, 7));
        ImagingControl layerImage, mask;
        layerImage.SetBitmap(Picture(layer));
        mask.CreateBitmap(12, 8, 24);
        const Picture alpha = layerImage.BitmapAlpha();
        mask.Combine(5, 2, alpha.width(), alpha.height(), alpha, 0, 0, CombineCopy);
        mask.SetRgnColor(0, L_RGN_SETNOT);
        const Region expected = transparent ? Region()
                                            : Region::fromRect(QRect(5, 2, 1, 1)) | Region::fromRect(QRect(6, 3, 1, 1))
                                                  | Region::fromRect(QRect(8, 4, 1, 1));
        EXPECT_EQ(*mask.Bitmap().region(), expected);
        mask.Fill(0xff);
        EXPECT_EQ(ColorRegion(mask.Bitmap(), 0xff), expected);
    }
}

// The surface render: a grey picture with the surface's region, filled with the colour,
// multiplied with itself, copied into a region-less view.
TEST(ImagingControl, RenderChangesOnlyTheSurface)
{
    const QImage photo = test::RandomImage(48, 32, 2);
    ImagingControl photoList, view, surface, compose;
    photoList.SetBitmap(Picture(photo));
    photoList.InsertBitmapListItem(-1, photoList.Bitmap());
    photoList.SetBitmapListIndex(1);
    photoList.GrayscaleExt(333, 333, 333);
    surface.SetBitmap(photoList.Bitmap());
    surface.SetRgnEllipse(10, 5, 30, 20, L_RGN_SET);
    surface.CropToRgnBounds();
    photoList.SetBitmapListIndex(0);
    view.SetBitmap(photoList.Bitmap());

    const TColor colour = MakeTColor(220, 120, 40);
    compose.SetBitmap(surface.Bitmap());
    compose.Fill(colour);
    compose.Combine(0, 0, surface.BitmapWidth(), surface.BitmapHeight(), surface.Bitmap(), 0, 0, CombineMultiply);
    view.Combine(0, 0, compose.BitmapWidth(), compose.BitmapHeight(), compose.Bitmap(), 0, 0, CombineCopy);

    const QImage out = view.Bitmap().toImage();
    const Region& area = *surface.Bitmap().region();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb p = photo.pixel(x, y);
            if (!area.contains(x, y)) {
                ASSERT_EQ(out.pixel(x, y), p);
                continue;
            }
            const int g = (qRed(p) * 333 + qGreen(p) * 333 + qBlue(p) * 333 + 999 / 2) / 999;
            ASSERT_EQ(qRed(out.pixel(x, y)), (220 * g + 127) / 255);
            ASSERT_EQ(qBlue(out.pixel(x, y)), (40 * g + 127) / 255);
        }
    EXPECT_EQ(photoList.Bitmap().toImage(), photo); // the photo itself is untouched
}

class Drawing : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "zv_imaging_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }
    static inline std::unique_ptr<QGuiApplication> app_;
};

TEST_F(Drawing, TextAndSwatches)
{
    ImagingControl c;
    c.CreateBitmap(400, 120, 24);
    c.Fill(0xffffff);
    c.SetFontSize(30);
    const double h30 = c.DrawTextHeight("ABC"), w30 = c.DrawTextWidth("ABC");
    c.SetFontSize(16);
    EXPECT_GT(h30, c.DrawTextHeight("ABC"));
    EXPECT_GT(w30, c.DrawTextWidth("ABC"));
    c.DrawTextOut(10, 10, "Ag");
    const Region ink = Region::fromRect(QRect(0, 0, 400, 120)) - ColorRegion(c.Bitmap(), 0xffffff);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.bounds().top(), 10);
    EXPECT_GE(ink.bounds().left(), 10);

    const TColor swatch = MakeTColor(10, 90, 250);
    c.SetDrawPenStyle(DRAWPENSTYLE_SOLID);
    c.SetDrawPenWidth(2);
    c.SetDrawPenColor(swatch);
    c.SetDrawMode(DRAWMODE_COPY_PEN);
    c.SetDrawFillColor(swatch);
    c.SetDrawFillStyle(DRAWFILLSTYLE_SOLID);
    c.DrawRectangle(200, 20, 100, 40);
    const Region painted = ColorRegion(c.Bitmap(), swatch);
    EXPECT_TRUE(painted.bounds().contains(QRect(201, 21, 98, 38)));
    EXPECT_TRUE(QRect(198, 18, 104, 44).contains(painted.bounds()));

    // Drawing is limited to the region like every pixel operation.
    c.SetRgnRect(0, 0, 250, 120, L_RGN_SET);
    c.SetDrawFillColor(0);
    c.SetDrawPenColor(0);
    c.DrawRectangle(200, 70, 100, 40);
    EXPECT_EQ(ColorRegion(c.Bitmap(), 0).bounds().right(), 249);
    EXPECT_THROW(c.SetDrawMode(7), ImagingError);
}

} // namespace
} // namespace zv::imaging
