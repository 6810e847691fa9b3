/*
 * Tests how surface records travel in window messages. SendAddSurface and SendReplaceSurface hand
 * over ownership: a receiver that calls TakeSurface keeps the record, and otherwise the record is
 * freed once the send returns. SurfaceParam instead lends a record by its id, and MessageSurface
 * looks the record up again, giving null once it has been freed.
 */
#include "app/workspace/SurfaceMessages.h"

#include "platform/ui/Application.h"
#include "platform/ui/Exception.h"

#include <gtest/gtest.h>

namespace {

using namespace zv::app;

// Takes the surface a message hands over, or refuses it, then may raise.
class Receiver : public zv::ui::MessageTarget {
public:
    bool take = true;
    bool raise = false;
    std::unique_ptr<TSurfaceInfo> kept;
    void WndProc(zv::ui::TMessage& message) override
    {
        // Taking happens before any throw, so a failing handler that took the record still owns
        // it.
        if (take)
            kept = TakeSurface(message);
        if (raise)
            throw zv::ui::Exception(QStringLiteral("failed"));
    }
};

TEST(SurfaceMessages, HandedOverSurfacesAreFreedExactlyOnce)
{
    QStringList errors;
    // Handler errors are collected here; the sends themselves do not throw to the caller.
    const zv::ui::ScopedErrorHandler recorded([&](const QString& m) { errors.append(m); });
    const qsizetype before = TSurfaceInfo::LiveCount();
    struct Case {
        const char* title;
        bool receiver;
        bool take;
        bool raise;
        qsizetype alive; // after the send
    } cases[] = {
        {"taken", true, true, false, 1},         {"taken, then the handler fails", true, true, true, 1},
        {"refused", true, false, false, 0},      {"refused by a failing handler", true, false, true, 0},
        {"no receiver", false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Receiver receiver;
        receiver.take = c.take;
        receiver.raise = c.raise;
        // An unknown handle stands for a missing receiver: the records are freed and no error is
        // recorded.
        const zv::ui::Handle to = c.receiver ? receiver.WindowHandle() : zv::ui::Handle(999999);
        SendAddSurface(to, std::make_unique<TSurfaceInfo>(), AddSurfaceMode::AddOnly);
        EXPECT_EQ(TSurfaceInfo::LiveCount(), before + c.alive);
        // The receiver already holds a record. Taking the new one frees the old, so the count
        // stays one above the start.
        SendReplaceSurface(to, 1, std::make_unique<TSurfaceInfo>());
        EXPECT_EQ(TSurfaceInfo::LiveCount(), before + c.alive);
    }
    EXPECT_EQ(TSurfaceInfo::LiveCount(), before);
    // Four errors: the two failing handlers each raise once for each of the two sends.
    EXPECT_EQ(errors.size(), 4);
}

TEST(SurfaceMessages, LentSurfacesTravelByIdAndAFreedOneReadsAsNone)
{
    auto surface = std::make_unique<TSurfaceInfo>();
    const SurfaceRef ref(surface.get());
    // The record travels in the message's third field as an id, not a pointer.
    zv::ui::TMessage message{WM_SELECTSURFACE, 0, SurfaceParam(surface.get()), 0};
    EXPECT_EQ(MessageSurface(message), surface.get());
    EXPECT_EQ(ref.get(), surface.get());
    const SurfaceId id = surface->Id();
    surface.reset();
    EXPECT_EQ(MessageSurface(message), nullptr);
    EXPECT_FALSE(ref);
    // Ids are not reused by later surfaces.
    auto next = std::make_unique<TSurfaceInfo>();
    EXPECT_NE(next->Id(), id);
    EXPECT_EQ(MessageSurface(message), nullptr);
    EXPECT_EQ(SurfaceParam(nullptr), 0);
    EXPECT_EQ(MessageSurface(zv::ui::TMessage{WM_SELECTSURFACE, 0, 0, 0}), nullptr);
}

} // namespace
