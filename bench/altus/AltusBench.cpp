// The Altus work on a 24-megapixel photo (6000 x 4000) with ten surfaces tiling it (5 x 2):
// the full render, in which every surface is drawn again, and the render after one surface
// changed its colour, against a plain copy of the photo's bytes in the same run.
#include "app/workspace/AltusDocument.h"
#include "platform/imaging/codecs/Jpeg.h"

#include "bench/common/MedianRecorder.h"
#include "bench/common/RoomPhoto.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using namespace zv::app;
using namespace zv::imaging;

constexpr int PhotoWidth = 6000, PhotoHeight = 4000;

// A loaded photo with ten surfaces tiling it, rendered once.
struct Work {
    Work()
    {
        path = QDir(dir.path()).filePath("photo.jpg");
        saveJpeg(zv::bench::RoomPhoto(PhotoWidth, PhotoHeight), path, {90, ChromaSubsampling::Yuv420});
        doc.LoadPhoto(path);
        const int tw = PhotoWidth / 5, th = PhotoHeight / 2;
        for (int i = 0; i < 10; ++i) {
            shown.SetRgnRect((i % 5) * tw, (i / 5) * th, tw, th, L_RGN_SET);
            surfaces.push_back(doc.NewSurface(QStringLiteral("Surface")));
            surfaces.back()->Applied = true;
            surfaces.back()->Color = MakeTColor(200, 80 + 10 * i, 60);
        }
        shown.FreeRgn();
        render();
    }
    QRect render()
    {
        doc.BeginRender();
        for (const auto& s : surfaces)
            doc.RenderSurface(*s);
        return doc.EndRender();
    }

    QTemporaryDir dir;
    QString path;
    ImagingControl shown, photoList, undo;
    AltusDocument doc{shown, photoList, undo};
    std::vector<std::unique_ptr<TSurfaceInfo>> surfaces;
};

Work& TheWork()
{
    static Work work;
    return work;
}

void BM_Memcpy(benchmark::State& state)
{
    const QImage& photo = TheWork().doc.Photo().pixels();
    const std::size_t bytes = std::size_t(photo.sizeInBytes());
    std::vector<unsigned char> dst(bytes, 1);
    for (auto _ : state) {
        std::memcpy(dst.data(), photo.constBits(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}

// Every surface changes its colour, so each is drawn again.
void BM_RenderAll(benchmark::State& state)
{
    Work& work = TheWork();
    int turn = 0;
    for (auto _ : state) {
        ++turn;
        for (const auto& s : work.surfaces)
            s->Color = MakeTColor(200, 80, turn % 2 ? 60 : 90);
        benchmark::DoNotOptimize(work.render());
    }
}

// One surface of ten is painted again, as a paint click does.
void BM_RenderOne(benchmark::State& state)
{
    Work& work = TheWork();
    int turn = 0;
    for (auto _ : state) {
        work.surfaces[3]->Color = MakeTColor(30, 90, ++turn % 2 ? 160 : 190);
        benchmark::DoNotOptimize(work.render());
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"memcpy_24mp", BM_Memcpy},
        {"render_10_surfaces_all", BM_RenderAll},
        {"render_10_surfaces_one_changed", BM_RenderOne},
    };
    TheWork();
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    zv::bench::MedianRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\n");
    for (const auto& [name, ms] : recorder.ms)
        std::printf("%s %.2f ms\n", name.c_str(), ms);
    auto& ms = recorder.ms;
    if (ms.count("render_10_surfaces_all") && ms.count("memcpy_24mp"))
        std::printf("render_10_surfaces_all ratio to memcpy_24mp %.2f (goal <= 2.00)\n",
                    ms["render_10_surfaces_all"] / ms["memcpy_24mp"]);
    benchmark::Shutdown();
}
