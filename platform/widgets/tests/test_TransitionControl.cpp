/*
 * Tests TransitionControl and TransitionPlayer. The control tests cover looking up style names,
 * placing a picture in an area, and showing the picture over the control's colour. They also check
 * that each way of finishing a transition leaves the placed picture and raises OnFinished exactly
 * once. The player tests drive Advance with explicit millisecond times, so progress can be checked
 * against the clock or against frame steps, along with restarting halfway and targets whose size
 * differs.
 */
#include "platform/widgets/TransitionControl.h"
#include "platform/ui/tests/TestApplication.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

ZV_TEST_APPLICATION;

using namespace zv::widgets;

namespace {

// RGB32 images report an alpha of 0xFF from pixel(), which is why each colour constant below
// carries that alpha.
QImage filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;

// A control on screen whose completions are counted.
struct Control {
    TransitionControl control;
    int finished = 0;

    explicit Control(int duration)
    {
        control.resize(40, 30);
        control.show();
        control.SetColor(QColor(kBlack));
        control.SetDuration(duration);
        control.OnFinished = [this](QObject*) { ++finished; };
    }
    void executeTo(QRgb colour)
    {
        // The picture is filled at the control's own size, so it covers the whole area and the
        // centre pixel is the picture's colour.
        control.SetPicture(filled(control.size(), colour));
        control.Execute();
    }
    QRgb shown() const { return control.Frame().pixel(20, 15); }
};

} // namespace

TEST(TransitionControl, StyleNamesMatchOrKeepTheStyle)
{
    struct Case {
        const char* name;
        const char* kept;
    };
    // Applied in turn to one control: each row sees the style the rows before left.
    const Case cases[] = {
        {"", "Fade"},
        {"No such transition", "Fade"},
        {"checkerBOARD", "Checkerboard"},
        {"Fade away", "Checkerboard"},
        {"uneven shred from bottom and vert middle", "Uneven shred from bottom and vert middle"},
        {"FADE", "Fade"},
    };
    TransitionControl control;
    EXPECT_EQ(control.StyleName(), "Fade");
    for (const Case& c : cases) {
        control.SetStyleName(c.name);
        EXPECT_EQ(control.StyleName(), c.kept) << c.name;
    }
    EXPECT_EQ(TransitionControl::StyleNames(), transitionStyleNameList());
}

TEST(TransitionControl, PlacementFitsOrCentres)
{
    struct Case {
        QSize picture;
        QSize area;
        bool proportional;
        QRect expected;
    };
    // Proportional placement scales to fit even when the picture is smaller and rounds sizes and
    // offsets down: 576x431 in 1920x1080 scales by 1080/431 to 1443.3 wide, giving 1443, centred
    // at (1920-1443)/2 = 238.5, giving 238.
    const Case cases[] = {
        {{200, 100}, {100, 100}, true, {0, 25, 100, 50}},
        {{100, 200}, {100, 100}, true, {25, 0, 50, 100}},
        {{50, 50}, {100, 80}, true, {10, 0, 80, 80}},
        {{3, 1}, {4, 4}, true, {0, 1, 4, 1}},
        {{576, 431}, {1920, 1080}, true, {238, 0, 1443, 1080}},
        {{50, 50}, {100, 100}, false, {25, 25, 50, 50}},
        // Larger than the area: cut equally on both sides.
        {{301, 100}, {100, 100}, false, {-100, 0, 301, 100}},
        {{0, 10}, {100, 100}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placement(c.picture, c.area, c.proportional), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.area.width() << "x" << c.area.height();
}

TEST(TransitionControl, ProportionalPictureIsCentredOverTheColour)
{
    TransitionControl control;
    control.resize(100, 100);
    control.SetColor(QColor(kBlue));
    control.SetDuration(0);
    control.SetProportional(true);
    control.SetPicture(filled({200, 100}, kRed));
    control.Execute();
    const QImage& frame = control.Frame();
    ASSERT_EQ(frame.size(), QSize(100, 100));
    // A 200x100 picture fitted to 100x100 becomes 100x50 at y 25, so rows 25 to 74 are red and
    // rows 24 and 75 show the colour.
    EXPECT_EQ(frame.pixel(50, 24), kBlue);
    EXPECT_EQ(frame.pixel(50, 25), kRed);
    EXPECT_EQ(frame.pixel(0, 50), kRed);
    EXPECT_EQ(frame.pixel(99, 74), kRed);
    EXPECT_EQ(frame.pixel(50, 75), kBlue);
}

// Every way a transition reaches its picture shows that picture at the control's size
// and completes exactly once.
TEST(TransitionControl, ReachingThePictureCompletesOnce)
{
    struct Case {
        const char* name;
        int duration;
        std::function<void(TransitionControl&)> reach;
    };
    // A duration of 60000 ms cannot end during the test, so the transition is finished only by the
    // call under test, or at once when the duration is 0.
    const Case cases[] = {
        {"Stop", 60000, [](TransitionControl& c) { c.Stop(); }},
        {"Stop twice", 60000,
         [](TransitionControl& c) {
             c.Stop();
             c.Stop();
         }},
        {"resize", 60000, [](TransitionControl& c) { c.resize(20, 10); }},
        {"no duration", 0, [](TransitionControl&) {}},
    };
    for (const Case& c : cases) {
        Control f(c.duration);
        f.control.SetPicture(filled({8, 6}, kRed));
        f.control.Execute();
        EXPECT_EQ(f.control.Busy(), c.duration > 0) << c.name;
        c.reach(f.control);
        EXPECT_FALSE(f.control.Busy()) << c.name;
        EXPECT_EQ(f.finished, 1) << c.name;
        // After the resize the expected frame is the 8x6 picture centred, unscaled, on black at
        // the new 20x10 size.
        EXPECT_EQ(f.control.Frame(), placePicture(f.control.Picture(), f.control.size(), false, QColor(kBlack)))
            << c.name;
    }
}

TEST(TransitionControl, StopWhileIdleDoesNothing)
{
    Control f(0);
    f.executeTo(kRed);
    f.control.Stop();
    EXPECT_EQ(f.finished, 1);
    // A new picture without Execute is not shown, and stopping while idle neither shows it nor
    // raises OnFinished.
    f.control.SetPicture(filled(f.control.size(), kWhite));
    f.control.Stop();
    EXPECT_EQ(f.shown(), kRed);
    EXPECT_EQ(f.finished, 1);
}

TEST(TransitionControl, ExecuteWhileBusyHeadsForTheNewPicture)
{
    Control f(60000);
    f.executeTo(kRed);
    f.executeTo(kWhite);
    EXPECT_TRUE(f.control.Busy());
    // The first transition is replaced without completing, so only the one Stop below raises
    // OnFinished.
    EXPECT_EQ(f.finished, 0);
    f.control.Stop();
    EXPECT_EQ(f.shown(), kWhite);
    EXPECT_EQ(f.finished, 1);
}

TEST(TransitionControl, AnimationRunsToItsEnd)
{
    Control f(50);
    f.control.SetExactTiming(true);
    f.control.SetStyle(TransitionStyle::Dissolve);
    QEventLoop loop;
    f.control.OnFinished = [&](QObject*) {
        ++f.finished;
        loop.quit();
    };
    // This timer ends the loop after 10 s if OnFinished never comes, so a stuck animation fails
    // the checks instead of hanging the test.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    f.executeTo(kWhite);
    loop.exec();
    EXPECT_EQ(f.finished, 1);
    EXPECT_FALSE(f.control.Busy());
    EXPECT_EQ(f.shown(), kWhite);
}

TEST(TransitionPlayer, ProgressFollowsTheClockOrTheFrames)
{
    struct Case {
        bool exact;
        std::vector<std::int64_t> times;
        std::vector<double> progress;
    };
    // Started at 1000 ms with a duration of 1000 ms.
    const Case cases[] = {
        {true, {1000, 1250, 1500, 1999}, {0, 0.25, 0.5, 0.999}},
        // A late frame skips what it missed.
        {true, {1100, 4000}, {0.1, 1}},
        // Without exact timing each frame is one step, however late.
        {false, {1000, 9000, 9000}, {0.016, 0.032, 0.048}},
    };
    for (const Case& c : cases) {
        TransitionPlayer player;
        player.SetExactTiming(c.exact);
        player.SetDuration(1000);
        player.Show(filled({4, 4}, kBlack));
        player.Start(filled({4, 4}, kWhite), 1000);
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            const bool ended = player.Advance(c.times[i]);
            EXPECT_NEAR(player.Progress(), c.progress[i], 1e-9) << c.exact << " at " << c.times[i];
            EXPECT_EQ(ended, c.progress[i] >= 1);
            EXPECT_EQ(player.Busy(), c.progress[i] < 1);
        }
    }
}

TEST(TransitionPlayer, RestartGoesOnFromTheFrameShown)
{
    TransitionPlayer player;
    player.SetExactTiming(true);
    player.SetDuration(1000);
    player.Show(filled({4, 4}, kBlack));
    player.Start(filled({4, 4}, kWhite), 0);
    player.Advance(500);
    const QImage halfway = player.Frame().copy();
    // Halfway between black and white each channel is 255 * 0.5 = 127.5, stored as 127 (0x7F).
    EXPECT_EQ(halfway.pixel(1, 1), 0xFF7F7F7Fu);

    player.Start(filled({4, 4}, kBlue), 500);
    EXPECT_EQ(player.Frame(), halfway);
    player.Advance(1000);
    // Restarted from the halfway frame toward blue, half progress gives red 127 * 0.5 = 63.5,
    // stored as 0x3F, and blue 127 + 128 * 0.5 = 191 (0xBF).
    EXPECT_EQ(player.Frame().pixel(1, 1), 0xFF3F3FBFu);
    player.Advance(1500);
    EXPECT_FALSE(player.Busy());
    EXPECT_EQ(player.Frame().pixel(1, 1), kBlue);
}

TEST(TransitionPlayer, TargetOfAnotherSizeIsShownAtOnce)
{
    TransitionPlayer player;
    player.SetDuration(1000);
    player.Show(filled({4, 4}, kBlack));
    // A 5x4 target cannot be composed with a 4x4 frame, so it replaces the frame without a
    // transition and leaves nothing for Stop to end.
    player.Start(filled({5, 4}, kWhite), 0);
    EXPECT_FALSE(player.Busy());
    EXPECT_EQ(player.Frame().size(), QSize(5, 4));
    EXPECT_FALSE(player.Stop());
}
