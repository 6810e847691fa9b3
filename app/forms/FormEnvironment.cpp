/*
 * Supplies the program-wide FormEnvironment. desktopEnvironment wires each service to the desktop,
 * shell, file-association, mail and settings helpers, and Environment builds that set once, on
 * first use. ScopedEnvironment swaps the whole set for its lifetime and then puts the previous one
 * back. The remaining helpers derive paths from programFolder and give message-box buttons their
 * texts in the interface language that CurLCID reports.
 */
#include "app/forms/FormEnvironment.h"

#include "app/i18n/TranslationData.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "platform/system/CommandRunner.h"
#include "platform/system/FileAssociation.h"
#include "platform/system/Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace zv::app {

namespace {

FormEnvironment desktopEnvironment()
{
    FormEnvironment e;
    e.programFolder = zv::sys::programFolder();
    // The constructor loads the library and its destructor unloads it at the end of this scope;
    // only LibraryError counts as a failed load, and any other exception passes to the caller.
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
    e.openDocument = [](const QString& path, zv::sys::OpenDone done) {
        zv::sys::DesktopShell(zv::sys::systemRunner()).openDocument(path, std::move(done));
    };
    e.isProjectTypeRegistered = [] { return zv::sys::FileAssociation::isRegistered(); };
    // The folder is captured by value here, so a later change to programFolder does not move the
    // icon tree that this registration uses.
    e.registerProjectType = [folder = e.programFolder] {
        return zv::sys::FileAssociation(zv::sys::systemRunner(), QCoreApplication::applicationFilePath(),
                                        ProgramIconFolder(folder))
            .registerType();
    };
    e.messageDlg = [](QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                      QMessageBox::StandardButton defaultButton) {
        QMessageBox box(icon, zv::ui::ApplicationTitle(), text, buttons);
        NameMessageButtons(box);
        zv::ui::KeepTitleWhole(box);
        box.setDefaultButton(defaultButton);
        // exec returns the value of the clicked standard button, which is cast back to the enum.
        return QMessageBox::StandardButton(box.exec());
    };
    e.showMessage = [](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, zv::ui::ApplicationTitle(), text, QMessageBox::Ok);
        NameMessageButtons(box);
        zv::ui::KeepTitleWhole(box);
        box.exec();
    };
    e.sendMail = [](const zv::sys::MailMessage& message, zv::sys::MailDone done) {
        // One sender for the whole run: a message may still be pending when the next goes.
        static zv::sys::MailSender* sender = nullptr;
        if (!sender) {
            sender = zv::sys::createDesktopMailSender().release();
            // The sender is deleted when the application is about to quit, and the pointer is
            // cleared so that a later call would build a new one.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
                delete sender;
                sender = nullptr;
            });
        }
        sender->send(message, std::move(done));
    };
    e.openSettings = []() -> std::unique_ptr<zv::sys::SettingsStore> {
        // Each call opens a fresh store over the settings file, and the caller owns it.
        return std::make_unique<zv::sys::IniSettingsStore>(zv::sys::settingsFilePath());
    };
    e.productVersion = QStringLiteral(ZV_PRODUCT_VERSION);
    e.fileVersion = QStringLiteral(ZV_FILE_VERSION);
    return e;
}

} // namespace

QString ProgramIconFolder(const QString& programFolder)
{
    return programFolder + QStringLiteral("/icons/hicolor");
}

QIcon ProgramIcon()
{
    QIcon icon;
    const QDir root(ProgramIconFolder(Environment().programFolder));
    // Each subfolder of the tree stands for one size; a size whose apps folder lacks the program's
    // PNG is skipped, so an empty tree gives an empty icon.
    for (const QString& size : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = root.filePath(size + QStringLiteral("/apps/zepra-viewer.png"));
        if (QFileInfo::exists(file))
            icon.addFile(file);
    }
    return icon;
}

QString MessageButtonText(QMessageBox::StandardButton button)
{
    struct Names {
        QMessageBox::StandardButton button;
        const char* greek;
        const char* english;
    };
    static constexpr Names names[] = {
        {QMessageBox::Yes, "Ναι", "Yes"},
        {QMessageBox::No, "Όχι", "No"},
        {QMessageBox::Ok, "Εντάξει", "OK"},
        {QMessageBox::Cancel, "Άκυρο", "Cancel"},
    };
    for (const Names& name : names)
        if (name.button == button)
            return QString::fromUtf8(CurLCID() == LcidEnglish ? name.english : name.greek);
    return {};
}

void NameMessageButtons(QMessageBox& box)
{
    for (QAbstractButton* button : box.buttons()) {
        const QString text = MessageButtonText(box.standardButton(button));
        // An empty text, as for Save, leaves the button with Qt's own caption.
        if (!text.isEmpty())
            button->setText(text);
    }
}

FormEnvironment& Environment()
{
    // Built on the first call, which may come through ProgramIcon or ProgramFile; later calls and
    // ScopedEnvironment all work on this one object.
    static FormEnvironment environment = desktopEnvironment();
    return environment;
}

// The current set is moved out before the new one is moved in, so nested scopes restore in reverse
// order.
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
    // Relies on programFolder having no trailing separator: the folder /opt/app and the name
    // help.pdf give /opt/app/help.pdf.
    return Environment().programFolder + QLatin1Char('/') + name;
}

} // namespace zv::app
