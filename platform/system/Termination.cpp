/*
 * Turns SIGTERM and SIGINT into calls from the event loop through a self-pipe. The handler writes
 * the signal number into a pipe, and a QSocketNotifier on the read end runs readPipe, which drains
 * every byte and calls onSignal for each. The pipe and the saved earlier handlers are file-level,
 * so only one instance may exist at a time.
 */
#include "platform/system/Termination.h"

#include "platform/system/TempFiles.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace zv::sys {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

int pipeFds[2] = {-1, -1};
struct sigaction previous[std::size(kSignals)];

void handleSignal(int signal)
{
    // write may change errno under code the signal interrupted; restoring it keeps the handler
    // from disturbing that code.
    const int saved = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &number, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal))
{
    if (pipeFds[0] >= 0)
        throw std::logic_error("TerminationSignals is installed once");
    // Non-blocking: a full pipe makes the handler's write fail instead of hanging it, and
    // readPipe's loop ends once the pipe is empty.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("Cannot create the pipe for termination signals");
    notifier_ = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readPipe(); });
    struct sigaction action {};
    action.sa_handler = &handleSignal;
    sigemptyset(&action.sa_mask);
    // The first signal asks for a clean end; the next one of its kind ends us at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    for (std::size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previous[i], nullptr);
    notifier_.reset();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void TerminationSignals::readPipe()
{
    char number = 0;
    while (::read(pipeFds[0], &number, 1) == 1) {
        if (!received_)
            received_ = number;
        if (onSignal_)
            onSignal_(number);
    }
}

void endBySignal(int signal)
{
    // Done first, since ending by the signal runs no destructors; _exit is reached only if the
    // raised signal does not end the process.
    removeProcessTempFolder();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    ::_exit(128 + signal);
}

} // namespace zv::sys
