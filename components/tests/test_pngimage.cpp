/*
 * Checks TPNGObject: decoding PNG bytes from memory and from a stream, keeping alpha, throwing
 * zv::ui::Exception and staying empty on undecodable input, and being chosen by TPicture for a
 * .PNG file. It also checks that the component package exports the listed symbols. png() makes
 * each test PNG by saving a filled QImage into a byte buffer.
 */
#include "components/pngimage.h"
#include "platform/ui/Exception.h"
#include "platform/ui/tests/TestApplication.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include "tests/support/TestPaths.h"

ZV_TEST_APPLICATION;

namespace {

QByteArray png(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

} // namespace

TEST(PNGObject, LoadsFromBytesAndStreams)
{
    TPNGObject picture;
    EXPECT_TRUE(picture.Empty());
    // Half-transparent red: the alpha of 128 must survive decoding, and Transparent reports it.
    picture.LoadFromBytes(png(12, 5, QColor(255, 0, 0, 128)));
    EXPECT_EQ(picture.Width(), 12);
    EXPECT_EQ(picture.Height(), 5);
    EXPECT_FALSE(picture.Empty());
    EXPECT_TRUE(picture.Transparent());
    EXPECT_EQ(qAlpha(picture.Image().pixel(0, 0)), 128);

    QByteArray opaque = png(3, 4, Qt::blue);
    QBuffer stream(&opaque);
    stream.open(QIODevice::ReadOnly);
    picture.LoadFromStream(stream);
    EXPECT_EQ(picture.Width(), 3);
}

TEST(PNGObject, UndecodableDataRaises)
{
    const QByteArray good = png(8, 8, Qt::red);
    QImage bmpImage(4, 4, QImage::Format_RGB32);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    bmpImage.save(&buffer, "bmp");

    // Empty bytes, a bare signature, the first 20 bytes of a valid PNG and a BMP image. Each must
    // throw and leave the picture empty.
    for (const QByteArray& data : {QByteArray(), QByteArray("\x89PNG"), good.left(20), bmp}) {
        TPNGObject picture;
        EXPECT_THROW(picture.LoadFromBytes(data), zv::ui::Exception);
        EXPECT_TRUE(picture.Empty());
    }
}

TEST(PNGObject, RegisteredWithThePictureClass)
{
    QTemporaryDir dir;
    // The upper-case extension checks that TPicture also matches ".PNG".
    const QString path = dir.filePath(QStringLiteral("a.PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png(9, 2, Qt::red));
    file.close();

    zv::ui::TPicture picture;
    picture.LoadFromFile(path);
    EXPECT_NE(dynamic_cast<TPNGObject*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Width(), 9);
}

// The package exports its classes by name, and what they stand on: the UI layer's
// controls and pictures, the movie player and the raw spooler.
TEST(Package, ExportsTheComponentsAndWhatTheyStandOn)
{
    const QByteArray path = zv::test::ProgramPath(QStringLiteral("libqbtPackage.so")).toUtf8();
    // RTLD_NOW resolves every symbol at load time, so a missing dependency makes dlopen fail here,
    // and dlerror names it.
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* symbol : {
             "_ZN10TPNGObjectC1Ev",
             "_ZTI10TPNGObject",
             "_ZN17TmirelImageButton16staticMetaObjectE",
             "_ZN2zv2ui8TPicture20UnregisterFileFormatERK7QString",
             "_ZN2zv2ui15TGraphicControl9SetBoundsEiiii",
             "_ZN2zv5movie11MoviePlayer4PlayEv",
             "_ZN17TShockwaveFlashEx19LoadMovieFromStreamER9QIODevice",
             "_ZN2zv3sys16systemRawSpoolerEv",
             "_ZTIN2zv3sys10RawSpoolerE",
         })
        EXPECT_NE(dlsym(library, symbol), nullptr) << symbol;
    // The handle is closed only after every lookup.
    dlclose(library);
}
