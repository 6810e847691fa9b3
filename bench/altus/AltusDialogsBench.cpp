// The Altus work on a 24-megapixel photo (6000 x 4000) through the real dialogs, offscreen on
// a 1920 x 1080 screen, as a user works: a new project from the photo, then ten surfaces
// tiling it (5 x 2), each marked with the rectangle tool, saved through the save-surface
// dialog (a name typed, its decolour slider moved, Save), three of them decoloured through
// the decolour dialog (slider moved, OK) and each painted with a click. The peak resident
// memory of the process is printed after the load and after each surface.
//
// Then a decolour slider step on a large surface (4000 x 3000 pixels): from the slider's
// change to the end of the decolour dialog's repaint of its preview.
#include "app/forms/fGrayScale.h"
#include "app/forms/fImage.h"
#include "app/forms/fSaveSurface.h"
#include "app/forms/frameQbtToolBox.h"
#include "platform/imaging/codecs/Jpeg.h"
#include "platform/imaging/view/View.h"
#include "platform/ui/Application.h"

#include "bench/common/AltusWorkArea.h"
#include "bench/common/ProcStatus.h"
#include "bench/common/RoomPhoto.h"
#include "bench/common/WorkAreaProgram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace zv::app;
using namespace zv::imaging;

constexpr int PhotoWidth = 6000, PhotoHeight = 4000;

QRect Tile(int i)
{
    const int w = PhotoWidth / 5, h = PhotoHeight / 2;
    // A little inside its cell, so that the marked rectangles do not touch.
    return QRect((i % 5) * w, (i / 5) * h, w, h).adjusted(20, 20, -20, -20);
}

double PeakMB()
{
    return double(zv::bench::StatusKb("VmHWM:")) / 1024.0;
}

// Runs `step` once a modal dialog has opened.
void WhenOpen(const std::function<void()>& step)
{
    QTimer::singleShot(0, qApp, [step] {
        if (QApplication::activeModalWidget())
            step();
        else
            WhenOpen(step);
    });
}

class Walk : public zv::bench::AltusWorkArea {
public:
    Walk()
    {
        saveSurface.FormCreate();
        decolour.FormCreate();
        decolour.ShownImage->installEventFilter(&previewPaints);
    }

    void Mouse(QEvent::Type type, QPoint client)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, QPointF(client), form.View->mapToGlobal(QPointF(client)), Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(form.View, &e);
    }
    QPoint ClientOf(QPoint pixel) const { return form.View->bitmapToClient(QPointF(pixel)).toPoint(); }

    void Mark(const QRect& r)
    {
        form.frameToolBox1->Rectangle->trigger();
        Settle();
        Mouse(QEvent::MouseButtonPress, ClientOf(r.topLeft()));
        const QPoint end = ClientOf(r.bottomRight());
        QMouseEvent move(QEvent::MouseMove, QPointF(end), form.View->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(form.View, &move);
        Mouse(QEvent::MouseButtonRelease, end);
        Settle();
    }

    // Moves a slider the way a user drags it: a few steps, each followed by its repaint.
    static void Drag(QSlider* slider, std::initializer_list<int> positions)
    {
        for (const int p : positions) {
            slider->setValue(p);
            Settle();
        }
    }

    void SaveSurface(const QString& name)
    {
        WhenOpen([&] {
            saveSurface.Edit1->setText(name);
            Drag(saveSurface.NewDecolorDialog->rbIntensity, {50, 100, 150});
            saveSurface.btnSave->click();
        });
        form.frameToolBox1->SaveSurface->trigger();
        Settle();
    }

    void Decolour()
    {
        WhenOpen([&] {
            Drag(decolour.rbContrast, {-50, -100, -150});
            decolour.BitBtn1->click();
        });
        form.frameToolBox1->GrayScale->trigger();
        Settle();
    }

    void Paint(const QRect& r, TColor colour)
    {
        form.frameToolBox1->CurrentColor = TColorValue(colour);
        form.frameToolBox1->CurrentColorName = QStringLiteral("Colour");
        form.frameToolBox1->ColorSelected = true;
        Post(form.WindowHandle(), WM_PAINTTOOL);
        Settle();
        const QPoint inside = ClientOf(r.center());
        Mouse(QEvent::MouseButtonPress, inside);
        Mouse(QEvent::MouseButtonRelease, inside);
        Settle();
    }

    // The decolour dialog opened on the current surface: the median time of slider steps.
    double SliderStepMs(int steps)
    {
        std::vector<double> ms;
        WhenOpen([&] {
            Settle();
            for (int i = 1; i <= steps; ++i) {
                const int before = previewPaints.paints;
                QElapsedTimer clock;
                clock.start();
                decolour.rbIntensity->setValue((i % 2 ? 1 : -1) * 10 * i);
                while (previewPaints.paints == before && clock.elapsed() < 5000)
                    QCoreApplication::processEvents();
                ms.push_back(double(clock.nsecsElapsed()) * 1e-6);
                Settle();
            }
            decolour.BitBtn2->click();
        });
        form.frameToolBox1->GrayScale->trigger();
        Settle();
        if (ms.empty())
            return -1;
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }

    TfrmSaveSurface saveSurface;
    TfrmGrayScale decolour;
    zv::bench::PaintCounter previewPaints;
};

} // namespace

int main(int argc, char** argv)
{
    // A full-HD screen, so that the dialogs size their previews as on a desktop.
    QTemporaryDir screenDir;
    const QString screens = QDir(screenDir.path()).filePath("screens.json");
    {
        QFile file(screens);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                       "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(screens));
    zv::ui::Application app(argc, argv);
    const zv::bench::WorkAreaProgram program(QStringLiteral(ZV_PROGRAM_DIR));

    QTemporaryDir photoDir;
    const QString photo = QDir(photoDir.path()).filePath("photo.jpg");
    saveJpeg(zv::bench::RoomPhoto(PhotoWidth, PhotoHeight), photo, {90, ChromaSubsampling::Yuv420});

    Walk walk;
    walk.NewProject(photo);
    Walk::Settle();
    std::printf("altus_dialogs_peak_rss_MB_after_load %.1f\n", PeakMB());
    for (int i = 0; i < 10; ++i) {
        const QRect tile = Tile(i);
        walk.Mark(tile);
        walk.SaveSurface(QStringLiteral("Surface %1").arg(i + 1));
        if (i % 3 == 2)
            walk.Decolour();
        walk.Paint(tile, MakeTColor(200, 80 + 10 * i, 60));
        std::printf("altus_dialogs_peak_rss_MB_after_surface_%d %.1f (%d surfaces listed)\n", i + 1, PeakMB(),
                    int(walk.form.frameToolBox1->GetSurfaceList().size()));
    }
    std::printf("altus_dialogs_peak_rss_MB %.1f (goal <= 500)\n", PeakMB());

    const QRect wall(1000, 500, 4000, 3000);
    walk.Mark(wall);
    walk.SaveSurface(QStringLiteral("Wall"));
    std::printf("decolour_slider_step_24mp %.2f ms (goal <= 50 ms)\n", walk.SliderStepMs(15));
    std::fflush(stdout);
    return 0;
}
