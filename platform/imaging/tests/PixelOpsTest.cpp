/*
 * Checks the pixel kernels and the Picture operations built on them. The kernel tests run the
 * vector and scalar paths over every possible input and compare them with exact integer rounding.
 * The operation tests run Fill, Combine, GrayscaleExt, Intensity, Contrast, FeatherAlphaBlend,
 * ShadedColour and related calls. They use pictures that carry regions, cropped storage, deferred
 * fills or pixels shared with a photo, and compare each visible pixel with a reference computed in
 * the test. Some tests also check storage: whether pixels were written in place, left shared, or
 * kept cropped.
 */
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/Kernels.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/tests/TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace zv::imaging {
namespace {

namespace k = kernels;

TEST(Kernels, Div255AndMul255AreExactlyRounded)
{
    // Div255 must equal division by 255 rounded half up over every product of two bytes, 0 to
    // 65535; 127 rounds to 0 and 128 to 1.
    for (std::uint32_t n = 0; n <= 65535; ++n)
        ASSERT_EQ(k::Div255(n), (n + 127) / 255) << n;
    // The vector path against the same rounding, over every pair of channel values; the
    // odd count leaves a tail for the scalar path.
    std::vector<std::uint32_t> d, s;
    std::vector<std::uint8_t> g;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t b = 0; b < 256; ++b) {
            // The destination puts value a in two channels and b in the middle one, and the source
            // swaps them, so across all 65536 pairs each checked channel sees every product a * b.
            // The two top bytes differ, so a kernel that wrote the source alpha would fail.
            d.push_back(0x5a000000u | (a << 16) | (b << 8) | a);
            s.push_back(0x11000000u | (b << 16) | (a << 8) | b);
            g.push_back(std::uint8_t(b));
        }
    // One more element makes the count 65537, which is odd, so the last element falls to the
    // scalar tail.
    d.push_back(0xffffffffu);
    s.push_back(0xff808080u);
    g.push_back(128);
    std::vector<std::uint32_t> m = d, mg = d;
    k::Mul32(m.data(), s.data(), int(m.size()));
    k::Mul32Grey(mg.data(), g.data(), int(mg.size()));
    // The reference product of two channels, rounded to nearest; 255 * 128 gives (32640 + 127) /
    // 255 = 128.
    const auto mul = [](std::uint32_t x, std::uint32_t y) { return (x * y + 127) / 255; };
    for (std::size_t i = 0; i < d.size(); ++i) {
        for (int shift : {0, 8, 16}) {
            const std::uint32_t dc = (d[i] >> shift) & 0xff;
            ASSERT_EQ((m[i] >> shift) & 0xff, mul(dc, (s[i] >> shift) & 0xff)) << i;
            ASSERT_EQ((mg[i] >> shift) & 0xff, mul(dc, g[i])) << i;
        }
        ASSERT_EQ(m[i] >> 24, d[i] >> 24); // the destination keeps its alpha
        ASSERT_EQ(mg[i] >> 24, d[i] >> 24);
    }
}

TEST(Kernels, GreyWeightsAreExactOverEveryColour)
{
    // Three weight sets: equal weights, an uneven split, and one whose third weight is far smaller
    // than the others.
    for (const auto& [wr, wg, wb] : {std::tuple{333, 333, 333}, std::tuple{299, 587, 114}, std::tuple{1000, 1000, 1}}) {
        const k::GreyWeights w(wr, wg, wb);
        const std::uint32_t sum = std::uint32_t(wr + wg + wb);
        std::vector<std::uint32_t> colours(1 << 16);
        std::vector<std::uint8_t> row(1 << 16);
        // Every 24-bit colour is covered in 256 batches of 65536 that share the top byte, so the
        // buffers stay at 64K entries.
        for (std::uint32_t high = 0; high < 256; ++high) {
            for (std::uint32_t low = 0; low < (1u << 16); ++low)
                colours[low] = (high << 16) | low;
            k::Grey32To8(row.data(), colours.data(), int(colours.size()), w);
            for (std::uint32_t low = 0; low < (1u << 16); ++low) {
                const std::uint32_t c = colours[low];
                const std::uint32_t n = ((c >> 16) & 0xff) * wr + ((c >> 8) & 0xff) * wg + (c & 0xff) * wb;
                // (2n + sum) / (2 sum) is n / sum rounded half up. White with weights of 333 gives
                // n = 254745 and (509490 + 999) / 1998 = 255.
                const std::uint32_t want = (2 * n + sum) / (2 * sum);
                ASSERT_EQ(w(c), want) << std::hex << c;
                ASSERT_EQ(row[low], want) << std::hex << c;
            }
        }
        EXPECT_EQ(w(0xffffffu), 255u);
    }
    // Weights that sum to zero, or that include a negative, raise ImagingError.
    EXPECT_THROW(k::GreyWeights(0, 0, 0), ImagingError);
    EXPECT_THROW(k::GreyWeights(-1, 5, 5), ImagingError);
}

// Every operation that changes pixels, on a picture with an ellipse region: pixels outside
// must not change; with an empty region none may.
TEST(PixelOps, NothingChangesOutsideTheRegion)
{
    // The blend mask is an 8-bit grey picture of the same 40 x 30 size as the target.
    const Picture other(test::RandomImage(40, 30, 5));
    const Picture mask(test::RandomImage(40, 30, 6, QImage::Format_Grayscale8));
    // Each named operation runs on a fresh random picture; those that read a second picture read
    // other (and mask for the blend).
    const std::vector<std::pair<const char*, std::function<void(Picture&)>>> ops = {
        {"fill", [](Picture& p) { Fill(p, MakeTColor(1, 2, 3)); }},
        {"copy",
         [&](Picture& p) {
             Combine(p, p.rect(), other, {0, 0}, CombineCopy);
         }},
        {"copy moved",
         [&](Picture& p) {
             Combine(p, QRect(3, 2, 30, 20), other, {5, 1}, CombineCopy);
         }},
        {"multiply",
         [&](Picture& p) {
             Combine(p, p.rect(), other, {0, 0}, CombineMultiply);
         }},
        {"grey", [](Picture& p) { GrayscaleExt(p, 333, 333, 333); }},
        {"intensity", [](Picture& p) { Intensity(p, 400); }},
        {"contrast", [](Picture& p) { Contrast(p, -400); }},
        {"blend",
         [&](Picture& p) {
             FeatherAlphaBlend(p, p.rect(), other, {0, 0}, mask);
         }},
    };
    const Region ellipse = Region::ellipse(QRect(5, 4, 25, 18), QRect(0, 0, 40, 30));
    for (const auto& [name, op] : ops) {
        for (const bool empty : {false, true}) {
            SCOPED_TRACE(std::string(name) + (empty ? " empty" : ""));
            Picture p(test::RandomImage(40, 30, 9));
            // Setting an empty Region still leaves the picture with a region, and then nothing may
            // change, which differs from having no region at all.
            p.setRegion(empty ? Region() : ellipse);
            const QImage before = p.toImage();
            op(p);
            const QImage after = p.toImage();
            int changed = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    // Outside the ellipse, or anywhere when the region is empty, every pixel must
                    // keep its value.
                    if (!ellipse.contains(x, y) || empty) {
                        ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
                    }
                    changed += after.pixel(x, y) != before.pixel(x, y);
                }
            // Requiring at least one change in the non-empty case makes an operation that silently
            // did nothing fail.
            EXPECT_EQ(changed > 0, !empty);
        }
    }
}

TEST(PixelOps, MultiplyByWhiteIsTheIdentityAndByGreyShades)
{
    const QImage photo = test::RandomImage(33, 9, 2);
    Picture p(photo);
    // A picture filled with 0xffffff has 255 in every channel, and (x * 255 + 127) / 255 = x, so
    // the photo must come back unchanged.
    Picture white = Picture::Create(33, 9, 24);
    Fill(white, 0xffffff);
    Combine(p, p.rect(), white, {0, 0}, CombineMultiply);
    EXPECT_EQ(p.toImage(), photo);

    Picture grey(test::RandomImage(33, 9, 3, QImage::Format_Grayscale8));
    Picture colour = Picture::Create(33, 9, 24);
    Fill(colour, MakeTColor(200, 100, 50));
    // A grey source multiplies each colour channel by its single grey value; grey 128 turns red
    // 200 into (25600 + 127) / 255 = 100.
    Combine(colour, colour.rect(), grey, {0, 0}, CombineMultiply);
    const QImage out = colour.toImage();
    for (int x = 0; x < 33; ++x) {
        const int g = qGray(grey.pixels().pixel(x, 4));
        EXPECT_EQ(qRed(out.pixel(x, 4)), (200 * g + 127) / 255);
        EXPECT_EQ(qBlue(out.pixel(x, 4)), (50 * g + 127) / 255);
    }
}

// A fill covering a whole surface is kept as a colour and folded into the multiply and the
// copy that follow it; every way of reading the result must see the written pixels.
TEST(PixelOps, DeferredFillAndMultiplyGiveTheWrittenPixels)
{
    const QImage photo = test::RandomImage(30, 20, 12);
    const Picture grey(test::RandomImage(30, 20, 13, QImage::Format_Grayscale8));
    const QRect area(4, 3, 20, 12);
    const TColor c = MakeTColor(250, 128, 7);
    const auto expected = [&](int x, int y) {
        const int g = qGray(grey.pixels().pixel(x, y));
        return qRgb((250 * g + 127) / 255, (128 * g + 127) / 255, (7 * g + 127) / 255);
    };
    // Copies keep the region and the cropping, so compose holds only the 20 x 12 stored part, and
    // Fill and the multiply touch only area.
    Picture surface = grey;
    surface.setRegion(Region::fromRect(area));
    surface.cropToRegionBounds();
    Picture compose = surface;
    Fill(compose, c);
    Combine(compose, compose.rect(), surface, {0, 0}, CombineMultiply);
    struct Case {
        QRect dst;
        QPoint srcPos;
    } cases[] = {{QRect(0, 0, 30, 20), {0, 0}}, {QRect(2, 1, 28, 19), {0, 0}}, {QRect(0, 0, 30, 20), {3, 2}}};
    for (const Case& k : cases) {
        Picture view(photo);
        Combine(view, k.dst, compose, k.srcPos, CombineCopy);
        const QImage out = view.toImage();
        // With dst at (2,1) and srcPos (0,0), view pixel (6,4) shows compose pixel (4,3), the
        // top-left corner of area.
        const QPoint shift = k.dst.topLeft() - k.srcPos; // view point = compose point + shift
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) {
                const QPoint q = QPoint(x, y) - shift;
                // A view pixel gets the product only when its compose point lies in area and the
                // pixel lies in dst; everywhere else the photo shows through.
                const bool inside = area.contains(q) && k.dst.contains(x, y);
                ASSERT_EQ(out.pixel(x, y), inside ? expected(q.x(), q.y()) : photo.pixel(x, y)) << x << "," << y;
            }
    }
    const QImage composed = compose.toImage();
    EXPECT_EQ(composed.pixel(10, 10), expected(10, 10));
    // Compose pixels outside area were never stored, and they read back as black.
    EXPECT_EQ(composed.pixel(0, 0), qRgb(0, 0, 0)); // not stored: black

    // Photo-sized areas take the streaming path.
    QImage ramp(1200, 1000, QImage::Format_Grayscale8);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x)
            ramp.scanLine(y)[x] = uchar((x + 3 * y) & 0xff);
    Picture big(ramp);
    Fill(big, c);
    Combine(big, big.rect(), Picture(ramp), {0, 0}, CombineMultiply);
    Picture bigView = Picture::Create(1201, 1000, 24);
    // The destination starts one column in, so the streamed result is read one column to the right
    // of the ramp's coordinates.
    Combine(bigView, QRect(1, 0, 1200, 1000), big, {0, 0}, CombineCopy);
    const QImage streamed = bigView.toImage(), resolved = big.toImage();
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1200; ++x) {
            const int g = (x + 3 * y) & 0xff;
            const QRgb want = qRgb((250 * g + 127) / 255, (128 * g + 127) / 255, (7 * g + 127) / 255);
            ASSERT_EQ(streamed.pixel(x + 1, y), want) << x << "," << y;
            ASSERT_EQ(resolved.pixel(x, y), want) << x << "," << y;
        }

    Picture flat = Picture::Create(5, 5, 24);
    Fill(flat, c);
    Intensity(flat, 100);
    // Intensity on a picture that holds only a fill colour must act on that colour: (250, 128, 7)
    // becomes (255, 141, 8), with red clamped at 255.
    EXPECT_EQ(flat.toImage().pixel(4, 4), qRgb(255, 141, 8));
}

TEST(PixelOps, ShadedColourWritesItsAreaOnceAndNothingElse)
{
    const QImage photo = test::RandomImage(40, 30, 21);
    const TColor c = MakeTColor(250, 128, 7);
    // The area is shared through a shared_ptr, and the painted picture's region must compare equal
    // to it.
    const auto area = std::make_shared<const Region>(Region::ellipse(QRect(3, 2, 30, 20), QRect(0, 0, 40, 30)));
    const QImage greyImage = test::RandomImage(40, 30, 22, QImage::Format_Grayscale8);
    Picture grey(greyImage), cropped = grey;
    cropped.setRegion(*area);
    cropped.cropToRegionBounds();
    const Picture rgb(test::RandomImage(40, 30, 23));
    // Three shades: the whole grey picture, the same grey cropped to the area's bounds, and a
    // colour picture whose channels are multiplied separately.
    for (const Picture* shade : {&std::as_const(grey), &std::as_const(cropped), &rgb}) {
        Picture view(photo);
        // Detaching the view first gives it RGB32 pixels of its own, so the pointer check after
        // the copy shows the copy wrote into them and did not reallocate.
        view.writablePixels(view.rect(), QImage::Format_RGB32); // the view's own pixels
        const uchar* bits = view.pixels().constBits();
        const Picture painted = ShadedColour(*shade, area, c);
        EXPECT_TRUE(painted.region() && *painted.region() == *area);
        Combine(view, view.rect(), painted, {0, 0}, CombineCopy);
        EXPECT_EQ(view.pixels().constBits(), bits) << "written in place";
        const QImage out = view.toImage(), s = shade->toImage();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb p = s.pixel(x, y);
                // Inside area each colour channel is multiplied by the matching shade channel (for
                // grey all three are the same) and rounded; outside it, the photo shows.
                const QRgb want = area->contains(x, y) ? qRgb((250 * qRed(p) + 127) / 255,
                                                              (128 * qGreen(p) + 127) / 255, (7 * qBlue(p) + 127) / 255)
                                                       : photo.pixel(x, y);
                ASSERT_EQ(out.pixel(x, y), want) << x << "," << y;
            }
    }
    Picture view(photo);
    // An empty shared Region makes ShadedColour paint nothing at all.
    Combine(view, view.rect(), ShadedColour(grey, std::make_shared<const Region>(), c), {0, 0}, CombineCopy);
    EXPECT_EQ(view.toImage(), photo) << "an empty area writes nothing";
}

// A view given the photo shares its pixels; surfaces copied into it one by one take the
// photo's pixels only where none of them wrote. Neither the photo nor a copy of the view taken
// between two surfaces sees a later write, and other operations see the whole picture.
TEST(PixelOps, SurfacesCopiedIntoSharedPixelsKeepTheRest)
{
    const QImage photoImage = test::RandomImage(50, 40, 31);
    const Picture photo(photoImage);
    const QImage greyImage = test::RandomImage(50, 40, 32, QImage::Format_Grayscale8);
    const Picture grey(greyImage);
    const auto painted = [&](QRgb c, int x, int y) { // a 25 x 20 quarter, and a grey copy inside it
        const auto r = std::make_shared<const Region>(Region::fromRect(QRect(x, y, 25, 20)));
        return ShadedColour(grey, r, MakeTColor(qRed(c), qGreen(c), qBlue(c)));
    };
    // The reference starts from the photo and replaces each written quarter with (200, 100, 50)
    // times its grey value. If an ellipse is given, every pixel inside it is then set to (1, 2,
    // 3).
    const auto expected = [&](const std::vector<QRect>& written, const QRect& ellipse = QRect()) {
        QImage out = photoImage;
        for (const QRect& q : written)
            for (int y = q.top(); y <= q.bottom(); ++y)
                for (int x = q.left(); x <= q.right(); ++x) {
                    // For a Grayscale8 image the red channel of pixelColor is the grey level.
                    const int g = greyImage.pixelColor(x, y).red();
                    out.setPixel(x, y, qRgb((200 * g + 127) / 255, (100 * g + 127) / 255, (50 * g + 127) / 255));
                }
        if (!ellipse.isNull())
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 50; ++x)
                    if (Region::ellipse(ellipse, QRect(0, 0, 50, 40)).contains(x, y))
                        out.setPixel(x, y, qRgb(1, 2, 3));
        return out;
    };
    const QRgb c = qRgb(200, 100, 50);
    // The view starts out sharing the photo's pixels; none of the writes below may reach the
    // photo.
    Picture view = photo;
    Combine(view, view.rect(), painted(c, 0, 0), {0, 0}, CombineCopy);
    Combine(view, view.rect(), painted(c, 25, 0), {0, 0}, CombineCopy);
    const Picture afterTwo = view;
    Combine(view, view.rect(), painted(c, 0, 20), {0, 0}, CombineCopy);
    // Another operation on the view, limited to a region that crosses every quarter.
    Picture filled = view;
    filled.setRegion(Region::ellipse(QRect(10, 5, 30, 30), filled.rect()));
    Fill(filled, MakeTColor(1, 2, 3));
    Combine(view, view.rect(), painted(c, 25, 20), {0, 0}, CombineCopy);

    EXPECT_EQ(photo.toImage(), photoImage);
    EXPECT_EQ(afterTwo.toImage(), expected({QRect(0, 0, 25, 20), QRect(25, 0, 25, 20)}));
    EXPECT_EQ(filled.toImage(),
              expected({QRect(0, 0, 25, 20), QRect(25, 0, 25, 20), QRect(0, 20, 25, 20)}, QRect(10, 5, 30, 30)));
    EXPECT_EQ(view.toImage(),
              expected({QRect(0, 0, 25, 20), QRect(25, 0, 25, 20), QRect(0, 20, 25, 20), QRect(25, 20, 25, 20)}));
}

TEST(PixelOps, TColorHoldsRedInTheLowByte)
{
    for (const int bpp : {8, 24, 32}) {
        Picture p = Picture::Create(3, 2, bpp);
        // At each depth, 8 bits included, the picture must read back the same three channels with
        // full alpha.
        Fill(p, 0x00C80A14); // red 0x14, green 0x0A, blue 0xC8
        const QRgb px = p.toImage().pixel(1, 1);
        EXPECT_EQ(qRed(px), 0x14);
        EXPECT_EQ(qGreen(px), 0x0A);
        EXPECT_EQ(qBlue(px), 0xC8);
        EXPECT_EQ(qAlpha(px), 255);
    }
    // MakeTColor packs red, green and blue from the low byte up: (1, 2, 3) gives 0x030201.
    EXPECT_EQ(MakeTColor(1, 2, 3), 0x030201u);
}

TEST(PixelOps, GreyOfWhiteIsWhite)
{
    Picture p = Picture::Create(4, 4, 24);
    Fill(p, 0xffffff);
    GrayscaleExt(p, 333, 333, 333);
    // GrayscaleExt turns a 24-bit picture into Grayscale8, and with weights summing to 999 white
    // stays 255, as the kernel rounding shows.
    EXPECT_EQ(p.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(p.toImage().pixelColor(2, 2).red(), 255);
    // All-zero weights raise even on a picture that is already grey.
    EXPECT_THROW(GrayscaleExt(p, 0, 0, 0), ImagingError);
}

TEST(PixelOps, IntensityAndContrast)
{
    const QImage photo = test::RandomImage(20, 10, 4);
    Picture p(photo);
    Intensity(p, 0);
    Contrast(p, 0);
    // An amount of zero is a no-op for both calls: the pixels remain the ones a fresh Picture of
    // the photo points to.
    EXPECT_EQ(p.pixels().constBits(), Picture(photo).pixels().constBits()); // not even detached

    Picture a(photo), b(photo);
    Intensity(a, 300);
    Contrast(a, 500);
    Contrast(b, 500);
    Intensity(b, 300);
    // Order matters: intensity then contrast gives a different result from contrast then intensity
    // on this photo.
    EXPECT_NE(a.toImage(), b.toImage());

    // ChannelTable maps each channel value 0 to 255. The extremes are pinned: intensity +1000
    // doubles 100 and clips 200 to 255, intensity -1000 sends 200 to 0, contrast -1000 flattens
    // everything to 128, and contrast +1000 maps 138 to 148.
    const ChannelTable up = IntensityTable(1000), down = IntensityTable(-1000), flat = ContrastTable(-1000);
    EXPECT_EQ(up[100], 200);
    EXPECT_EQ(up[200], 255);
    EXPECT_EQ(down[200], 0);
    EXPECT_EQ(flat[3], 128);
    EXPECT_EQ(ContrastTable(1000)[138], 148);
    // Amounts beyond 1000 in either direction raise; 1001 and -1001 are tried.
    EXPECT_THROW(Intensity(p, 1001), ImagingError);
    EXPECT_THROW(Contrast(p, -1001), ImagingError);
}

TEST(PixelOps, CombineRegionRule)
{
    const QRect all(0, 0, 12, 8);
    Picture white = Picture::Create(12, 8, 24);
    Fill(white, 0xffffff);
    // Only the source carries a region: only its pixels (moved with it) change.
    Picture surface = white;
    surface.setRegion(Region::fromRect(QRect(2, 2, 3, 3)));
    Picture view = Picture::Create(12, 8, 24);
    // The destination rectangle starts at x = 1 with the source at (0,0), so the source region
    // (2,2,3,3) lands at (3,2) and only that rectangle reads white.
    Combine(view, QRect(1, 0, 11, 8), surface, {0, 0}, CombineCopy);
    EXPECT_EQ(ColorRegion(view, 0xffffff), Region::fromRect(QRect(3, 2, 3, 3)));
    // Both carry one: the destination's wins.
    view = Picture::Create(12, 8, 24);
    view.setRegion(Region::fromRect(QRect(0, 0, 3, 8)));
    // The view's region (0,0,3,8) decides what changes, so the whole left strip turns white,
    // including pixels outside the source's region.
    Combine(view, all, surface, {0, 0}, CombineCopy);
    EXPECT_EQ(ColorRegion(view, 0xffffff), Region::fromRect(QRect(0, 0, 3, 8)));
    // A flags value that is not an accepted combine mode raises ImagingError.
    EXPECT_THROW(Combine(view, all, surface, {0, 0}, 0x300), ImagingError);
}

TEST(PixelOps, CroppedSurfaceCombinesLikeTheWholeOne)
{
    const QImage photo = test::RandomImage(30, 20, 8);
    Picture whole(photo);
    whole.setRegion(Region::ellipse(QRect(8, 5, 12, 9), whole.rect()));
    Picture cropped = whole;
    cropped.cropToRegionBounds();
    // Cropping stores only the region's bounding rectangle: 12 x 9 of 30 x 20 is 108 of 600
    // pixels, under a quarter.
    EXPECT_EQ(cropped.storedRect(), whole.region()->bounds());
    EXPECT_LT(cropped.memoryBytes(), whole.memoryBytes() / 4);

    Picture a = Picture::Create(30, 20, 24), b = a;
    Combine(a, a.rect(), whole, {0, 0}, CombineCopy);
    Combine(b, b.rect(), cropped, {0, 0}, CombineCopy);
    EXPECT_EQ(a.toImage(), b.toImage());

    // A fill limited to the region stays inside the stored part; once the region is cleared the
    // fill covers the whole picture, so the storage grows back to the full rectangle.
    Fill(cropped, 0x808080); // writing inside the stored part keeps it cropped
    EXPECT_EQ(cropped.storedRect(), whole.region()->bounds());
    cropped.clearRegion();
    Fill(cropped, 0x808080); // the whole picture now: stored whole again
    EXPECT_EQ(cropped.storedRect(), cropped.rect());
}

TEST(PixelOps, AlphaBicubicAndOneBit)
{
    QImage logo(8, 4, QImage::Format_ARGB32);
    logo.fill(qRgba(10, 200, 30, 255));
    for (int y = 0; y < 4; ++y)
        logo.setPixel(0, y, qRgba(0, 0, 0, 0));
    // AlphaOf gives a Grayscale8 picture of the alpha channel: column 0 is transparent (0) and the
    // rest opaque (255).
    const Picture alpha = AlphaOf(Picture(logo));
    EXPECT_EQ(alpha.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(alpha.pixels().pixel(0, 1)), 0);
    EXPECT_EQ(qGray(alpha.pixels().pixel(5, 1)), 255);

    // A flat colour stays flat; the transparent column does not darken its neighbours.
    const Picture big = ResizedBicubic(Picture(logo), 32, 0);
    EXPECT_EQ(big.size(), QSize(32, 16));
    EXPECT_EQ(big.toImage().pixel(20, 8), qRgba(10, 200, 30, 255));
    EXPECT_EQ(qGreen(big.toImage().pixel(4, 8)), 200);
    EXPECT_EQ(ResizedBicubic(Picture(logo), 3, 0).size(), QSize(3, 2));
    // A requested width of 70000 raises ImagingError.
    EXPECT_THROW(ResizedBicubic(Picture(logo), 70000, 0), ImagingError);

    Picture p = Picture::Create(4, 1, 24);
    // The fills one step below the middle grey and at it show where ReduceToOneBit draws the line:
    // 0x7f7f7f turns black and 0x808080 turns white.
    const TColor levels[] = {0, 0x7f7f7f, 0x808080, 0xffffff};
    for (int x = 0; x < 4; ++x) {
        p.setRegion(Region::fromRect(QRect(x, 0, 1, 1)));
        Fill(p, levels[x]);
    }
    ReduceToOneBit(p);
    EXPECT_EQ(p.bitsPerPixel(), 1);
    EXPECT_EQ(ColorRegion(p, 0xffffff), Region::fromRect(QRect(2, 0, 2, 1)));
}

} // namespace
} // namespace zv::imaging
