#pragma once
// Private messages between windows and controls: numbered messages with two
// parameters and a result, sent (synchronously, may nest) or posted (queued, first in
// first out). A message reaches its receiver's WndProc; a receiver is known by its
// handle, which is never reused, so a message for a receiver that is gone is dropped.

#include <QHash>

#include <cstdint>
#include <functional>

class QObject;

namespace zv::ui {

using WPARAM = std::intptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using Handle = std::uint64_t;

// The first message number free for a program's own messages.
inline constexpr unsigned WM_APP = 0x8000;
// Notifications a control sends when the mouse enters or leaves it.
inline constexpr unsigned CM_MOUSEENTER = 0xB013;
inline constexpr unsigned CM_MOUSELEAVE = 0xB014;
inline constexpr unsigned CM_BUTTONPRESSED = 0xB018;

struct TMessage {
    unsigned Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

using MessageHandler = std::function<void(TMessage&)>;

// A receiver of messages. Subclasses override WndProc for the messages they handle
// themselves and pass the rest on; handlers may also be set per message number.
class MessageTarget {
public:
    MessageTarget();
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    Handle WindowHandle() const { return handle_; }

    // Delivers a message directly; what the handler raises goes to the caller.
    LRESULT Perform(unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // Handles msg with handler (an empty handler removes it).
    void SetMessageHandler(unsigned msg, MessageHandler handler);

    virtual void WndProc(TMessage& message);

protected:
    // What happens to a message nobody handles: nothing.
    virtual void DefaultHandler(TMessage& message);

private:
    Handle handle_;
    QHash<unsigned, MessageHandler> handlers_;
};

// Delivers the message at once and returns its result as set so far, also when the
// handler raises (its exception goes to the error handler). 0 for an unknown handle.
LRESULT SendMessage(Handle receiver, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Queues the message behind every message posted before it; false for an unknown
// handle. Delivered from the event loop, or by Application::ProcessMessages.
bool PostMessage(Handle receiver, unsigned msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Sends the message directly to every child of parent that receives messages, in the
// order of its children, until one sets a non-zero result.
void Broadcast(QObject& parent, TMessage& message);

} // namespace zv::ui
