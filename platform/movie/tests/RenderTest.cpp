/*
 * Checks that a parsed two-frame movie, drawn at its own 400x300 stage size, shows its red
 * rectangle in the middle and the blue background in a corner.
 */
#include "platform/movie/MoviePlayer.h"
#include "platform/movie/Renderer.h"
#include "platform/movie/tests/MovieTestSupport.h"

#include <gtest/gtest.h>

namespace zv::movie {
namespace {

// Advances `frames` times with looping, then draws the current frame into a fresh image of `size`.
QImage render(const QByteArray& file, QSize size, ScaleMode mode = ScaleMode::ShowAll, int frames = 0)
{
    Playback playback(std::make_shared<const MovieData>(parseMovie(file)));
    for (int i = 0; i < frames; ++i)
        playback.advance(true);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    renderFrame(painter, playback, image.rect(), mode);
    return image;
}

TEST(MovieRender, SolidRectangleOverBackground)
{
    const QImage image = render(test::twoFrameMovie(), QSize(400, 300));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
}

} // namespace
} // namespace zv::movie
