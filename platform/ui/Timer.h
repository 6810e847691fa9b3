#pragma once
// A timer that fires every Interval milliseconds while
// it is enabled, has an interval above 0 and an OnTimer handler. What the handler
// raises goes to the error handler.

#include <QObject>
#include <QTimer>

#include "platform/ui/Events.h"

namespace zv::ui {

class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)
public:
    explicit TTimer(QObject* owner = nullptr);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    void SetOnTimer(TNotifyEvent handler);

private:
    void UpdateTimer();

    TNotifyEvent onTimer_;
    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};

} // namespace zv::ui
