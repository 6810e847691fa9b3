/*
 * Maps cursor numbers to Qt cursors and keeps the one screen cursor. Zero and negative numbers go
 * through a fixed switch to Qt's shapes, and positive numbers go through a table that
 * RegisterCursor fills. SetScreenCursor records the number and keeps at most one override cursor
 * of its own on Qt's stack. It pushes that cursor when leaving the default, changes it in place
 * while it stays non-default, and pops it on return to crDefault, so nested guards never stack
 * more than one entry.
 */
#include "platform/ui/Cursors.h"

#include <QGuiApplication>
#include <QHash>

namespace zv::ui {

namespace {

QHash<TCursor, QCursor>& programCursors()
{
    static QHash<TCursor, QCursor> cursors;
    return cursors;
}

struct ScreenState {
    TCursor cursor = crDefault;
    bool overriding = false; // our override cursor is on Qt's stack
};

ScreenState& screen()
{
    static ScreenState state;
    return state;
}

Qt::CursorShape builtInShape(TCursor cursor)
{
    switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: return Qt::WaitCursor;
    case crDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    // crDefault, crArrow and any number the switch does not list all end here as the arrow.
    default: return Qt::ArrowCursor;
    }
}

} // namespace

QCursor CursorShape(TCursor cursor)
{
    // Zero and negative numbers never reach the table, and RegisterCursor refuses to store them.
    if (cursor > 0) {
        const auto found = programCursors().constFind(cursor);
        if (found != programCursors().constEnd())
            return *found;
        return QCursor(Qt::ArrowCursor);
    }
    return QCursor(builtInShape(cursor));
}

void RegisterCursor(TCursor cursor, const QCursor& shape)
{
    if (cursor > 0)
        programCursors().insert(cursor, shape);
}

TCursor ScreenCursor()
{
    return screen().cursor;
}

void SetScreenCursor(TCursor cursor)
{
    ScreenState& state = screen();
    state.cursor = cursor;
    // The number is recorded even without a GUI application, so ScreenCursor still answers; only
    // Qt's override stack needs one.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (cursor == crDefault) {
        if (state.overriding)
            QGuiApplication::restoreOverrideCursor();
        state.overriding = false;
    } else if (state.overriding) {
        QGuiApplication::changeOverrideCursor(CursorShape(cursor));
    } else {
        QGuiApplication::setOverrideCursor(CursorShape(cursor));
        state.overriding = true;
    }
}

} // namespace zv::ui
