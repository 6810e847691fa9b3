/*
 * Tests the application-wide services: errors thrown inside event-loop callbacks, the error box
 * text, TTimer, the screen cursor and its guards, idle detection and dialog widths. The tests
 * share no state. The two helpers run the event loop until a condition holds or for a fixed time.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Exception.h"
#include "platform/ui/Idle.h"
#include "platform/ui/Timer.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace zv::ui;

namespace {

// Runs the event loop until done() or a generous deadline.
template <typename Done> bool waitFor(Done done)
{
    // It checks done() once more after the loop, so false means the 5-second deadline ran out.
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// Keeps the event loop running for a fixed time, so a test can show that nothing fired.
void spin(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(Application, NoExceptionCrossesTheEventLoop)
{
    QStringList errors;
    ScopedErrorHandler scope([&](const QString& m) { errors << m; });
    bool after = false;
    // The three single-shot callbacks run in order. The third one running shows that the loop
    // survived both throws. A thrown value that is not an Exception is expected to reach the
    // handler as "Unknown error".
    QTimer::singleShot(0, [] { throw Exception(QStringLiteral("Δεν βρέθηκε")); });
    QTimer::singleShot(0, [] { throw 42; });
    QTimer::singleShot(0, [&] { after = true; });
    EXPECT_TRUE(waitFor([&] { return after; }));
    EXPECT_EQ(errors, (QStringList{QStringLiteral("Δεν βρέθηκε"), QStringLiteral("Unknown error")}));
}

TEST(Application, ErrorBoxText)
{
    // The cases expect a period after plain text or a "?", but none after ".", "!" or ")". An
    // empty message stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"File not found", "File not found."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(none)", "(none)"},
        {"Why?", "Why?."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

TEST(Timer, FiresOnlyWithAPositiveInterval)
{
    struct Case {
        int interval;
        bool enabled;
        bool fires;
    };
    // Intervals of 0 and -5 never fire even when enabled, and a 10 ms interval never fires while
    // disabled.
    const Case cases[] = {{0, true, false}, {-5, true, false}, {10, false, false}, {10, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        TTimer timer;
        int ticks = 0;
        timer.SetInterval(c.interval);
        timer.SetEnabled(c.enabled);
        // The handler is set last, so this call's UpdateTimer is the one that starts the timer
        // when the other settings allow it.
        timer.SetOnTimer([&](QObject* sender) {
            EXPECT_EQ(sender, &timer);
            ++ticks;
        });
        if (c.fires) {
            // Waiting for two ticks shows that the timer repeats, not just fires once.
            EXPECT_TRUE(waitFor([&] { return ticks >= 2; }));
        } else {
            // 50 ms is five 10 ms intervals, enough for a wrongly started timer to tick.
            spin(50);
            EXPECT_EQ(ticks, 0);
        }
    }
}

TEST(Timer, HandlerErrorsGoToTheHandlerAndTheTimerGoesOn)
{
    QStringList errors;
    ScopedErrorHandler scope([&](const QString& m) { errors << m; });
    TTimer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.SetOnTimer([&](QObject*) {
        ++ticks;
        throw Exception(QStringLiteral("tick"));
    });
    EXPECT_TRUE(waitFor([&] { return ticks >= 2; }));
    // Each tick throws once, so an equal count shows that every error was reported and that ticks
    // went on after the first throw.
    EXPECT_EQ(errors.size(), ticks);
}

TEST(Cursors, GuardsRestoreWhateverWasSetBefore)
{
    ASSERT_EQ(ScreenCursor(), crDefault);
    // The screen cursor is itself shown as an override cursor. The guards must restore it, not
    // just pop to no cursor.
    SetScreenCursor(crNone); // the kiosk's blank cursor
    {
        CursorGuard loading(crHourGlass);
        EXPECT_EQ(ScreenCursor(), crHourGlass);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CursorGuard inner(crCross);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
        }
        EXPECT_EQ(ScreenCursor(), crHourGlass);
    }
    EXPECT_EQ(ScreenCursor(), crNone);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    // Setting crDefault removes the override entirely. A guard taken after that must leave none
    // behind.
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CursorGuard loading(crHourGlass);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Cursors, NumberedTable)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    // Number 3 maps to a bitmap cursor with hot spot (1, 2). A number with no registration falls
    // back to the arrow.
    RegisterCursor(3, QCursor(pixmap, 1, 2));
    EXPECT_EQ(CursorShape(crDefault).shape(), Qt::ArrowCursor);
    EXPECT_EQ(CursorShape(crCross).shape(), Qt::CrossCursor);
    EXPECT_EQ(CursorShape(3).shape(), Qt::BitmapCursor);
    EXPECT_EQ(CursorShape(3).hotSpot(), QPoint(1, 2));
    EXPECT_EQ(CursorShape(4).shape(), Qt::ArrowCursor); // not registered
}

TEST(IdleEvents, OnlyTheProgramsOwnEventsCount)
{
    // A direct timer event to an object, as Qt's own housekeeping timers deliver them.
    QObject housekeeping;
    QTimer timer;
    QWidget widget;
    int idles = 0;
    IdleEvents idle([&] { ++idles; });
    // The first wait always counts. After that, a wait counts only if one of the program's own
    // events was delivered since the last wait.
    idle.AboutToWait();
    EXPECT_EQ(idles, 1) << "the first wait counts";
    struct Case {
        const char* what;
        QObject* receiver;
        QEvent::Type type;
        int idles;
    } cases[] = {
        {"nothing delivered", nullptr, QEvent::None, 0},      {"a housekeeping timer", &housekeeping, QEvent::Timer, 0},
        {"a timer of the program", &timer, QEvent::Timer, 1}, {"a key release", &widget, QEvent::KeyRelease, 1},
        {"a paint", &widget, QEvent::UpdateRequest, 1},       {"a posted message", &housekeeping, QEvent::User, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        idles = 0;
        if (c.type == QEvent::Timer) {
            // Timer id 12345 goes to a plain QObject as a housekeeping tick, or to a QTimer as the
            // program's own timer.
            QTimerEvent event(12345);
            QCoreApplication::sendEvent(c.receiver, &event);
        } else if (c.type == QEvent::KeyRelease) {
            QKeyEvent event(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
            QCoreApplication::sendEvent(c.receiver, &event);
        } else if (c.receiver) {
            QEvent event(c.type);
            QCoreApplication::sendEvent(c.receiver, &event);
        }
        // The second wait has no new event in between, so every case expects at most 1.
        idle.AboutToWait();
        idle.AboutToWait();
        EXPECT_EQ(idles, c.idles);
    }
}

// A message box and a small dialog are as wide as their titles need, so that the window's
// frame does not cut the title.
TEST(Dialogs, TitlesShowWhole)
{
    const QString title = QStringLiteral("ZEPRA Viewer® 2009 v.1.0.0 — a long title");
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "kept whole" : "as Qt sizes it");
        QMessageBox box(QMessageBox::Critical, title, QStringLiteral("Short."), QMessageBox::Ok);
        QDialog dialog;
        dialog.setWindowTitle(title);
        (new QVBoxLayout(&dialog))->addWidget(new QLabel(QStringLiteral("Short."), &dialog));
        if (kept) {
            KeepTitleWhole(box);
            KeepTitleWhole(dialog);
        }
        box.show();
        dialog.show();
        QCoreApplication::processEvents();
        // Without KeepTitleWhole, Qt is expected to make both windows narrower than the title bar
        // needs.
        EXPECT_EQ(box.width() >= TitleBarWidth(title), kept) << box.width();
        EXPECT_EQ(dialog.width() >= TitleBarWidth(title), kept) << dialog.width();
    }
}
