// The Altus work on a 24-megapixel photo (6000 x 4000) with ten surfaces tiling it (5 x 2).
//
// The work document alone: the full render, in which every surface is drawn again, and the
// render after one surface changed its colour, against a plain copy of the photo's bytes.
//
// Through the real work area, offscreen, in a 1600 x 1000 window, from the user's action to
// the end of the view's repaint: a new project from the photo (probe, decode, grey copy,
// fit, first paint) against libjpeg-turbo decoding the same file into a reused buffer; a
// paint click on one surface of ten; a wand click at tolerance 25 until its outline shows, on
// the room's smooth wall and on the mortar of a photo of bricks (a selection of some two
// hundred thousand spans); a zoom step. And the peak resident memory of the process after a new project with ten
// painted surfaces, a decolour undo picture and the view.
#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/workspace/AltusDocument.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Application.h"

#include "bench/common/AltusWorkArea.h"
#include "bench/common/BrickPhoto.h"
#include "bench/common/LibjpegDecode.h"
#include "bench/common/MedianRecorder.h"
#include "bench/common/ProcStatus.h"
#include "bench/common/RoomPhoto.h"
#include "bench/common/WorkAreaProgram.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "tests/support/TestPaths.h"

namespace {

using namespace zv::app;
using namespace zv::imaging;

constexpr int PhotoWidth = 6000, PhotoHeight = 4000;
const QRect Tiles(0, 0, PhotoWidth / 5, PhotoHeight / 2); // the first of 5 x 2

// A photo saved as a camera would (4:2:0), in a folder of the run's own.
QString SavedPhoto(const char* name, const QImage& photo)
{
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
    saveJpeg(photo, path, {90, ChromaSubsampling::Yuv420});
    return path;
}

const QString& PhotoFile()
{
    static const QString path = SavedPhoto("photo.jpg", zv::bench::RoomPhoto(PhotoWidth, PhotoHeight));
    return path;
}

const QString& BrickFile()
{
    static const QString path = SavedPhoto("bricks.jpg", zv::bench::BrickPhoto(PhotoWidth, PhotoHeight));
    return path;
}

QRect Tile(int i)
{
    return Tiles.translated((i % 5) * Tiles.width(), (i / 5) * Tiles.height());
}

// --- The work document alone -----------------------------------------------------------

struct Document {
    Document()
    {
        doc.LoadPhoto(PhotoFile());
        for (int i = 0; i < 10; ++i) {
            const QRect t = Tile(i);
            shown.SetRgnRect(t.x(), t.y(), t.width(), t.height(), L_RGN_SET);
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

    ImagingControl shown, photoList, undo;
    AltusDocument doc{shown, photoList, undo};
    std::vector<std::unique_ptr<TSurfaceInfo>> surfaces;
};

Document& TheDocument()
{
    static Document document;
    return document;
}

void BM_Memcpy(benchmark::State& state)
{
    const QImage& photo = TheDocument().doc.Photo().pixels();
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
    Document& d = TheDocument();
    static int turn = 0; // every iteration, also the first of a repetition, changes the colours
    for (auto _ : state) {
        ++turn;
        for (const auto& s : d.surfaces)
            s->Color = MakeTColor(200, 80, turn % 2 ? 60 : 90);
        benchmark::DoNotOptimize(d.render());
    }
}

// One surface of ten is painted again, as a paint click does.
void BM_RenderOne(benchmark::State& state)
{
    Document& d = TheDocument();
    static int turn = 0;
    for (auto _ : state) {
        d.surfaces[3]->Color = MakeTColor(30, 90, ++turn % 2 ? 160 : 190);
        benchmark::DoNotOptimize(d.render());
    }
}

// --- Through the work area ----------------------------------------------------------------

class WorkArea : public zv::bench::AltusWorkArea {
public:
    // Runs the events until the view has painted since `before`; the time it took.
    double UntilPainted(int before, const QElapsedTimer& clock)
    {
        while (counter.paints == before && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        return double(clock.nsecsElapsed()) * 1e-9;
    }

    void NewProject() { AltusWorkArea::NewProject(PhotoFile()); }

    // Ten painted surfaces tiling the photo, made the way the save-surface step adds them.
    void TenSurfaces()
    {
        for (int i = 0; i < 10; ++i) {
            const QRect t = Tile(i);
            form.View->ShownImage().SetRgnRect(t.x(), t.y(), t.width(), t.height(), L_RGN_SET);
            auto s = form.Document().NewSurface(QStringLiteral("Surface"));
            s->Applied = true;
            s->Color = MakeTColor(200, 80 + 10 * i, 60);
            SendAddSurface(form.ToolBoxHandle, std::move(s), AddSurfaceMode::AddOnly);
        }
        Send(form.ToolBoxHandle, WM_REDRAWSURFACES);
        Settle();
    }

    void Mouse(QEvent::Type type, QPoint client)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(client), form.View->mapToGlobal(QPointF(client)), Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(form.View, &e);
    }
    QPoint ClientOf(QPoint pixel) const { return form.View->bitmapToClient(QPointF(pixel)).toPoint(); }
};

WorkArea* theWorkArea = nullptr;

long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void BM_PhotoLoad(benchmark::State& state)
{
    WorkArea& w = *theWorkArea;
    for (auto _ : state) {
        QElapsedTimer clock;
        const int before = w.counter.paints;
        clock.start();
        w.NewProject();
        state.SetIterationTime(w.UntilPainted(before, clock));
        WorkArea::Settle();
    }
}

void BM_LibjpegDecodeWarm(benchmark::State& state)
{
    const QByteArray path = QFile::encodeName(PhotoFile());
    static std::vector<unsigned char> pixels;
    zv::bench::LibjpegDecode(path, pixels);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        if (!zv::bench::LibjpegDecode(path, pixels))
            state.SkipWithError("cannot open the photo");
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    }
}

void BM_PaintClick(benchmark::State& state)
{
    WorkArea& w = *theWorkArea;
    TframeToolBox& toolbox = *w.form.frameToolBox1;
    if (toolbox.GetSurfaceList().size() != 10) {
        w.NewProject();
        WorkArea::Settle();
        w.TenSurfaces();
    }
    toolbox.listbox5->SetItemIndex(4);
    toolbox.listbox5Click();
    WorkArea::Settle();
    const QPoint inside = w.ClientOf(Tile(3).center());
    static int turn = 0; // each repetition is one call: every click paints another colour
    for (auto _ : state) {
        toolbox.CurrentColor = TColorValue(MakeTColor(30, 90, ++turn % 2 ? 160 : 190));
        toolbox.CurrentColorName = QStringLiteral("Blue");
        Post(w.form.WindowHandle(), WM_PAINTTOOL);
        WorkArea::Settle();
        w.Mouse(QEvent::MouseButtonPress, inside);
        QElapsedTimer clock;
        const int before = w.counter.paints;
        clock.start();
        w.Mouse(QEvent::MouseButtonRelease, inside);
        state.SetIterationTime(w.UntilPainted(before, clock));
        WorkArea::Settle();
    }
}

void BM_WandClick(benchmark::State& state)
{
    WorkArea& w = *theWorkArea;
    w.form.frameToolBox1->MagicWand->trigger(); // tolerance 25
    WorkArea::Settle();
    const QPoint wall = w.ClientOf({4000, 1200});
    for (auto _ : state) {
        w.Mouse(QEvent::MouseButtonPress, wall);
        QElapsedTimer clock;
        const int before = w.counter.paints;
        clock.start();
        w.Mouse(QEvent::MouseButtonRelease, wall);
        state.SetIterationTime(w.UntilPainted(before, clock));
        WorkArea::Settle();
    }
}

void BM_WandClickTextured(benchmark::State& state)
{
    WorkArea& w = *theWorkArea;
    w.AltusWorkArea::NewProject(BrickFile());
    WorkArea::Settle();
    w.form.frameToolBox1->MagicWand->trigger(); // tolerance 25
    WorkArea::Settle();
    const QPoint mortar = w.ClientOf(zv::bench::BrickMortarSeed(PhotoWidth, PhotoHeight));
    std::size_t spans = 0;
    long faults = 0;
    for (auto _ : state) {
        w.Mouse(QEvent::MouseButtonPress, mortar);
        QElapsedTimer clock;
        const int before = w.counter.paints;
        const long faultsBefore = PageFaults();
        clock.start();
        w.Mouse(QEvent::MouseButtonRelease, mortar);
        state.SetIterationTime(w.UntilPainted(before, clock));
        faults = PageFaults() - faultsBefore;
        WorkArea::Settle();
        const Region* area = w.form.View->ShownImage().Bitmap().region();
        spans = area ? area->spanCount() : 0;
    }
    state.counters["spans"] = double(spans);
    state.counters["page_faults"] = double(faults);
}

void BM_ZoomStep(benchmark::State& state)
{
    WorkArea& w = *theWorkArea;
    static int turn = 0; // in and out by turns over the repetitions
    for (auto _ : state) {
        QElapsedTimer clock;
        const int before = w.counter.paints;
        clock.start();
        Post(w.form.WindowHandle(), ++turn % 2 ? WM_ZOOMINSTEP : WM_ZOOMOUTSTEP);
        state.SetIterationTime(w.UntilPainted(before, clock));
        WorkArea::Settle();
    }
}

// A new project with ten painted surfaces, a decolour undo picture and the view on screen.
void ReportWorkAreaMemory(WorkArea& w)
{
    w.NewProject();
    WorkArea::Settle();
    w.TenSurfaces();
    TSurfaceInfo* first = w.form.frameToolBox1->GetSurfaceList().value(0);
    if (first)
        w.form.Document().KeepForUndo(*first);
    w.form.View->repaint();
    std::printf("workarea_peak_rss_MB %.1f (goal <= 900)\n", double(zv::bench::StatusKb("VmHWM:")) / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zv::ui::Application app(argc, argv);
    const zv::bench::WorkAreaProgram program(zv::test::ProgramPath());

    PhotoFile();
    BrickFile();
    WorkArea workArea;
    theWorkArea = &workArea;
    ReportWorkAreaMemory(workArea);

    const std::pair<const char*, void (*)(benchmark::State&)> document[] = {
        {"memcpy_24mp", BM_Memcpy},
        {"render_10_surfaces_all", BM_RenderAll},
        {"render_10_surfaces_one_changed", BM_RenderOne},
    };
    for (const auto& [name, fn] : document)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    // Each repetition one action, so the median is the median action.
    const std::pair<const char*, void (*)(benchmark::State&)> workAreaBenches[] = {
        {"workarea_photo_load_24mp", BM_PhotoLoad},
        {"libjpeg_decode_24mp_warm", BM_LibjpegDecodeWarm},
        {"workarea_paint_click_1_of_10", BM_PaintClick},
        {"workarea_wand_click_25", BM_WandClick},
        {"workarea_zoom_step", BM_ZoomStep},
        {"workarea_wand_click_textured", BM_WandClickTextured}, // last: it loads the photo of bricks
    };
    for (const auto& [name, fn] : workAreaBenches)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    zv::bench::MedianRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\n");
    auto& ms = recorder.ms;
    for (const auto& [name, t] : ms)
        std::printf("%s %.2f ms\n", name.c_str(), t);
    const auto ratio = [&](const char* a, const char* b, const char* goal) {
        if (ms.count(a) && ms.count(b))
            std::printf("%s ratio to %s %.2f (goal %s)\n", a, b, ms[a] / ms[b], goal);
    };
    const auto limit = [&](const char* a, const char* goal) {
        if (ms.count(a))
            std::printf("%s median %.2f ms (goal %s)\n", a, ms[a], goal);
    };
    ratio("render_10_surfaces_all", "memcpy_24mp", "<= 2.00");
    ratio("workarea_photo_load_24mp", "libjpeg_decode_24mp_warm", "<= 1.50");
    limit("workarea_paint_click_1_of_10", "<= 60 ms");
    limit("workarea_wand_click_25", "<= 40 ms");
    if (ms.count("workarea_wand_click_textured"))
        std::printf("workarea_wand_click_textured %.2f ms (goal <= 40 ms)\n", ms["workarea_wand_click_textured"]);
    limit("workarea_zoom_step", "<= 16 ms");
    benchmark::Shutdown();
    theWorkArea = nullptr;
    return 0;
}
