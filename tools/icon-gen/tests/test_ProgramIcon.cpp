/*
 * Renders both icons at eight sizes from 16 to 256 and checks each one. It must have the exact
 * size, a transparent top-left pixel, and more than a third of its pixels with alpha above 200. At
 * least one of those pixels must be strongly red, as the first swatch is.
 */
#include "tools/icon-gen/ProgramIcon.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 200;
    return count;
}

// Every size is drawn to its own size, transparent around its shape, with the swatches'
// colours in it.
TEST(ProgramIcon, EverySizeHasItsShapeAndColours)
{
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QGuiApplication application(argc, argv);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        for (const QImage& icon : {zv::tools::ProgramIcon(size), zv::tools::ProjectFileIcon(size)}) {
            ASSERT_EQ(icon.size(), QSize(size, size));
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
            const int opaque = opaquePixels(icon);
            EXPECT_GT(opaque, size * size / 3) << size;
            bool red = false;
            for (int y = 0; y < size && !red; ++y)
                for (int x = 0; x < size && !red; ++x) {
                    const QColor c = icon.pixelColor(x, y);
                    // The thresholds accept the first swatch (0xd6, 0x3b, 0x2f) with room for
                    // blending at small sizes.
                    red = c.alpha() > 200 && c.red() > 180 && c.green() < 110 && c.blue() < 110;
                }
            EXPECT_TRUE(red) << size;
        }
    }
}

} // namespace
