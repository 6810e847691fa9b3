// The photo pickers through the work area's form.
//
// Thumbnails, on a folder of 200 photos of 24 megapixels (6000 x 4000, 4:2:0 JPEG with a
// 160 x 107 EXIF preview, like a camera's), decoded on 2 threads:
// - ThumbnailsClick: the folder is listed in the details view and the user clicks
//   "Thumbnails";
// - OpenFolderInThumbnails: the thumbnails view is on and the user opens the folder.
// Each is timed from the click to the paint that shows every thumbnail of the first
// screenful (goal 1 s); the longest time the GUI thread did not get back to its event loop
// meanwhile is the block (goal 50 ms), measured by a zero-interval timer whose own readiness
// check is left out of it; the block is also given in the thread's processor time.
// OneThumbnail / OneThumbnailWithoutPreview: what a worker pays per photo.
//
// PickersIdle/0: the main page is shown, both pickers hidden, while another program writes
// and removes files in the home, pictures and documents folders for two seconds: the
// folders the pickers watch, the window thread's wake-ups and its processor time.
// PickersIdle/1: the same with the photo picker shown on the pictures folder.
//
// RemoveHalfOf100000: the photo picker shows a folder of 100,000 photos in its details
// view and another program deletes every other one; the longest time the window thread did
// not get back to its event loop, from the first deletion until the list shows the 50,000
// left (goal 100 ms), measured as for the thumbnails.
//
// AddOneTo100000: the same list of 100,000 photos, and another program adds one photo; the
// longest block from its creation until the list shows it, then from its removal until the
// list no longer shows it; each over the iterations, lowest to highest.
#include "app/data/ColorCatalog.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/fImage.h"
#include "bench/common/RoomPhoto.h"
#include "platform/filebrowser/FileList.h"
#include "platform/filebrowser/Thumbnails.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/codecs/tests/ExifFixture.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include "tests/support/TestPaths.h"

namespace {

using zv::filebrowser::FileList;
using zv::filebrowser::ThumbnailLoader;

constexpr int kPhotos = 200;
constexpr int kDecodeThreads = 2;

QByteArray cameraJpeg(bool preview)
{
    const QImage photo = zv::bench::RoomPhoto();
    const QByteArray jpeg = zv::imaging::encodeJpeg(photo, {90, zv::imaging::ChromaSubsampling::Yuv420});
    if (!preview)
        return jpeg;
    const QImage small = photo.scaled(160, 107, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return zv::imaging::test::withExifThumbnail(jpeg, zv::imaging::encodeJpeg(small, {75}));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// 200 names for one camera photo: hard links, so the folder costs one file's space; beside
// the folder, the same photo without its preview.
struct Photos {
    QTemporaryDir dir;
    QString folder;
    QString withoutPreview;
    Photos()
    {
        folder = dir.filePath(QStringLiteral("camera"));
        QDir().mkpath(folder);
        const QString first = QDir(folder).filePath(QStringLiteral("IMG_0000.JPG"));
        writeFile(first, cameraJpeg(true));
        for (int i = 1; i < kPhotos; ++i) {
            const QString name = QDir(folder).filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
                QFile::copy(first, name);
        }
        withoutPreview = dir.filePath(QStringLiteral("plain.jpg"));
        writeFile(withoutPreview, cameraJpeg(false));
    }
};

const Photos& photos()
{
    static const Photos made;
    return made;
}

// The work area as the program creates it, on the photo page.
struct WorkArea {
    WorkArea()
    {
        zv::app::FormEnvironment e = zv::app::Environment();
        e.programFolder = zv::test::ProgramPath();
        e.showMessage = [](const QString& text) { qWarning("%s", qPrintable(text)); };
        environment = std::make_unique<zv::app::ScopedEnvironment>(std::move(e));
        form = std::make_unique<TfrmImage>();
        form->resize(1280, 800);
        form->FormCreate();
        form->show();
        form->StartAltus();
    }
    std::unique_ptr<zv::app::ScopedEnvironment> environment;
    std::unique_ptr<TfrmImage> form;
};

// Every item of the first screenful has its thumbnail (or has failed); visible counts them.
bool firstScreenfulReady(FileList& list, int& visible)
{
    auto* view = qobject_cast<QListView*>(list.CurrentView());
    if (!view || !list.Loaded())
        return false;
    const QModelIndex root = view->rootIndex();
    const int rows = view->model()->rowCount(root);
    if (rows < kPhotos)
        return false;
    visible = 0;
    const QDir folder(list.Path());
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        if (!view->visualRect(index).intersects(view->viewport()->rect()))
            continue;
        ++visible;
        const auto state = list.Thumbnails().StateOf(folder.filePath(index.data().toString()));
        if (state != ThumbnailLoader::State::Ready && state != ThumbnailLoader::State::Failed)
            return false;
    }
    return visible > 0;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures {
    std::vector<double> clickMs, openMs;
    double maxBlockMs = 0;
    // The longest block in the window thread's own processor time: a loaded machine's
    // other programs taking the processor meanwhile are left out.
    double maxBlockCpuMs = 0;
};
Figures figures;

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop from the click until the first screenful is painted.
void measure(benchmark::State& state, FileList& list, const std::function<void()>& click, std::vector<double>& times)
{
    int visible = 0;
    QEventLoop loop;
    QElapsedTimer clock, sinceLast;
    QTimer ticker;
    ticker.setInterval(0);
    double maxGap = 0, maxCpuGap = 0, cpuAtLast = threadCpuMs();
    bool ready = false;
    // The check runs only when something came that can make the screenful ready.
    bool news = true;
    const auto changed = [&] { news = true; };
    QObject::connect(&list.Thumbnails(), &ThumbnailLoader::thumbnailReady, &ticker, changed);
    QObject::connect(&list, &FileList::folderLoaded, &ticker, changed);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        maxGap = std::max(maxGap, sinceLast.nsecsElapsed() / 1e6);
        maxCpuGap = std::max(maxCpuGap, threadCpuMs() - cpuAtLast);
        if (ready) {
            // The paint of the last thumbnails has run in the iteration before this one.
            loop.quit();
            return;
        }
        if (news) {
            news = false;
            if (firstScreenfulReady(list, visible)) {
                list.CurrentView()->viewport()->update();
                ready = true;
            }
        }
        if (clock.elapsed() > 60000)
            loop.quit();
        // The benchmark's own work is no block of the program's.
        sinceLast.restart();
        cpuAtLast = threadCpuMs();
    });
    clock.start();
    sinceLast.start();
    cpuAtLast = threadCpuMs();
    ticker.start();
    click();
    loop.exec();
    const double ms = clock.nsecsElapsed() / 1e6;
    state.SetIterationTime(ms / 1e3);
    times.push_back(ms);
    figures.maxBlockMs = std::max(figures.maxBlockMs, maxGap);
    figures.maxBlockCpuMs = std::max(figures.maxBlockCpuMs, maxCpuGap);
    state.counters["screenful"] = visible;
    state.counters["max_block_ms"] = std::max(state.counters["max_block_ms"].value, maxGap);
}

void ThumbnailsClick(benchmark::State& state)
{
    const QString folder = photos().folder;
    for (auto _ : state) {
        state.PauseTiming();
        WorkArea work;
        work.form->btnSelectNewProjectClick();
        FileList& list = *work.form->JamShellList1;
        list.Thumbnails().SetThreads(kDecodeThreads);
        list.SetPath(folder);
        QElapsedTimer wait;
        wait.start();
        while ((!list.Loaded() || list.ItemNames().size() < kPhotos) && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        measure(
            state, list, [&] { work.form->RadioButton8->click(); }, figures.clickMs);
    }
}

void OpenFolderInThumbnails(benchmark::State& state)
{
    const QString folder = photos().folder;
    for (auto _ : state) {
        state.PauseTiming();
        WorkArea work;
        work.form->btnSelectNewProjectClick();
        work.form->RadioButton8->click();
        FileList& list = *work.form->JamShellList1;
        list.Thumbnails().SetThreads(kDecodeThreads);
        state.ResumeTiming();
        measure(
            state, list, [&] { list.SetPath(folder); }, figures.openMs);
    }
}

void OneThumbnail(benchmark::State& state)
{
    const QString file = QDir(photos().folder).filePath(QStringLiteral("IMG_0000.JPG"));
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::filebrowser::MakeThumbnail(file, 96));
}

void OneThumbnailWithoutPreview(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::filebrowser::MakeThumbnail(photos().withoutPreview, 96));
}

struct Idle {
    int watched = 0;
    double wakeUpsPerSecond = 0;
    double cpuMsPerSecond = 0;
    bool measured = false;
};
// [0] both pickers hidden, [1] the photo picker shown on the busy pictures folder.
Idle idle[2];

void PickersIdle(benchmark::State& state)
{
    // A home of its own, with pictures and documents folders.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("Pictures"));
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    QDir(home.path()).mkpath(QStringLiteral("config"));
    writeFile(home.filePath(QStringLiteral("config/user-dirs.dirs")),
              "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    const bool shown = state.range(0) != 0;
    Idle& figure = idle[shown ? 1 : 0];
    for (auto _ : state) {
        WorkArea work;
        if (shown)
            work.form->btnSelectNewProjectClick();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Before the files change: a change rests the watch until the folder is read again.
        figure.watched =
            int(work.form->JamShellList1->WatchedFolders().size() + work.form->JamShellList2->WatchedFolders().size());
        std::atomic<bool> stop = false;
        std::thread writer([&] {
            const QStringList folders = {home.path(), home.filePath(QStringLiteral("Pictures")),
                                         home.filePath(QStringLiteral("Documents"))};
            for (int i = 0; !stop; ++i) {
                const QString file = QDir(folders[i % 3]).filePath(QStringLiteral("tmp%1.part").arg(i % 50));
                writeFile(file, "x");
                QFile::remove(file);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        int wakeUps = 0;
        const auto counter = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                              [&] { ++wakeUps; });
        const double cpu = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = clock.nsecsElapsed() / 1e9;
        figure.cpuMsPerSecond = (threadCpuMs() - cpu) / seconds;
        QObject::disconnect(counter);
        figure.wakeUpsPerSecond = wakeUps / seconds;
        stop = true;
        writer.join();
        figure.measured = true;
        state.counters["wakeups_per_s"] = figure.wakeUpsPerSecond;
        state.counters["cpu_ms_per_s"] = figure.cpuMsPerSecond;
    }
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

constexpr int kManyPhotos = 100000;

// A folder of 100,000 empty photos: the details view reads names, sizes and times only.
struct ManyPhotos {
    QTemporaryDir dir;
    QByteArray nameOf(int i) const
    {
        return QFile::encodeName(dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 6, 10, QLatin1Char('0'))));
    }
    // Makes every step-th photo, starting at first.
    void make(int first, int step) const
    {
        for (int i = first; i < kManyPhotos; i += step) {
            const int fd = ::open(nameOf(i).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                qFatal("cannot write %s", nameOf(i).constData());
            ::close(fd);
        }
    }
};

// The photo picker of a new work area, shown on the folder of photos once every photo is
// listed and painted.
FileList& showManyPhotos(WorkArea& work, const ManyPhotos& photos)
{
    work.form->btnSelectNewProjectClick();
    FileList& list = *work.form->JamShellList1;
    list.SetPath(photos.dir.path());
    const QAbstractItemModel& shown = *list.CurrentView()->model();
    QElapsedTimer wait;
    wait.start();
    while ((!list.Loaded() || shown.rowCount() < kManyPhotos) && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return list;
}

struct Block {
    double ms = 0;
    // In the window thread's own processor time.
    double cpuMs = 0;
};

// The longest time the window thread does not get back to its event loop from the change
// until shown says it has reached the list, the paint after that included.
Block longestBlock(FileList& list, const std::function<void()>& change, const std::function<bool()>& shown)
{
    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(0);
    QElapsedTimer clock, sinceLast;
    Block block;
    double cpuAtLast = threadCpuMs();
    bool over = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        block.ms = std::max(block.ms, sinceLast.nsecsElapsed() / 1e6);
        block.cpuMs = std::max(block.cpuMs, threadCpuMs() - cpuAtLast);
        if (over || clock.elapsed() > 120000) {
            // The paint after the change has run in the iteration before this one.
            loop.quit();
            return;
        }
        if (shown()) {
            list.CurrentView()->viewport()->update();
            over = true;
        }
        sinceLast.restart();
        cpuAtLast = threadCpuMs();
    });
    clock.start();
    sinceLast.start();
    cpuAtLast = threadCpuMs();
    ticker.start();
    change();
    loop.exec();
    return block;
}

struct Removal {
    double maxBlockMs = 0;
    double maxBlockCpuMs = 0;
    bool measured = false;
};
Removal removal;

void RemoveHalfOf100000(benchmark::State& state)
{
    ManyPhotos photos;
    photos.make(0, 1);
    for (auto _ : state) {
        WorkArea work;
        FileList& list = showManyPhotos(work, photos);
        const QAbstractItemModel& shown = *list.CurrentView()->model();
        std::thread remover;
        const Block block = longestBlock(
            list,
            [&] {
                remover = std::thread([&] {
                    for (int i = 1; i < kManyPhotos; i += 2)
                        ::unlink(photos.nameOf(i).constData());
                });
            },
            [&] { return shown.rowCount() == kManyPhotos / 2; });
        remover.join();
        state.SetIterationTime(block.ms / 1e3);
        removal.maxBlockMs = std::max(removal.maxBlockMs, block.ms);
        removal.maxBlockCpuMs = std::max(removal.maxBlockCpuMs, block.cpuMs);
        removal.measured = true;
        state.counters["rows_left"] = shown.rowCount();
        state.PauseTiming();
        photos.make(1, 2);
        state.ResumeTiming();
    }
}

struct Addition {
    std::vector<double> addMs, addCpuMs, removeMs, removeCpuMs;
};
Addition addition;

void AddOneTo100000(benchmark::State& state)
{
    ManyPhotos photos;
    photos.make(0, 1);
    WorkArea work;
    FileList& list = showManyPhotos(work, photos);
    const QAbstractItemModel& shown = *list.CurrentView()->model();
    const QByteArray added = QFile::encodeName(photos.dir.filePath(QStringLiteral("IMG_050000a.JPG")));
    for (auto _ : state) {
        const Block add = longestBlock(
            list,
            [&] {
                const int fd = ::open(added.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                if (fd < 0)
                    qFatal("cannot write %s", added.constData());
                ::close(fd);
            },
            [&] { return shown.rowCount() == kManyPhotos + 1; });
        state.SetIterationTime(add.ms / 1e3);
        addition.addMs.push_back(add.ms);
        addition.addCpuMs.push_back(add.cpuMs);
        state.PauseTiming();
        const Block removal = longestBlock(
            list, [&] { ::unlink(added.constData()); }, [&] { return shown.rowCount() == kManyPhotos; });
        addition.removeMs.push_back(removal.ms);
        addition.removeCpuMs.push_back(removal.cpuMs);
        state.ResumeTiming();
    }
}

BENCHMARK(OneThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(OneThumbnailWithoutPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(ThumbnailsClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenFolderInThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PickersIdle)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1);
BENCHMARK(RemoveHalfOf100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(AddOneTo100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zv::ui::Application app(argc, argv);
    // The catalogue the work area files into its toolbox, as at start-up.
    zv::app::AcoColorList table;
    zv::app::LoadColorCatalog(zv::app::CatalogArchivePath(zv::test::ProgramPath()), table);
    zv::app::InstallColorTable(std::move(table));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n");
    if (!figures.clickMs.empty() || !figures.openMs.empty()) {
        std::printf("thumbnails_max_block_ms %.1f (goal <= 50)\n", figures.maxBlockMs);
        std::printf("thumbnails_max_block_cpu_ms %.1f\n", figures.maxBlockCpuMs);
        std::printf("thumbnails_first_screenful_ms %.0f (goal <= 1000)\n",
                    std::max(median(figures.clickMs), median(figures.openMs)));
    }
    if (idle[0].measured) {
        std::printf("pickers_hidden_watched_folders %d (goal 0)\n", idle[0].watched);
        std::printf("pickers_idle_wakeups_per_s %.1f\n", idle[0].wakeUpsPerSecond);
        std::printf("pickers_idle_window_cpu_ms_per_s %.2f\n", idle[0].cpuMsPerSecond);
    }
    if (idle[1].measured) {
        std::printf("pickers_shown_watched_folders %d (goal 1)\n", idle[1].watched);
        std::printf("pickers_shown_busy_wakeups_per_s %.1f\n", idle[1].wakeUpsPerSecond);
        std::printf("pickers_shown_busy_window_cpu_ms_per_s %.2f\n", idle[1].cpuMsPerSecond);
    }
    if (removal.measured) {
        std::printf("picker_remove_half_of_100000_block_ms %.1f (goal <= 100)\n", removal.maxBlockMs);
        std::printf("picker_remove_half_of_100000_block_cpu_ms %.1f\n", removal.maxBlockCpuMs);
    }
    if (!addition.addMs.empty()) {
        const auto range = [](const std::vector<double>& values) {
            return std::pair(*std::min_element(values.begin(), values.end()),
                             *std::max_element(values.begin(), values.end()));
        };
        const auto line = [&](const char* name, const std::vector<double>& ms, const std::vector<double>& cpu) {
            std::printf("%s_block_ms %.1f-%.1f (median %.1f), in processor time %.1f-%.1f\n", name, range(ms).first,
                        range(ms).second, median(ms), range(cpu).first, range(cpu).second);
        };
        line("picker_add_one_to_100000", addition.addMs, addition.addCpuMs);
        line("picker_remove_one_of_100001", addition.removeMs, addition.removeCpuMs);
    }
    return 0;
}
