#pragma once
// The drawings behind RenderRoom, one per kind of scene.

#include "tools/demo-rooms/DemoRooms.h"
#include "tools/demo-rooms/RoomGeometry.h"

namespace zv::demo {

RoomPicture DrawInterior(int roomType, int style);
RoomPicture DrawExterior(int style);

// A small "DEMO" mark in the lower right corner, on the picture only.
void DrawDemoMark(LayeredCanvas& canvas);

// A filled ellipse lying on the plane y = const, centred at (x, z).
QPainterPath FlatEllipse(const Camera& camera, double y, double x, double z, double rx, double rz);

} // namespace zv::demo
