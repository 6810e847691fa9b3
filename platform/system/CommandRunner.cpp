#include "platform/system/CommandRunner.h"

#include <QProcess>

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

CommandRunner& systemRunner()
{
    static ProcessRunner runner;
    return runner;
}

} // namespace zv::sys
