// The Nuvo mode as the user meets it, through the work area on the demo rooms of the
// program folder, the room fitted into the view: a mouse move from one layer onto another
// until the new outline is on screen; a click until the painted layer is on screen, on the
// demo room with the largest paintable layer; building the export picture and writing its
// JPEG.
#include "app/data/uAppInitialize.h"
#include "app/data/uImageDBUtilities.h"
#include "app/forms/FormEnvironment.h"
#include "app/forms/PictureExport.h"
#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"
#include "app/workspace/CompositeImage.h"
#include "platform/imaging/view/View.h"

#include "bench/common/MedianRecorder.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include "tests/support/TestPaths.h"

namespace {

using namespace zv::app;

const QString Archive = zv::test::ProgramPath(QStringLiteral("Nuvo.qdb"));

SampleRoom LoadRoom(int type, int style)
{
    const QString path = ExtractEntryToTempFile(Archive, SampleRoomEntryName(type, style));
    SampleRoom room = SampleRoom::Load(path);
    QFile::remove(path);
    return room;
}

// A picture point of the layer that no lower layer holds, near the middle of its part.
std::optional<QPoint> OwnPoint(const SampleRoom& room, int g)
{
    const zv::imaging::Region& part = *room.Mask(g).region();
    const QPoint centre = part.bounds().center();
    std::optional<QPoint> best;
    long long bestDistance = 0;
    for (int y = part.top(); y < part.bottom(); y += 2)
        for (const zv::imaging::Span& s : part.row(y))
            for (int x = s.x0; x < s.x1; x += 2)
                if (room.LayerAt({x, y}) == g) {
                    const long long d = (QPoint(x, y) - centre).manhattanLength();
                    if (!best || d < bestDistance) {
                        best = QPoint(x, y);
                        bestDistance = d;
                    }
                }
    return best;
}

// The work area with a demo room, a colour chosen in its toolbox.
struct RoomOnView {
    TfrmImage form;
    SampleRoom room;
    QImage screen;

    RoomOnView(int type, int style) : room(LoadRoom(type, style))
    {
        form.FormCreate();
        form.resize(1280, 760);
        form.show();
        form.LoadSampleRoom(type, style);
        QCoreApplication::processEvents();
        setColour(0x3060c0);
        screen = QImage(view().size(), QImage::Format_RGB32);
        show();
    }
    zv::imaging::View& view() { return *form.View; }
    void setColour(TColorValue colour)
    {
        form.frameToolBox1->ColorSelected = true;
        form.frameToolBox1->CurrentColor = colour;
        form.frameToolBox1->CurrentColorName = QStringLiteral("RAL %1").arg(colour);
    }
    QPoint client(QPoint picture) { return view().bitmapToClient(QPointF(picture) + QPointF(0.5, 0.5)).toPoint(); }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), view().mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }
    void moveTo(QPoint at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void click(QPoint at)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // What a paint of the view puts on screen now.
    void show() { view().render(&screen); }
};

void BM_HoverLayerToLayer(benchmark::State& state)
{
    RoomOnView on(7, 1);
    const std::optional<QPoint> a = OwnPoint(on.room, 1), b = OwnPoint(on.room, 2);
    if (!a || !b) {
        state.SkipWithError("the room has no two layers to hover");
        return;
    }
    const QPoint points[] = {on.client(*a), on.client(*b)};
    int next = 0;
    for (auto _ : state) {
        on.moveTo(points[next]);
        on.show();
        next ^= 1;
    }
    if (!on.form.LayerUnderMouse)
        state.SkipWithError("no layer was hovered");
}

void BM_ClickToPaintedRoom(benchmark::State& state)
{
    // The demo room with the largest paintable layer.
    int bestType = 3, bestStyle = 1, bestLayer = 1;
    long long bestArea = -1;
    for (int type = 3; type <= 9; ++type)
        for (int style = 1; style <= 5; ++style) {
            const SampleRoom room = LoadRoom(type, style);
            for (int g = 1; g < room.LayerCount(); ++g)
                if (room.Mask(g).region()->area() > bestArea) {
                    bestArea = room.Mask(g).region()->area();
                    bestType = type, bestStyle = style, bestLayer = g;
                }
        }
    RoomOnView on(bestType, bestStyle);
    const std::optional<QPoint> at = OwnPoint(on.room, bestLayer);
    if (!at) {
        state.SkipWithError("no point of the layer");
        return;
    }
    const QPoint client = on.client(*at);
    on.moveTo(client);
    on.show();
    const TColorValue colours[] = {0x3060c0, 0x20a040};
    int next = 0;
    for (auto _ : state) {
        on.setColour(colours[next ^= 1]);
        on.click(client);
        on.show();
    }
    state.counters["layer_pixels"] = double(bestArea);
    if (on.form.LayerColors.value(bestLayer).Color < 0)
        state.SkipWithError("nothing was painted");
}

void BM_ExportPicture(benchmark::State& state)
{
    RoomOnView on(7, 1);
    for (int g = 1; g < on.room.LayerCount(); ++g)
        if (const std::optional<QPoint> at = OwnPoint(on.room, g)) {
            on.moveTo(on.client(*at));
            on.click(on.client(*at));
        }
    const WorkPicture work{WorkMode::Nuvo, on.view().ShownImage().Bitmap(), on.form.LayerColors};
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(MailedPictureName));
    for (auto _ : state)
        SaveCompositeJpeg(BuildCompositeImage(work), path);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Environment().programFolder = zv::test::ProgramPath();
    // The catalogue the toolbox files, and the tool cursors.
    InitializeAppModule(zv::test::ProgramPath());
    const std::pair<const char*, zv::bench::BenchmarkFunction> benches[] = {
        {"nuvo_hover_layer_to_layer", BM_HoverLayerToLayer},
        {"nuvo_click_to_painted_room", BM_ClickToPaintedRoom},
        {"nuvo_export_build_and_write", BM_ExportPicture},
    };
    std::map<std::string, double> ms = zv::bench::RunRealTimeMedians(argc, argv, benches);
    for (const auto& [name, goal] :
         {std::pair{"nuvo_hover_layer_to_layer", 16}, std::pair{"nuvo_click_to_painted_room", 30}})
        if (ms.count(name))
            std::printf("%s %.2f ms (goal <= %d ms)\n", name, ms[name], goal);
}
