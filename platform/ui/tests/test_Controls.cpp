/*
 * Tests TGraphicControl's mouse handling by sending synthetic events through the MouseEvents
 * helpers. A small fixture records every handler call as a text line. The tests compare these logs
 * with the expected order of down, click, up and double-click. Other tests cover a leave the
 * window system dropped behind a modal dialog, disabled controls, handler errors reaching the
 * error handler, immediate painting, and the simple properties.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Exception.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace zv::ui;
using namespace zv::ui::test_support;

namespace {

// A control that logs its events in order.
struct Logged {
    // The parent is declared before the control, so it exists when the control is built on it and
    // is destroyed after the control.
    QWidget parent;
    TGraphicControl control{&parent};
    QStringList log;

    Logged()
    {
        // The control covers (10, 10) to (30, 30) in the parent. Its own coordinates run from 0 to
        // 19, so (40, 40) is outside it.
        control.SetBounds(10, 10, 20, 20);
        control.OnClick = [this](QObject*) { log << "click"; };
        control.OnDblClick = [this](QObject*) { log << "dblclick"; };
        control.OnMouseDown = [this](QObject*, TMouseButton b, TShiftState s, int x, int y) {
            // Logs the button as a number, the shift state in hexadecimal, then x,y. A left press
            // with no keys logs "down 0 8 1,1".
            log << QStringLiteral("down %1 %2 %3,%4").arg(int(b)).arg(s.toInt(), 0, 16).arg(x).arg(y);
        };
        control.OnMouseUp = [this](QObject*, TMouseButton b, TShiftState, int, int) {
            log << QStringLiteral("up %1").arg(int(b));
        };
        control.OnMouseMove = [this](QObject*, TShiftState, int x, int y) {
            log << QStringLiteral("move %1,%2").arg(x).arg(y);
        };
        control.OnMouseEnter = [this](QObject*) { log << "enter"; };
        control.OnMouseLeave = [this](QObject*) { log << "leave"; };
    }
};

} // namespace

TEST(GraphicControl, ClickRules)
{
    struct Case {
        const char* name;
        std::function<void(TGraphicControl&)> input;
        QStringList expected;
    };
    // The expected logs fix the order: OnClick comes between the down and the up. The double
    // click's press logs shift state 48 where a single press logs 8.
    const Case cases[] = {
        {"left click: click before mouse up",
         [](TGraphicControl& c) {
             press(c, Qt::LeftButton, {3, 4});
             release(c, Qt::LeftButton, {3, 4});
         },
         {"down 0 8 3,4", "click", "up 0"}},
        {"release outside: no click",
         [](TGraphicControl& c) {
             press(c, Qt::LeftButton);
             move(c, {40, 40}, Qt::LeftButton);
             release(c, Qt::LeftButton, {40, 40});
         },
         {"down 0 8 1,1", "move 40,40", "up 0"}},
        {"double click: one click, then dblclick and a double press",
         [](TGraphicControl& c) {
             press(c, Qt::LeftButton);
             release(c, Qt::LeftButton);
             doubleClick(c, Qt::LeftButton);
             release(c, Qt::LeftButton);
         },
         {"down 0 8 1,1", "click", "up 0", "dblclick", "down 0 48 1,1", "up 0"}},
        {"right button: no click",
         [](TGraphicControl& c) {
             press(c, Qt::RightButton);
             release(c, Qt::RightButton);
         },
         {"down 1 10 1,1", "up 1"}},
        {"keys in the shift state",
         [](TGraphicControl& c) {
             press(c, Qt::LeftButton, {1, 1}, Qt::ShiftModifier | Qt::ControlModifier);
         },
         {"down 0 d 1,1"}},
        {"enter and leave",
         [](TGraphicControl& c) {
             enter(c);
             leave(c);
         },
         {"enter", "leave"}},
    };
    // A fresh Logged for each case keeps the logs and the press state from carrying over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Logged logged;
        c.input(logged.control);
        EXPECT_EQ(logged.log, c.expected);
    }
}

// A modal dialog took the mouse and the window system dropped the window's leave: as the
// dialog closes, the control gets its leave when the mouse is elsewhere, none when the mouse
// is back on it.
TEST(GraphicControl, LeaveAfterADialogThatTookTheMouse)
{
    // Swallowing every Leave on the parent's window stands for the window system dropping the
    // leave while the dialog held the mouse.
    struct DroppedLeaves : QObject {
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Leave; }
    };
    for (const bool backOnTheControl : {false, true}) {
        SCOPED_TRACE(backOnTheControl ? "back on the control" : "elsewhere");
        Logged logged;
        logged.parent.setGeometry(100, 100, 200, 200);
        logged.parent.show();
        QCoreApplication::processEvents();
        // Moving the real cursor onto the control needs a window system that delivers the
        // resulting enter and move. The assertion checks exactly those two entries.
        const QPoint onControl = logged.control.mapToGlobal(QPoint(5, 5));
        QCursor::setPos(onControl);
        QCoreApplication::processEvents();
        ASSERT_EQ(logged.log, (QStringList{"enter", "move 5,5"}));
        logged.log.clear();
        DroppedLeaves dropped;
        logged.parent.windowHandle()->installEventFilter(&dropped);
        QDialog dialog(&logged.parent);
        dialog.setGeometry(400, 400, 100, 100);
        // Posted before exec, the callback runs inside the dialog's own event loop, while the
        // dialog is modal.
        QTimer::singleShot(0, &dialog, [&] {
            QCursor::setPos(dialog.geometry().center());
            QCoreApplication::processEvents();
            if (backOnTheControl)
                QCursor::setPos(onControl);
            dialog.reject();
        });
        dialog.exec();
        QCoreApplication::processEvents();
        // Only the leave entries are counted. Any enter or move the cursor changes produce does
        // not matter here.
        EXPECT_EQ(logged.log.count(QStringLiteral("leave")), backOnTheControl ? 0 : 1)
            << logged.log.join(", ").toStdString();
    }
}

TEST(GraphicControl, DisabledGetsEnterAndLeaveOnly)
{
    Logged logged;
    // While the control is disabled, the press, release and move produce no log entries, but enter
    // and leave still do.
    logged.control.SetEnabled(false);
    enter(logged.control);
    move(logged.control, {2, 2});
    press(logged.control, Qt::LeftButton);
    release(logged.control, Qt::LeftButton);
    leave(logged.control);
    EXPECT_EQ(logged.log, (QStringList{"enter", "leave"}));
}

TEST(GraphicControl, HandlerErrorsStayInside)
{
    QStringList errors;
    ScopedErrorHandler scope([&](const QString& m) { errors << m; });
    Logged logged;
    // The exception thrown from OnClick must reach the scoped handler once, and must not escape
    // sendEvent.
    logged.control.OnClick = [](QObject*) { throw Exception(QStringLiteral("boom")); };
    press(logged.control, Qt::LeftButton);
    release(logged.control, Qt::LeftButton);
    EXPECT_EQ(errors, QStringList{"boom"});
}

TEST(GraphicControl, PaintDrawsAtOnce)
{
    struct Counting : TGraphicControl {
        using TGraphicControl::TGraphicControl;
        int paints = 0;
        void PaintCanvas(QPainter& canvas) override
        {
            ++paints;
            canvas.fillRect(rect(), Qt::red);
        }
    };
    QWidget parent;
    parent.resize(50, 50);
    Counting control(&parent);
    control.SetBounds(0, 0, 10, 10);
    parent.show();
    QApplication::processEvents();
    // The count is read after show has processed its own paints, so the single extra paint can
    // come only from Paint().
    const int before = control.paints;
    control.Paint();
    EXPECT_EQ(control.paints, before + 1);
}

TEST(GraphicControl, PropertiesAndHint)
{
    QWidget parent;
    TGraphicControl control(&parent);
    EXPECT_TRUE(control.Visible());
    // A negative width is stored as 0, so the geometry becomes 3, 4, 0, 6.
    control.SetBounds(3, 4, -5, 6);
    EXPECT_EQ(control.geometry(), QRect(3, 4, 0, 6));
    // 0x123456789 needs more than 32 bits, so this checks that the full value survives in the
    // qintptr "Tag" property.
    control.SetTag(0x123456789);
    EXPECT_EQ(control.property("Tag").value<qintptr>(), 0x123456789);
    control.SetHint(QStringLiteral("hint"));
    // The hint becomes the tooltip only once ShowHint is true.
    EXPECT_TRUE(control.toolTip().isEmpty());
    control.SetShowHint(true);
    EXPECT_EQ(control.toolTip(), QStringLiteral("hint"));
    control.SetCursor(crCross);
    EXPECT_EQ(control.cursor().shape(), Qt::CrossCursor);
    control.SetVisible(false);
    EXPECT_FALSE(control.Visible());
}
