#pragma once
// A clean end on SIGTERM and SIGINT. The handler only writes the signal's number into a
// pipe; the event loop of the thread that installed it reads the pipe and calls the
// program back, so the program ends through its ordinary shut-down (windows closed,
// modules finalised, the private temporary folder removed). A second signal of the same
// kind ends the process at once, as if no handler were installed.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zv::sys {

class TerminationSignals {
public:
    // onSignal runs on this thread, from its event loop, once per signal received.
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    // Restores the handlers that were there before.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The first signal received, 0 while none has been.
    int received() const { return received_; }

private:
    void readPipe();

    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int received_ = 0;
};

// Ends the process by the signal, after removing what a normal end would have removed,
// so that the parent sees it ended by that signal.
[[noreturn]] void endBySignal(int signal);

} // namespace zv::sys
