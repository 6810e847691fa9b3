#pragma once
// TShockwaveFlashEx: the movie control with mouse events of its own. It reports presses,
// releases, moves and clicks over a playing movie, can keep clicks away from the movie
// (LockMouseClick), opens its own popup menu on a right click and, in the component
// library, loads a movie from a stream.

#include "platform/movie/MoviePlayer.h"

#include <QMenu>
#include <QPointer>

#include <functional>
#include <stdexcept>

#ifdef QBT_PACKAGE_BUILD
#include <QIODevice>
#endif

class TShockwaveFlashEx : public zv::movie::MoviePlayer {
    Q_OBJECT
public:
    enum TShiftStateFlag : unsigned { ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssLeft = 0x08, ssRight = 0x10, ssMiddle = 0x20 };
    using TShiftState = unsigned;
    enum class TMouseButton { mbLeft, mbRight, mbMiddle };

    using TMouseEvent = std::function<void(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
    using TMouseMoveEvent = std::function<void(QObject* Sender, TShiftState Shift, int X, int Y)>;
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TShockwaveFlashEx(QWidget* AOwner = nullptr);

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;
    bool LockMouseClick = false;
    QPointer<QMenu> PopupMenu;

#ifdef QBT_PACKAGE_BUILD
    // The stream's read error: the movie's stated length is impossible or the stream
    // ends before the movie does.
    struct EReadError : std::runtime_error {
        EReadError() : std::runtime_error("Stream read error") {}
    };

    // Loads the movie that starts at the stream's position into the control's state:
    // "CWS" is inflated to its "FWS" form, anything else is passed on unchanged.
    void LoadMovieFromStream(QIODevice& Stream);
#endif

protected:
    void WndProc(zv::movie::Message& Message) override;

    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click();

private:
    bool FPressed = false;
};
