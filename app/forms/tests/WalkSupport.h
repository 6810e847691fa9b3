#pragma once
// What the walks through the work area share: their photo, a colour picked in the toolbox
// and the step that acts on a modal dialog once it is open.

#include "app/forms/fImage.h"
#include "app/forms/frameQbtToolBox.h"

#include <QApplication>
#include <QImage>
#include <QTimer>

#include <functional>

namespace zv::app::test {

// A small room: a lit wall with a window and a door over a wooden floor.
inline QImage RoomPhoto()
{
    QImage img(480, 320, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int grain = (x * 7 + y * 13) % 5 - 2;
            const int light = (240 - x) / 30;
            QRgb c = qRgb(200 + light + grain, 185 + light + grain, 160 + light + grain);
            if (y >= 200)
                c = qRgb(120 + (x / 12 % 2) * 15, 80 + grain, 50);
            else if (x >= 60 && x < 160 && y >= 40 && y < 140)
                c = qRgb(150 + grain, 190, 230);
            else if (x >= 360 && x < 420 && y >= 60)
                c = qRgb(90, 60 + grain, 40);
            img.setPixel(x, y, c);
        }
    return img;
}

// Runs `step` once the modal dialog about to open has opened.
inline void WhenOpen(const std::function<void()>& step)
{
    QTimer::singleShot(0, qApp, [step] {
        if (QApplication::activeModalWidget())
            step();
        else
            WhenOpen(step);
    });
}

// A colour picked in a list: the toolbox's current colour, then the paint tool (posted, as
// a click posts it; the caller lets the events run).
inline void PickColour(TfrmImage& form, zv::imaging::TColor colour, const QString& name)
{
    form.frameToolBox1->CurrentColor = TColorValue(colour);
    form.frameToolBox1->CurrentColorName = name;
    form.frameToolBox1->ColorSelected = true;
    Post(form.WindowHandle(), WM_PAINTTOOL);
}

} // namespace zv::app::test
