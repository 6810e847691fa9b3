#pragma once
// A message receiver that records what reaches it, posing as the work area or the
// toolbox. Whether a message was sent or posted is told by a marker posted before the
// step under test: sent messages arrive before it, posted ones after it.

#include "app/data/PrivateMessages.h"
#include "app/workspace/SurfaceMessages.h"
#include "platform/ui/Application.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace zv::app::test {

inline constexpr unsigned WM_MARKER = zv::ui::WM_APP + 30000;

struct Received {
    unsigned msg;
    zv::ui::WPARAM wParam;
    zv::ui::LPARAM lParam;
    bool posted;       // arrived after the marker
    bool duringStep;   // arrived before the step returned
    QString text;      // the text of WM_LOADPHOTO and WM_ADDFAVORITE
    bool surfaceAlive; // a surface id in LParam named a live surface when it arrived
};

class RecordingTarget : public zv::ui::MessageTarget {
public:
    QList<Received> received;
    QHash<unsigned, zv::ui::LRESULT> results;
    std::function<void(zv::ui::TMessage&)> onMessage;

    // Runs what was queued before, then step, then the queue; every message is recorded with how it came.
    void record(const std::function<void()>& step)
    {
        zv::ui::Application::ProcessMessages();
        received.clear();
        markerSeen_ = false;
        during_ = true;
        zv::ui::PostMessage(WindowHandle(), WM_MARKER);
        step();
        during_ = false;
        zv::ui::Application::ProcessMessages();
    }

    // "S name w" or "P name w" per message, in arrival order.
    QStringList sequence() const;

    void WndProc(zv::ui::TMessage& message) override
    {
        if (message.Msg == WM_MARKER) {
            markerSeen_ = true;
            return;
        }
        Received r{message.Msg, message.WParam, message.LParam, markerSeen_, during_, {}, false};
        if (message.Msg == WM_LOADPHOTO || message.Msg == WM_ADDFAVORITE)
            r.text = MessageText(message);
        r.surfaceAlive = message.LParam != 0 && MessageSurface(message) != nullptr;
        received.append(r);
        message.Result = results.value(message.Msg);
        if (onMessage)
            onMessage(message);
    }

private:
    bool markerSeen_ = true;
    bool during_ = false;
};

// The name of a private message of the work area's channel.
QString MessageName(unsigned msg);

inline QStringList RecordingTarget::sequence() const
{
    QStringList lines;
    for (const Received& r : received)
        lines.append(QStringLiteral("%1 %2 %3").arg(r.posted ? 'P' : 'S').arg(MessageName(r.msg)).arg(r.wParam));
    return lines;
}

inline QString MessageName(unsigned msg)
{
    static const QHash<unsigned, QString> names = {
        {WM_REPAINTIMAGE, "WM_REPAINTIMAGE"},
        {WM_DESELECTALL, "WM_DESELECTALL"},
        {WM_LOADPHOTO, "WM_LOADPHOTO"},
        {WM_ENABLETOOLS, "WM_ENABLETOOLS"},
        {WM_ZOOMOUTSTEP, "WM_ZOOMOUTSTEP"},
        {WM_ZOOMINSTEP, "WM_ZOOMINSTEP"},
        {WM_DISABLETOOLS, "WM_DISABLETOOLS"},
        {WM_MAGICWANDTOOL, "WM_MAGICWANDTOOL"},
        {WM_ELLIPSETOOL, "WM_ELLIPSETOOL"},
        {WM_LASSOTOOL, "WM_LASSOTOOL"},
        {WM_RECTANGLETOOL, "WM_RECTANGLETOOL"},
        {WM_ROUNDRECTTOOL, "WM_ROUNDRECTTOOL"},
        {WM_SETUNDOSTATE, "WM_SETUNDOSTATE"},
        {WM_UNDOLASTOP, "WM_UNDOLASTOP"},
        {WM_PAINTTOOL, "WM_PAINTTOOL"},
        {WM_FILESAVEAS, "WM_FILESAVEAS"},
        {WM_PRINTREPORT, "WM_PRINTREPORT"},
        {WM_DECOLORSURFACE, "WM_DECOLORSURFACE"},
        {WM_POLYLASSOTOOL, "WM_POLYLASSOTOOL"},
        {WM_COLORAPPLIED, "WM_COLORAPPLIED"},
        {WM_SETSAVESURFACESTATE, "WM_SETSAVESURFACESTATE"},
        {WM_SAVESURFACE, "WM_SAVESURFACE"},
        {WM_ADDSURFACE, "WM_ADDSURFACE"},
        {WM_CLEARSURFACES, "WM_CLEARSURFACES"},
        {WM_SELECTSURFACE, "WM_SELECTSURFACE"},
        {WM_REDRAWSURFACES, "WM_REDRAWSURFACES"},
        {WM_RENDERSURFACE, "WM_RENDERSURFACE"},
        {WM_FINDSURFACE, "WM_FINDSURFACE"},
        {WM_REPLACESURFACE, "WM_REPLACESURFACE"},
        {WM_SETGRAYSCALESTATE, "WM_SETGRAYSCALESTATE"},
        {WM_SETTOOLBOXMODE, "WM_SETTOOLBOXMODE"},
        {WM_REFRESHSURFACES, "WM_REFRESHSURFACES"},
        {WM_DELETESURFACE, "WM_DELETESURFACE"},
        {WM_ZOOMINTOOL, "WM_ZOOMINTOOL"},
        {WM_ZOOMOUTTOOL, "WM_ZOOMOUTTOOL"},
        {WM_MAILPHOTO, "WM_MAILPHOTO"},
        {WM_ADDFAVORITE, "WM_ADDFAVORITE"},
        {WM_CLEARFAVORITES, "WM_CLEARFAVORITES"},
        {WM_SHOWVIDEOS, "WM_SHOWVIDEOS"},
        {WM_SAVEPROJECT, "WM_SAVEPROJECT"},
        {WM_SHOWHELP, "WM_SHOWHELP"},
        {WM_SAVEPHOTOJPEG, "WM_SAVEPHOTOJPEG"},
    };
    return names.value(msg, QString::number(msg));
}

} // namespace zv::app::test
