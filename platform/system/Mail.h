#pragma once
// Handing a message with attachments to the user's mail program, which shows it for
// the user to address and send. Asynchronous: the window stays responsive while the
// mail program is open, and the outcome arrives later from the event loop.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zv::sys {

struct MailMessage {
    QString subject;
    QString body;
    QStringList attachments; // absolute paths
    // Shown when the message could not be handed over.
    QString failureText = QStringLiteral("Δεν ήταν δυνατή η αποστολή του email");
};

enum class MailOutcome { Sent, Cancelled, Failed };

struct MailResult {
    MailOutcome outcome = MailOutcome::Failed;
    QString message; // the failure text when Failed, else empty
};

// Called once, from the event loop. It must not throw: nothing may cross the loop.
using MailDone = std::function<void(const MailResult&)>;

class MailSender {
public:
    virtual ~MailSender() = default;
    virtual void send(const MailMessage& message, MailDone done) = 0;
};

// Through "xdg-email --utf8 --subject ... --attach ...", run without a shell.
class XdgEmailSender : public QObject, public MailSender {
public:
    explicit XdgEmailSender(QObject* parent = nullptr) : QObject(parent) {}
    void send(const MailMessage& message, MailDone done) override;

    static QStringList arguments(const MailMessage& message);
    // xdg-email's exit code: 0 handed over, anything else failed.
    static MailResult resultOf(const MailMessage& message, bool ran, int exitCode);
};

// Reports a result to done without letting an exception escape.
void deliverMailResult(const MailDone& done, const MailResult& result);

// The freedesktop e-mail portal when the session bus offers it, else xdg-email.
std::unique_ptr<MailSender> createDesktopMailSender();

} // namespace zv::sys
