/*
 * Shows a picture and animates the change to the next one. placement and placePicture scale and
 * centre a picture on a canvas the size of the control. TransitionControl hands those canvases to
 * a TransitionPlayer. A precise QTimer ticks advance() with times from a QElapsedTimer until the
 * player reports the end, and OnFinished is raised through finished(). shown_ remembers the target
 * picture, so a resize can re-place it at the new size.
 */
#include "platform/widgets/TransitionControl.h"

#include "platform/ui/Application.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zv::widgets {

QRect placement(QSize picture, QSize area, bool proportional)
{
    if (picture.isEmpty())
        return {};
    QSize size = picture;
    // Traced: a 400x300 picture in a 200x200 area gives 80000 > 60000, so the width is filled:
    // 200x150 at offset (0, 25).
    if (proportional && !area.isEmpty()) {
        const qint64 pw = picture.width();
        const qint64 ph = picture.height();
        // Compare the aspect ratios without rounding.
        if (pw * area.height() <= ph * area.width())
            size = QSize(static_cast<int>(std::max<qint64>(1, pw * area.height() / ph)), area.height());
        else
            size = QSize(area.width(), static_cast<int>(std::max<qint64>(1, ph * area.width() / pw)));
    }
    // Without scaling, a picture larger than the area gets a negative offset, so its centre part
    // shows.
    return {QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

QImage placePicture(const QImage& picture, QSize area, bool proportional, const QColor& background)
{
    // expandedTo clamps a negative area to zero, and the canvas is then null.
    QImage canvas(area.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    canvas.fill(background.rgb());
    const QRect target = placement(picture.size(), area, proportional);
    // An empty picture or an empty canvas leaves just the background fill.
    if (!target.isEmpty() && !canvas.isNull()) {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
    return canvas;
}

TransitionControl::TransitionControl(QWidget* parent) : QWidget(parent), color_(palette().color(QPalette::Window))
{
    // Every frame covers the whole control.
    setAttribute(Qt::WA_OpaquePaintEvent);
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(TransitionPlayer::kFrameIntervalMs);
    // Each tick runs advance() through ui::guarded.
    connect(&timer_, &QTimer::timeout, this, [this] { ui::guarded([this] { advance(); }); });
    clock_.start();
    // Even before any picture is set, this gives the player a frame of the control's size.
    player_.Show(placed(shown_));
}

QStringList TransitionControl::StyleNames()
{
    return transitionStyleNameList();
}

QString TransitionControl::StyleName() const
{
    return transitionStyleName(player_.Style());
}

void TransitionControl::SetStyleName(const QString& name)
{
    if (const auto style = findTransitionStyle(name))
        player_.SetStyle(*style);
}

void TransitionControl::Execute()
{
    // The player starts a transition only when the target has the frame's size, so without this a
    // resized control would show the picture at once with no animation.
    fitFrameToSize();
    shown_ = picture_;
    player_.Start(placed(shown_), clock_.elapsed());
    update();
    // With a zero duration the player shows the picture at once and is not busy, so OnFinished is
    // raised right here.
    if (player_.Busy()) {
        if (!timer_.isActive())
            timer_.start();
    } else {
        timer_.stop();
        finished();
    }
}

void TransitionControl::Stop()
{
    timer_.stop();
    // Stop reports finished only when a transition was actually running.
    if (player_.Stop()) {
        update();
        finished();
    }
}

void TransitionControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& frame = player_.Frame();
    // A frame that doesn't cover the control would leave stale pixels, because the widget is
    // opaque-painted.
    if (frame.size() != size())
        painter.fillRect(event->rect(), color_);
    painter.drawImage(event->rect().topLeft(), frame, event->rect());
}

void TransitionControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitFrameToSize();
}

QImage TransitionControl::placed(const QImage& picture) const
{
    return placePicture(picture, size(), proportional_, color_);
}

void TransitionControl::fitFrameToSize()
{
    // An unchanged size returns here, so a running transition is not cut short. Otherwise the
    // transition ends and is reported finished.
    if (player_.Frame().size() == size())
        return;
    timer_.stop();
    const bool wasBusy = player_.Show(placed(shown_));
    update();
    if (wasBusy)
        finished();
}

void TransitionControl::advance()
{
    const bool ended = player_.Advance(clock_.elapsed());
    update();
    if (ended) {
        timer_.stop();
        finished();
    }
}

void TransitionControl::finished()
{
    // A copy: the handler may replace itself while it runs.
    if (const ui::TNotifyEvent handler = OnFinished)
        ui::guarded([&] { handler(this); });
}

} // namespace zv::widgets
