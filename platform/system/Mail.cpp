/*
 * Sends a mail message by running xdg-email asynchronously, and chooses between that sender and
 * the D-Bus portal. send builds the argument list and starts the process. Both a normal finish and
 * a failure to start go to one report lambda, which frees the process and passes resultOf's
 * verdict to deliverMailResult. deliverMailResult keeps an exception from the callback out of the
 * event loop.
 */
#include "platform/system/Mail.h"

#include "platform/system/MailPortal.h"

#include <QProcess>
#include <QtGlobal>

#include <exception>

namespace zv::sys {

QStringList XdgEmailSender::arguments(const MailMessage& message)
{
    // The subject is always passed, even when empty; the body only when set; each attachment gets
    // its own --attach. --utf8 tells xdg-email the arguments are UTF-8.
    QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject};
    if (!message.body.isEmpty())
        args << QStringLiteral("--body") << message.body;
    for (const QString& path : message.attachments)
        args << QStringLiteral("--attach") << path;
    return args;
}

MailResult XdgEmailSender::resultOf(const MailMessage& message, bool ran, int exitCode)
{
    // A crash counts as failure whatever exit code it leaves; xdg-email cannot report a cancel, so
    // this never yields Cancelled.
    if (ran && exitCode == 0)
        return {MailOutcome::Sent, {}};
    return {MailOutcome::Failed, message.failureText};
}

void XdgEmailSender::send(const MailMessage& message, MailDone done)
{
    auto* process = new QProcess(this);
    // The mail program writes to this process's own output streams, and its standard input is
    // empty so it cannot wait for input.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // report holds copies of message and done so they outlive this call; disconnect keeps a second
    // signal from reporting again.
    auto report = [process, message, done](bool ran, int exitCode) {
        process->disconnect();
        process->deleteLater();
        deliverMailResult(done, resultOf(message, ran, exitCode));
    };
    connect(process, &QProcess::finished, this,
            [report](int exitCode, QProcess::ExitStatus status) { report(status == QProcess::NormalExit, exitCode); });
    connect(process, &QProcess::errorOccurred, this, [report](QProcess::ProcessError error) {
        // Only a failure to start is reported here; a crash is followed by finished, which reports
        // it.
        if (error == QProcess::FailedToStart)
            report(false, -1);
    });
    process->start(QStringLiteral("xdg-email"), arguments(message));
}

void deliverMailResult(const MailDone& done, const MailResult& result)
{
    // An empty callback means the caller wants no result.
    if (!done)
        return;
    try {
        done(result);
    } catch (const std::exception& e) {
        qCritical("e-mail result handler failed: %s", e.what());
    } catch (...) {
        qCritical("e-mail result handler failed");
    }
}

std::unique_ptr<MailSender> createDesktopMailSender()
{
    auto fallback = std::make_unique<XdgEmailSender>();
#if ZV_HAVE_DBUS
    // The portal sender keeps the xdg-email sender as its fallback for when the portal call itself
    // fails.
    if (portalMailAvailable(QDBusConnection::sessionBus()))
        return std::make_unique<PortalMailSender>(QDBusConnection::sessionBus(), std::move(fallback));
#endif
    return fallback;
}

} // namespace zv::sys
