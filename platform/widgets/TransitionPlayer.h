#pragma once
// The course of one transition, free of any widget: the frame shown, the frames it
// runs between and the progress over time. Times are milliseconds on any clock that
// only moves forward.

#include "platform/widgets/Transitions.h"

#include <QImage>

#include <cstdint>

namespace zv::widgets {

class TransitionPlayer {
public:
    // The display's rate; without exact timing every frame advances by this much.
    static constexpr int kFrameIntervalMs = 16;

    TransitionStyle Style() const { return style_; }
    void SetStyle(TransitionStyle style) { style_ = style; }
    int Duration() const { return duration_; }
    // Negative durations count as 0.
    void SetDuration(int milliseconds);
    // With exact timing the progress follows the clock and late frames are skipped;
    // without it every frame shows the next step, so a slow display takes longer.
    bool ExactTiming() const { return exactTiming_; }
    void SetExactTiming(bool exact) { exactTiming_ = exact; }

    bool Busy() const { return busy_; }
    double Progress() const { return progress_; }
    // The frame to display (RGB32).
    const QImage& Frame() const { return frame_; }

    // Shows `frame` at once, ending a running transition; true when one was running.
    bool Show(const QImage& frame);
    // Starts a transition from the frame shown now to `target`. A target of another size
    // than the frame shown, or a duration of 0, is shown at once (Busy stays false).
    void Start(const QImage& target, std::int64_t nowMs);
    // Moves the transition to `nowMs` and composes that frame; true when the transition
    // ended with this call.
    bool Advance(std::int64_t nowMs);
    // Shows the target at once; true when a transition was running.
    bool Stop();

private:
    void composeFrame();

    TransitionStyle style_ = TransitionStyle::Fade;
    int duration_ = 1000;
    bool exactTiming_ = false;

    bool busy_ = false;
    double progress_ = 1;
    std::int64_t startMs_ = 0;
    QImage from_;
    QImage to_;
    QImage frame_;
};

} // namespace zv::widgets
