/*
 * Tests ImagingControl's file calls: Save, SaveMemory, Load, LoadBuffer, GetFileInfo and
 * LoadLayer, writing into a temporary directory owned by the fixture. Pictures saved as BMP and
 * JPEG must load back with their format and pixels, a region mask must survive CCITT Group 4, and
 * a PSD layer must load with its offset and alpha. Requests with bad arguments or bad files must
 * throw.
 */
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PixelOps.h"
#include "platform/imaging/codecs/FileFormat.h"
#include "platform/imaging/codecs/Psd.h"
#include "platform/imaging/tests/TestPictures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zv::imaging {
namespace {

class ImagingFiles : public ::testing::Test {
protected:
    // Joins a name to the fixture's temporary directory, which is removed along with the fixture,
    // so each test starts with an empty directory.
    QString path(const char* name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ImagingFiles, SavedPicturesLoadBack)
{
    ImagingControl c;
    c.SetBitmap(Picture(test::RandomImage(40, 30, 3)));
    c.SetRgnRect(0, 0, 10, 10, L_RGN_SET);
    c.Save(path("p.bmp"), FILE_BMP, 24, 0, 0);
    ImagingControl back;
    back.GetFileInfo(path("p.bmp"), 0, 1);
    EXPECT_EQ(back.InfoFormat(), FILE_BMP);
    EXPECT_EQ(back.InfoTotalPages(), 1);
    back.Load(path("p.bmp"), 0, 0, 1);
    // The file does not store the region, so the loaded control has none, even though one was set
    // before saving.
    EXPECT_FALSE(back.HasRgn());
    // BMP at 24 bits is lossless, so the pixels must match exactly.
    EXPECT_EQ(back.Bitmap().toImage(), c.Bitmap().toImage());

    // A flat colour survives a JPEG at the best factor within a level or two.
    ImagingControl flat;
    flat.CreateBitmap(32, 16, 24);
    flat.Fill(MakeTColor(200, 40, 90));
    flat.Save(path("p.jpg"), FILE_JPEG, 24, 0, 0);
    back.GetFileInfo(path("p.jpg"), 0, 1);
    EXPECT_EQ(back.InfoFormat(), FILE_JPEG);
    back.Load(path("p.jpg"), 0, 0, 1);
    const QRgb px = back.Bitmap().toImage().pixel(16, 8);
    EXPECT_NEAR(qRed(px), 200, 2);
    EXPECT_NEAR(qGreen(px), 40, 2);
    EXPECT_NEAR(qBlue(px), 90, 2);
    // The factor runs from the best picture to the smallest file.
    EXPECT_GT(c.SaveMemory(FILE_JPEG, 24, 2).size(), c.SaveMemory(FILE_JPEG, 24, 80).size());
    EXPECT_GT(c.SaveMemory(FILE_JPEG, 24, 80).size(), c.SaveMemory(FILE_JPEG, 24, 255).size());
}

// The stored form of a surface's area: white on black, 1 bit, CCITT Group 4.
TEST_F(ImagingFiles, MaskThroughGroup4)
{
    ImagingControl c;
    c.SetBitmap(Picture(test::RandomImage(70, 50, 4)));
    c.SetRgnEllipse(5, 4, 50, 30, L_RGN_SET);
    // The region is copied here because the XOR below replaces it.
    const Region area = *c.Bitmap().region();
    c.Fill(0xffffff);
    // XOR with the whole rectangle inverts the region, so the next fill paints only the outside
    // black.
    c.SetRgnRect(0, 0, 70, 50, L_RGN_XOR);
    c.Fill(0);
    // A fixed palette with no dithering leaves each pixel pure black or white at 1 bit, which is
    // the form Group 4 is written from.
    c.ColorRes(1, CRP_FIXEDPALETTE, CRD_NODITHERING, 0);
    const QByteArray mask = c.SaveMemory(FILE_CCITT_GROUP4, 1, 2);
    ImagingControl back;
    back.LoadBuffer(mask, 0, 0, 1);
    EXPECT_EQ(back.BitsPerPixel(), 1);
    // Selecting the white pixels rebuilds the region, and it must equal the ellipse exactly.
    back.SetRgnColor(0xffffff, L_RGN_SET);
    EXPECT_EQ(*back.Bitmap().region(), area);
}

TEST_F(ImagingFiles, LayersKeepTheirPlace)
{
    QImage room = test::RandomImage(20, 10, 5);
    QImage part(6, 4, QImage::Format_ARGB32);
    part.fill(qRgba(10, 20, 30, 128));
    QFile file(path("room.psd"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The wall layer is half transparent (alpha 128) and is placed at (7,3).
    file.write(encodePsd(room, {ImageLayer{room, {0, 0}, "room"}, ImageLayer{part, {7, 3}, "wall"}}));
    file.close();
    ImagingControl c;
    c.GetFileInfo(path("room.psd"), 0, 0);
    EXPECT_EQ(c.InfoLayers(), 2);
    // Loads layer 1, the wall: its size, offset and alpha must come back as written.
    c.LoadLayer(path("room.psd"), 0, 1);
    EXPECT_EQ(c.Bitmap().size(), QSize(6, 4));
    EXPECT_EQ(QPoint(c.LayerLeft(), c.LayerTop()), QPoint(7, 3));
    EXPECT_EQ(qAlpha(c.Bitmap().toImage().pixel(2, 2)), 128);
}

TEST_F(ImagingFiles, RefusedRequests)
{
    ImagingControl c;
    // There is no picture yet, so saving throws.
    EXPECT_THROW(c.SaveMemory(FILE_BMP, 24, 0), ImagingError);
    c.CreateBitmap(4, 4, 24);
    // Each combination from here to the failed load is refused with ImagingError.
    EXPECT_THROW(c.SaveMemory(FILE_JPEG, 8, 0), ImagingError);
    EXPECT_THROW(c.SaveMemory(FILE_PNG, 24, 0), ImagingError);
    EXPECT_THROW(c.Save(path("x.jpg"), FILE_JPEG, 24, 0, 1), ImagingError);
    EXPECT_THROW(c.Load(path("missing.jpg"), 0, 0, 2), ImagingError);
    // Unreadable bytes only need to throw some std::runtime_error.
    EXPECT_THROW(c.LoadBuffer(QByteArray("not a picture"), 0, 0, 1), std::runtime_error);
    EXPECT_EQ(c.BitmapWidth(), 4); // a failed load leaves the picture
}

} // namespace
} // namespace zv::imaging
