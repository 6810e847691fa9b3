/*
 * Tests TPicture, TBitmap and TJPEGImage: copying, kind replacement, transparency, loading, size
 * limits, file-extension lookup, format registration, and saves that fail partway. Small images
 * are built in memory and encoded through QBuffer. drawnAt paints a graphic on a green canvas, so
 * a green pixel means the graphic left that spot transparent. File tests work in a QTemporaryDir.
 */
#include "platform/ui/Exception.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/tests/TestApplication.h"
#include "tests/support/WriteFaults.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zv::ui;

// Registers the global environment, which creates the Application before the first test and
// destroys it after the last.
ZV_TEST_APPLICATION;

namespace {

QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The format string picks Qt's image writer. Failures are not checked, so a failed write gives an
// empty or partial array.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QRgb drawnAt(const TGraphic& graphic, QPoint where)
{
    // 8 x 8 is larger than any image drawn here. Pixels the graphic leaves untouched stay green.
    QImage canvas = solid(8, 8, Qt::green);
    QPainter painter(&canvas);
    graphic.Draw(painter, 0, 0);
    painter.end();
    return canvas.pixel(where);
}

} // namespace

TEST(Picture, AssignCopiesTheGraphic)
{
    TPicture source;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(solid(3, 2, Qt::red));
    source.SetGraphic(std::move(bitmap));

    TPicture copy;
    // Assign gives the copy its own graphic. Replacing the source's image afterwards leaves the
    // copy at 3 x 2, and assigning an empty picture clears it to width 0.
    copy.Assign(source);
    ASSERT_TRUE(copy.HasGraphic());
    EXPECT_NE(copy.Graphic(), source.Graphic());
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);

    source.Graphic()->SetImage(solid(5, 5, Qt::blue));
    EXPECT_EQ(copy.Width(), 3);

    copy.Assign(TPicture{});
    EXPECT_FALSE(copy.HasGraphic());
    EXPECT_EQ(copy.Width(), 0);
}

TEST(Picture, BitmapReplacesAnotherKind)
{
    TPicture picture;
    picture.SetGraphic(std::make_unique<TJPEGImage>());
    // Asking a picture that holds a JPEG for its bitmap replaces the graphic with a bitmap. A
    // second call returns that same bitmap.
    TBitmap& bitmap = picture.Bitmap();
    EXPECT_EQ(picture.Graphic(), &bitmap);
    EXPECT_EQ(&picture.Bitmap(), &bitmap);
}

TEST(Graphic, TransparencyFlagByFormat)
{
    QImage image = solid(4, 4, Qt::red);
    // With transparency on, the blue at (1, 1) matches the bottom-left colour and lets the green
    // show through. The red at (2, 2) stays red.
    image.setPixel(0, 3, qRgb(0, 0, 255)); // bottom-left: the bitmap's transparent colour
    image.setPixel(1, 1, qRgb(0, 0, 255));

    TBitmap bitmap;
    bitmap.SetImage(image);
    EXPECT_EQ(drawnAt(bitmap, {1, 1}), qRgb(0, 0, 255));
    bitmap.SetTransparent(true);
    EXPECT_EQ(drawnAt(bitmap, {1, 1}), QColor(Qt::green).rgb());
    EXPECT_EQ(drawnAt(bitmap, {2, 2}), QColor(Qt::red).rgb());

    TJPEGImage jpeg;
    jpeg.SetImage(solid(4, 4, QColor(0, 0, 0, 0)));
    // A JPEG keeps no transparency. The flag stays false, and the fully transparent pixels draw as
    // opaque black.
    jpeg.SetTransparent(true);
    EXPECT_FALSE(jpeg.Transparent());
    EXPECT_EQ(drawnAt(jpeg, {1, 1}), qRgb(0, 0, 0));
}

TEST(Graphic, LoadRejectsForeignAndDamagedData)
{
    const QByteArray bmp = encoded(solid(6, 4, Qt::red), "bmp");
    const QByteArray jpeg = encoded(solid(6, 4, Qt::red), "jpeg");
    struct Case {
        const char* name;
        QByteArray data;
        bool bitmapLoads;
        bool jpegLoads;
    };
    const Case cases[] = {
        {"bitmap", bmp, true, false},
        {"jpeg", jpeg, false, true},
        {"empty", {}, false, false},
        {"garbage", QByteArray(100, 'x'), false, false},
        {"truncated bitmap header", bmp.left(10), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap;
        TJPEGImage image;
        if (c.bitmapLoads) {
            bitmap.LoadFromBytes(c.data);
            EXPECT_EQ(bitmap.Width(), 6);
            EXPECT_EQ(bitmap.Height(), 4);
        } else {
            EXPECT_THROW(bitmap.LoadFromBytes(c.data), Exception);
            // A failed load throws and leaves the bitmap empty, not half filled.
            EXPECT_TRUE(bitmap.Empty());
        }
        if (c.jpegLoads)
            EXPECT_NO_THROW(image.LoadFromBytes(c.data));
        else
            EXPECT_THROW(image.LoadFromBytes(c.data), Exception);
    }
}

TEST(Graphic, OversizedDimensionsAreRefusedBeforeDecoding)
{
    // A bitmap header that claims 100000 x 100000 pixels.
    QByteArray bmp = encoded(solid(2, 2, Qt::red), "bmp");
    const qint32 huge = 100000;
    // In a standard BMP header, bytes 18 and 22 hold the width and height. Only the header
    // changes, so the refusal must come from the claimed size, before any pixel data is read.
    memcpy(bmp.data() + 18, &huge, 4);
    memcpy(bmp.data() + 22, &huge, 4);
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromBytes(bmp), Exception);
    EXPECT_THROW(bitmap.SetSize(100000, 100000), Exception);
}

TEST(Picture, FilesByExtensionAndAtomicSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    TPicture picture;
    picture.Bitmap().SetImage(solid(7, 3, Qt::red));
    picture.SaveToFile(path);

    TPicture loaded;
    loaded.LoadFromFile(path);
    EXPECT_NE(dynamic_cast<TBitmap*>(loaded.Graphic()), nullptr);
    EXPECT_EQ(loaded.Width(), 7);

    // An unknown extension and a missing file both throw, and the picture keeps its previous
    // 7-pixel-wide graphic.
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("p.xyz"))), Exception);
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing.bmp"))), Exception);
    EXPECT_EQ(loaded.Width(), 7);

    TPicture empty;
    empty.Bitmap();
    // Saving an empty bitmap throws. The reload afterwards shows that the failed save left the
    // earlier file intact.
    EXPECT_THROW(empty.SaveToFile(path), Exception);
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.Width(), 7);
}

// A module in the program and the same module in a library loaded later both register
// their format; the library's registration ends when it is unloaded, the program's stays.
TEST(Picture, FormatRegistrationsNest)
{
    // Extensions match regardless of case, so "ZVX" stacks on "zvx". The latest registration
    // serves loads, and each unregister removes only the newest one. After both are removed, the
    // load throws and the picture keeps its 4-pixel width.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zvx"));
    TPicture picture;
    picture.Bitmap().SetImage(solid(4, 2, Qt::red));
    picture.Bitmap().SaveToFile(path);
    int program = 0, library = 0;
    TPicture::RegisterFileFormat(QStringLiteral("zvx"), [&] {
        ++program;
        return std::make_unique<TBitmap>();
    });
    TPicture::RegisterFileFormat(QStringLiteral("ZVX"), [&] {
        ++library;
        return std::make_unique<TBitmap>();
    });
    TPicture loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(library, 1);
    TPicture::UnregisterFileFormat(QStringLiteral("zvx"));
    loaded.LoadFromFile(path);
    EXPECT_EQ(program, 1);
    TPicture::UnregisterFileFormat(QStringLiteral("zvx"));
    EXPECT_THROW(loaded.LoadFromFile(path), Exception);
    EXPECT_EQ(loaded.Width(), 4);
}

// Every write of a save fails in turn, as on a full disk: the save reports it, saying the
// disk is full, and the previous file stays byte for byte with no scratch file beside it.
TEST(Picture, SaveFailingAtAnyWriteLeavesThePreviousFile)
{
    // As it is used here, FailEachWriteInTurn runs the save once per write, making that write
    // fail. It passes the write's position and the save's outcome to the check, and returns how
    // many failures it injected.
    QTemporaryDir dir;
    TPicture picture;
    picture.Bitmap().SetImage(solid(7, 3, Qt::red));
    picture.SaveToFile(dir.filePath(QStringLiteral("p.bmp")));
    const zv::test::FolderFiles previous = zv::test::ReadFolderFiles(dir.path());
    // Large enough for the bitmap to pass the write buffer by: one write, which the filling
    // disk cuts short.
    picture.Bitmap().SetImage(solid(200, 100, Qt::blue));

    const int failures = zv::test::FailEachWriteInTurn(
        {dir.path()},
        [&] {
            try {
                picture.SaveToFile(dir.filePath(QStringLiteral("p.bmp")));
                return true;
            } catch (const Exception& e) {
                // Each injected failure must end the message with the disk-full sentence.
                EXPECT_TRUE(e.message().endsWith(QStringLiteral(". The disk is full."))) << e.what();
                return false;
            }
        },
        [&](int failAt, bool reportedSuccess) {
            EXPECT_FALSE(reportedSuccess) << failAt;
            // The folder's files are compared in full, so both a changed p.bmp and a leftover
            // scratch file fail this check.
            EXPECT_TRUE(zv::test::ReadFolderFiles(dir.path()) == previous) << failAt;
        });
    // At least one write was failed. The final reload at width 200 shows that the new picture did
    // end up saved.
    EXPECT_GE(failures, 1);
    TPicture loaded;
    loaded.LoadFromFile(dir.filePath(QStringLiteral("p.bmp")));
    EXPECT_EQ(loaded.Width(), 200);
}
