#pragma once
// Shared helpers of the system layer's tests.

#include "platform/system/CommandRunner.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zv::sys::test {

// An application object for tests that need the event loop.
inline QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "zv_system_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Records every command; runs it for real unless refuse says otherwise.
class RecordingRunner : public CommandRunner {
public:
    struct Call {
        QString program;
        QStringList arguments;
    };
    std::vector<Call> calls;
    std::function<bool(const Call&)> refuse = [](const Call&) { return false; };
    bool detachedStarts = true;

    CommandResult run(const QString& program, const QStringList& arguments) override
    {
        calls.push_back({program, arguments});
        if (refuse(calls.back()))
            return CommandResult{true, 1, false, {}};
        return real_.run(program, arguments);
    }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        calls.push_back({program, arguments});
        return detachedStarts;
    }
    // Launches report launchSucceeds at once.
    bool launchSucceeds = true;
    void launch(const QString& program, const QStringList& arguments, std::function<void(bool)> done) override
    {
        calls.push_back({program, arguments});
        done(launchSucceeds);
    }

private:
    ProcessRunner real_;
};

// Sets environment variables for the life of the object, then restores them, so tests
// run together in one process do not see each other's settings.
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                qputenv(it->first.constData(), *it->second);
            else
                qunsetenv(it->first.constData());
        }
    }
    void set(const char* name, const QString& value)
    {
        save(name);
        qputenv(name, value.toLocal8Bit());
    }
    void unset(const char* name)
    {
        save(name);
        qunsetenv(name);
    }

private:
    void save(const char* name)
    {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
    }
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

// Writes an executable shell script.
inline bool writeScript(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    f.close();
    return f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace zv::sys::test
