/*
 * Turns Qt widget events into the control's own callbacks and On* events. Each mouse event is
 * mapped to a button and a shift state, and every handler call runs inside guarded, so exceptions
 * go to the error handler. A left press arms a click, and the left release inside the control
 * fires it before MouseUp. Enter and leave go through Perform to WndProc as messages. Presses with
 * buttons other than left, right and middle are dropped.
 */
#include "platform/ui/Controls.h"

#include "platform/ui/Application.h"
#include "platform/ui/Hover.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace zv::ui {

namespace {

// Returns false for any other button, such as the extra side buttons; the press, release and
// double-click handlers then ignore the event.
bool buttonOf(Qt::MouseButton qt, TMouseButton& button)
{
    switch (qt) {
    case Qt::LeftButton: button = TMouseButton::mbLeft; return true;
    case Qt::RightButton: button = TMouseButton::mbRight; return true;
    case Qt::MiddleButton: button = TMouseButton::mbMiddle; return true;
    default: return false;
    }
}

QPoint pointOf(const QMouseEvent& event)
{
    // Qt reports a fractional position; toPoint rounds it to the nearest pixel.
    return event.position().toPoint();
}

} // namespace

TShiftState ShiftStateOf(const QMouseEvent& event)
{
    // Starts empty; only Shift, Alt and Ctrl and the three mapped buttons are added, so the Meta
    // key is never reported.
    TShiftState shift;
    const Qt::KeyboardModifiers keys = event.modifiers();
    const Qt::MouseButtons buttons = event.buttons();
    if (keys & Qt::ShiftModifier)
        shift |= ShiftFlag::ssShift;
    if (keys & Qt::AltModifier)
        shift |= ShiftFlag::ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ShiftFlag::ssCtrl;
    if (buttons & Qt::LeftButton)
        shift |= ShiftFlag::ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ShiftFlag::ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ShiftFlag::ssMiddle;
    return shift;
}

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent)
{
    // Mouse moves arrive even with no button held.
    setMouseTracking(true);
    // A child added to a parent that is already shown stays hidden until shown, so a parented
    // control is shown here.
    if (parent)
        setVisible(true);
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    // Negative sizes are clamped: SetBounds(0, 0, -5, 10) gives a 0 by 10 control.
    setGeometry(left, top, qMax(width, 0), qMax(height, 0));
}

void TGraphicControl::SetCursor(TCursor cursor)
{
    cursor_ = cursor;
    // crDefault clears the control's own cursor, so the parent's cursor shows through.
    if (cursor == crDefault)
        unsetCursor();
    else
        setCursor(CursorShape(cursor));
}

void TGraphicControl::SetHint(const QString& hint)
{
    hint_ = hint;
    applyHint();
}

void TGraphicControl::SetShowHint(bool show)
{
    showHint_ = show;
    applyHint();
}

void TGraphicControl::applyHint()
{
    // With ShowHint off, the tooltip is emptied but hint_ is kept, so turning ShowHint on brings
    // the hint back.
    setToolTip(showHint_ ? hint_ : QString());
}

void TGraphicControl::SetEnabled(bool enabled)
{
    setEnabled(enabled);
}

void TGraphicControl::Paint()
{
    // repaint draws at once, unlike update, which schedules the drawing.
    repaint();
}

void TGraphicControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
        if (OnMouseEnter)
            OnMouseEnter(this);
        break;
    case CM_MOUSELEAVE:
        if (OnMouseLeave)
            OnMouseLeave(this);
        break;
    // Any other message goes to the base class's handling.
    default: MessageTarget::WndProc(message);
    }
}

void TGraphicControl::PaintCanvas(QPainter&) {}

void TGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TGraphicControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TGraphicControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TGraphicControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TGraphicControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TGraphicControl::paintEvent(QPaintEvent*)
{
    guarded([this] {
        QPainter canvas(this);
        PaintCanvas(canvas);
    });
}

void TGraphicControl::mousePressEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!buttonOf(event->button(), button))
        return;
    const QPoint at = pointOf(*event);
    const TShiftState shift = ShiftStateOf(*event);
    guarded([&] {
        if (button == TMouseButton::mbLeft)
            clickArmed_ = true;
        MouseDown(button, shift, at.x(), at.y());
    });
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!buttonOf(event->button(), button))
        return;
    const QPoint at = pointOf(*event);
    const TShiftState shift = ShiftStateOf(*event);
    guarded([&] {
        // Any left release clears the arm; Click runs only if the release point is inside the
        // control. For example, a press at (5, 5) and a release at (-3, 5) give MouseUp but no
        // Click.
        if (button == TMouseButton::mbLeft && clickArmed_) {
            clickArmed_ = false;
            if (rect().contains(at))
                Click();
        }
        MouseUp(button, shift, at.x(), at.y());
    });
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    TMouseButton button;
    if (!buttonOf(event->button(), button))
        return;
    const QPoint at = pointOf(*event);
    // The double-click event takes the place of the second press, so nothing re-arms the click and
    // the following release raises no Click.
    const TShiftState shift = ShiftStateOf(*event) | ShiftFlag::ssDouble;
    guarded([&] {
        if (button == TMouseButton::mbLeft)
            DblClick();
        MouseDown(button, shift, at.x(), at.y());
    });
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = pointOf(*event);
    const TShiftState shift = ShiftStateOf(*event);
    guarded([&] { MouseMove(shift, at.x(), at.y()); });
}

bool TGraphicControl::event(QEvent* event)
{
    // Qt handles the event first, and the under-mouse check runs after every event, whichever kind
    // it is.
    const bool handled = QWidget::event(event);
    RecheckUnderMouse(*this, *event);
    return handled;
}

void TGraphicControl::enterEvent(QEnterEvent*)
{
    guarded([this] { Perform(CM_MOUSEENTER); });
}

void TGraphicControl::leaveEvent(QEvent*)
{
    guarded([this] { Perform(CM_MOUSELEAVE); });
}

void TGraphicControl::contextMenuEvent(QContextMenuEvent* event)
{
    // QPointer makes a deleted menu read as null. With no menu, the event is ignored so that it
    // can pass on to the parent.
    if (popupMenu_)
        popupMenu_->popup(event->globalPos());
    else
        event->ignore();
}

} // namespace zv::ui
