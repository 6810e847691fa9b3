#pragma once
// What the windows ask of the desktop: the settings store, web pages and documents, the
// project file type, libraries and message boxes. One program-wide set; tests replace
// parts of it for a scope.

#include "platform/system/Mail.h"
#include "platform/system/Settings.h"
#include "platform/system/Shell.h"

#include <QIcon>
#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

namespace zv::app {

struct FormEnvironment {
    // The program folder, without a trailing separator.
    QString programFolder;
    // Loads the library at this absolute path and unloads it at once; false when it
    // cannot be loaded.
    std::function<bool(const QString& absolutePath)> probeLibrary;
    // The shell's "open" verb; results as the desktop shell reports them. A document's
    // outcome arrives later, from the event loop (Shell.h).
    std::function<bool(const QString& address)> openWebAddress;
    std::function<void(const QString& path, zv::sys::OpenDone done)> openDocument;
    // Whether "*.zprj" has a file type; registering it for this program.
    std::function<bool()> isProjectTypeRegistered;
    std::function<bool()> registerProjectType;
    // A message dialog with an icon, buttons and a default button; returns the button.
    std::function<QMessageBox::StandardButton(QMessageBox::Icon icon, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)>
        messageDlg;
    // A plain message box.
    std::function<void(const QString& text)> showMessage;
    // Hands a message to the user's mail program; done runs later, from the event loop.
    std::function<void(const zv::sys::MailMessage& message, zv::sys::MailDone done)> sendMail;
    // The settings of the program.
    std::function<std::unique_ptr<zv::sys::SettingsStore>()> openSettings;
    // The version resource: product version ("1.0.0") and file version ("1.0.0.0").
    QString productVersion;
    QString fileVersion;
};

// The program's hicolor icon tree in the program folder, and the program's icon from it
// (empty when the folder holds none).
QString ProgramIconFolder(const QString& programFolder);
QIcon ProgramIcon();

// A standard button's text in the interface language (CurLCID); empty for a button the
// program's message boxes never show.
QString MessageButtonText(QMessageBox::StandardButton button);
// Gives every standard button of the box its text in the interface language.
void NameMessageButtons(QMessageBox& box);

// The program's environment, filled with the desktop's services on first use.
FormEnvironment& Environment();

// Replaces the environment for its lifetime, then restores the previous one.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(FormEnvironment environment);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    FormEnvironment previous_;
};

// The library or document at name in the program folder.
QString ProgramFile(const QString& name);

} // namespace zv::app
