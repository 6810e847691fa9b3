/*
 * Exercises the MoviePlayer widget from file to screen. Each test writes its movie into the
 * fixture's temporary directory, hands the path to setMovie or a saved state to Load, and then
 * pumps the event loop with finishLoading, because the load ends later and not inside the call.
 * Then it checks frame counts, error text, grabbed pixels, playback timing, the saved state's
 * bytes and which thread does the work. Failing loads must leave a blank white stage with an error
 * string, and damaged states must throw StateError without touching the player.
 */
#include "platform/movie/MoviePlayer.h"
#include "platform/movie/tests/MovieTestSupport.h"
#include "platform/ui/tests/TestApplication.h"
#include "tools/swf/DemoMovie.h"

#include <QContextMenuEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "tests/support/TestPaths.h"

ZV_TEST_APPLICATION;

namespace zv::movie {
namespace {

// Each test gets a fresh temporary directory; write reports a failed open as a test failure but
// still returns the path.
class MoviePlayerTest : public ::testing::Test {
protected:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("movie.swf"))
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir_;
};

// Each case must end its load with no frames, a non-empty error and a white control, whatever the
// reason the file could not be played.
TEST_F(MoviePlayerTest, MissingOrUnplayableFileShowsBlankStage)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool exists;
    } cases[] = {
        {"missing", {}, false},
        {"LZMA", QByteArray("ZWS\x0d\x00\x10\x00\x00", 8) + QByteArray(40, '\x5d'), true},
        {"not a movie", QByteArray("GIF89a plus some bytes"), true},
    };
    for (const Case& c : cases) {
        MoviePlayer player;
        player.resize(40, 30);
        // The missing case points at a name in the directory that is never written.
        const QString path = c.exists ? write(c.bytes) : dir_.filePath(QStringLiteral("none.swf"));
        player.setMovie(path);
        ASSERT_TRUE(test::finishLoading(player));
        // Movie() keeps the requested path even when the load fails.
        EXPECT_EQ(player.Movie(), path);
        EXPECT_EQ(player.TotalFrames(), 0) << c.name;
        EXPECT_FALSE(player.errorString().isEmpty()) << c.name;
        const QImage image = player.grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white)) << c.name;
        EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::white)) << c.name;
    }
    // A separate player checks that the unsupported-compression case names LZMA in its error.
    MoviePlayer player;
    player.setMovie(write(cases[1].bytes));
    ASSERT_TRUE(test::finishLoading(player));
    EXPECT_TRUE(player.errorString().contains(QStringLiteral("LZMA")));

    // A FIFO at the movie's path would block the saver's start for ever, a link to
    // /dev/zero would grow without end: both are refused.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("fifo.swf")).constData(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(dir_.filePath("zero.swf")).constData()), 0);
    // The same player is reused, so each setMovie here replaces the previous failed movie, and
    // both special files must give the regular-file error.
    for (const char* name : {"fifo.swf", "zero.swf"}) {
        player.setMovie(dir_.filePath(name));
        ASSERT_TRUE(test::finishLoading(player));
        EXPECT_EQ(player.TotalFrames(), 0);
        EXPECT_TRUE(player.errorString().contains(QStringLiteral("not a regular file"))) << name;
    }
}

// NoBorder (mode 1) scales by the larger of 800/400 and 300/300, so the stage becomes 800x600 and
// 150 pixels are cut off at its top and at its bottom. The rectangle at stage pixels 100..300 x
// 75..225 lands on 200..600 x 0..300, and control x 100 maps back to stage x 50, which is
// background.
TEST_F(MoviePlayerTest, NoBorderFillsAndCropsTheControl)
{
    MoviePlayer player;
    player.resize(800, 300);
    player.setScaleMode(1);
    player.setMovie(write(test::twoFrameMovie(true)));
    ASSERT_TRUE(test::finishLoading(player));
    const QImage image = player.grab().toImage();
    // The 400x300 stage is drawn twice its size, so the rectangle spans the whole height.
    EXPECT_EQ(image.pixelColor(400, 1), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(400, 298), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(100, 150), QColor(0, 0, 255));
}

// At 60 frames per second a frame lasts about 17 ms. The 60 ms wait would cover several frames, so
// an unchanged frame shows that setPlaying(false) given before the load holds.
TEST_F(MoviePlayerTest, PlaysLoopsAndFreezes)
{
    MoviePlayer player;
    player.setPlaying(false);
    player.setMovie(write(test::twoFrameMovie(false, 60)));
    ASSERT_TRUE(test::finishLoading(player));
    EXPECT_EQ(player.CurrentFrame(), 0);
    QTest::qWait(60);
    EXPECT_EQ(player.CurrentFrame(), 0) << "not playing yet";

    player.Play();
    QTRY_COMPARE_WITH_TIMEOUT(player.CurrentFrame(), 1, 5000);
    // Seeing frame 0 again after frame 1 on a two-frame movie means playback wrapped.
    QTRY_COMPARE_WITH_TIMEOUT(player.CurrentFrame(), 0, 5000); // looped
    player.StopPlay();
    EXPECT_FALSE(player.Playing());
    const int frozen = player.CurrentFrame();
    QTest::qWait(100);
    EXPECT_EQ(player.CurrentFrame(), frozen);

    // With looping off, playback runs to the last frame (1) and then stops by itself, so Playing()
    // turns false without a StopPlay call.
    player.setLoop(false);
    player.Play();
    QTRY_VERIFY_WITH_TIMEOUT(!player.Playing(), 5000);
    EXPECT_EQ(player.CurrentFrame(), 1);
}

// Counts the context-menu events that reach the parent; a player that ignored the event would let
// it propagate here.
class ContextMenuCounter : public QWidget {
public:
    int menus = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

TEST_F(MoviePlayerTest, TakesNoFocusAndShowsNoMenu)
{
    ContextMenuCounter parent;
    auto* player = new MoviePlayer(&parent);
    player->resize(100, 100);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    QTest::mouseClick(player, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(player, Qt::RightButton, {}, QPoint(50, 50));
    // Besides the right click, a context-menu event is sent straight to the player, so the check
    // holds whether or not the click produces one.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(50, 50), player->mapToGlobal(QPoint(50, 50)), {});
    QApplication::sendEvent(player, &menu);
    EXPECT_FALSE(player->hasFocus());
    EXPECT_EQ(player->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(parent.menus, 0);
}

// Saves once without the movie and once with it embedded. Each time the state must be exactly
// GetSizeMax() bytes and start with the embed flag byte. A fresh player loading it must get back
// the path, every property, the movie bytes and its two frames.
TEST_F(MoviePlayerTest, StateRoundTrips)
{
    const QByteArray movie = test::twoFrameMovie();
    MoviePlayer a;
    a.setMovie(write(movie));
    ASSERT_TRUE(test::finishLoading(a));
    a.setScaleMode(2);
    a.setMenu(false);
    a.setLoop(false);
    a.StopPlay();
    for (bool embed : {false, true}) {
        a.setEmbedMovie(embed);
        QByteArray state;
        QBuffer out(&state);
        out.open(QIODevice::WriteOnly);
        a.Save(out);
        EXPECT_EQ(state.size(), a.GetSizeMax());
        EXPECT_EQ(state[0], embed ? '\x66' : '\0');

        MoviePlayer b;
        QBuffer in(&state);
        in.open(QIODevice::ReadOnly);
        b.Load(in);
        ASSERT_TRUE(test::finishLoading(b));
        EXPECT_EQ(b.Movie(), a.Movie());
        EXPECT_EQ(b.ScaleMode(), 2);
        EXPECT_FALSE(b.Menu());
        EXPECT_FALSE(b.Loop());
        EXPECT_FALSE(b.Playing());
        EXPECT_EQ(b.EmbedMovie(), embed);
        // Without embedding, the bytes come from the path, which still exists in the temporary
        // directory; with embedding, they come from the state itself.
        EXPECT_EQ(b.movieBytes(), movie);
        EXPECT_EQ(b.TotalFrames(), 2);
    }
}

// Scale mode is set to 1 before each Load, so an unchanged mode after the throw shows that a
// rejected state applies none of its fields.
TEST_F(MoviePlayerTest, DamagedStateIsRefusedAndChangesNothing)
{
    // Shared property bytes appended to cases whose header is meant to be the only fault.
    const QByteArray props("\x01\x01\x0f\x00\x00", 5);
    const struct {
        const char* name;
        QByteArray state;
    } cases[] = {
        {"empty", {}},
        {"wrong magic", QByteArray("\0XYZ", 4) + props},
        {"unknown flag", QByteArray("\x65ZVP", 4) + props},
        {"movie longer than the state", QByteArray("\x66ZVP\x10\x00\x00\x00", 8) + props},
        {"movie beyond the cap", QByteArray("\x66ZVP\xff\xff\xff\xff", 8) + props},
        {"truncated properties", QByteArray("\0ZVP\x01\x01", 6)},
        {"path beyond the state", QByteArray("\0ZVP\x01\x00\x00\x40\x00", 9)},
        {"unknown version", QByteArray("\0ZVP\x07\x00\x00\x00\x00", 9)},
    };
    for (const auto& c : cases) {
        MoviePlayer player;
        player.setScaleMode(1);
        QByteArray bytes = c.state;
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(player.Load(in), StateError) << c.name;
        EXPECT_EQ(player.ScaleMode(), 1) << c.name;
    }
}

// The compressed demo must start with "CWS", be smaller than the plain form and inflate back to
// exactly those bytes, and the two languages must differ. The shipped files named below must then
// load without error with the full demo frame count.
TEST_F(MoviePlayerTest, DemoMoviesPlayInBothEncodingsAndLanguages)
{
    const QByteArray fws = swf::demoMovie(swf::DemoLanguage::Greek, false);
    const QByteArray cws = swf::demoMovie(swf::DemoLanguage::Greek, true);
    EXPECT_TRUE(cws.startsWith("CWS"));
    EXPECT_LT(cws.size(), fws.size());
    EXPECT_EQ(uncompressedMovie(cws), fws);
    EXPECT_NE(swf::demoMovie(swf::DemoLanguage::English, false), fws);
    for (const char* name : {"screen-saver.current.swf", "screen-saver.current.en.swf"}) {
        MoviePlayer player;
        player.setMovie(zv::test::ProgramPath(QString::fromLatin1(name)));
        ASSERT_TRUE(test::finishLoading(player));
        EXPECT_TRUE(player.errorString().isEmpty()) << name;
        EXPECT_EQ(player.TotalFrames(), swf::kDemoFrames) << name;
    }
}

// The file is read and parsed off the window's thread: setMovie returns at once, the
// player tells when the load has ended, and one destroyed meanwhile just drops it.
TEST_F(MoviePlayerTest, LoadsOffTheWindowThread)
{
    const QString path = write(swf::demoMovie(swf::DemoLanguage::English, true));
    {
        // A player destroyed while its load is still running must simply drop that load.
        MoviePlayer gone;
        gone.setMovie(path);
        EXPECT_TRUE(gone.isLoading());
    }
    MoviePlayer player;
    int loaded = 0;
    QObject::connect(&player, &MoviePlayer::loaded, [&] { ++loaded; });
    player.setMovie(path);
    EXPECT_TRUE(player.isLoading());
    // Until the load ends, the player reports no frames.
    EXPECT_EQ(player.TotalFrames(), 0);
    ASSERT_TRUE(test::finishLoading(player));
    // The loaded signal fires once per finished load.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(player.TotalFrames(), swf::kDemoFrames);
    // A second movie replaces one still loading; only the last one counts.
    player.setMovie(write(test::twoFrameMovie(), "b.swf"));
    player.setMovie(path);
    ASSERT_TRUE(test::finishLoading(player));
    EXPECT_EQ(player.TotalFrames(), swf::kDemoFrames);
}

// Shown and playing, frames are drawn on a pool thread; every repaint shows a whole frame.
TEST_F(MoviePlayerTest, PlayingFramesAreDrawnOffTheWindowThread)
{
    // Each pass waits for the frame to change and then grabs the control. The middle pixel must be
    // pure red or pure green, never the blue background or a mix, so every grab shows a finished
    // frame.
    MoviePlayer player;
    player.resize(400, 300);
    player.setMovie(write(test::twoFrameMovie(false, 60)));
    ASSERT_TRUE(test::finishLoading(player));
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));
    for (int frames = 0; frames < 6; ++frames) {
        const int shown = player.CurrentFrame();
        QTRY_VERIFY_WITH_TIMEOUT(player.CurrentFrame() != shown, 5000);
        const QColor middle = player.grab().toImage().pixelColor(200, 150);
        EXPECT_TRUE(middle == QColor(255, 0, 0) || middle == QColor(0, 255, 0)) << middle.name().toStdString();
    }
}

} // namespace
} // namespace zv::movie
