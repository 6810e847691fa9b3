/*
 * Tests message delivery between MessageTarget objects. SendMessage delivers at once, may nest
 * inside another handler, and returns the handler's Result. PostMessage only queues, and
 * Application::ProcessMessages delivers the queue in posting order. An exception from a handler
 * goes to the active ScopedErrorHandler without losing the Result or stopping the queue. Handles
 * of destroyed targets stop taking messages and are not given out again, and Broadcast walks a
 * QObject's children until one sets a non-zero Result.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Exception.h"
#include "platform/ui/Messages.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zv::ui;

namespace {

// Three distinct message numbers above WM_APP, so they cannot clash with system messages.
constexpr unsigned WM_A = WM_APP + 1;
constexpr unsigned WM_B = WM_APP + 2;
constexpr unsigned WM_THROW = WM_APP + 3;

// Records what it receives; WM_THROW sets a result and then raises.
class Recorder : public MessageTarget {
public:
    std::vector<std::pair<unsigned, WPARAM>>* log;
    explicit Recorder(std::vector<std::pair<unsigned, WPARAM>>* log) : log(log) {}

    void WndProc(TMessage& m) override
    {
        log->push_back({m.Msg, m.WParam});
        if (m.Msg == WM_THROW) {
            m.Result = 7;
            throw Exception(QStringLiteral("handler failed"));
        }
        // After recording, the message still goes through the base dispatch like any other.
        MessageTarget::WndProc(m);
    }
};

struct Errors {
    QStringList messages;
    // While an Errors object lives, every reported error message is appended to `messages`.
    ScopedErrorHandler scope{[this](const QString& m) { messages << m; }};
};

} // namespace

TEST(Messages, SendNestsAndReturnsTheResult)
{
    MessageTarget outer;
    MessageTarget inner;
    inner.SetMessageHandler(WM_B, [](TMessage& m) { m.Result = m.WParam * 10 + m.LParam; });
    outer.SetMessageHandler(WM_A,
                            [&](TMessage& m) { m.Result = SendMessage(inner.WindowHandle(), WM_B, m.WParam, 1) + 1; });
    // Traced: inner computes 4 * 10 + 1 = 41, and outer adds 1, giving 42.
    EXPECT_EQ(SendMessage(outer.WindowHandle(), WM_A, 4), 42);
    // Perform takes the same path without a handle: 2 * 10 + 1 + 1 = 22.
    EXPECT_EQ(outer.Perform(WM_A, 2), 22);
    EXPECT_EQ(SendMessage(outer.WindowHandle(), WM_B), 0); // nobody handles it
}

TEST(Messages, ThrowingHandlerReportsAndKeepsTheResult)
{
    Errors errors;
    std::vector<std::pair<unsigned, WPARAM>> log;
    Recorder target(&log);
    // The Result of 7 is set before the throw and still reaches the caller.
    EXPECT_EQ(SendMessage(target.WindowHandle(), WM_THROW), 7);
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("handler failed")});

    ASSERT_TRUE(PostMessage(target.WindowHandle(), WM_THROW));
    ASSERT_TRUE(PostMessage(target.WindowHandle(), WM_A));
    Application::ProcessMessages();
    EXPECT_EQ(errors.messages.size(), 2);
    EXPECT_EQ(log.back().first, WM_A); // the queue goes on after the failure
}

TEST(Messages, PostedMessagesArriveInOrder)
{
    std::vector<std::pair<unsigned, WPARAM>> first;
    std::vector<std::pair<unsigned, WPARAM>> second;
    Recorder a(&first);
    Recorder b(&second);
    for (WPARAM i = 0; i < 5; ++i) {
        PostMessage(a.WindowHandle(), WM_A, i);
        PostMessage(b.WindowHandle(), WM_B, i);
    }
    EXPECT_TRUE(first.empty()); // queued, not delivered yet
    Application::ProcessMessages();
    ASSERT_EQ(first.size(), 5u);
    ASSERT_EQ(second.size(), 5u);
    for (WPARAM i = 0; i < 5; ++i) {
        EXPECT_EQ(first[i], std::make_pair(WM_A, i));
        EXPECT_EQ(second[i], std::make_pair(WM_B, i));
    }
}

TEST(Messages, MessagesForAGoneReceiverAreDropped)
{
    std::vector<std::pair<unsigned, WPARAM>> log;
    auto target = std::make_unique<Recorder>(&log);
    const Handle handle = target->WindowHandle();
    ASSERT_TRUE(PostMessage(handle, WM_A));
    // The queued WM_A outlives its target, so ProcessMessages must skip it.
    target.reset();
    Application::ProcessMessages();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PostMessage(handle, WM_A));
    EXPECT_EQ(SendMessage(handle, WM_A), 0);

    Recorder next(&log);
    EXPECT_NE(next.WindowHandle(), handle); // handles are never reused
}

TEST(Messages, BroadcastStopsAtTheFirstResult)
{
    struct Child : QObject, MessageTarget {
        Child(QObject* parent, LRESULT answer, int* calls) : QObject(parent)
        {
            SetMessageHandler(WM_A, [=](TMessage& m) {
                ++*calls;
                m.Result = answer;
            });
        }
    };
    QObject parent;
    int calls = 0;
    // The first child answers 0, so Broadcast goes on. The plain QObject is passed over, and the
    // second child's 5 ends the walk before the third child, so exactly two handlers run.
    new Child(&parent, 0, &calls);
    new QObject(&parent); // not a receiver
    new Child(&parent, 5, &calls);
    new Child(&parent, 0, &calls);
    TMessage m{WM_A, 0, 0, 0};
    Broadcast(parent, m);
    EXPECT_EQ(m.Result, 5);
    EXPECT_EQ(calls, 2);
}
