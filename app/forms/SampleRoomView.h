#pragma once
// The Nuvo room on the work area's view: moving the mouse outlines the layer under it with
// the paint cursor, a click paints that layer. The work area's handlers call these.

#include "app/data/ColorInfo.h"
#include "app/workspace/SampleRoom.h"
#include "platform/imaging/view/View.h"

#include <QString>

namespace zv::app {

// The paint cursor of the tool-cursor table.
inline constexpr int PaintCursor = 1;

// The toolbox's current colour.
struct CurrentColour {
    bool selected = false;
    TColorValue colour = 0;
    QString name;
};

// The mouse at client point (x, y). Without a chosen colour the outline and the paint
// cursor go. The view is told only when the outlined layer changes.
void SampleRoomMouseMove(zv::imaging::View& view, NuvoWork& work, bool colourSelected, int x, int y);

// Paints the layer under the mouse and repaints what changed; true when a layer was
// painted.
bool SampleRoomClick(zv::imaging::View& view, NuvoWork& work, const CurrentColour& colour);

} // namespace zv::app
