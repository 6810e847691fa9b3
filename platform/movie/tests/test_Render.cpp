/*
 * Tests parsing and drawing without the widget. Movies are built in memory with swf::MovieWriter,
 * parsed with parseMovie, stepped through Playback and drawn by renderFrame, mostly into a 400x300
 * image. At that size one stage pixel is one image pixel and 20 twips. Single pixels are then
 * compared exactly, or within a tolerance for lossy images. The cases cover both file encodings,
 * the stage transform of each scale mode, frame looping, shape filling and strokes, display-list
 * operations, every bitmap kind and sprite timelines; the last test checks JPEG marker cleanup
 * directly.
 */
#include "platform/movie/BitmapDecoder.h"
#include "platform/movie/Renderer.h"
#include "platform/movie/tests/MovieTestSupport.h"

#include <gtest/gtest.h>

namespace zv::movie {
namespace {

struct Rendered {
    std::unique_ptr<Playback> playback;
    QImage image;
};

// Draws whatever frame the playback is on and does not advance it.
QImage draw(const Playback& playback, QSize size, ScaleMode mode = ScaleMode::ShowAll)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    renderFrame(painter, playback, image.rect(), mode);
    return image;
}

// Advances `frames` times with looping before drawing at stage size, so probes can use stage pixel
// coordinates directly.
QImage render(const QByteArray& file, int frames = 0)
{
    Playback playback(std::make_shared<const MovieData>(parseMovie(file)));
    for (int i = 0; i < frames; ++i)
        playback.advance(true);
    return draw(playback, QSize(400, 300));
}

// Compares only red, green and blue, each within `tolerance`; alpha is ignored.
bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0);

TEST(MovieRender, RectangleOverBackgroundInBothEncodings)
{
    for (bool compressed : {false, true}) {
        const QImage image = render(test::twoFrameMovie(compressed));
        EXPECT_EQ(image.pixelColor(200, 150), kRed) << compressed;
        EXPECT_EQ(image.pixelColor(2, 2), kBlue) << compressed;
    }
}

// The stage is given in twips (20 per pixel), so m11 and m22 times 20 are target pixels per stage
// pixel. ShowAll into 800x300 uses the smaller factor, min(2, 1) = 1, and centres the 400-pixel
// stage: dx = (800 - 400) / 2 = 200. NoBorder uses the larger factor; into 200x600 that is
// max(0.5, 2) = 2, giving an 800-wide stage, so dx = (200 - 800) / 2 = -300. ExactFit takes each
// axis separately: 2 and 1.
TEST(MovieRender, ScaleModesMapTheStage)
{
    const QRectF stage(0, 0, 400 * 20, 300 * 20);
    struct Case {
        ScaleMode mode;
        QSizeF target;
        double sx, sy, dx, dy;
    } cases[] = {
        {ScaleMode::NoBorder, {800, 300}, 2, 2, 0, -150},
        {ScaleMode::ShowAll, {800, 300}, 1, 1, 200, 0},
        {ScaleMode::ExactFit, {800, 300}, 2, 1, 0, 0},
        {ScaleMode::NoBorder, {200, 600}, 2, 2, -300, 0},
    };
    for (const Case& c : cases) {
        const QTransform t = stageTransform(stage, c.target, c.mode);
        EXPECT_DOUBLE_EQ(t.m11() * 20, c.sx) << int(c.mode);
        EXPECT_DOUBLE_EQ(t.m22() * 20, c.sy) << int(c.mode);
        EXPECT_DOUBLE_EQ(t.dx(), c.dx) << int(c.mode);
        EXPECT_DOUBLE_EQ(t.dy(), c.dy) << int(c.mode);
    }
}

// advance(true) must report a move every time, including the wrap from frame 1 to 0. After rewind,
// one advance(false) reaches the last frame, and a second one reports no move and stays at frame
// 1.
TEST(MovieRender, FramesAlternateAndLoop)
{
    Playback playback(std::make_shared<const MovieData>(parseMovie(test::twoFrameMovie())));
    ASSERT_EQ(playback.totalFrames(), 2);
    const QColor expected[] = {kRed, kGreen, kRed, kGreen};
    for (const QColor& c : expected) {
        EXPECT_EQ(draw(playback, QSize(400, 300)).pixelColor(200, 150), c) << playback.currentFrame();
        EXPECT_TRUE(playback.advance(true));
    }
    playback.rewind();
    playback.advance(false);
    EXPECT_FALSE(playback.advance(false));
    EXPECT_EQ(playback.currentFrame(), 1);
}

// Movies of one rectangle-sized feature each, drawn over a blue stage.
swf::MovieWriter blueStage()
{
    // Each case starts from a fresh writer: a 400x300 stage at 12 frames per second with a blue
    // background.
    swf::MovieWriter m(8, QSize(400, 300), 12);
    m.setBackgroundColor(kBlue);
    return m;
}

// Every case draws a single frame. Coordinates in the builders are twips, so dividing by 20 gives
// the probed pixels.
TEST(MovieRender, ShapesAndDisplayList)
{
    struct Case {
        const char* name;
        std::function<void(swf::MovieWriter&)> build;
        std::vector<std::pair<QPoint, QColor>> probes;
    };
    const Case cases[] = {
        {"a hole cut by the fill on the edges' left side",
         [](swf::MovieWriter& m) {
             // The outer square covers pixels 100..300 x 50..250 and the inner one 150..250 x
             // 100..200, so (200,150) falls in the hole and (120,150) in the red ring.
             swf::ShapeBuilder s;
             const int f = s.addSolidFill(kRed);
             s.setStyle(0, f, 0);
             s.moveTo(2000, 1000);
             s.lineTo(6000, 1000);
             s.lineTo(6000, 5000);
             s.lineTo(2000, 5000);
             s.lineTo(2000, 1000);
             s.setStyle(f, 0, 0);
             s.moveTo(3000, 2000);
             s.lineTo(5000, 2000);
             s.lineTo(5000, 4000);
             s.lineTo(3000, 4000);
             s.lineTo(3000, 2000);
             m.defineShape(1, s);
             m.placeObject2(1, 1, swf::Matrix{});
         },
         {{{200, 150}, kBlue}, {{120, 150}, kRed}}},
        {"a curved edge bulges out",
         [](swf::MovieWriter& m) {
             // The curve's point halfway along lies at x = 0.25*2000 + 0.5*8000 + 0.25*2000 = 5000
             // twips, which is 250 pixels at y = 150. The probe at x 150 is inside the shape and
             // the one at x 350 is beyond it.
             swf::ShapeBuilder s;
             s.setStyle(0, s.addSolidFill(kGreen), 0);
             s.moveTo(2000, 1000);
             s.curveTo(8000, 3000, 2000, 5000);
             s.lineTo(2000, 1000);
             m.defineShape(1, s, 2);
             m.placeObject2(1, 1, swf::Matrix{});
         },
         {{{150, 150}, kGreen}, {{350, 150}, kBlue}}},
        {"a wide line in its colour",
         [](swf::MovieWriter& m) {
             swf::ShapeBuilder s;
             s.setStyle(0, 0, s.addLine(400, Qt::white));
             s.moveTo(0, 3000);
             s.lineTo(8000, 3000);
             m.defineShape(1, s);
             m.placeObject2(1, 1, swf::Matrix{});
         },
         {{{200, 150}, Qt::white}, {{200, 100}, kBlue}}},
        {"a matrix moves the shape",
         [](swf::MovieWriter& m) {
             // The 20-pixel square is moved by 6000,4000 twips, which is 300,200 pixels, so
             // (305,205) lies inside it.
             m.defineShape(1, swf::ShapeBuilder::rectangle(QRect(0, 0, 400, 400), kRed), 1);
             m.placeObject(1, 1, swf::Matrix::make(1, 0, 6000, 4000));
         },
         {{{305, 205}, kRed}, {{5, 5}, kBlue}}},
        {"a colour transform turns red into green",
         [](swf::MovieWriter& m) {
             m.defineShape(1, swf::ShapeBuilder::rectangle(test::kRect, kRed));
             m.placeObject2(1, 1, swf::Matrix{}, swf::CxForm{0, 0, 0, 256, 0, 255, 0, 0});
         },
         {{{200, 150}, kGreen}}},
        {"removed objects leave the background",
         [](swf::MovieWriter& m) {
             // Objects are placed at depths 1 and 2 and removed by both removal tags, so nothing
             // is left to draw.
             m.defineShape(1, swf::ShapeBuilder::rectangle(test::kRect, kRed));
             m.placeObject2(1, 1, swf::Matrix{});
             m.placeObject(1, 2, swf::Matrix{});
             m.removeObject2(1);
             m.removeObject(1, 2);
         },
         {{{200, 150}, kBlue}}},
        {"a clip layer hides what lies outside it",
         [](swf::MovieWriter& m) {
             // The green shape at depth 1 clips up to depth 2 and spans pixels 0..200. The red
             // layer covers the whole stage but shows only inside that area; the clipping shape's
             // own colour is never drawn.
             m.defineShape(1, swf::ShapeBuilder::rectangle(QRect(0, 0, 4000, 6000), kGreen));
             m.defineShape(2, swf::ShapeBuilder::rectangle(QRect(0, 0, 8000, 6000), kRed));
             m.placeObject2(1, 1, swf::Matrix{}, std::nullopt, false, quint16{2});
             m.placeObject2(2, 2, swf::Matrix{});
         },
         {{{300, 150}, kBlue}, {{100, 150}, kRed}}},
        {"a sprite shows its own frames",
         [](swf::MovieWriter& m) {
             m.defineShape(1, swf::ShapeBuilder::rectangle(test::kRect, kGreen));
             swf::TagStream sprite;
             sprite.placeObject2(1, 1, swf::Matrix{});
             sprite.showFrame();
             m.defineSprite(2, sprite);
             m.placeObject3(1, 2, swf::Matrix{});
         },
         {{{200, 150}, kGreen}}},
        {"scripts and unknown tags are skipped",
         [](swf::MovieWriter& m) {
             // Tag bodies of junk bytes, including one for an unassigned tag number, must be
             // passed over without affecting the shape that follows.
             m.tag(12, QByteArray(20, '\x07'));
             m.tag(7, QByteArray(5, '\x01'));
             m.tag(999, QByteArray(100, '\xFF'));
             m.defineShape(1, swf::ShapeBuilder::rectangle(test::kRect, kRed));
             m.placeObject2(1, 1, swf::Matrix{});
         },
         {{{200, 150}, kRed}}},
    };
    for (const Case& c : cases) {
        swf::MovieWriter m = blueStage();
        c.build(m);
        m.showFrame();
        const QImage image = render(m.finish(false));
        for (const auto& [at, color] : c.probes)
            EXPECT_EQ(image.pixelColor(at), color) << c.name << " at " << at.x() << "," << at.y();
    }
}

// Each case defines bitmap 5 as a 16x16 image, and shape 6 stretches it over kRect.
// Half-transparent red over blue blends to about (128,0,127), hence tolerance 2. JPEG cases allow
// 8 for lossy coding, and fully transparent alpha must leave the blue background.
TEST(MovieRender, Bitmaps)
{
    const QColor olive(120, 140, 40);
    struct Case {
        const char* name;
        std::function<void(swf::MovieWriter&)> define;
        QColor expected;
        int tolerance;
    };
    const Case cases[] = {
        {"lossless", [&](swf::MovieWriter& m) { m.defineBitsLossless(5, test::solidImage(olive), false); }, olive, 0},
        {"lossless with alpha: half over blue",
         [&](swf::MovieWriter& m) { m.defineBitsLossless(5, test::solidImage(QColor(255, 0, 0, 128)), true); },
         QColor(128, 0, 127), 2},
        {"lossless palette",
         [&](swf::MovieWriter& m) { m.defineBitsLosslessPalette(5, test::solidImage(olive), false); }, olive, 0},
        {"lossless palette with alpha",
         [&](swf::MovieWriter& m) { m.defineBitsLosslessPalette(5, test::solidImage(QColor(0, 255, 0, 0)), true); },
         kBlue, 0},
        {"JPEG", [&](swf::MovieWriter& m) { m.defineBitsJpeg2(5, test::jpegOf(test::solidImage(olive))); }, olive, 8},
        {"JPEG with a stray marker pair in front",
         [&](swf::MovieWriter& m) {
             m.defineBitsJpeg2(5, QByteArray("\xFF\xD9\xFF\xD8", 4) + test::jpegOf(test::solidImage(olive)));
         },
         olive, 8},
        {"PNG", [&](swf::MovieWriter& m) { m.defineBitsJpeg2(5, test::jpegOf(test::solidImage(olive), "PNG")); }, olive,
         0},
        {"JPEG with transparent alpha",
         [&](swf::MovieWriter& m) {
             m.defineBitsJpeg3(5, test::jpegOf(test::solidImage(olive)), QByteArray(256, '\0'));
         },
         kBlue, 0},
        {"JPEG with opaque alpha",
         [&](swf::MovieWriter& m) {
             m.defineBitsJpeg3(5, test::jpegOf(test::solidImage(olive)), QByteArray(256, '\xFF'));
         },
         olive, 8},
        {"JPEG with shared tables",
         [&](swf::MovieWriter& m) { m.defineBitsWithTables(5, test::jpegOf(test::solidImage(olive))); }, olive, 8},
    };
    for (const Case& c : cases) {
        swf::MovieWriter m = blueStage();
        c.define(m);
        m.defineShape(6, test::bitmapRectangle(5, 16, 16));
        m.placeObject2(1, 6, swf::Matrix{});
        m.showFrame();
        const QColor got = render(m.finish(false)).pixelColor(200, 150);
        EXPECT_TRUE(near(got, c.expected, c.tolerance)) << c.name << ": " << got.name().toStdString();
    }
}

// The root has three frames and the sprite two, and the sprite steps once per root frame. While
// the root goes 0, 1, 2, the sprite goes 0, 1, 0, which gives red, green, red.
TEST(MovieRender, SpritesRunTheirOwnFrames)
{
    swf::MovieWriter m = blueStage();
    m.defineShape(1, swf::ShapeBuilder::rectangle(test::kRect, kRed));
    m.defineShape(2, swf::ShapeBuilder::rectangle(test::kRect, kGreen));
    swf::TagStream sprite;
    sprite.placeObject2(1, 1, swf::Matrix{});
    sprite.showFrame();
    sprite.placeObject2(1, 2, swf::Matrix{}, std::nullopt, true);
    sprite.showFrame();
    m.defineSprite(3, sprite);
    m.placeObject2(1, 3, swf::Matrix{});
    m.showFrame();
    m.showFrame();
    m.showFrame();
    Playback playback(std::make_shared<const MovieData>(parseMovie(m.finish(false))));
    const QColor expected[] = {kRed, kGreen, kRed};
    for (const QColor& c : expected) {
        EXPECT_EQ(draw(playback, QSize(400, 300)).pixelColor(200, 150), c);
        playback.advance(true);
    }
}

// cleanJpeg is checked on a short hand-built marker string: the expected output is the input with
// the stray marker pairs removed, 17 bytes down to 11.
TEST(MovieRender, StrayJpegMarkersAreDropped)
{
    const QByteArray cleaned =
        cleanJpeg(QByteArray("\xFF\xD9\xFF\xD8\xFF\xDB\x00\x03\x01\xFF\xD9\xFF\xD8\xFF\xDA\x01\x02", 17));
    EXPECT_EQ(cleaned, QByteArray("\xFF\xD8\xFF\xDB\x00\x03\x01\xFF\xDA\x01\x02", 11));
}

} // namespace
} // namespace zv::movie
