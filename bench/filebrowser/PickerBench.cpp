// The photo picker of the new-project page on a folder of 200 photos of 24 megapixels
// (6000 x 4000, 4:2:0 JPEG like a camera's), through the work area's form:
// - ThumbnailsClick: the folder is listed in the details view and the user clicks
//   "Thumbnails";
// - OpenFolderInThumbnails: the thumbnails view is on and the user opens the folder.
// Each is timed from the click to the paint that shows every thumbnail of the first
// screenful (goal 1 s); "max_block_ms" is the longest time the GUI thread did not get back
// to its event loop meanwhile (goal 50 ms), measured by a zero-interval timer.
#include "app/data/ColorCatalog.h"
#include "bench/common/RoomPhoto.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/fImage.h"
#include "platform/filebrowser/FileList.h"
#include "platform/filebrowser/Thumbnails.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QListView>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <unistd.h>
#include "tests/support/TestPaths.h"

namespace {

using zv::filebrowser::FileList;
using zv::filebrowser::ThumbnailLoader;

constexpr int kPhotos = 200;

// 200 names for one photo: hard links, so the folder costs one file's space.
const QString& photoFolder()
{
    static QTemporaryDir dir;
    static const bool made = [] {
        const QString first = dir.filePath(QStringLiteral("IMG_0000.JPG"));
        zv::imaging::saveJpeg(zv::bench::RoomPhoto(), first, {90, zv::imaging::ChromaSubsampling::Yuv420});
        for (int i = 1; i < kPhotos; ++i) {
            const QString name = dir.filePath(QStringLiteral("IMG_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
            if (::link(QFile::encodeName(first).constData(), QFile::encodeName(name).constData()) != 0)
                QFile::copy(first, name);
        }
        return true;
    }();
    (void)made;
    static const QString path = dir.path();
    return path;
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
        form->btnSelectNewProjectClick();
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
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        if (!view->visualRect(index).intersects(view->viewport()->rect()))
            continue;
        ++visible;
        const QFileInfo file(QDir(list.Path()).filePath(index.data().toString()));
        const auto state = list.Thumbnails().StateOf(file);
        if (state != ThumbnailLoader::State::Ready && state != ThumbnailLoader::State::Failed)
            return false;
    }
    return visible > 0;
}

// Runs the event loop from the click until the first screenful is painted.
void measure(benchmark::State& state, FileList& list, const std::function<void()>& click, double& maxBlockMs)
{
    int visible = 0;
    QEventLoop loop;
    QElapsedTimer clock, sinceLast;
    QTimer ticker;
    ticker.setInterval(0);
    double maxGap = 0;
    bool ready = false;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        maxGap = std::max(maxGap, sinceLast.nsecsElapsed() / 1e6);
        sinceLast.restart();
        if (ready) {
            // The paint of the last thumbnails has run in the iteration before this one.
            loop.quit();
            return;
        }
        if (firstScreenfulReady(list, visible)) {
            list.CurrentView()->viewport()->update();
            ready = true;
        }
        if (clock.elapsed() > 60000)
            loop.quit();
    });
    clock.start();
    sinceLast.start();
    ticker.start();
    click();
    loop.exec();
    state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    maxBlockMs = std::max(maxBlockMs, maxGap);
    state.counters["screenful"] = visible;
}

void ThumbnailsClick(benchmark::State& state)
{
    const QString folder = photoFolder();
    double maxBlock = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkArea work;
        FileList& list = *work.form->JamShellList1;
        list.SetPath(folder);
        QElapsedTimer wait;
        wait.start();
        while ((!list.Loaded() || list.ItemNames().size() < kPhotos) && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.ResumeTiming();
        measure(
            state, list, [&] { work.form->RadioButton8->click(); }, maxBlock);
    }
    state.counters["max_block_ms"] = maxBlock;
}

void OpenFolderInThumbnails(benchmark::State& state)
{
    const QString folder = photoFolder();
    double maxBlock = 0;
    for (auto _ : state) {
        state.PauseTiming();
        WorkArea work;
        work.form->RadioButton8->click();
        FileList& list = *work.form->JamShellList1;
        state.ResumeTiming();
        measure(
            state, list, [&] { list.SetPath(folder); }, maxBlock);
    }
    state.counters["max_block_ms"] = maxBlock;
}

// One thumbnail of one photo, on one thread: what each worker pays per photo.
void OneThumbnail(benchmark::State& state)
{
    const QString file = QDir(photoFolder()).filePath(QStringLiteral("IMG_0000.JPG"));
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::filebrowser::MakeThumbnail(file, 96));
}

BENCHMARK(OneThumbnail)->Unit(benchmark::kMillisecond);
BENCHMARK(ThumbnailsClick)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(OpenFolderInThumbnails)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
    return 0;
}
