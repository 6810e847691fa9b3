/*
 * Wraps a QTimer so that it runs only while enabled, with an interval above 0 and an OnTimer
 * handler set. Each setter updates its field and then calls UpdateTimer, which re-derives the
 * running state from all three.
 */
#include "platform/ui/Timer.h"

#include "platform/ui/Application.h"

namespace zv::ui {

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A copy: the handler may replace itself while it runs.
        if (const TNotifyEvent handler = onTimer_)
            guarded([&] { handler(this); });
    });
}

void TTimer::SetEnabled(bool value)
{
    if (value != enabled_) {
        enabled_ = value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(int milliseconds)
{
    if (milliseconds != interval_) {
        interval_ = milliseconds;
        UpdateTimer();
    }
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    onTimer_ = std::move(handler);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    // Stopping first means that clearing the handler, disabling, or setting an interval of 0 or
    // less leaves the timer stopped, while a valid new setting starts a fresh count.
    timer_.stop();
    if (enabled_ && interval_ > 0 && onTimer_)
        timer_.start(interval_);
}

} // namespace zv::ui
