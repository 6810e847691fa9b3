#include "platform/system/CommandRunner.h"

#include <QCoreApplication>
#include <QProcess>

#include <memory>

namespace zv::sys {

CommandResult ProcessRunner::run(const QString& program, const QStringList& arguments)
{
    CommandResult result;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForStarted())
        return result;
    result.started = true;
    if (!process.waitForFinished(timeoutMs_)) {
        process.kill();
        process.waitForFinished();
        result.crashed = true;
        return result;
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput();
    return result;
}

bool ProcessRunner::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void ProcessRunner::launch(const QString& program, const QStringList& arguments,
                           std::function<void(bool succeeded)> done)
{
    // The process belongs to the application object, so it outlives this call and a runner
    // that goes first; output goes nowhere, so a talkative program never fills a pipe.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto report = [pending](bool succeeded) {
        // The application object, going away, stops an opener still running: nobody is
        // left to tell.
        if (!*pending || QCoreApplication::closingDown())
            return;
        const auto callback = std::move(*pending);
        *pending = nullptr;
        callback(succeeded);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         report(status == QProcess::NormalExit && exitCode == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        // Some start failures are raised inside start(); the outcome still comes from the loop.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [report] { report(false); }, Qt::QueuedConnection);
    });
    process->start(program, arguments);
}

CommandRunner& systemRunner()
{
    static ProcessRunner runner;
    return runner;
}

} // namespace zv::sys
