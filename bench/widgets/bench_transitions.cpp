// One transition frame on a 1920 x 1080 display: the player composes the frame and it
// is painted onto an offscreen surface of the display's format. Reports the median and
// the worst frame of every style; a frame at 60 Hz has 16.7 ms.

#include "platform/widgets/TransitionControl.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace zv::widgets;

const QSize kDisplay(1920, 1080);

// A room-sized picture placed as the slideshow places it.
QImage slide(const QColor& a, const QColor& b)
{
    QImage picture(576, 431, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 576, 431);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    return placePicture(picture, kDisplay, true, Qt::black);
}

double milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void frame(benchmark::State& state)
{
    const auto style = static_cast<TransitionStyle>(state.range(0));
    state.SetLabel(transitionStyleName(style).toStdString());
    const QImage first = slide(QColor(200, 60, 40), QColor(240, 220, 180));
    const QImage second = slide(QColor(30, 90, 160), QColor(210, 230, 240));
    // A display already in use: its memory mapped, its paint engine set up.
    QImage display(kDisplay, QImage::Format_RGB32);
    {
        QPainter painter(&display);
        painter.drawImage(0, 0, first);
    }

    TransitionPlayer player;
    player.SetStyle(style);
    player.SetDuration(1000);
    player.Show(first);
    bool forward = true;
    std::vector<double> times;
    for (auto _ : state) {
        if (!player.Busy()) {
            player.Start(forward ? second : first, 0);
            forward = !forward;
        }
        const auto start = std::chrono::steady_clock::now();
        player.Advance(0);
        {
            QPainter painter(&display);
            painter.drawImage(0, 0, player.Frame());
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
        times.push_back(milliseconds(elapsed));
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
}

// What Execute pays once: a room picture scaled and placed on the display.
void placing(benchmark::State& state)
{
    QImage picture(576, 431, QImage::Format_RGB32);
    picture.fill(QColor(120, 140, 160));
    for (auto _ : state)
        benchmark::DoNotOptimize(placePicture(picture, kDisplay, true, Qt::black));
}

} // namespace

BENCHMARK(frame)
    ->DenseRange(0, kTransitionStyleCount - 1)
    ->UseManualTime()
    ->Iterations(186)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(placing)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
