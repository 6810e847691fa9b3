/*
 * Builds mouse, enter and leave events and sends them straight to a widget, so a test can drive a
 * control without a real pointer. The pressed and held buttons are set as a real device would
 * report them.
 */
#pragma once
// Mouse input delivered to a widget as the window system would deliver it.

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWidget>

namespace zv::ui::test_support {

inline void sendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
                      Qt::KeyboardModifiers keys = {})
{
    // The screen position comes from mapToGlobal, so handlers that read global coordinates see a
    // point matching the local one.
    QMouseEvent event(type, QPointF(at), QPointF(widget.mapToGlobal(at)), button, held, keys);
    QApplication::sendEvent(&widget, &event);
}

inline void press(QWidget& w, Qt::MouseButton b, QPoint at = {1, 1}, Qt::KeyboardModifiers keys = {})
{
    // At a press, the pressed button is already counted among the held buttons.
    sendMouse(w, QEvent::MouseButtonPress, b, b, at, keys);
}

inline void release(QWidget& w, Qt::MouseButton b, QPoint at = {1, 1}, Qt::KeyboardModifiers keys = {})
{
    // After a release, no button is held any more.
    sendMouse(w, QEvent::MouseButtonRelease, b, Qt::NoButton, at, keys);
}

inline void doubleClick(QWidget& w, Qt::MouseButton b, QPoint at = {1, 1})
{
    // Qt sends the double-click in place of the second press, so no separate press comes before
    // it.
    sendMouse(w, QEvent::MouseButtonDblClick, b, b, at);
}

inline void move(QWidget& w, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, held, at);
}

inline void enter(QWidget& w)
{
    // The local, window and screen positions all point at the widget's (1, 1).
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(w.mapToGlobal(QPoint(1, 1))));
    QApplication::sendEvent(&w, &event);
}

inline void leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&w, &event);
}

} // namespace zv::ui::test_support
