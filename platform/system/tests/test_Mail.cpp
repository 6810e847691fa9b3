/*
 * Tests the mail senders. XdgEmailSender passes subject, body and attachments to xdg-email as
 * separate arguments and maps its exit code to an outcome. PortalMailSender asks the desktop
 * portal's Email interface over D-Bus and falls back to another sender when the call is refused. A
 * fake xdg-email script on PATH records its arguments; for the portal, a private dbus-daemon and a
 * fake portal object answer with chosen response codes. sendAndWait runs the event loop until the
 * callback fires, within a time limit.
 */
#include "platform/system/Mail.h"
#include "platform/system/MailPortal.h"
#include "platform/system/TempFiles.h"

#include "platform/system/tests/TestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>

using namespace zv::sys;

namespace {

// A non-ASCII subject checks that the text reaches the mail program unchanged.
const QString kSubject = QStringLiteral("Φωτογραφία από το ZEPRAViewer");

// Waits for the result, with the event loop running.
std::optional<MailResult> sendAndWait(MailSender& sender, const MailMessage& message, bool* immediate = nullptr)
{
    test::app();
    std::optional<MailResult> result;
    QEventLoop loop;
    sender.send(message, [&](const MailResult& r) {
        result = r;
        loop.quit();
    });
    // Records whether the callback ran inside send itself, which would mean the send blocked the
    // caller.
    if (immediate)
        *immediate = result.has_value();
    // If the result already came, the loop is not entered: a quit made before exec is lost, and
    // exec would then wait out the full timeout.
    if (!result) {
        // After 20 seconds the loop quits with no result, and the callers' ASSERT_TRUE fails.
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result;
}

// A fake xdg-email first on PATH that records its arguments.
class FakeXdgEmail {
public:
    FakeXdgEmail()
    {
        // The script writes each argument followed by a NUL byte, so arguments with blanks or line
        // breaks come back exactly, then exits with ZV_MAIL_EXIT or 0.
        test::writeScript(bin_.filePath("xdg-email"),
                          "#!/bin/sh\n"
                          "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$ZV_MAIL_RECORD\"\n"
                          "exit ${ZV_MAIL_EXIT:-0}\n");
        // Only the fake: the real one must never run here.
        env_.set("PATH", bin_.path());
        env_.set("ZV_MAIL_RECORD", record());
        // Cleared so an outer value cannot change the exit code; exitWith sets it per case.
        env_.unset("ZV_MAIL_EXIT");
    }
    QString record() const { return bin_.filePath("record"); }
    QStringList arguments() const
    {
        QFile f(record());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The record ends in a NUL, so the split leaves an empty last element, which is dropped.
        QStringList args = QString::fromUtf8(f.readAll()).split(QChar(0));
        args.removeLast();
        return args;
    }
    // With PATH holding only this folder, removing the script leaves no xdg-email to find.
    void hide() { QFile::remove(bin_.filePath("xdg-email")); }
    void exitWith(const char* code) { env_.set("ZV_MAIL_EXIT", code); }

private:
    // Destroyed after env_, so PATH is restored before the folder goes away.
    QTemporaryDir bin_;
    test::ScopedEnv env_;
};

MailMessage photoMessage()
{
    // The attachment sits in a private subfolder of the process's temporary folder, as the first
    // test checks.
    const QString folder = createPrivateSubfolder();
    const QString photo = folder + "/ZEPRAPhoto.jpg";
    QFile f(photo);
    f.open(QIODevice::WriteOnly);
    f.write("JPEG");
    // Subject, empty body and one attachment; failureText keeps its default.
    return {kSubject, {}, {photo}};
}

} // namespace

TEST(Mail, XdgEmailGetsSubjectAndPrivateAttachmentAsArguments)
{
    FakeXdgEmail fake;
    XdgEmailSender sender;
    const MailMessage message = photoMessage();
    bool immediate = true;
    const auto result = sendAndWait(sender, message, &immediate);
    EXPECT_FALSE(immediate); // the window is not held up while the mail program runs
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, MailOutcome::Sent);
    // The exact order: --utf8, the subject option, then one --attach per file.
    EXPECT_EQ(fake.arguments(), QStringList({"--utf8", "--subject", kSubject, "--attach", message.attachments[0]}));

    const QFileInfo photo(message.attachments[0]);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(photo.absolutePath()).constData(), &st), 0);
    // Only the owner may enter the folder holding the attachment.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(photo.absolutePath().startsWith(processTempFolder().path() + "/"));

    MailMessage withBody = message;
    // Text that looks like an option must arrive as the single value of --body, not as an extra
    // attachment.
    withBody.body = "--attach /etc/passwd";
    ASSERT_TRUE(sendAndWait(sender, withBody));
    EXPECT_EQ(fake.arguments(), QStringList({"--utf8", "--subject", kSubject, "--body", "--attach /etc/passwd",
                                             "--attach", message.attachments[0]}));
}

TEST(Mail, ExitCodesGiveSuccessOrTheNotSentMessage)
{
    FakeXdgEmail fake;
    XdgEmailSender sender;
    const MailMessage message = photoMessage();
    struct Case {
        const char* exitCode;
        MailOutcome outcome;
    };
    for (const Case& c :
         {Case{"0", MailOutcome::Sent}, Case{"1", MailOutcome::Failed}, Case{"2", MailOutcome::Failed},
          Case{"3", MailOutcome::Failed}, Case{"4", MailOutcome::Failed}, Case{"5", MailOutcome::Failed}}) {
        fake.exitWith(c.exitCode);
        const auto result = sendAndWait(sender, message);
        ASSERT_TRUE(result) << c.exitCode;
        EXPECT_EQ(result->outcome, c.outcome) << c.exitCode;
        EXPECT_EQ(result->message, c.outcome == MailOutcome::Sent ? QString() : message.failureText) << c.exitCode;
    }
    EXPECT_EQ(message.failureText, "Δεν ήταν δυνατή η αποστολή του email");

    fake.hide();
    // A mail program that cannot be found also ends as Failed.
    const auto missing = sendAndWait(sender, message);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->outcome, MailOutcome::Failed);
}

#if ZV_HAVE_DBUS

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>

namespace {

// A private session bus for the test.
class PrivateBus {
public:
    PrivateBus()
    {
        // --print-address=1 writes the bus address to standard output; if no line arrives within
        // 10 seconds, address_ stays empty and the test skips.
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (daemon_.waitForStarted() && daemon_.waitForReadyRead(10000))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        // Stops the daemon, so it does not outlive the test.
        daemon_.terminate();
        daemon_.waitForFinished();
    }
    const QString& address() const { return address_; }

private:
    QProcess daemon_;
    QString address_;
};

class FakeEmailPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Email")
public:
    FakeEmailPortal(QDBusConnection bus, uint response) : bus_(std::move(bus)), response_(response) {}
    QString subject;
    QByteArray attachment;

public slots:
    // The trailing QDBusMessage parameter makes QtDBus hand over the incoming call, which supplies
    // the caller's bus name.
    QDBusObjectPath ComposeEmail(const QString&, const QVariantMap& options, const QDBusMessage& call)
    {
        subject = options.value("subject").toString();
        QList<QDBusUnixFileDescriptor> fds;
        // The descriptors arrive as a D-Bus array, which needs the metatype registered at the
        // start of the test; each one is read to get the attachment bytes.
        options.value("attachment_fds").value<QDBusArgument>() >> fds;
        for (const QDBusUnixFileDescriptor& fd : fds) {
            QFile f;
            if (f.open(fd.fileDescriptor(), QIODevice::ReadOnly))
                attachment += f.readAll();
        }
        // The request path follows the portal convention: the caller's unique name without its
        // leading ':' and with dots turned into underscores, so ":1.42" gives "1_42", followed by
        // the handle token.
        QString sender = call.service().mid(1).replace('.', '_');
        const QString path =
            "/org/freedesktop/portal/desktop/request/" + sender + "/" + options.value("handle_token").toString();
        // A zero-delay timer sends the Response signal after the method reply, so the client
        // already knows the request path when the signal arrives.
        QTimer::singleShot(0, this, [this, path] {
            bus_.send(QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response")
                      << response_ << QVariantMap());
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection bus_;
    uint response_;
};

} // namespace

TEST(Mail, PortalReportsSentCancelledAndFailedAndFallsBack)
{
    test::app();
    qDBusRegisterMetaType<QList<QDBusUnixFileDescriptor>>();
    PrivateBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "dbus-daemon could not start a private bus";
    FakeXdgEmail fake;
    const MailMessage message = photoMessage();

    // Two separately named connections, so the fake portal owns the service name on a different
    // unique name than the sender.
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "zv-mail-client");
    QDBusConnection server = QDBusConnection::connectToBus(bus.address(), "zv-mail-portal");
    ASSERT_TRUE(client.isConnected() && server.isConnected());
    // With nobody owning the portal name, the portal is reported unavailable.
    EXPECT_FALSE(portalMailAvailable(client));

    // The portal service without the e-mail interface: the call is refused, xdg-email takes over.
    ASSERT_TRUE(server.registerService("org.freedesktop.portal.Desktop"));
    // Availability depends only on the name being owned, even though no Email interface is
    // exported yet.
    EXPECT_TRUE(portalMailAvailable(client));
    {
        PortalMailSender sender(client, std::make_unique<XdgEmailSender>());
        const auto result = sendAndWait(sender, message);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, MailOutcome::Sent);
        // Arguments are --utf8, --subject, then the subject, so index 2 holds it.
        EXPECT_EQ(fake.arguments().value(2), kSubject);
    }

    struct Case {
        uint response;
        MailOutcome outcome;
    };
    for (const Case& c : {Case{0, MailOutcome::Sent}, Case{1, MailOutcome::Cancelled}, Case{2, MailOutcome::Failed}}) {
        // The portal object lives only for its case and is unregistered after each send; there is
        // no fallback sender here, so the outcome is the portal's own.
        FakeEmailPortal portal(server, c.response);
        ASSERT_TRUE(server.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
        PortalMailSender sender(client, nullptr);
        const auto result = sendAndWait(sender, message);
        server.unregisterObject("/org/freedesktop/portal/desktop");
        ASSERT_TRUE(result) << c.response;
        EXPECT_EQ(result->outcome, c.outcome) << c.response;
        // Only Failed carries the failure text; Cancelled has an empty message.
        EXPECT_EQ(result->message, c.outcome == MailOutcome::Failed ? message.failureText : QString());
        EXPECT_EQ(portal.subject, kSubject);
        EXPECT_EQ(portal.attachment, "JPEG");
    }
    // Dropping the named connections lets the names be used again later in the process.
    QDBusConnection::disconnectFromBus("zv-mail-client");
    QDBusConnection::disconnectFromBus("zv-mail-portal");
}

#include "test_Mail.moc"

#endif
