#pragma once
// Cursors by number: 0 the default, negative numbers
// the built-in shapes, positive numbers registered by the program. The screen cursor
// overrides every control's cursor while it is not the default; guards set it for a
// scope and restore whatever was set before.

#include <QCursor>

namespace zv::ui {

using TCursor = int;

inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

// The shape of a cursor number; an unknown number gives the default arrow.
QCursor CursorShape(TCursor cursor);
// Registers (or replaces) a program cursor under a positive number.
void RegisterCursor(TCursor cursor, const QCursor& shape);

// The screen cursor: crDefault leaves every control its own cursor.
TCursor ScreenCursor();
void SetScreenCursor(TCursor cursor);

// Sets the screen cursor for its lifetime, then restores the previous one.
class CursorGuard {
public:
    explicit CursorGuard(TCursor cursor) : previous_(ScreenCursor()) { SetScreenCursor(cursor); }
    ~CursorGuard() { SetScreenCursor(previous_); }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    TCursor previous_;
};

} // namespace zv::ui
