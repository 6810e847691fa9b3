#pragma once
// The program's start-up and shut-down: the modules' initializers in their order, the
// splash screen, the title, the ten windows in their order, the language switch and the
// message loop; then the finalizers in reverse and the windows, last created first.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class TForm1;

namespace zv::app {

// Records each step of start-up and shut-down by name.
using StartupTrace = std::function<void(const QString& step)>;

struct WindowCreation {
    QString name;
    // Creates the window and runs its creation handler; a handler that raises has its
    // message shown and the window stays.
    std::function<std::unique_ptr<QWidget>()> create;
};

// The ten windows, in their order: Form1 (with the command line after the program's name),
// frmWaitMessage, frmImage, frmGrayScale, frmSaveSurface, frmReportContainer,
// frmVideoHelp, repViewer, repViewerNuvo, repViewerAltus.
QList<WindowCreation> ProgramWindows(const QStringList& arguments);

class ZepraProgram {
public:
    explicit ZepraProgram(QList<WindowCreation> windows, StartupTrace trace = {});
    ~ZepraProgram();
    ZepraProgram(const ZepraProgram&) = delete;
    ZepraProgram& operator=(const ZepraProgram&) = delete;

    // Everything up to the message loop. False when a module's initializer failed: its
    // error has been reported and no window exists.
    bool Start();
    // Shows the main window and runs the message loop until it has closed.
    int Run();

    TForm1* MainWindow() const;
    // A created window by name, or nullptr.
    QWidget* Window(const QString& name) const;

private:
    void trace(const QString& step) const;
    void Shutdown();

    QList<WindowCreation> creations_;
    StartupTrace trace_;
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> windows_;
    bool catalogueLoaded_ = false;
    bool languageStarted_ = false;
};

} // namespace zv::app
