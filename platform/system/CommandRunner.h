#pragma once
// Running desktop helper programs (xdg-open, update-mime-database...). Always an
// argument list, never a shell; the interface lets tests put fakes in place of the programs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::sys {

struct CommandResult {
    bool started = false; // the program could be run at all
    int exitCode = -1;    // meaningful when started and not crashed
    bool crashed = false; // ended abnormally, or stopped at the time-out
    QByteArray output;    // standard output

    bool succeeded() const { return started && !crashed && exitCode == 0; }
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    // Runs the program to its end (bounded by a time-out) and reports how it went.
    virtual CommandResult run(const QString& program, const QStringList& arguments) = 0;
    // Starts the program on its own, outliving the caller; true when it started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
    // Starts the program without waiting for it and reports once, from the event loop, when
    // it has ended: true for exit code 0; false when it could not be started, crashed or
    // ended with another code, however late (an opener that finds no program for a document
    // may give up only after several seconds). A program still running when the application
    // ends reports nothing. done must not throw.
    virtual void launch(const QString& program, const QStringList& arguments,
                        std::function<void(bool succeeded)> done) = 0;
};

// Runs real programs through QProcess, found on PATH.
class ProcessRunner : public CommandRunner {
public:
    explicit ProcessRunner(int timeoutMs = 60000) : timeoutMs_(timeoutMs) {}
    CommandResult run(const QString& program, const QStringList& arguments) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
    void launch(const QString& program, const QStringList& arguments,
                std::function<void(bool succeeded)> done) override;

private:
    int timeoutMs_;
};

// The runner of the running program.
CommandRunner& systemRunner();

} // namespace zv::sys
