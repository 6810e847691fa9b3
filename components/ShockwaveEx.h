#pragma once
// TShockwaveFlashEx: the movie control with mouse events of its own. It reports presses,
// releases, moves and clicks over a playing movie, can keep clicks away from the movie
// (LockMouseClick), opens its own popup menu on a right click and, in the component
// library, loads a movie from a stream.

#include "components/qbtExport.h"
#include "platform/movie/MoviePlayer.h"
#include "platform/ui/Events.h"

#include <QMenu>
#include <QPointer>

#include <stdexcept>

#ifndef QBT_PROGRAM_COPY
#include <QIODevice>
#endif

class QBT_EXPORT TShockwaveFlashEx : public zv::movie::MoviePlayer {
    Q_OBJECT
public:
    using TMouseButton = zv::ui::TMouseButton;
    using TShiftState = zv::ui::TShiftState;

    explicit TShockwaveFlashEx(QWidget* AOwner = nullptr);

    zv::ui::TMouseEvent OnMouseDown;
    zv::ui::TMouseEvent OnMouseUp;
    zv::ui::TMouseMoveEvent OnMouseMove;
    zv::ui::TNotifyEvent OnClick;
    bool LockMouseClick = false;

    // Opened at the pointer by a right click on the control.
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

#ifndef QBT_PROGRAM_COPY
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
    void WndProc(zv::ui::TMessage& Message) override;

    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void Click();

private:
    QPointer<QMenu> popupMenu_;
    bool FPressed = false;
};
