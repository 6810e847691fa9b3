#pragma once
// A widget lit under the mouse goes dark on its leave event. A modal dialog can take the
// mouse without one: the window system drops the leave while a popup menu or the dialog
// holds the pointer, so the button that opened the dialog would stay lit, wherever the
// mouse is, once the dialog has closed. Such widgets look again when their window is
// unblocked.

class QEvent;
class QWidget;

namespace zv::ui {

// For a widget's event handler: when a modal dialog over the widget's window has closed
// (QEvent::WindowUnblocked) and the widget still counts as under the mouse while the
// mouse is over something else, the widget is told that the mouse has left (no longer
// under the mouse, a hover leave, a leave) and repaints.
void RecheckUnderMouse(QWidget& widget, const QEvent& event);

} // namespace zv::ui
