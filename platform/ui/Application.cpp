/*
 * Keeps exceptions out of Qt's event dispatch and holds the application title. notify wraps each
 * event delivery, and guarded wraps any other action; both hand what is caught to HandleException.
 * HandleException turns it into text and gives it to the handler set by SetErrorHandler. With no
 * handler set, it shows a message box in a widget application and a warning otherwise.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Exception.h"
#include "platform/ui/Idle.h"

#include <QMessageBox>

#include <exception>

namespace zv::ui {

namespace {

void showErrorBox(const QString& message)
{
    // The box is parented to the active window, which may be null.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), errorBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    KeepTitleWhole(box);
    box.exec();
}

QString& applicationTitle()
{
    // A function-local static is created on first use, so the title can be set before or after
    // other statics are initialised.
    static QString title;
    return title;
}

ErrorHandler& currentHandler()
{
    static ErrorHandler handler;
    return handler;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event)
{
    NoteEvent(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
        // An event whose handler threw is reported as unhandled.
        return false;
    }
}

void Application::ProcessMessages()
{
    // Posted events are sent first, then the rest of the pending events are processed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QString ApplicationTitle()
{
    return applicationTitle();
}

void SetApplicationTitle(const QString& title)
{
    applicationTitle() = title;
}

QString exceptionText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString errorBoxText(const QString& message)
{
    // Adds a full stop only when the last character sorts after '.': "Disk full" becomes "Disk
    // full.", "Done." and "Stop!" ('!' sorts before '.') stay, but "Why?" becomes "Why?.". An
    // empty message stays empty.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void HandleException(std::exception_ptr error)
{
    const QString message = exceptionText(error);
    // A throwing handler is caught here, so HandleException itself never throws, which guarded's
    // noexcept depends on.
    try {
        // An empty std::function converts to false, which selects the fallbacks below.
        if (const ErrorHandler& handler = currentHandler())
            handler(message);
        else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            showErrorBox(message);
        else
            qWarning("%s", qPrintable(message));
    } catch (...) {
        qWarning("error handler failed on: %s", qPrintable(message));
    }
}

ErrorHandler SetErrorHandler(ErrorHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace zv::ui
