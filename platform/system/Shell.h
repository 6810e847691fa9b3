#pragma once
// The desktop's own programs for web pages and documents, and the user's folders.

#include <QString>

#include <functional>

namespace zv::sys {

class CommandRunner;

enum class OpenResult {
    Opened,       // the desktop's opener took the document
    FileMissing,  // nothing to open
    OpenerFailed, // the opener could not be started or found no program for the document
};

// Receives the outcome of opening a document, once; must not throw.
using OpenDone = std::function<void(OpenResult)>;

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the user's browser; true when the opener started.
    virtual bool openWebAddress(const QString& address) = 0;
    // Opens a document with the program the desktop associates with its type, without
    // waiting: the opener's real outcome reaches done from the event loop when the opener
    // ends, which for the openers of some desktops is when the program they started ends
    // (at once, before the call returns, when the file is missing).
    virtual void openDocument(const QString& path, OpenDone done) = 0;
    // The user's documents and pictures folders; the home folder when they do not exist.
    virtual QString documentsFolder() const = 0;
    virtual QString picturesFolder() const = 0;
};

// The freedesktop shell: xdg-open through the runner, folders from the XDG user dirs.
class DesktopShell : public Shell {
public:
    explicit DesktopShell(CommandRunner& runner) : runner_(runner) {}
    bool openWebAddress(const QString& address) override;
    void openDocument(const QString& path, OpenDone done) override;
    QString documentsFolder() const override;
    QString picturesFolder() const override;

private:
    CommandRunner& runner_;
};

} // namespace zv::sys
