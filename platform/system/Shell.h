#pragma once
// The desktop's own programs for web pages and documents, and the user's folders.

#include <QString>

namespace zv::sys {

class CommandRunner;

enum class OpenResult {
    Opened,        // the opener started
    FileMissing,   // nothing to open
    OpenerFailed,  // the opener could not be started
};

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the user's browser; true when the opener started.
    virtual bool openWebAddress(const QString& address) = 0;
    // Opens a document with the program the desktop associates with its type.
    virtual OpenResult openDocument(const QString& path) = 0;
    // The user's documents and pictures folders; the home folder when they do not exist.
    virtual QString documentsFolder() const = 0;
    virtual QString picturesFolder() const = 0;
};

// The freedesktop shell: xdg-open through the runner, folders from the XDG user dirs.
class DesktopShell : public Shell {
public:
    explicit DesktopShell(CommandRunner& runner) : runner_(runner) {}
    bool openWebAddress(const QString& address) override;
    OpenResult openDocument(const QString& path) override;
    QString documentsFolder() const override;
    QString picturesFolder() const override;

private:
    CommandRunner& runner_;
};

} // namespace zv::sys
