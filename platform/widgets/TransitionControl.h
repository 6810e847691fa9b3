#pragma once
// The transition control: shows one picture and changes to the next with a transition
// style. It animates on the GUI thread at the display's rate; both pictures are scaled
// to the control once when a transition starts, and every frame is composed from those
// by the transition kernel and painted in one piece.
//
// Picture, Proportional and Color take effect at the next Execute (or resize). Execute
// while a transition runs starts again from the frame shown at that moment, towards the
// new picture; the interrupted transition does not complete. OnFinished is raised once
// for every transition that reaches its picture: at its end, by Stop, by a resize, or at
// once from Execute when the duration is 0.

#include "platform/ui/Events.h"
#include "platform/widgets/TransitionPlayer.h"

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace zv::widgets {

// Where a picture of size `picture` lies in `area`: scaled to fit keeping its
// proportions when proportional, else at its own size; centred either way, with the
// integer division truncating.
QRect placement(QSize picture, QSize area, bool proportional);

// `picture` placed in an RGB32 image of size `area` over `background`.
QImage placePicture(const QImage& picture, QSize area, bool proportional, const QColor& background);

class TransitionControl : public QWidget {
    Q_OBJECT
public:
    explicit TransitionControl(QWidget* parent = nullptr);

    // Every style name, in table order.
    static QStringList StyleNames();
    // The canonical name of the style in use.
    QString StyleName() const;
    // Takes the first style whose name matches ignoring ASCII case; an unknown name
    // keeps the style in use ("Fade" at first).
    void SetStyleName(const QString& name);
    TransitionStyle Style() const { return player_.Style(); }
    void SetStyle(TransitionStyle style) { player_.SetStyle(style); }

    // The picture the next Execute changes to.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }

    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional) { proportional_ = proportional; }
    bool ExactTiming() const { return player_.ExactTiming(); }
    void SetExactTiming(bool exact) { player_.SetExactTiming(exact); }
    // Milliseconds from the start of a transition to its end.
    int Duration() const { return player_.Duration(); }
    void SetDuration(int milliseconds) { player_.SetDuration(milliseconds); }
    // The colour around a picture that does not fill the control.
    QColor Color() const { return color_; }
    void SetColor(const QColor& color) { color_ = color; }

    bool Busy() const { return player_.Busy(); }
    // Starts the transition to Picture.
    void Execute();
    // Ends a running transition at once, showing its picture.
    void Stop();

    // The frame on display, the size of the control.
    const QImage& Frame() const { return player_.Frame(); }

    ui::TNotifyEvent OnFinished;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage placed(const QImage& picture) const;
    // Shows the current picture at the control's size when the frame has another size.
    void fitFrameToSize();
    void advance();
    void finished();

    TransitionPlayer player_;
    QImage picture_;
    // The picture the frame on display shows or is heading for.
    QImage shown_;
    bool proportional_ = false;
    QColor color_;
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace zv::widgets
