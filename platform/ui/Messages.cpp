/*
 * Routes numbered messages to MessageTarget objects through a process-wide table from handle to
 * target. Handles come from a counter that starts at 1 and only grows. A target enters the table
 * when it is constructed and leaves it when it is destroyed. Sent messages are looked up and
 * delivered at once. Posted messages travel as Qt events to a single dispatcher owned by the
 * application, and their receiver is looked up only on delivery.
 */
#include "platform/ui/Messages.h"

#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace zv::ui {

namespace {

QHash<Handle, MessageTarget*>& targets()
{
    static QHash<Handle, MessageTarget*> map;
    return map;
}

Handle nextHandle()
{
    static Handle last = 0;
    return ++last;
}

const QEvent::Type kPostedMessage = QEvent::Type(QEvent::registerEventType());

class PostedMessageEvent : public QEvent {
public:
    PostedMessageEvent(Handle receiver, const TMessage& message)
        : QEvent(kPostedMessage), receiver(receiver), message(message)
    {
    }
    Handle receiver;
    TMessage message;
};

// Owned by the application object; takes the posted messages from Qt's event queue.
class PostedMessageDispatcher : public QObject {
public:
    using QObject::QObject;

    bool event(QEvent* event) override
    {
        if (event->type() != kPostedMessage)
            return QObject::event(event);
        auto* posted = static_cast<PostedMessageEvent*>(event);
        // The lookup happens at delivery, so a message for a target destroyed after the post finds
        // nothing and is dropped.
        if (MessageTarget* target = targets().value(posted->receiver))
            guarded([&] { target->WndProc(posted->message); });
        return true;
    }
};

PostedMessageDispatcher* dispatcher()
{
    static QPointer<PostedMessageDispatcher> instance;
    // Made on first use and parented to the application. The QPointer turns null if the
    // application deletes it, and a call made without an application gets null.
    if (!instance && QCoreApplication::instance())
        instance = new PostedMessageDispatcher(QCoreApplication::instance());
    return instance;
}

} // namespace

MessageTarget::MessageTarget() : handle_(nextHandle())
{
    targets().insert(handle_, this);
}

MessageTarget::~MessageTarget()
{
    targets().remove(handle_);
}

LRESULT MessageTarget::Perform(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    // Not guarded, unlike SendMessage, so an exception from the handler reaches the caller.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void MessageTarget::SetMessageHandler(unsigned msg, MessageHandler handler)
{
    if (handler)
        handlers_.insert(msg, std::move(handler));
    else
        handlers_.remove(msg);
}

void MessageTarget::WndProc(TMessage& message)
{
    const auto found = handlers_.constFind(message.Msg);
    if (found != handlers_.constEnd()) {
        // A copy: the handler may replace itself while it runs.
        const MessageHandler handler = *found;
        handler(message);
    } else {
        DefaultHandler(message);
    }
}

void MessageTarget::DefaultHandler(TMessage&) {}

LRESULT SendMessage(Handle receiver, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    MessageTarget* target = targets().value(receiver);
    if (!target)
        return 0;
    TMessage message{msg, wParam, lParam, 0};
    guarded([&] { target->WndProc(message); });
    return message.Result;
}

bool PostMessage(Handle receiver, unsigned msg, WPARAM wParam, LPARAM lParam)
{
    PostedMessageDispatcher* queue = dispatcher();
    if (!queue || !targets().contains(receiver))
        return false;
    QCoreApplication::postEvent(queue, new PostedMessageEvent(receiver, TMessage{msg, wParam, lParam, 0}));
    return true;
}

void Broadcast(QObject& parent, TMessage& message)
{
    // Children are copied into guarded pointers first, so a child deleted by an earlier handler
    // turns null and the cast skips it.
    QList<QPointer<QObject>> children;
    for (QObject* child : parent.children())
        children.append(child);
    for (const QPointer<QObject>& child : children) {
        if (auto* target = dynamic_cast<MessageTarget*>(child.data())) {
            target->WndProc(message);
            if (message.Result != 0)
                return;
        }
    }
}

} // namespace zv::ui
