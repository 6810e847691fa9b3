#include "app/forms/FormEnvironment.h"

#include "platform/system/CommandRunner.h"
#include "platform/system/FileAssociation.h"
#include "platform/system/Library.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>

namespace zv::app {

namespace {

FormEnvironment desktopEnvironment()
{
    FormEnvironment e;
    e.programFolder = zv::sys::programFolder();
    e.probeLibrary = [](const QString& path) {
        try {
            zv::sys::Library library(path);
            return true;
        } catch (const zv::sys::LibraryError&) {
            return false;
        }
    };
    e.openWebAddress = [](const QString& address) {
        return zv::sys::DesktopShell(zv::sys::systemRunner()).openWebAddress(address);
    };
    e.openDocument = [](const QString& path) {
        return zv::sys::DesktopShell(zv::sys::systemRunner()).openDocument(path);
    };
    e.isProjectTypeRegistered = [] { return zv::sys::FileAssociation::isRegistered(); };
    e.registerProjectType = [] {
        const QImage icon = QIcon::fromTheme(QStringLiteral("image-x-generic")).pixmap(64).toImage();
        return zv::sys::FileAssociation(zv::sys::systemRunner(), QCoreApplication::applicationFilePath(), icon)
            .registerType();
    };
    e.messageDlg = [](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                      QMessageBox::StandardButton defaultButton) {
        QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, buttons);
        box.setDefaultButton(defaultButton);
        return QMessageBox::StandardButton(box.exec());
    };
    e.showMessage = [](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok);
        box.exec();
    };
    e.sendMail = [](const zv::sys::MailMessage& message, zv::sys::MailDone done) {
        // One sender for the whole run: a message may still be pending when the next goes.
        static zv::sys::MailSender* sender = nullptr;
        if (!sender) {
            sender = zv::sys::createDesktopMailSender().release();
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
                delete sender;
                sender = nullptr;
            });
        }
        sender->send(message, std::move(done));
    };
    e.openSettings = []() -> std::unique_ptr<zv::sys::SettingsStore> {
        return std::make_unique<zv::sys::IniSettingsStore>(zv::sys::settingsFilePath());
    };
    e.productVersion = QStringLiteral(ZV_PRODUCT_VERSION);
    e.fileVersion = QStringLiteral(ZV_FILE_VERSION);
    return e;
}

} // namespace

FormEnvironment& Environment()
{
    static FormEnvironment environment = desktopEnvironment();
    return environment;
}

ScopedEnvironment::ScopedEnvironment(FormEnvironment environment) : previous_(std::move(Environment()))
{
    Environment() = std::move(environment);
}

ScopedEnvironment::~ScopedEnvironment()
{
    Environment() = std::move(previous_);
}

QString ProgramFile(const QString& name)
{
    return Environment().programFolder + QLatin1Char('/') + name;
}

} // namespace zv::app
