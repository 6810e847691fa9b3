// The kiosk screen saver's cost: the demo movie played full screen at 1280 x 1024 in the
// no-border mode, as the main window plays it. "ScreenSaverPlaying" runs the real control
// for a few seconds of its timeline and reports the process's CPU time as a share of one
// core (core%, all threads counted; the goal is under 15); "DrawDemoFrame" is one frame
// drawn on the window's thread; "HostileFrame" draws one frame of movies made to stall
// the painter (a bitmap of the largest size at 200 depths with colour transforms; a shape of
// 100000 edges filled and stroked at 100 depths), which the frame budget bounds;
// "LoadManyLargeBitmaps" loads a movie of 40 distinct bitmaps of the largest size (the movie
// may hold only two), the others refused before decoding. Both goals: well under a second.

#include "platform/movie/MoviePlayer.h"
#include "platform/movie/Renderer.h"
#include "platform/movie/tests/MovieTestSupport.h"
#include "tools/swf/DemoMovie.h"
#include "tools/swf/SwfWriter.h"

#include <QApplication>
#include <QEventLoop>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace zv::movie;

const QSize kScreen(1280, 1024);

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void runEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QString demoFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("screen-saver.swf");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(zv::swf::demoMovie(zv::swf::DemoLanguage::English, true));
    return path;
}

void ScreenSaverPlaying(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString movie = demoFile(dir);
    for (auto _ : state) {
        MoviePlayer player;
        player.setScaleMode(1);
        player.resize(kScreen);
        player.show();
        player.setMovie(movie);
        while (player.isLoading())
            runEvents(5);
        runEvents(500); // settled: the first frames drawn, the caches warm
        const double cpu = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runEvents(4000);
        const double used = processCpuSeconds() - cpu;
        state.SetIterationTime(wall.nsecsElapsed() / 1e9);
        state.counters["core%"] = 100 * used / (wall.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(ScreenSaverPlaying)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void DrawDemoFrame(benchmark::State& state)
{
    Playback playback(
        std::make_shared<const MovieData>(parseMovie(zv::swf::demoMovie(zv::swf::DemoLanguage::English, true))));
    RenderCache cache;
    QImage screen(kScreen, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        renderFrame(painter, playback, screen.rect(), ScaleMode::NoBorder, cache);
        painter.end();
        playback.advance(true);
    }
}
BENCHMARK(DrawDemoFrame)->Unit(benchmark::kMillisecond);

void HostileFrame(benchmark::State& state)
{
    const QByteArray file = state.range(0) == 0 ? test::bitmapAtManyDepths(false) : test::zigzagAtManyDepths();
    state.counters["file_KB"] = file.size() / 1024.0;
    Playback playback(std::make_shared<const MovieData>(parseMovie(file)));
    QImage screen(kScreen, QImage::Format_RGB32);
    for (auto _ : state) {
        // A cache of its own each time: the worst frame, nothing kept from the last.
        QPainter painter(&screen);
        renderFrame(painter, playback, screen.rect(), ScaleMode::ShowAll);
    }
}
BENCHMARK(HostileFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QByteArray manyLargeBitmaps()
{
    constexpr int side = test::kLargestBitmapSide;
    zv::swf::MovieWriter m(8, QSize(400, 300), 12);
    for (int id = 1; id <= 40; ++id)
        m.defineBitsLosslessDeflated(quint16(id), side, side, zv::swf::deflated(QByteArray(side * side * 4, char(id))));
    m.showFrame();
    return m.finish(false);
}

void LoadManyLargeBitmaps(benchmark::State& state)
{
    const QByteArray file = manyLargeBitmaps();
    state.counters["file_KB"] = file.size() / 1024.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseMovie(file));
}
BENCHMARK(LoadManyLargeBitmaps)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
