#pragma once
// The program's seven tool cursors: 32 x 32 pictures of our own drawing, with their
// hot spots, registered under fixed numbers in the application's cursor table.

#include <QCursor>
#include <QImage>
#include <QPoint>

#include <functional>

namespace zv::app {

struct ToolCursor {
    int number;
    const char* resource;
    QPoint hotSpot;
};

// In registration order.
inline constexpr ToolCursor ToolCursors[] = {
    {1, "PAINT", {5, 26}},   {2, "LASSO", {8, 29}}, {4, "POLYLASSO", {6, 30}}, {3, "MAGICWAND", {30, 1}},
    {5, "HANDMOVE", {0, 0}}, {6, "ZOOMIN", {0, 0}}, {7, "ZOOMOUT", {0, 0}},
};

inline constexpr int ToolCursorSize = 32;

// Receives each cursor under its number; the application's cursor table is one.
using CursorRegistrar = std::function<void(int number, const QCursor& cursor)>;

// The picture of a tool cursor (ARGB, transparent background); null for an unknown number.
QImage ToolCursorPicture(int number);

// Hands every tool cursor to registerCursor, in registration order. Needs the GUI
// application object.
void RegisterToolCursors(const CursorRegistrar& registerCursor);

} // namespace zv::app
