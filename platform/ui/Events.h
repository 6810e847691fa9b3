#pragma once
// The controls' event types: notify events, mouse events with the shift state.

#include <QFlags>

#include <functional>

class QObject;

namespace zv::ui {

using TNotifyEvent = std::function<void(QObject* sender)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Horizontal text alignment.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Keys and mouse buttons held, and whether the event is the press of a double click.
enum class ShiftFlag : unsigned {
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
Q_DECLARE_FLAGS(TShiftState, ShiftFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

using TMouseEvent = std::function<void(QObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(QObject* sender, TShiftState shift, int x, int y)>;

} // namespace zv::ui
