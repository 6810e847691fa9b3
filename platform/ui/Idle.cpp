/*
 * Counts activity events in one process-wide counter and calls the idle handler when the event
 * loop is about to block, provided the count has moved since the last call.
 */
#include "platform/ui/Idle.h"

#include "platform/ui/Application.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QTimer>

namespace zv::ui {

namespace {

quint64& activity()
{
    static quint64 count = 0;
    return count;
}

} // namespace

bool CountsAsActivity(const QObject* receiver, const QEvent* event)
{
    // Timer events count only when the receiver is a QTimer; events of every other type always
    // count.
    if (event->type() == QEvent::Timer)
        return qobject_cast<const QTimer*>(receiver) != nullptr;
    return true;
}

quint64 ActivityCount()
{
    return activity();
}

void NoteEvent(const QObject* receiver, const QEvent* event)
{
    if (CountsAsActivity(receiver, event))
        ++activity();
}

IdleEvents::IdleEvents(std::function<void()> onIdle, QObject* parent) : QObject(parent), onIdle_(std::move(onIdle))
{
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { guarded([this] { AboutToWait(); }); });
}

void IdleEvents::AboutToWait()
{
    // seen_ is empty until the first call, so the first wait always fires.
    if (seen_ && *seen_ == ActivityCount())
        return;
    seen_ = ActivityCount();
    if (onIdle_)
        onIdle_();
}

} // namespace zv::ui
