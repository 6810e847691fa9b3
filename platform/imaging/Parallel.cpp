#include "platform/imaging/Parallel.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>

namespace zv::imaging {

namespace {

// More threads than this gain nothing on a memory-bound kernel.
constexpr int MaxBands = 4;

// A pool of the kit's own, so that a band never waits behind someone else's long task.
QThreadPool& Workers()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(MaxBands - 1);
        return true;
    }();
    (void)configured;
    return pool;
}

// The items' workers: never the bands' pool, whose bands an item may wait for.
QThreadPool& ItemWorkers()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

void ForBands(int count, int grain, const std::function<void(int, int)>& f)
{
    const int bands = std::min({MaxBands, std::max(1, QThread::idealThreadCount()), count / std::max(1, grain)});
    if (bands < 2) {
        if (count > 0)
            f(0, count);
        return;
    }
    const auto edge = [&](int b) { return int(qint64(count) * b / bands); };
    std::latch done(bands - 1);
    for (int b = 1; b < bands; ++b)
        Workers().start([&, b] {
            f(edge(b), edge(b + 1));
            done.count_down();
        });
    f(0, edge(1));
    done.wait();
}

void ForEachItem(int count, int threads, const std::function<void(int)>& f)
{
    const int workers = std::min({threads, std::max(1, QThread::idealThreadCount()), count}) - 1;
    std::atomic<int> next{0};
    const auto run = [&] {
        for (int i = next++; i < count; i = next++)
            f(i);
    };
    if (workers < 1) {
        run();
        return;
    }
    if (ItemWorkers().maxThreadCount() < workers)
        ItemWorkers().setMaxThreadCount(workers);
    std::latch done(workers);
    for (int w = 0; w < workers; ++w)
        ItemWorkers().start([&] {
            run();
            done.count_down();
        });
    run();
    done.wait();
}

} // namespace zv::imaging
