/*
 * Plays timelines into depth-keyed display lists: each TimelineState applies a frame's place and
 * remove operations, and each placed sprite gets a nested state that advances with its parent. All
 * states of one Playback share a live-instance counter, which instantiate checks with the nesting
 * depth to bound sprite states. Playback owns the root at nesting 0 and rewinds it to frame 0.
 */
#include "platform/movie/Timeline.h"

namespace zv::movie {

// Counting here and in the destructor keeps live_ equal to the states alive, including ones freed
// when an entry is erased or replaced.
TimelineState::TimelineState(const MovieData& movie, const Timeline& timeline, int& liveInstances, int nesting)
    : movie_(movie), timeline_(timeline), live_(liveInstances), nesting_(nesting)
{
    ++live_;
}

TimelineState::~TimelineState()
{
    --live_;
}

void TimelineState::rewind()
{
    list_.clear();
    show(0);
}

// Children step first, always looping. At the last frame it returns false unchanged when not
// looping or with one frame; otherwise it rewinds.
bool TimelineState::advance(bool loop)
{
    for (auto& entry : list_)
        if (entry.second.sprite)
            entry.second.sprite->advance(true);
    if (frame_ + 1 < frameCount()) {
        show(frame_ + 1);
        return true;
    }
    if (!loop || frameCount() == 1)
        return false;
    rewind();
    return true;
}

void TimelineState::show(int frame)
{
    frame_ = frame;
    // frame must index timeline_.frames; removing an empty depth does nothing.
    for (const ControlOp& op : timeline_.frames[static_cast<std::size_t>(frame)]) {
        if (const auto* p = std::get_if<PlaceOp>(&op))
            place(*p);
        else
            list_.erase(std::get<RemoveOp>(op).depth);
    }
}

void TimelineState::place(const PlaceOp& op)
{
    auto it = list_.find(op.depth);
    // A fresh object, with defaults for absent fields, replaces the depth's entry; without a
    // character nothing happens.
    if (!op.move || it == list_.end()) {
        if (!op.character)
            return;
        DisplayObject obj;
        obj.character = *op.character;
        obj.matrix = op.matrix.value_or(QTransform());
        obj.colorTransform = op.colorTransform.value_or(ColorTransform());
        obj.clipDepth = op.clipDepth.value_or(0);
        obj.sprite = instantiate(obj.character);
        list_[op.depth] = std::move(obj);
        return;
    }
    DisplayObject& obj = it->second;
    // The old sprite is still alive during instantiate, so it counts against the instance limit.
    if (op.character && *op.character != obj.character) {
        obj.character = *op.character;
        obj.sprite = instantiate(obj.character);
    }
    if (op.matrix)
        obj.matrix = *op.matrix;
    if (op.colorTransform)
        obj.colorTransform = *op.colorTransform;
    if (op.clipDepth)
        obj.clipDepth = *op.clipDepth;
}

std::unique_ptr<TimelineState> TimelineState::instantiate(std::uint16_t character)
{
    const auto it = movie_.characters.find(character);
    if (it == movie_.characters.end())
        return nullptr;
    const auto* sprite = std::get_if<Sprite>(&it->second);
    // A missing or non-sprite character, or either limit reached, gives null.
    if (!sprite || nesting_ + 1 > kMaxSpriteNesting || live_ >= kMaxSpriteInstances)
        return nullptr;
    auto state = std::make_unique<TimelineState>(movie_, sprite->timeline, live_, nesting_ + 1);
    state->rewind();
    return state;
}

Playback::Playback(std::shared_ptr<const MovieData> movie)
    : movie_(std::move(movie)), root_(std::make_unique<TimelineState>(*movie_, movie_->timeline, liveInstances_, 0))
{
    root_->rewind();
}

} // namespace zv::movie
