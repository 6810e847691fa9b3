#pragma once
// The application's idle event: each time the event loop has emptied its queue and is about
// to wait, after it has delivered something of the program's own since the last wait.
//
// The program's own are the window system's input and paint events, posted messages,
// queued calls and the timeouts of its timers (QTimer). Qt's housekeeping timers that hit an
// object directly (the pixmap cache flushes every 10 s for half a minute after start, a line
// edit's cursor blinks) are not messages of the program: counting them would push an idle
// countdown, such as the screen saver's, back by whatever they run.

#include <QObject>

#include <functional>
#include <optional>

class QEvent;

namespace zv::ui {

// Whether an event delivered to receiver is activity of the program.
bool CountsAsActivity(const QObject* receiver, const QEvent* event);

// The number of events that counted as activity so far (Application::notify counts them).
quint64 ActivityCount();
void NoteEvent(const QObject* receiver, const QEvent* event);

// Calls its handler at the first wait of the event loop after its creation, then each time
// the loop is about to wait after activity.
class IdleEvents : public QObject {
    Q_OBJECT
public:
    explicit IdleEvents(std::function<void()> onIdle, QObject* parent = nullptr);

    // What the event loop's wait runs (public so that tests can run it without waiting).
    void AboutToWait();

private:
    std::function<void()> onIdle_;
    std::optional<quint64> seen_; // the activity count at the last call
};

} // namespace zv::ui
