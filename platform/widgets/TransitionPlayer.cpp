/*
 * Steps one transition through time without any widget. Start keeps the frame on display as from_,
 * the RGB32 target as to_ and a start time. Advance turns the time into a progress, by the clock
 * or by fixed steps, and composes frame_ through composeTransition. Show, reached by Stop or by
 * the end of a run, shows a picture at once and clears the state.
 */
#include "platform/widgets/TransitionPlayer.h"

#include <algorithm>
#include <utility>

namespace zv::widgets {

namespace {

QImage asRgb32(const QImage& image)
{
    // An image already in RGB32 is returned as is, with no conversion pass.
    return image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TransitionPlayer::SetDuration(int milliseconds)
{
    duration_ = std::max(0, milliseconds);
}

bool TransitionPlayer::Show(const QImage& frame)
{
    // Progress 1 and empty sources mark the idle state that Busy() reports as false.
    const bool wasBusy = std::exchange(busy_, false);
    frame_ = asRgb32(frame);
    from_ = QImage();
    to_ = QImage();
    progress_ = 1;
    return wasBusy;
}

void TransitionPlayer::Start(const QImage& target, std::int64_t nowMs)
{
    // Mixing sizes would make composeTransition throw, so such a target is shown at once.
    if (duration_ == 0 || target.size() != frame_.size()) {
        Show(target);
        return;
    }
    // A transition still running goes on from the frame it shows now.
    from_ = std::exchange(frame_, QImage(target.size(), QImage::Format_RGB32));
    to_ = asRgb32(target);
    startMs_ = nowMs;
    progress_ = 0;
    busy_ = true;
    composeFrame();
}

bool TransitionPlayer::Advance(std::int64_t nowMs)
{
    if (!busy_)
        return false;
    // Duration is non-zero here, because Start never sets busy_ for 0. With 1000 ms, exact timing
    // gives 0.5 at 500 ms elapsed, and stepping adds 16 / 1000 per call whatever the clock says.
    if (exactTiming_)
        progress_ = static_cast<double>(nowMs - startMs_) / duration_;
    else
        progress_ += static_cast<double>(kFrameIntervalMs) / duration_;
    // A late tick could give more than 1, and a clock read before startMs_ less than 0.
    progress_ = std::clamp(progress_, 0.0, 1.0);
    if (progress_ >= 1) {
        Show(to_);
        return true;
    }
    composeFrame();
    return false;
}

bool TransitionPlayer::Stop()
{
    if (!busy_)
        return false;
    Show(to_);
    return true;
}

void TransitionPlayer::composeFrame()
{
    // Read-only views of the sources, so that shared pictures are never copied.
    composeTransition(style_, progress_, pixelsOf(std::as_const(from_)), pixelsOf(std::as_const(to_)),
                      pixelsOf(frame_));
}

} // namespace zv::widgets
