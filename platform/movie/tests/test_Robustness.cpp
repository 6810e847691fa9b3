#include "platform/movie/PlayerState.h"
#include "platform/movie/Renderer.h"
#include "platform/movie/tests/MovieTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Sprite instances under a timeline, with the deepest nesting among them.
struct Instances {
    int count = 0;
    int depth = 0;
};

Instances instancesUnder(const TimelineState& timeline, int nesting = 0)
{
    Instances found{0, nesting};
    for (const auto& [depth, object] : timeline.displayList()) {
        if (!object.sprite)
            continue;
        const Instances below = instancesUnder(*object.sprite, nesting + 1);
        found.count += 1 + below.count;
        found.depth = std::max(found.depth, below.depth);
    }
    return found;
}

// A sprite that places itself twice would double at every level without end; the movie
// holds at most kMaxSpriteInstances of them, nested kMaxSpriteNesting deep at most, frame
// after frame, and still draws.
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
    Playback playback(std::make_shared<const MovieData>(parseMovie(m.finish(false))));
    QImage image(40, 30, QImage::Format_ARGB32_Premultiplied);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const Instances instances = instancesUnder(playback.root());
        EXPECT_GT(instances.count, kMaxSpriteNesting);
        EXPECT_LE(instances.count, kMaxSpriteInstances);
        EXPECT_LE(instances.depth, kMaxSpriteNesting);
        QPainter painter(&image);
        EXPECT_GT(renderFrame(painter, playback, image.rect(), ScaleMode::NoBorder).drawn, 0);
        painter.end();
        playback.advance(true);
    }
}

// A few KB of file that asked for minutes per frame: one bitmap of the largest size placed at
// 200 depths, each with a colour transform. Every frame now stays within its budget.
TEST(MovieRobustness, AFrameSpendsABoundedAmountOfWork)
{
    const QSize target(640, 480);
    for (const bool same : {true, false}) {
        SCOPED_TRACE(same ? "one transform" : "a transform per depth");
        const QByteArray file = test::bitmapAtManyDepths(same);
        EXPECT_LT(file.size(), 120 * 1024);
        Playback playback(std::make_shared<const MovieData>(parseMovie(file)));
        RenderCache cache;
        QImage image(target, QImage::Format_RGB32);
        for (int frame = 0; frame < 2; ++frame) {
            QPainter painter(&image);
            const FrameCost cost = renderFrame(painter, playback, image.rect(), ScaleMode::ShowAll, cache);
            EXPECT_LE(cost.work, frameBudget(target));
            EXPECT_GT(cost.skipped, 0);
            EXPECT_LT(cost.drawn, 200);
            EXPECT_GT(cost.drawn, 0);
            // The bitmap is transformed once at most per frame and kept for the next.
            EXPECT_EQ(cost.transformedPixels, frame == 0 || !same ? kMaxBitmapPixels : 0);
        }
    }

    // Path elements and the scanlines they cross cost too.
    Playback playback(std::make_shared<const MovieData>(parseMovie(test::zigzagAtManyDepths())));
    QImage image(target, QImage::Format_RGB32);
    QPainter painter(&image);
    const FrameCost cost = renderFrame(painter, playback, image.rect(), ScaleMode::ShowAll);
    EXPECT_LE(cost.work, frameBudget(target));
    EXPECT_LT(cost.drawn, 20);
    EXPECT_GT(cost.skipped, 0);
}

// Bitmaps are checked against what the movie may still hold before they are inflated or
// decoded, and a second definition of an id is never decoded.
TEST(MovieRobustness, BitmapsAreDecodedOnceAndOnlyWithinTheBudget)
{
    const QByteArray pixels = swf::deflated(QByteArray(1024 * 1024 * 4, '\x40'));
    swf::MovieWriter m(8, QSize(400, 300), 12);
    for (quint16 id = 1; id <= 12; ++id) // 12 x 1M pixels; the movie may hold 8M
        m.defineBitsLosslessDeflated(id, 1024, 1024, pixels);
    m.defineBitsLosslessDeflated(1, 1024, 1024, pixels); // the same id again
    const QByteArray jpeg = test::jpegOf(test::solidImage(Qt::darkGreen, 64, 64));
    m.defineBitsJpeg2(100, jpeg);
    m.defineBitsJpeg2(100, test::jpegOf(test::solidImage(Qt::red, 64, 64)));
    m.showFrame();
    const MovieData movie = parseMovie(m.finish(false));
    int bitmaps = 0;
    for (const auto& [id, character] : movie.characters)
        bitmaps += std::holds_alternative<Bitmap>(character);
    EXPECT_EQ(bitmaps, 8);
    EXPECT_EQ(movie.decodedPixels, kMaxMoviePixels);
    EXPECT_FALSE(movie.characters.contains(100)); // no room left for it either

    // A bitmap one row over the largest size is refused although the movie has room for it.
    constexpr int side = test::kLargestBitmapSide;
    swf::MovieWriter over(8, QSize(400, 300), 12);
    over.defineBitsLosslessDeflated(1, side, side + 1, swf::deflated(QByteArray(side * (side + 1) * 4, '\x40')));
    over.defineBitsLosslessDeflated(2, side, side, swf::deflated(QByteArray(side * side * 4, '\x40')));
    over.showFrame();
    const MovieData largest = parseMovie(over.finish(false));
    EXPECT_FALSE(largest.characters.contains(1));
    EXPECT_TRUE(largest.characters.contains(2));
    EXPECT_EQ(largest.decodedPixels, kMaxBitmapPixels);

    swf::MovieWriter small(8, QSize(400, 300), 12);
    small.defineBitsJpeg2(100, jpeg);
    small.defineBitsJpeg2(100, test::jpegOf(test::solidImage(Qt::red, 64, 64)));
    small.defineBitsLossless(7, test::solidImage(Qt::blue, 10, 10), false);
    small.defineBitsLossless(7, test::solidImage(Qt::red, 10, 10), false);
    small.showFrame();
    const MovieData twice = parseMovie(small.finish(false));
    EXPECT_EQ(twice.decodedPixels, 64 * 64 + 10 * 10);
    EXPECT_EQ(std::get<Bitmap>(twice.characters.at(7)).image.pixelColor(0, 0), QColor(Qt::blue));
}

} // namespace
} // namespace zv::movie
