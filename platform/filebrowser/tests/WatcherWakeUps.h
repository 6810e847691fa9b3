#pragma once
// Counts the window thread's wake-ups by file system watchers: the events of their notifiers.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace zv::filebrowser::test {

class WatcherWakeUps : public QObject {
public:
    WatcherWakeUps() { QCoreApplication::instance()->installEventFilter(this); }
    ~WatcherWakeUps() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::SockAct)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace zv::filebrowser::test
