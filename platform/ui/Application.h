#pragma once
// The application object: no exception ever crosses the Qt event loop. Whatever an
// event handler, timer, slot or message handler raises goes to the error handler,
// which by default shows the exception's text in a message box; the program goes on.

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace zv::ui {

using ErrorHandler = std::function<void(const QString& message)>;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs the queued events and posted messages that are pending now.
    static void ProcessMessages();
};

// The application's title, shown as the title of its message boxes. Kept here rather than
// as Qt's application display name, which the window system would add to every window's
// own title.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Hands the current exception (or the given one) to the error handler.
void HandleException(std::exception_ptr error);

// Runs an action; an exception it raises goes to the error handler.
template <typename Action> void guarded(Action&& action) noexcept
{
    try {
        std::forward<Action>(action)();
    } catch (...) {
        HandleException(std::current_exception());
    }
}

// The text of an exception as the handler receives it.
QString exceptionText(std::exception_ptr error);

// The default handler's box text: the message, with a full stop added unless it
// ends in one or in a character that sorts before it.
QString errorBoxText(const QString& message);

// Replaces the error handler (an empty one restores the message box) and returns the
// one it replaced.
ErrorHandler SetErrorHandler(ErrorHandler handler);

// Replaces the error handler for its lifetime (tests record errors with it).
class ScopedErrorHandler {
public:
    explicit ScopedErrorHandler(ErrorHandler handler) : previous_(SetErrorHandler(std::move(handler))) {}
    ~ScopedErrorHandler() { SetErrorHandler(std::move(previous_)); }
    ScopedErrorHandler(const ScopedErrorHandler&) = delete;
    ScopedErrorHandler& operator=(const ScopedErrorHandler&) = delete;

private:
    ErrorHandler previous_;
};

} // namespace zv::ui
