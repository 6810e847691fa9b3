/*
 * Sends mail through the desktop portal's ComposeEmail call over D-Bus, using the portal's request
 * and response pattern. send opens the attachments as file descriptors and picks a handle token.
 * It predicts the request object path and subscribes to that path's Response signal before
 * calling, keeping the message and callback in pending_ under the path. The call's reply either
 * moves the entry to the path the portal actually returned, or, on error, hands the message to the
 * fallback. onResponse removes the entry, unsubscribes and turns the response code into a
 * MailOutcome.
 */
#include "platform/system/MailPortal.h"

#if ZV_HAVE_DBUS

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace zv::sys {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kEmail = QStringLiteral("org.freedesktop.portal.Email");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The request path the portal will use for our handle token.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    // The unique bus name loses its leading colon and has dots turned into underscores; for
    // example ":1.42" with token "zepra3" gives ".../request/1_42/zepra3".
    QString sender = bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// The portal takes the attachments as open files, so it needs no access to our folder.
bool openAttachments(const QStringList& paths, QList<QDBusUnixFileDescriptor>& fds)
{
    for (const QString& path : paths) {
        // Any attachment that cannot be opened fails the whole send; the original descriptor is
        // closed at once because the wrapper holds its own copy.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        fds.append(QDBusUnixFileDescriptor(fd)); // keeps a duplicate
        ::close(fd);
    }
    return true;
}

} // namespace

bool portalMailAvailable(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface* iface = bus.interface();
    // Available when the service is running now or the bus can start it on demand; both queries
    // wait for the bus's answer.
    return iface->isServiceRegistered(kService).value() || iface->activatableServiceNames().value().contains(kService);
}

PortalMailSender::PortalMailSender(QDBusConnection bus, std::unique_ptr<MailSender> fallback, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), fallback_(std::move(fallback))
{
    // Registered so the descriptor list can go into the options map as a D-Bus array of file
    // handles.
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
}

void PortalMailSender::send(const MailMessage& message, MailDone done)
{
    QList<QDBusUnixFileDescriptor> fds;
    if (!openAttachments(message.attachments, fds)) {
        // Reported at once; this case does not reach the fallback.
        deliverMailResult(done, {MailOutcome::Failed, message.failureText});
        return;
    }
    // The counter keeps tokens distinct within this sender, so overlapping sends get separate
    // request paths and pending entries.
    const QString token = QStringLiteral("zepra%1").arg(++nextToken_);
    QVariantMap options{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("subject"), message.subject},
                        {QStringLiteral("attachment_fds"), QVariant::fromValue(fds)}};
    if (!message.body.isEmpty())
        options.insert(QStringLiteral("body"), message.body);

    // Listen before calling, so a quick answer is not missed.
    const QString expected = requestPath(bus_, token);
    pending_.insert(expected, {message, done});
    listen(expected);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kEmail, QStringLiteral("ComposeEmail"));
    // The empty first argument is the parent window identifier, here none.
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, expected](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // The entry may already be gone if the Response signal arrived before the reply.
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        auto it = pending_.find(expected);
        if (it == pending_.end())
            return; // already answered
        if (reply.isError()) {
            Pending p = it.value();
            pending_.erase(it);
            unlisten(expected);
            // Only a rejected call falls back; a Response carrying a failure code is not retried.
            if (fallback_)
                fallback_->send(p.message, p.done);
            else
                deliverMailResult(p.done, {MailOutcome::Failed, p.message.failureText});
            return;
        }
        const QString actual = reply.value().path();
        if (actual != expected) { // an older portal ignores the handle token
            Pending p = it.value();
            pending_.erase(it);
            unlisten(expected);
            // The entry and the listener move to the path the portal returned, since Response
            // arrives on that path.
            pending_.insert(actual, p);
            listen(actual);
        }
    });
}

void PortalMailSender::listen(const QString& path)
{
    // QDBusConnection::connect takes a slot signature, which is why onResponse is declared as a
    // private slot.
    bus_.connect(kService, path, kRequest, QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
}

void PortalMailSender::unlisten(const QString& path)
{
    bus_.disconnect(kService, path, kRequest, QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
}

void PortalMailSender::onResponse(const QDBusMessage& signal)
{
    auto it = pending_.find(signal.path());
    if (it == pending_.end())
        return;
    Pending p = it.value();
    pending_.erase(it);
    unlisten(signal.path());
    const QList<QVariant> args = signal.arguments();
    // A missing argument is treated as code 2. In the portal's codes 0 means sent and 1 means
    // cancelled by the user; every other code becomes Failed.
    const uint code = args.isEmpty() ? 2u : args.first().toUInt();
    switch (code) {
    case 0: deliverMailResult(p.done, {MailOutcome::Sent, {}}); break;
    case 1: deliverMailResult(p.done, {MailOutcome::Cancelled, {}}); break;
    default: deliverMailResult(p.done, {MailOutcome::Failed, p.message.failureText}); break;
    }
}

} // namespace zv::sys

#endif
