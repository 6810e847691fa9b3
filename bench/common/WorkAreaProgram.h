#pragma once
// What a benchmark through the real work area needs of the program: the colour catalogue,
// the language and its image library from the program folder, an environment whose questions answer Yes and
// whose messages and errors are printed, and settings of its own.

#include "app/data/uAppInitialize.h"
#include "app/forms/FormEnvironment.h"
#include "app/i18n/uFrmLocNotifier.h"
#include "platform/system/Settings.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <optional>

namespace zv::bench {

class WorkAreaProgram {
public:
    explicit WorkAreaProgram(const QString& programFolder)
    {
        using namespace zv::app;
        InitializeAppModule(programFolder);
        uFrmLocNotifierInitialization([] { return std::optional<QString>(); }, LoadLibraryByAbsolutePath,
                                      programFolder);
        FormEnvironment environment = Environment();
        environment.programFolder = programFolder;
        environment.messageDlg = [](QMessageBox::Icon, const QString&, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) { return QMessageBox::Yes; };
        environment.showMessage = [](const QString& text) { std::printf("message: %s\n", qPrintable(text)); };
        const QString settings = QDir(settingsDir_.path()).filePath("settings.conf");
        environment.openSettings = [settings]() -> std::unique_ptr<zv::sys::SettingsStore> {
            return std::make_unique<zv::sys::IniSettingsStore>(settings);
        };
        environment_ = std::make_unique<ScopedEnvironment>(std::move(environment));
    }

    ~WorkAreaProgram() { zv::app::FinalizeAppModule(); }
    WorkAreaProgram(const WorkAreaProgram&) = delete;
    WorkAreaProgram& operator=(const WorkAreaProgram&) = delete;

private:
    QTemporaryDir settingsDir_;
    std::unique_ptr<zv::app::ScopedEnvironment> environment_;
    zv::ui::ScopedErrorHandler errors_{[](const QString& m) { std::printf("error: %s\n", qPrintable(m)); }};
};

// Counts the paints of the widget it filters.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// Runs the pending events a few rounds, so that the next step starts from a quiet queue.
inline void SettleEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace zv::bench
