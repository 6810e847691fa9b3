/*
 * Clears a stale under-mouse state on a widget once a modal dialog over its window has closed. It
 * sends the widget the hover leave and leave events that it missed.
 */
#include "platform/ui/Hover.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QWidget>

namespace zv::ui {

void RecheckUnderMouse(QWidget& widget, const QEvent& event)
{
    if (event.type() != QEvent::WindowUnblocked || !widget.testAttribute(Qt::WA_UnderMouse))
        return;
    const QPoint cursor = QCursor::pos();
    const QWidget* over = QApplication::widgetAt(cursor);
    // The widget or one of its children is still under the cursor, so its lit state stands.
    if (over && (over == &widget || widget.isAncestorOf(over)))
        return;
    widget.setAttribute(Qt::WA_UnderMouse, false);
    if (widget.testAttribute(Qt::WA_Hover)) {
        const QPointF outside(-1, -1);
        QHoverEvent hoverLeave(QEvent::HoverLeave, outside, QPointF(cursor), widget.mapFromGlobal(QPointF(cursor)));
        QCoreApplication::sendEvent(&widget, &hoverLeave);
    }
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
    widget.update();
}

} // namespace zv::ui
