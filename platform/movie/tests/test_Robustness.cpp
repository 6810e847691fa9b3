#include "platform/movie/PlayerState.h"
#include "platform/movie/Renderer.h"
#include "platform/movie/tests/MovieTestSupport.h"

#include <gtest/gtest.h>

namespace zv::movie {
namespace {

// Loads, plays three frames and draws each; a file we cannot play at all may only raise
// MovieError.
void playBriefly(const QByteArray& file)
{
    try {
        Playback playback(std::make_shared<const MovieData>(parseMovie(file)));
        QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 3; ++i) {
            QPainter painter(&image);
            renderFrame(painter, playback, image.rect(), ScaleMode::NoBorder);
            playback.advance(true);
        }
    } catch (const MovieError&) {
    }
}

TEST(MovieRobustness, CutAndFlippedMoviesNeverCrash)
{
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"uncompressed", test::richMovie(false)},
        {"compressed", test::richMovie(true)},
    };
    for (const auto& c : cases) {
        ASSERT_NO_THROW(parseMovie(c.file)) << c.name;
        for (qsizetype cut = 0; cut < c.file.size(); ++cut)
            playBriefly(c.file.left(cut));
        for (qsizetype at = 0; at < c.file.size(); ++at) {
            for (char mask : {'\xFF', '\x10'}) {
                QByteArray flipped = c.file;
                flipped[at] = static_cast<char>(flipped[at] ^ mask);
                playBriefly(flipped);
            }
        }
    }
}

TEST(MovieRobustness, CutStatesRaiseOnlyStateError)
{
    PlayerState s;
    s.movie = QStringLiteral("/tmp/movie.swf");
    s.hasEmbedded = true;
    s.embedded = test::twoFrameMovie();
    QByteArray state;
    QBuffer out(&state);
    out.open(QIODevice::WriteOnly);
    writeState(out, s);
    for (qsizetype cut = 0; cut < state.size(); ++cut) {
        QByteArray part = state.left(cut);
        QBuffer in(&part);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(readState(in), StateError) << cut;
    }
}

TEST(MovieRobustness, StatedSizesAreBoundedBeforeAllocating)
{
    // A compressed movie claiming 4 GiB yields only what its data inflates to.
    QByteArray huge = test::twoFrameMovie(true);
    huge[4] = huge[5] = huge[6] = huge[7] = '\xFF';
    EXPECT_EQ(uncompressedMovie(huge).size(), test::twoFrameMovie(false).size());

    // A bitmap of 60000 x 60000 pixels is refused on its header alone.
    swf::MovieWriter m(8, QSize(400, 300), 12);
    swf::BitWriter w;
    w.u16(5);
    w.u8(5);
    w.u16(60000);
    w.u16(60000);
    w.bytes(swf::deflated(QByteArray(64, '\0')));
    m.tag(36, w.data());
    m.showFrame();
    EXPECT_FALSE(parseMovie(m.finish(false)).characters.contains(5));
}

TEST(MovieRobustness, SelfPlacingSpritesAreBounded)
{
    swf::MovieWriter m(8, QSize(400, 300), 12);
    m.defineShape(1, swf::ShapeBuilder::rectangle(test::kRect, Qt::red));
    swf::TagStream sprite;
    sprite.placeObject2(1, 1, swf::Matrix{});
    sprite.placeObject2(2, 2, swf::Matrix::make(0.9, 5, 10, 10));
    sprite.placeObject2(3, 2, swf::Matrix::make(0.8, -5, 10, 10));
    sprite.showFrame();
    m.defineSprite(2, sprite);
    m.placeObject2(1, 2, swf::Matrix{});
    m.showFrame();
    m.showFrame();
    playBriefly(m.finish(false));
}

} // namespace
} // namespace zv::movie
