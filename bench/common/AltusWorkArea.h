#pragma once
// The Altus work area as a benchmark drives it: the real form on screen at a fixed size, its
// view's paints counted, new projects made the way the photo page makes them.

#include "app/forms/fImage.h"
#include "bench/common/WorkAreaProgram.h"
#include "platform/imaging/view/View.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

namespace zv::bench {

class AltusWorkArea {
public:
    AltusWorkArea()
    {
        form.FormCreate();
        form.resize(1600, 1000);
        form.show();
        form.StartAltus();
        Settle();
        form.View->installEventFilter(&counter);
    }

    // Runs the events until the view has painted (and a little while longer for what the
    // paint posted), so the next step starts from a quiet queue.
    static void Settle() { SettleEvents(); }

    void NewProject(const QString& photoFile)
    {
        form.btnSelectNewProjectClick();
        form.Edit2->setText(photoFile);
        form.btnNewProjectClick();
    }

    // Opens the project from the projects page as the user does, and runs the events until
    // the view has painted (10 s at most); returns the nanoseconds from the click to the
    // paint. Raises what the open raises.
    qint64 OpenProject(const QString& path)
    {
        form.btnSelectOpenMyProjectsClick();
        form.Edit4->setText(path);
        Settle();
        QElapsedTimer clock;
        const int before = counter.paints;
        clock.start();
        form.btnOpenProjectClick();
        while (counter.paints == before && clock.elapsed() < 10000)
            QCoreApplication::processEvents();
        return clock.nsecsElapsed();
    }

    TfrmImage form;
    PaintCounter counter;
};

} // namespace zv::bench
