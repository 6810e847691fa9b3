#pragma once
// The freedesktop e-mail portal (org.freedesktop.portal.Email) over D-Bus. Unlike
// xdg-email it tells a cancelled message from a sent one. Built only with Qt D-Bus.

#include "platform/system/Mail.h"

#if ZV_HAVE_DBUS

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>

namespace zv::sys {

// True when the bus has the portal service (running or activatable).
bool portalMailAvailable(const QDBusConnection& bus);

class PortalMailSender : public QObject, public MailSender {
    Q_OBJECT
public:
    // fallback takes over when the portal refuses the call itself.
    PortalMailSender(QDBusConnection bus, std::unique_ptr<MailSender> fallback, QObject* parent = nullptr);
    void send(const MailMessage& message, MailDone done) override;

private slots:
    void onResponse(const QDBusMessage& signal);

private:
    struct Pending {
        MailMessage message;
        MailDone done;
    };
    void listen(const QString& requestPath);
    void unlisten(const QString& requestPath);

    QDBusConnection bus_;
    std::unique_ptr<MailSender> fallback_;
    QHash<QString, Pending> pending_; // by request object path
    quint64 nextToken_ = 0;
};

} // namespace zv::sys

#endif
