/*
 * Tests the movie control's mouse handling and stream loading. Synthetic Qt mouse and wheel events
 * go to the control, and a Recorder logs two things side by side: the component events it raises
 * (down, up, move, click) and the message numbers that movieInput passes to the movie. Table cases
 * vary LockMouseClick, the menu flag and a popup menu, and compare both logs and whether the popup
 * opened. The loading cases feed plain, compressed, truncated and damaged movie bytes from a
 * QBuffer, and check which exception each one raises and the movie bytes and frame count that
 * remain.
 */
#include "components/ShockwaveEx.h"
#include "platform/movie/Inflate.h"
#include "platform/movie/tests/MovieTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using zv::ui::ShiftFlag;
using zv::ui::test_support::sendMouse;

// Records the raised events and the messages that reach the movie.
struct Recorder {
    std::vector<std::string> events;
    std::vector<unsigned> movie;

    explicit Recorder(TShockwaveFlashEx& c)
    {
        // Any button that is neither left nor right is logged as "M".
        auto name = [](TShockwaveFlashEx::TMouseButton b) {
            return b == TShockwaveFlashEx::TMouseButton::mbLeft    ? "L"
                   : b == TShockwaveFlashEx::TMouseButton::mbRight ? "R"
                                                                   : "M";
        };
        c.OnMouseDown = [this, name](QObject*, auto b, auto, int, int) {
            events.push_back(std::string("down ") + name(b));
        };
        c.OnMouseUp = [this, name](QObject*, auto b, auto, int, int) {
            events.push_back(std::string("up ") + name(b));
        };
        c.OnMouseMove = [this](QObject*, auto, int, int) { events.push_back("move"); };
        c.OnClick = [this](QObject*) { events.push_back("click"); };
        QObject::connect(&c, &zv::movie::MoviePlayer::movieInput, [this](unsigned m) { movie.push_back(m); });
    }
};

enum class Step { PressL, ReleaseL, DoubleL, PressR, ReleaseR, Move, MoveOff, ReleaseLOff, WheelUp, WheelDown };

void send(QWidget& w, Step step)
{
    // The point in lies inside the 100 by 50 control used by the tests; off lies left of it, so a
    // drag can leave the control while the left button is held.
    const QPoint in(20, 10), off(-5, 10);
    auto wheel = [&](int delta) {
        QWheelEvent e(in, w.mapToGlobal(QPointF(in)), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    switch (step) {
    case Step::PressL: return sendMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, in);
    case Step::ReleaseL: return sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, in);
    case Step::DoubleL: return sendMouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, in);
    case Step::PressR: return sendMouse(w, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, in);
    case Step::ReleaseR: return sendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, in);
    case Step::Move: return sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, in);
    // Reports the left button as held, like a drag leaving the control.
    case Step::MoveOff: return sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, off);
    case Step::ReleaseLOff: return sendMouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, off);
    case Step::WheelUp: return wheel(120);
    case Step::WheelDown: return wheel(-120);
    }
}

using S = Step;
// Message numbers that movieInput reports for move, left down, up and double click, right down and
// up, and wheel.
constexpr unsigned kMove = 0x200, kLDown = 0x201, kLUp = 0x202, kLDbl = 0x203, kRDown = 0x204, kRUp = 0x205,
                   kWheel = 0x20A;

TEST(ShockwaveFlashEx, MouseEventSequences)
{
    struct Case {
        const char* name;
        bool lock, menu, popup;
        std::vector<Step> steps;
        std::vector<std::string> events;
        std::vector<unsigned> movie;
        bool popupOpen;
    };
    // The cases show that locking drops button messages to the movie but keeps the events, while
    // move and wheel messages still arrive. A right press raises no event; a later left release
    // still gives "click" unless a popup menu took the press. With the menu flag off, only the
    // right release reaches the movie. A double click raises no down event, and its release gives
    // no click.
    const Case cases[] = {
        {"left click",
         false,
         true,
         false,
         {S::PressL, S::ReleaseL},
         {"down L", "up L", "click"},
         {kLDown, kLUp},
         false},
        {"left click, locked", true, true, false, {S::PressL, S::ReleaseL}, {"down L", "up L", "click"}, {}, false},
        {"double click",
         false,
         true,
         false,
         {S::PressL, S::ReleaseL, S::DoubleL, S::ReleaseL},
         {"down L", "up L", "click", "up L"},
         {kLDown, kLUp, kLDbl, kLUp},
         false},
        {"double click, locked",
         true,
         true,
         false,
         {S::PressL, S::ReleaseL, S::DoubleL, S::ReleaseL},
         {"down L", "up L", "click", "up L"},
         {},
         false},
        {"right press, left release",
         false,
         true,
         false,
         {S::PressR, S::ReleaseL},
         {"up L", "click"},
         {kRDown, kLUp},
         false},
        {"right click without popup menu leaves the press pending",
         false,
         true,
         false,
         {S::PressR, S::ReleaseR, S::ReleaseL},
         {"up L", "click"},
         {kRDown, kRUp, kLUp},
         false},
        {"right click with popup menu consumes the press",
         false,
         true,
         true,
         {S::PressR, S::ReleaseR, S::ReleaseL},
         {"up L"},
         {kRDown, kRUp, kLUp},
         true},
        {"right click, Menu False", false, false, false, {S::PressR, S::ReleaseR}, {}, {kRUp}, false},
        {"right click, Menu False, locked", true, false, false, {S::PressR, S::ReleaseR}, {}, {}, false},
        {"right click, locked", true, true, false, {S::PressR, S::ReleaseR}, {}, {kRDown}, false},
        {"wheel", false, true, false, {S::WheelUp, S::WheelDown}, {}, {kWheel, kWheel}, false},
        {"wheel, locked", true, false, false, {S::WheelUp}, {}, {kWheel}, false},
        {"move", true, true, false, {S::Move}, {"move"}, {kMove}, false},
        {"press, drag off, release",
         false,
         true,
         false,
         {S::Move, S::PressL, S::MoveOff, S::ReleaseLOff},
         {"move", "down L", "move", "up L"},
         {kMove, kLDown, kMove, kLUp},
         false},
    };
    for (const Case& c : cases) {
        TShockwaveFlashEx control;
        control.resize(100, 50);
        QMenu menu;
        control.LockMouseClick = c.lock;
        control.setMenu(c.menu);
        if (c.popup)
            control.SetPopupMenu(&menu);
        Recorder r(control);
        for (Step s : c.steps)
            send(control, s);
        EXPECT_EQ(r.events, c.events) << c.name;
        EXPECT_EQ(r.movie, c.movie) << c.name;
        // The popup opens only in the case that sets a popup menu.
        EXPECT_EQ(menu.isVisible(), c.popupOpen) << c.name;
    }
}

TEST(ShockwaveFlashEx, EventArgumentsCarryShiftStateAndSignedPosition)
{
    TShockwaveFlashEx control;
    control.resize(100, 50);
    std::vector<std::tuple<TShockwaveFlashEx::TShiftState, int, int>> got;
    control.OnMouseDown = [&](QObject* sender, auto, auto shift, int x, int y) {
        EXPECT_EQ(sender, &control);
        got.emplace_back(shift, x, y);
    };
    control.OnMouseMove = [&](QObject*, auto shift, int x, int y) { got.emplace_back(shift, x, y); };
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), control.mapToGlobal(QPointF(7, 9)), Qt::LeftButton,
                      Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(&control, &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(-3, -40), control.mapToGlobal(QPointF(-3, -40)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&control, &move);
    // The shift state merges modifiers with the held buttons. A move outside the control keeps its
    // negative coordinates.
    const decltype(got) expected = {
        {ShiftFlag::ssShift | ShiftFlag::ssCtrl | ShiftFlag::ssLeft | ShiftFlag::ssRight, 7, 9}, {{}, -3, -40}};
    EXPECT_EQ(got, expected);
}

TEST(ShockwaveFlashEx, ClickThroughTheWindowSystemTakesNoFocus)
{
    TShockwaveFlashEx control;
    control.resize(100, 50);
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
    int clicks = 0;
    control.OnClick = [&](QObject*) { ++clicks; };
    // Goes through the window system rather than sendEvent, checking that a real click still
    // counts once and does not move focus.
    QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(30, 20));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(control.hasFocus());
}

TEST(ShockwaveFlashEx, HandlerExceptionsStayOutOfTheEventLoop)
{
    TShockwaveFlashEx control;
    control.OnClick = [](QObject*) { throw std::runtime_error("handler failed"); };
    QStringList reported;
    // Collects what the application's error handler reports while this scope is active.
    zv::ui::ScopedErrorHandler recorder([&](const QString& m) { reported << m; });
    send(control, Step::PressL);
    // The release completes the click, whose handler throws. The exception must reach the error
    // handler and not escape the event dispatch.
    EXPECT_NO_THROW(send(control, Step::ReleaseL));
    EXPECT_EQ(reported, QStringList{QStringLiteral("handler failed")});
}

enum class Outcome { Loaded, ReadError, DecompressionError };

TEST(ShockwaveFlashEx, LoadMovieFromStream)
{
    const QByteArray fws = zv::movie::test::twoFrameMovie(false);
    const QByteArray cws = zv::movie::test::twoFrameMovie(true);
    QByteArray corrupt = cws;
    // Overwrites bytes 8 to 13, just after the 8-byte header, so the header stays valid and only
    // decompression fails.
    for (qsizetype i = 8; i < 14; ++i)
        corrupt[i] = '\xAA';
    QByteArray shortLength = cws;
    // Bytes 4 to 7 hold the stated length; setting them to 7, 0, 0, 0 states a length of 7.
    shortLength[4] = 7;
    shortLength[5] = shortLength[6] = shortLength[7] = 0;
    QByteArray hugeLength = cws;
    hugeLength[7] = '\x7F';
    struct Case {
        const char* name;
        QByteArray stream;
        qint64 start;
        Outcome outcome;
        QByteArray movie;
        int frames;
    };
    // Loading starts at the stream's current position. Compressed input is stored in its
    // uncompressed form, and bytes after it are ignored. Input without a recognised header, or too
    // short to have one, is stored as it is, with 0 frames.
    const Case cases[] = {
        {"uncompressed at an offset", "junk!" + fws, 5, Outcome::Loaded, fws, 2},
        {"compressed becomes its uncompressed form", cws, 0, Outcome::Loaded, fws, 2},
        {"compressed with trailing bytes", "ab" + cws + "trailing", 2, Outcome::Loaded, fws, 2},
        {"anything else is passed on whole", QByteArray("xyz12345678"), 0, Outcome::Loaded, "xyz12345678", 0},
        {"two bytes are passed on whole", QByteArray("CW"), 0, Outcome::Loaded, "CW", 0},
        {"compressed, truncated", cws.left(cws.size() - 10), 0, Outcome::ReadError, {}, 0},
        {"compressed, header cut", cws.left(6), 0, Outcome::ReadError, {}, 0},
        {"compressed, stated length below 8", shortLength, 0, Outcome::ReadError, {}, 0},
        {"compressed, stated length above the cap", hugeLength, 0, Outcome::ReadError, {}, 0},
        {"compressed, corrupt data", corrupt, 0, Outcome::DecompressionError, {}, 0},
    };
    for (const Case& c : cases) {
        TShockwaveFlashEx control;
        control.setScaleMode(1);
        QByteArray bytes = c.stream;
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        stream.seek(c.start);
        switch (c.outcome) {
        case Outcome::Loaded: EXPECT_NO_THROW(control.LoadMovieFromStream(stream)) << c.name; break;
        case Outcome::ReadError:
            EXPECT_THROW(control.LoadMovieFromStream(stream), TShockwaveFlashEx::EReadError) << c.name;
            break;
        case Outcome::DecompressionError:
            EXPECT_THROW(control.LoadMovieFromStream(stream), zv::movie::DecompressionError) << c.name;
            break;
        }
        // Even after an exception the control must finish loading, hold no embedded movie and keep
        // its scale mode; the failing cases leave empty bytes and 0 frames.
        ASSERT_TRUE(zv::movie::test::finishLoading(control)) << c.name;
        EXPECT_FALSE(control.EmbedMovie()) << c.name;
        EXPECT_EQ(control.movieBytes(), c.movie) << c.name;
        EXPECT_EQ(control.TotalFrames(), c.frames) << c.name;
        EXPECT_EQ(control.ScaleMode(), 1) << c.name;
    }
}

// A control that holds an embedded movie takes the new movie, not its saved one.
TEST(ShockwaveFlashEx, LoadMovieFromStreamReplacesAnEmbeddedMovie)
{
    TShockwaveFlashEx control;
    QByteArray first = zv::movie::test::twoFrameMovie(false, 12);
    QBuffer firstStream(&first);
    firstStream.open(QIODevice::ReadOnly);
    control.LoadMovieFromStream(firstStream);
    ASSERT_TRUE(zv::movie::test::finishLoading(control));
    control.setEmbedMovie(true);

    QByteArray second = zv::movie::test::twoFrameMovie(true, 24);
    QBuffer secondStream(&second);
    secondStream.open(QIODevice::ReadOnly);
    // The second movie is compressed, so it is stored in its uncompressed form, and the embed flag
    // is cleared.
    control.LoadMovieFromStream(secondStream);
    ASSERT_TRUE(zv::movie::test::finishLoading(control));
    EXPECT_FALSE(control.EmbedMovie());
    EXPECT_EQ(control.movieBytes(), zv::movie::test::twoFrameMovie(false, 24));
}

} // namespace
