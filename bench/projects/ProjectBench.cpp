// Saving and opening the project of a 24-megapixel photo (6000 x 4000, a camera's 4:2:0
// JPEG) with ten surfaces, against writing and reading the same entry bytes with the
// archive layer alone, and the peak resident memory of one save and one open. A first save
// encodes every surface; a save again of unchanged surfaces writes the pictures they hold.
//
// Through the real work area too, offscreen in a 1600 x 1000 window: Ctrl+S of the new
// project (its save dialog answered at once) until the status line shows the file, the same
// again with a file, and opening it from the projects page until the view has painted.
// Each line of the summary gives `name ms` and the ratios to the goals.
//
// Hostile projects, too: the peak memory of refusing a sparse file of 4 GB that takes a few
// KB on disk, one whose surfaces are each followed by 600 MB of hole, ten surfaces of
// one-pixel stripes on a 12-megapixel photo, and four colour surfaces whose areas cover a
// 134-megapixel photo.
//
// And a grey photo of 24, 48, 100 and 134 megapixels with one surface whose area is a
// checkerboard, each opened through the work area in a fresh run of this program: the run's
// peak resident memory against what the project reader reckons the open takes. And how many
// surfaces that each cover a photo of 24, 48 and 108 megapixels can be stored and saved.

#include "app/data/uImageDBUtilities.h"
#include "app/forms/WorkAreaControls.h"
#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/workspace/ProjectFile.h"
#include "app/workspace/SurfaceMessages.h"
#include "app/workspace/tests/HostileProjects.h"
#include "bench/common/AltusWorkArea.h"
#include "bench/common/MedianRecorder.h"
#include "bench/common/ProcStatus.h"
#include "bench/common/RoomPhoto.h"
#include "bench/common/WorkAreaProgram.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/view/View.h"
#include "platform/system/TempFiles.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "tests/support/TestPaths.h"

using namespace zv::app;
using namespace zv::imaging;

namespace {

constexpr int PhotoWidth = 6000, PhotoHeight = 4000;

// The work of one photo: the photo, its file, and ten surfaces tiling it (5 x 2 ellipses),
// each its grey picture cropped to its area, decoloured like the dialog does.
struct Work {
    QImage photo;
    QByteArray photoFile;
    std::vector<std::unique_ptr<TSurfaceInfo>> surfaces;
    QStringList favorites;

    Work()
    {
        photo = zv::bench::RoomPhoto();
        photoFile = encodeJpeg(photo, {90, ChromaSubsampling::Yuv420});
        ImagingControl grey;
        grey.SetBitmap(Picture(photo));
        grey.GrayscaleExt(333, 333, 333);
        const int tw = PhotoWidth / 5, th = PhotoHeight / 2;
        for (int i = 0; i < 10; ++i) {
            auto s = std::make_unique<TSurfaceInfo>();
            s->Name = QStringLiteral("Surface %1").arg(i);
            s->Applied = i % 2 == 0;
            s->Color = MakeTColor(200, 80 + i * 10, 60);
            s->ColorName = QStringLiteral("Colour %1").arg(i);
            ImagingControl marking;
            marking.SetBitmap(Picture(photo));
            marking.SetRgnEllipse((i % 5) * tw, (i / 5) * th, tw, th, L_RGN_SET);
            s->Region = marking.GetRgnHandle();
            s->ImageControl.SetBitmap(grey.Bitmap());
            s->ImageControl.SetRgnHandle(s->Region, 0, 0, L_RGN_SET);
            s->ImageControl.Intensity(100);
            s->ImageControl.CropToRgnBounds();
            surfaces.push_back(std::move(s));
        }
        for (int i = 0; i < 20; ++i)
            favorites.append(QStringLiteral("Colour %1;%2@").arg(i).arg(i * 1000));
    }

    ProjectSnapshot snapshot() const { return snapshotOf(surfaces); }

    ProjectSnapshot snapshotOf(const std::vector<std::unique_ptr<TSurfaceInfo>>& list) const
    {
        ProjectSnapshot p{photo, photoFile, {}, favorites};
        for (const auto& s : list)
            p.surfaces.append(s.get());
        return p;
    }

    // The same surfaces as records never saved: nothing of them is encoded yet.
    std::vector<std::unique_ptr<TSurfaceInfo>> unsaved() const
    {
        std::vector<std::unique_ptr<TSurfaceInfo>> out;
        for (const auto& s : surfaces) {
            auto copy = std::make_unique<TSurfaceInfo>();
            copy->Name = s->Name;
            copy->Applied = s->Applied;
            copy->Color = s->Color;
            copy->ColorName = s->ColorName;
            const Picture& p = s->ImageControl.Bitmap();
            copy->ImageControl.SetBitmap(Picture::Part(p.size(), p.pixels().copy(), p.storedRect().topLeft()));
            copy->ImageControl.SetRgnHandle(s->Region, 0, 0, L_RGN_SET);
            copy->Region = copy->ImageControl.GetRgnHandle();
            out.push_back(std::move(copy));
        }
        return out;
    }
};

const Work& TheWork()
{
    static const Work work;
    return work;
}

QString ScratchPath(const QString& name)
{
    static const QString folder = zv::sys::createPrivateSubfolder();
    return folder + QLatin1Char('/') + name;
}

const QString& SavedProject()
{
    static const QString path = [] {
        const QString p = ScratchPath(QStringLiteral("bench.zprj"));
        WriteProject(p, TheWork().snapshot());
        return p;
    }();
    return path;
}

// The entries of the saved project as files, for the archive layer alone.
const QList<ArchiveItem>& SameEntries()
{
    static const QList<ArchiveItem> items = [] {
        QFile project(SavedProject());
        project.open(QIODevice::ReadOnly);
        QList<ArchiveItem> out;
        int i = 0;
        for (const ArchiveIndexEntry& e : ReadArchiveIndex(project, 100)) {
            const QString file = ScratchPath(QStringLiteral("entry%1").arg(i++));
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(ReadArchiveData(project, e));
            out.append({file, e.name});
        }
        return out;
    }();
    return items;
}

// Every surface new since the last save: each picture and mask is encoded.
void BM_ProjectFirstSave(benchmark::State& state)
{
    const QString target = ScratchPath(QStringLiteral("first.zprj"));
    for (auto _ : state) {
        state.PauseTiming();
        const auto surfaces = TheWork().unsaved();
        state.ResumeTiming();
        WriteProject(target, TheWork().snapshotOf(surfaces));
    }
}

// Saved again unchanged, or with names and colours changed: the surfaces' pictures stand.
void BM_ProjectSaveAgain(benchmark::State& state)
{
    const ProjectSnapshot snapshot = TheWork().snapshot();
    const QString target = ScratchPath(QStringLiteral("saved.zprj"));
    WriteProject(target, snapshot);
    for (auto _ : state)
        WriteProject(target, snapshot);
}

void BM_ArchiveWriteSameBytes(benchmark::State& state)
{
    const QList<ArchiveItem>& items = SameEntries();
    const QString target = ScratchPath(QStringLiteral("archive.zprj"));
    for (auto _ : state)
        WriteArchive(target, items, false);
}

void BM_ProjectOpen(benchmark::State& state)
{
    const QString& path = SavedProject();
    for (auto _ : state) {
        ProjectContents project = ReadProject(path);
        benchmark::DoNotOptimize(project.surfaces.data());
    }
}

void BM_ArchiveReadSameBytes(benchmark::State& state)
{
    const QString& path = SavedProject();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        for (const ArchiveIndexEntry& e : ReadArchiveIndex(file, 100)) {
            const QByteArray data = ReadArchiveData(file, e);
            benchmark::DoNotOptimize(data.constData());
        }
    }
}

// --- Through the work area -------------------------------------------------------------

// The Altus work area with the project's photo and ten painted surfaces, made as the
// save-surface step makes them.
class ProjectWorkArea : public zv::bench::AltusWorkArea {
public:
    ProjectWorkArea()
    {
        photoFile = ScratchPath(QStringLiteral("photo.jpg"));
        QFile file(photoFile);
        file.open(QIODevice::WriteOnly);
        file.write(TheWork().photoFile);
        file.close();
    }

    // A new project from the photo with the ten surfaces of the work, never saved.
    void NewProjectWithSurfaces()
    {
        NewProject(photoFile);
        for (auto& s : TheWork().unsaved())
            SendAddSurface(form.ToolBoxHandle, std::move(s), AddSurfaceMode::AddOnly);
        Send(form.ToolBoxHandle, WM_REDRAWSURFACES);
        Settle();
    }

    void CtrlS()
    {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        form.IsShortCut(key);
    }

    QString photoFile;
};

ProjectWorkArea* theWorkArea = nullptr;
const QString& WorkAreaProject()
{
    static const QString path = ScratchPath(QStringLiteral("workarea.zprj"));
    return path;
}

void BM_WorkAreaFirstSave(benchmark::State& state)
{
    ProjectWorkArea& w = *theWorkArea;
    const ScopedFileDialogAnswers answer([](const TFileDialog&) { return std::optional<QString>(WorkAreaProject()); });
    for (auto _ : state) {
        w.NewProjectWithSurfaces();
        QElapsedTimer clock;
        clock.start();
        w.CtrlS();
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        if (w.form.ProjectTitle != WorkAreaProject())
            state.SkipWithError("the project was not saved");
    }
}

void BM_WorkAreaSaveAgain(benchmark::State& state)
{
    ProjectWorkArea& w = *theWorkArea;
    for (auto _ : state) {
        w.form.Modified = true;
        QElapsedTimer clock;
        clock.start();
        w.CtrlS();
        state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
        if (w.form.Modified)
            state.SkipWithError("the project was not saved");
    }
}

void BM_WorkAreaOpen(benchmark::State& state)
{
    ProjectWorkArea& w = *theWorkArea;
    for (auto _ : state) {
        w.form.Modified = false;
        state.SetIterationTime(double(w.OpenProject(WorkAreaProject())) * 1e-9);
        if (w.form.frameToolBox1->GetSurfaceList().size() != 10)
            state.SkipWithError("the project was not opened");
        ProjectWorkArea::Settle();
    }
}

// Resident memory above the work already held, from a reset high-water mark.
template <class Step> double PeakMb(Step step)
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const long before = zv::bench::StatusKb("VmRSS:");
    step();
    return double(zv::bench::StatusKb("VmHWM:") - before) / 1024.0;
}

// A refusal is the outcome wanted; anything else is reported.
void ReportRefusal(const char* name, const QString& path)
{
    bool refused = false;
    const double mb = PeakMb([&] {
        try {
            ReadProject(path);
        } catch (const ProjectFileError&) {
            refused = true;
        }
    });
    std::printf("%s %.1f (goal <= 64)%s\n", name, mb, refused ? "" : " NOT REFUSED");
}

void ReportHostileProjects()
{
    using namespace zv::app::test;
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(qRgb(90, 120, 150));
    TSurfaceInfo surface;
    surface.ImageControl.SetBitmap(Picture(photo));
    const QByteArray surfaceBytes = SurfaceInfoBytes(surface);
    const QByteArray photoFile = encodeJpeg(photo);
    const QString photoName = QString::fromLatin1(ProjectPhotoEntry),
                  favorites = QString::fromLatin1(ProjectFavoritesEntry);
    const auto sparse = [&](const QString& name, qint64 hole) {
        const QString path = ScratchPath(name);
        if (!writeSparseArchive(path, {{photoName, photoFile},
                                       {ProjectSurfaceEntry(0), surfaceBytes, hole},
                                       {ProjectSurfaceEntry(1), surfaceBytes, hole},
                                       {favorites, {}}}))
            std::printf("cannot write %s\n", qPrintable(path));
        return path;
    };
    ReportRefusal("project_hostile_sparse_4g_open_peak_MB", sparse("sparse4g.zprj", 0x7FFFFFFF - surfaceBytes.size()));
    ReportRefusal("project_hostile_sparse_600m_open_peak_MB", sparse("sparse600m.zprj", qint64(600) << 20));

    QImage grey(4000, 3000, QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    const QByteArray stripes =
        surfaceFile(encodeJpeg(grey, {100}), g4Mask(4000, 3000, [](int x) { return x % 2 == 0; }));
    QList<SparseEntry> entries{{photoName, encodeJpeg(grey, {90})}};
    for (int i = 0; i < 10; ++i)
        entries.append(SparseEntry{ProjectSurfaceEntry(i), stripes});
    entries.append(SparseEntry{favorites, {}});
    const QString striped = ScratchPath(QStringLiteral("stripes.zprj"));
    if (!writeSparseArchive(striped, entries))
        std::printf("cannot write %s\n", qPrintable(striped));
    ReportRefusal("project_hostile_stripes_open_peak_MB", striped);

    // Four colour surfaces whose areas cover a 134-megapixel photo: their pictures would take
    // 2 GB, which their decoded areas tell before any picture is decoded.
    const QByteArray red = surfaceFile(headerOnlyJpeg(11585, 11585), g4Mask(11585, 11585, [](int) { return true; }));
    QList<SparseEntry> reds{{photoName, headerOnlyJpeg(11585, 11585)}, {favorites, {}}};
    for (int i = 0; i < 4; ++i)
        reds.append({ProjectSurfaceEntry(i), red});
    const QString large = ScratchPath(QStringLiteral("large.zprj"));
    if (!writeSparseArchive(large, reds))
        std::printf("cannot write %s\n", qPrintable(large));
    ReportRefusal("project_hostile_large_areas_open_peak_MB", large);
}

// --- Areas of a checkerboard, each project opened in a fresh process --------------------

// Run with this option and a project's path, the program opens that project through the
// work area and ends: 0 when it opened, 2 when it was refused.
constexpr char OpenProjectOption[] = "--open-project=";

int OpenProjectAndEnd(const QString& path)
{
    zv::bench::AltusWorkArea w;
    try {
        w.OpenProject(path);
    } catch (const zv::ui::Exception& e) {
        std::printf("refused: %s\n", qPrintable(e.message()));
        return 2;
    }
    return w.form.frameToolBox1->GetSurfaceList().size() == 1 ? 0 : 1;
}

struct FreshOpen {
    double peakMb = -1;
    int exitCode = -1;
};

// The peak resident memory of a fresh run of this program that opens the project. The run
// is forked, not spawned sharing this process's memory, whose peak it would then report:
// forked, it starts from what this process holds now, which is little.
FreshOpen OpenInFreshProcess(const QString& path)
{
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    const std::string option = OpenProjectOption + path.toStdString();
    char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return {};
    if (child == 0) {
        execv(program.c_str(), args);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return {};
    return {double(usage.ru_maxrss) / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// A grey photo with one surface whose area is a checkerboard, one span for every two pixels:
// the peak of opening it through the work area, against what the reader reckons it takes.
// The largest is the most pixels a photo may have.
void ReportCheckerProjects()
{
    for (const QSize size : {QSize(6000, 4000), QSize(8000, 6000), QSize(10000, 10000), QSize(11585, 11585)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        const QString path = ScratchPath(QStringLiteral("checker-%1.zprj").arg(name));
        if (!zv::app::test::writeSparseArchive(path, zv::app::test::checkerProject(size.width(), size.height()))) {
            std::printf("cannot write %s\n", qPrintable(path));
            continue;
        }
        qint64 reckoned = 0;
        try {
            reckoned = ReadProject(path).reckoning.total();
        } catch (const ProjectFileError& e) {
            reckoned = e.reckonedBytes();
            if (reckoned == 0)
                std::printf("refused: %s\n", qPrintable(e.message()));
        }
        const FreshOpen open = OpenInFreshProcess(path);
        const double reckonedMb = double(reckoned) / (1024.0 * 1024.0);
        if (open.exitCode == 2)
            std::printf("project_checker_open_peak_MB %s refused (reckoned %.1f)\n", qPrintable(name), reckonedMb);
        else
            std::printf("project_checker_open_peak_MB %s %.1f (reckoned %.1f)%s\n", qPrintable(name), open.peakMb,
                        reckonedMb, open.exitCode == 0 ? "" : " FAILED");
        QFile::remove(path);
    }
}

// How many surfaces that each cover the whole photo can be stored before the surface that
// would make the work unsaveable is refused, and that the project of them is saved. The
// surfaces' pictures store a small part of their pixels, as a cropped picture would, and
// share one encoding: the count depends on the photo's size only.
void ReportWholePhotoSurfaces()
{
    for (const QSize size : {QSize(6000, 4000), QSize(8000, 6000), QSize(12000, 9000)}) {
        QImage patch(16, 16, QImage::Format_Grayscale8);
        patch.fill(128);
        const Picture picture = Picture::Part(size, patch, {0, 0});
        ImagingControl marking;
        marking.SetBitmap(picture);
        marking.SetRgnRect(0, 0, size.width(), size.height(), L_RGN_SET);
        TSurfaceInfo whole;
        whole.Region = marking.GetRgnHandle();
        whole.ImageControl.SetBitmap(picture);
        whole.ImageControl.SetRgnHandle(whole.Region, 0, 0, L_RGN_SET);
        QList<const TSurfaceInfo*> stored;
        for (;;) {
            QList<const TSurfaceInfo*> more = stored;
            more.append(&whole);
            try {
                CheckSurfacesFit(size, more);
            } catch (const ProjectFileError&) {
                break;
            }
            stored = more;
        }
        QImage photo(size, QImage::Format_RGB32);
        photo.fill(qRgb(128, 128, 128));
        const QString path = ScratchPath(QStringLiteral("whole.zprj"));
        QString saved;
        try {
            WriteProject(path, {photo, {}, stored, {}});
        } catch (const ProjectFileError& e) {
            saved = QStringLiteral(" NOT SAVED: ") + e.message();
        }
        std::printf("project_whole_photo_surfaces_that_fit %dx%d %lld%s\n", size.width(), size.height(),
                    qlonglong(stored.size()), qPrintable(saved));
        QFile::remove(path);
    }
}

void ReportMemory()
{
    const Work& work = TheWork();
    SavedProject();
    std::printf("project_file_MB %.1f\n", double(QFile(SavedProject()).size()) / (1024.0 * 1024.0));
    const auto unsaved = work.unsaved();
    std::printf("project_first_save_peak_MB %.1f\n",
                PeakMb([&] { WriteProject(ScratchPath("rss.zprj"), work.snapshotOf(unsaved)); }));
    std::printf("project_save_again_peak_MB %.1f\n",
                PeakMb([&] { WriteProject(ScratchPath("rss.zprj"), work.snapshot()); }));
    std::printf("project_open_peak_MB %.1f\n", PeakMb([&] { ReadProject(SavedProject()); }));
    ReportHostileProjects();
    ReportWholePhotoSurfaces();
}

void Ratio(const std::map<std::string, double>& ms, const char* name, const char* base)
{
    const auto a = ms.find(name), b = ms.find(base);
    if (a != ms.end() && b != ms.end())
        std::printf("ratio %s/%s %.2f (goal <= 2)\n", name, base, a->second / b->second);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zv::ui::Application app(argc, argv);
    const zv::bench::WorkAreaProgram program(zv::test::ProgramPath());
    if (argc == 2 && std::strncmp(argv[1], OpenProjectOption, std::strlen(OpenProjectOption)) == 0)
        return OpenProjectAndEnd(QString::fromLocal8Bit(argv[1] + std::strlen(OpenProjectOption)));
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
    // The fresh runs first, while this process holds little.
    if (!filtered) {
        ReportCheckerProjects();
        ReportMemory();
    }
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"project_first_save_24mp_10", BM_ProjectFirstSave},    {"project_save_again_24mp_10", BM_ProjectSaveAgain},
        {"archive_write_same_bytes", BM_ArchiveWriteSameBytes}, {"project_open_24mp_10", BM_ProjectOpen},
        {"archive_read_same_bytes", BM_ArchiveReadSameBytes},
    };
    for (const auto& [name, fn] : benches)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    // Each repetition one action through the work area.
    const std::pair<const char*, void (*)(benchmark::State&)> workArea[] = {
        {"workarea_first_save_24mp_10", BM_WorkAreaFirstSave},
        {"workarea_save_again_24mp_10", BM_WorkAreaSaveAgain},
        {"workarea_open_24mp_10", BM_WorkAreaOpen},
    };
    for (const auto& [name, fn] : workArea)
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    ProjectWorkArea workAreaForm;
    theWorkArea = &workAreaForm;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    zv::bench::MedianRecorder recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\n");
    for (const auto& [name, ms] : recorder.ms)
        std::printf("%s %.1f ms%s\n", name.c_str(), ms,
                    std::strncmp(name.c_str(), "archive_", 8) != 0 ? " (goal <= 1500)" : "");
    Ratio(recorder.ms, "project_first_save_24mp_10", "archive_write_same_bytes");
    Ratio(recorder.ms, "project_save_again_24mp_10", "archive_write_same_bytes");
    Ratio(recorder.ms, "project_open_24mp_10", "archive_read_same_bytes");
    benchmark::Shutdown();
    theWorkArea = nullptr;
    return 0;
}
