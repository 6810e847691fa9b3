#pragma once
// The base of the program's own controls, on a QWidget: position and size, Tag,
// Enabled, Visible, hint, popup menu and mouse events, with these click rules:
//  - a left press arms a click; the left release inside the control raises OnClick,
//    then OnMouseUp;
//  - a double click raises OnDblClick and then OnMouseDown with ssDouble, and no click;
//  - enter and leave reach a disabled control (as CM_MOUSEENTER and CM_MOUSELEAVE
//    through WndProc), presses and moves do not.
// Paint draws at once (a synchronous repaint); the paint callback is PaintCanvas.
// Nothing a handler raises leaves the Qt event handlers: it goes to the error handler.

#include "platform/ui/Cursors.h"
#include "platform/ui/Events.h"
#include "platform/ui/Messages.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace zv::ui {

class TGraphicControl : public QWidget, public MessageTarget {
    Q_OBJECT
    Q_PROPERTY(QString Name READ objectName WRITE setObjectName)
    Q_PROPERTY(qintptr Tag READ Tag WRITE SetTag)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    // A control with a parent is visible unless hidden.
    explicit TGraphicControl(QWidget* parent = nullptr);
    ~TGraphicControl() override;

    qintptr Tag() const { return tag_; }
    void SetTag(qintptr tag) { tag_ = tag; }

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);

    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    QString Hint() const { return hint_; }
    void SetHint(const QString& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Enabled() const { return isEnabled(); }
    virtual void SetEnabled(bool enabled);

    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Draws the control now.
    void Paint();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // CM_MOUSEENTER and CM_MOUSELEAVE raise OnMouseEnter and OnMouseLeave.
    void WndProc(TMessage& message) override;

protected:
    // Draws the control's content; the canvas shows what lies beneath the control.
    virtual void PaintCanvas(QPainter& canvas);

    // Each raises its event; overrides call the base to keep the event.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    // Also: after a dialog that took the mouse away, a leave when the mouse is no longer
    // over the control.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void applyHint();

    qintptr tag_ = 0;
    TCursor cursor_ = crDefault;
    QString hint_;
    bool showHint_ = false;
    QPointer<QMenu> popupMenu_;
    bool clickArmed_ = false;
};

// The shift state of a mouse event: modifier keys and the buttons held.
TShiftState ShiftStateOf(const QMouseEvent& event);

} // namespace zv::ui
