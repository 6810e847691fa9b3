#pragma once
// Playback state: the display list of a timeline and of every sprite placed on it, each
// sprite instance running its own frames. Instances are limited in depth and number.

#include "platform/movie/MovieData.h"

#include <map>
#include <memory>

namespace zv::movie {

class TimelineState;

struct DisplayObject {
    std::uint16_t character = 0;
    QTransform matrix;
    ColorTransform colorTransform;
    std::uint16_t clipDepth = 0;
    std::unique_ptr<TimelineState> sprite; // set when the character is a sprite
};

using DisplayList = std::map<std::uint16_t, DisplayObject>;

class TimelineState {
public:
    TimelineState(const MovieData& movie, const Timeline& timeline, int& liveInstances, int nesting);
    ~TimelineState();
    TimelineState(const TimelineState&) = delete;
    TimelineState& operator=(const TimelineState&) = delete;

    // Clears the display list and shows the first frame.
    void rewind();
    // Runs the placed sprites one frame on, then shows the next frame of this timeline.
    // At the last frame it starts again when loop is set, else it stays. Returns whether
    // this timeline moved.
    bool advance(bool loop);

    int frame() const { return frame_; }
    int frameCount() const { return static_cast<int>(timeline_.frames.size()); }
    const DisplayList& displayList() const { return list_; }

private:
    void show(int frame);
    void place(const PlaceOp& op);
    std::unique_ptr<TimelineState> instantiate(std::uint16_t character);

    const MovieData& movie_;
    const Timeline& timeline_;
    int& live_;
    int nesting_;
    int frame_ = 0;
    DisplayList list_;
};

// A movie being played from its first frame.
class Playback {
public:
    explicit Playback(std::shared_ptr<const MovieData> movie);

    const MovieData& movie() const { return *movie_; }
    const TimelineState& root() const { return *root_; }
    int currentFrame() const { return root_->frame(); }
    int totalFrames() const { return root_->frameCount(); }
    bool advance(bool loop) { return root_->advance(loop); }
    void rewind() { root_->rewind(); }

private:
    std::shared_ptr<const MovieData> movie_;
    int liveInstances_ = 0;
    std::unique_ptr<TimelineState> root_;
};

} // namespace zv::movie
